#pragma once
#include <cstddef>
#include <string>

// The training contents: the deal window's page 2, listing the problems of a level. Nothing in the
// program shows it; these are its ways in and its lookup of a chosen entry.

// Shows the training contents page; returns 0.
int enter_training_contents();
// The training contents shown, and the current training deal opened.
void show_training_contents();
void open_training_deal();
// Turns the chosen entry (the book's current entry) into the document path of its problem file and
// sets the contents level; beeps and changes nothing when no file is found. 1 found, 0 not.
int locate_deal_file();
void set_training_level(int level);
// Rebuilds the text fonts (with every font choice change and on entering the contents).
void create_text_fonts();
// Called when the contest's navigation windows go; nothing to do.
void nav_windows_closed_hook();

// The lookup key of an entry name: the problem file's extension. "A-105" gives "AA5", "A-113" gives
// "AB3", "A-12" gives "A12".
std::string deal_lookup_key(const std::string& entry_name);

// A level folder's INDEX scanned for a record whose extension is the key (letters compared without
// regard to case). On a match: 1, with the record's full name ("name.ext") and its slice of the DATA
// file (end PACK_END_MARKER for the last record). 0 when no record matches, the scan is cut short by
// the end of the index or a name of 15 characters without a dot, or the matching record's slice
// cannot be settled.
int find_deal_in_level_index(const unsigned char* data, std::size_t size, const std::string& key,
                             std::string& full_name, long& start, long& end);
