#pragma once
#include <cstdint>

namespace platform {
struct Window;
}

// The current text stop, and the solution text pane (a window class the program registers but
// never creates).
struct TextPaneState {
    int pane = 0;             // 1 would show the pane in place of the table
    platform::Window* window = nullptr;
    int right_button = 0;     // set when the pane is made
    int first_line = 0;       // the first line shown
    int line_count = 0;       // lines of the text laid out in the pane
    int lines_per_page = 0;   // the pane's height in lines
};
extern TextPaneState g_text_pane;
void reset_text_pane_state();

// Makes a text stop current (the last one when n is beyond it); in a problem a stop that changed
// puts its deal snapshot on the table.
void goto_text_stop(int n);

// Vertical scrolling of the pane: line up and down, page up and down, or to a thumb position.
enum TextPaneScroll { SCROLL_LINE_UP = 0, SCROLL_LINE_DOWN = 1, SCROLL_PAGE_UP = 2, SCROLL_PAGE_DOWN = 3, SCROLL_TO = 5 };
void scroll_text_pane(int request, int position);
// Window procedure of the "Movi Name" class.
std::intptr_t text_pane_proc(platform::Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);

// Empty hooks of the deal-editing panel, told of the stop that was current before.
void panel_refresh_hook(int previous_stop);
void deal_record_hook(int previous_stop);
