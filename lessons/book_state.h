#pragma once

struct BookState {
    bool open = false;
};

extern BookState g_book;
void reset_book_state();
// Leaves book mode; with write_position the reading position goes to "lastfile".
void leave_book_mode(bool write_position);
