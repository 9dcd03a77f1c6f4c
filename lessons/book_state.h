#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/graphics.h"

inline constexpr int MAX_BOOK_CHAPTERS = 500;

// One chapter of the open book.
struct BookChapter {
    std::string title;   // empty: a placeholder that previous and next skip
    std::string file;    // file name in the book folder, upper case
    int flag = 1;
    int start_a = 0;     // start values: carried through, no effect
    int start_b = 0;
};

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
    bool open = false;                  // book mode
    std::string title;                  // at most 49 characters
    std::string code;                   // names the folder "hands\<code>"
    std::vector<BookChapter> chapters;  // at most MAX_BOOK_CHAPTERS
    int current_entry = -1;             // the current chapter, -1 none
    bool start_file_allowed = false;    // the book's start file may be opened instead of the contents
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
void enter_book_mode();
// Reads a book index file after its first byte.
void read_book_file(const unsigned char* data, std::size_t size);
void read_glossary();
// Opens the current chapter; with set_start_values its start values go with it.
void open_chapter(int set_start_values);
// The nearest chapter before / after the current one that has a title is opened. Nothing happens at
// the first / last chapter or while no chapter is current.
void previous_chapter();
void next_chapter();
// Reopens the current chapter with the chapter seek set.
void reopen_chapter();
// Shows the book's table of contents, or its start file when that is allowed and there is one.
void show_book_contents();
