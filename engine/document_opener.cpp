/*
 * Loads a whole document into the shared text buffer, records its mode, name and length, then sets
 * up the board window.
 */
#include "engine/document_opener.h"

#include <cstring>

#include "engine/board_setup.h"
#include "engine/document_state.h"
#include "shell/app_state.h"
#include "shell/path_resolver.h"

DocumentState g_document;
void reset_document_state() { g_document = DocumentState{}; }

int open_document(const std::string& name) {
    std::string bytes;
    if (!read_whole_file(name, bytes) || !g_document_text()) return 0;
    // A size equal to DOCUMENT_TEXT_SIZE is refused too, which leaves room for the closing zero
    // byte.
    if (bytes.size() >= DOCUMENT_TEXT_SIZE) return 0;
    std::memcpy(g_document_text(), bytes.data(), bytes.size());
    g_document_text()[bytes.size()] = '\0';
    g_document.mode = DOC_LIN;
    g_document.name = name;
    g_document.length = bytes.size();
    set_up_board_window();
    return 1;
}
