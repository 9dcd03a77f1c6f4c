/*
 * Fills the global document buffer and record from a string, so that movie code can run without a
 * file being opened. load_movie makes sure of the buffers, resets the movie, then copies the text
 * and sets its length.
 */
#include "movie_support.h"

#include <cstring>

#include "engine/document_state.h"
#include "engine/movie_state.h"
#include "engine/page_state.h"
#include "base/app_state.h"
#include "lessons/movie_engine.h"

void ensure_text_buffers() {
    if (!g_app.document_text) {
        g_app.document_text.reset(new char[DOCUMENT_TEXT_SIZE]);
        g_app.document_text[0] = '\0';
    }
    if (!g_app.commentary_text) {
        g_app.commentary_text.reset(new char[COMMENTARY_TEXT_SIZE]);
        g_app.commentary_text[0] = '\0';
    }
}

void set_document_name(const std::string& name) { g_document.name = name; }

void load_movie(const std::string& text) {
    ensure_text_buffers();
    movie_reset();
    // One byte is kept for the terminator: a longer text is cut to DOCUMENT_TEXT_SIZE - 1 bytes.
    std::size_t n = text.size() < DOCUMENT_TEXT_SIZE - 1 ? text.size() : DOCUMENT_TEXT_SIZE - 1;
    std::memcpy(g_document_text(), text.data(), n);
    g_document_text()[n] = '\0';
    g_document.length = n;
    g_document.mode = DOC_LIN;
    set_movie_single_page(n);
}

std::string commentary() {
    const char* c = commentary_bytes();
    return c ? std::string(c, g_commentary.length) : std::string();
}
