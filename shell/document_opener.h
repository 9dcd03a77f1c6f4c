#pragma once
#include <string>

#include "problems/problem_files.h"
#include "base/app_state.h"

// Opens the document of g_document.name and hands it to what runs it. The bytes come from the slice
// the pack lookup holds, or else from the folder's pack when its INDEX lists the file, or else from
// the plain file. Returns 1 when a declarer-play problem was loaded, 0 otherwise; g_document.mode
// tells what was opened (DOC_NONE: nothing).
int open_document();
// The same after storing path as the document path.
int open_document(const std::string& path);

// Documents that open documents (a movie's LF and LM, the DB, BM and LB links) nest no deeper than
// this.
inline constexpr std::size_t DOCUMENT_NESTING_MAX = 8;
// Whether a document that the open document names must not be opened now: it is already being
// opened further up (a document that links to itself, two that link to each other), or the chain is
// DOCUMENT_NESTING_MAX deep. The caller then behaves as for a missing file.
bool document_link_refused(const std::string& path);

// Series, level and deal number from the document path.
void parse_document_name();
// Document mode 4, or 1 when the series code is listed in the hand-series list.
void lookup_series_code();
// Prepares a LIN record for stepping.
void reset_record_navigation(int keep_dealer);
int is_room_available(int room);

// The introduction written into the commentary when a problem is opened outside a book.
std::string format_problem_introduction(int language, const ProblemContract& contract);

// Largest LIN record or plain text the document buffer holds (its terminating NUL takes the last byte).
inline constexpr std::size_t DOCUMENT_TEXT_MAX = DOCUMENT_TEXT_SIZE - 1;
