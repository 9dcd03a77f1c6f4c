#pragma once
#include <cstdint>

#include "platform/dialog.h"
#include "platform/window.h"

// The two book windows the program keeps but never shows: the book-editing dialog and the
// "Contents window", a chapter list that would stand in for the deal window's contents page.

// The book-editing dialog. The program has no "OpenBook" template, so its own call (null) shows
// nothing and returns 0; with a template the dialog runs modally and its code is returned.
int open_book_dialog(const platform::DialogTemplate* tpl = nullptr);

// The controls of the book dialog.
enum : unsigned {
    BOOK_DIALOG_LIST = 101, BOOK_DIALOG_START_A = 102, BOOK_DIALOG_TITLE = 103, BOOK_DIALOG_CODE = 104,
    BOOK_DIALOG_COVER = 105, BOOK_DIALOG_CHAPTER_TITLE = 106, BOOK_DIALOG_CHAPTER_FILE = 107,
    BOOK_DIALOG_START_B = 109, BOOK_DIALOG_FLAG = 113,
};

// The "Contents window": a window of the book's chapters (list id 101, at most ten lines seen)
// under the cover picture. Made only when there is no deal window to show the contents in.
void create_contents_window();
std::intptr_t contents_window_proc(platform::Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);
// The line of the list that is chosen, and the lines seen.
inline constexpr int CONTENTS_WINDOW_LINES = 10;
inline constexpr int CONTENTS_WINDOW_LINE_HEIGHT = 20;
