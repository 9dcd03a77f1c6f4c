#pragma once
#include <string>
#include <vector>

#include "platform/graphics.h"

inline constexpr int MAX_BOOK_CHAPTERS = 500;

// The book's own layout of its chapter list (the optional numbers of its BK record). The list
// font exists only when the book gave the layout, and its presence is what says so.
struct BookListLayout {
    int left = 0;
    int top = 0;
    int line_height = 0;
    int gap = 0;
    platform::Color text{};          // a chapter's text
    platform::Color one_ground{};    // an entry hovered or pressed (not both)
    platform::Color one_text{};
    platform::Color both_ground{};   // an entry hovered and pressed
    platform::Color both_text{};
    platform::Font font;
};

struct BookState {
    bool open = false;
    std::string title;
    int chapter_count = 0;                    // at most MAX_BOOK_CHAPTERS
    std::vector<std::string> chapter_titles;  // code-page bytes; an empty title is a placeholder
    int current_entry = -1;                   // the current chapter, -1 none
    BookListLayout list_layout;
    // The cover (picture slot 0) and the contents picture (slot 10000) as the contents screen
    // draws them; invalid when the book has none.
    platform::Bitmap cover_picture;
    platform::Bitmap contents_picture;
};

extern BookState g_book;
void reset_book_state();
// Leaves book mode; with write_position the reading position goes to "lastfile".
void leave_book_mode(bool write_position);
