#pragma once
#include <cstddef>
#include <string>
#include <vector>

enum DocumentMode { DOC_NONE = 0, DOC_PROBLEM = 1, DOC_LIN = 2, DOC_TEXT = 4, DOC_BOOK = 5 };

// The open document. The document and commentary buffers themselves are g_document_text() and
// g_commentary_text() (base/app_state.h); book mode is g_book.open, the user id g_app.user_id.
struct DocumentState {
    std::string name;           // the document path, relative to the working folder; also where "Save changes?" writes
    int mode = DOC_NONE;        // a DocumentMode
    std::string series_code;    // up to 5 upper-case letters of a problem series, from the file name
    char series_letter = 0;     // first letter of the extension, upper case
    int deal_number = 0;        // from the extension
    int training_level = 0;     // the digit before the last backslash, 0 otherwise
    bool lin_document = false;  // a single-deal file (first byte 201)
    bool bid_along = false;     // on while a single-deal file is open
    bool changed = false;       // an entered deal has a change not yet saved
    bool lesson_view = false;   // the deal window shows a lesson page
    int board_count = 0;        // board markers ("QX|") of a loaded LIN movie
    std::size_t length = 0;     // bytes of the document buffer in use
    // The documents whose opening is under way, outermost first (a movie's first page can open the
    // next document before its own opening has ended).
    std::vector<std::string> opening;
};

extern DocumentState g_document;
void reset_document_state();
