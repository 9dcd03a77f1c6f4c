#pragma once
#include <string>

enum DocumentMode { DOC_NONE = 0, DOC_PROBLEM = 1, DOC_LIN = 2, DOC_TEXT = 4, DOC_BOOK = 5 };

struct DocumentState {
    int mode = DOC_NONE;
    bool lin_document = false;   // a single-deal record
    bool changed = false;        // calls or cards entered by the user
    std::string name;            // the name the document was opened by
    std::size_t length = 0;      // bytes of the document buffer in use
};

extern DocumentState g_document;
void reset_document_state();
