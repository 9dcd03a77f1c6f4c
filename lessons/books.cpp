#include "lessons/book_state.h"

#include "lessons/movie_state.h"
#include "lessons/navigation_state.h"

BookState g_book;
void reset_book_state() { g_book = BookState{}; }
void leave_book_mode(bool) { g_book.open = false; }
void enter_book_mode() {
    g_book.open = true;
    g_book.chapters.clear();
}
void read_book_file(const unsigned char*, std::size_t) {}
void read_glossary() {}
void open_chapter(int) {}
void show_book_contents() {}
void reopen_chapter() {
    g_navigation.chapter_seek = true;
    open_chapter(1);
}

// Placeholders (chapters with an empty title) are passed over; chapter 0 is reached even without a
// title. From the first chapter, or with none current, there is nothing before; after the last there is
// nothing: nothing is opened.
void previous_chapter() {
    int count = static_cast<int>(g_book.chapters.size());
    int entry = g_book.current_entry;
    if (entry <= 0 || entry >= count) return;
    g_movie_board.side_file_return_stops = -1;
    do {
        --entry;
    } while (entry >= 1 && g_book.chapters[static_cast<std::size_t>(entry)].title.empty());
    g_book.current_entry = entry;
    open_chapter(1);
}

void next_chapter() {
    int count = static_cast<int>(g_book.chapters.size());
    int entry = g_book.current_entry;
    // From the start file (no chapter current) the first chapter follows.
    if (entry < -1 || entry >= count - 1) return;
    g_movie_board.side_file_return_stops = -1;
    do {
        ++entry;
    } while (entry < count - 1 && g_book.chapters[static_cast<std::size_t>(entry)].title.empty());
    g_book.current_entry = entry;
    open_chapter(1);
}
