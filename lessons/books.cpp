#include "lessons/book_state.h"

BookState g_book;
void reset_book_state() { g_book = BookState{}; }
void leave_book_mode(bool) { g_book.open = false; }
void show_book_contents() {}
