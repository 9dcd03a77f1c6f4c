#pragma once
#include <cstddef>

// The commentary of the lesson page, which the movie's text records write (its buffer is the program's,
// g_commentary_text(), 100,000 bytes); the page settings the other records make are in
// lessons/lesson_page_state.h.

struct CommentaryText {
    std::size_t length = 0;
    std::size_t page_start_length = 0;  // the length where the page (or the stop segment) began
    std::size_t grey_limit = 0;         // text before it is drawn grey (set by AT)
};

inline constexpr std::size_t COMMENTARY_LIMIT = 100000;
inline constexpr std::size_t COMMENTARY_ESCAPE_LIMIT = 99995;  // escapes are appended only below it

extern CommentaryText g_commentary;
// The commentary back to empty.
void reset_page_state();

// The commentary's text (the program's buffer), NUL-terminated at its length; null before start-up.
const char* commentary_bytes();
// Empties the commentary (length, page start and grey limit 0).
void clear_commentary();
// Appends text; a full commentary keeps its last byte as the terminator, beeps and takes no more.
void append_commentary(const char* text, std::size_t length);
// Appends the escape of the grave accent, a marker and a code byte (only below 99,995 characters).
void append_commentary_escape(char marker, char code);

