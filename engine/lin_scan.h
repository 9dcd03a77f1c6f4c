#pragma once
#include "engine/lin_tags.h"

// Scanning a LIN document into its records, and the table of the tags it knows.

// Fills the table (the movie reset does it every time; it is also filled before first use).
void fill_lin_tag_table();
// Finds the next record of text[pos, end): a name of up to four characters (upper-cased, line ends and
// other control or non-ASCII bytes start it afresh, a fifth character empties it with the next one),
// its bar, and the argument up to the next bar or NUL, at most LIN_ARGUMENT_MAX characters. A name that
// is no tag gives LIN_SCAN_UNKNOWN_NAME (rec.next just after its bar); the end of the text LIN_SCAN_END.
LinScanResult lin_next_record(const char* text, std::size_t pos, std::size_t end, LinRecord& rec);
