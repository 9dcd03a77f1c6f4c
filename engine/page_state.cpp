/*
 * Keeps the commentary's bytes in the program's buffer and their count in g_commentary. Appends
 * start at the recorded length and overwrite the old terminator, so the two must change together.
 * While the buffer is null, appends change nothing.
 */
#include "engine/page_state.h"

#include "base/app_state.h"
#include "platform/system.h"

CommentaryText g_commentary;

void reset_page_state() {
    g_commentary = CommentaryText{};
    if (char* buf = g_commentary_text()) buf[0] = '\0';
}

const char* commentary_bytes() { return g_commentary_text(); }

void clear_commentary() {
    g_commentary.length = 0;
    g_commentary.page_start_length = 0;
    g_commentary.grey_limit = 0;
    if (char* buf = g_commentary_text()) buf[0] = '\0';
}

void append_commentary(const char* text, std::size_t length) {
    char* buf = g_commentary_text();
    if (!buf) return;
    // A length of 100,000 or more is pulled back to 99,999, the last index, so the terminator
    // stays inside the buffer.
    std::size_t at = g_commentary.length < COMMENTARY_LIMIT ? g_commentary.length : COMMENTARY_LIMIT - 1;
    for (std::size_t i = 0; i < length && text[i] != '\0'; ++i) {
        if (at >= COMMENTARY_LIMIT - 1) {
            // Full: the last byte stays the terminator and the rest of the text is lost.
            platform::beep();
            break;
        }
        buf[at++] = text[i];
    }
    buf[at] = '\0';
    g_commentary.length = at;
}

void append_commentary_escape(char marker, char code) {
    char* buf = g_commentary_text();
    // At the highest length let through, 99,994, the escape fills 99,994 to 99,996 and the
    // terminator 99,997.
    if (!buf || g_commentary.length >= COMMENTARY_ESCAPE_LIMIT) return;
    std::size_t at = g_commentary.length;
    buf[at] = '`';
    buf[at + 1] = marker;
    buf[at + 2] = code;
    buf[at + 3] = '\0';
    g_commentary.length = at + 3;
}
