#pragma once

// What the training contents ask of the lessons: the contents page they share with the book.
// The lessons install the answers at start-up.

struct ContentsPageHooks {
    void (*enter_contents_page)() = nullptr;
    void (*reset_contents_page)() = nullptr;
};
extern ContentsPageHooks g_contents_page_hooks;

// The list page is shown.
void enter_contents_page();

// Back to the first page of the book contents, laid out anew at the next paint.
void reset_contents_page();
