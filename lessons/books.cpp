#include "lessons/book_state.h"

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
