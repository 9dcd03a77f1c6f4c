#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

// Vertical scrolling of the pane: line up and down, page up and down, or to a thumb position (where
// the thumb was let go, or where it is dragged). The pane's MSG_VSCROLL comes here.
enum TextPaneScroll {
    SCROLL_LINE_UP = 0, SCROLL_LINE_DOWN = 1, SCROLL_PAGE_UP = 2, SCROLL_PAGE_DOWN = 3, SCROLL_THUMB_AT = 4,
    SCROLL_TO = 5
};
void scroll_text_pane(int request, int position);

// The pixel width of one line of a text as the pane draws it, up to its line end: tabs stop at
// eighths of the pane's width, '^' switches to the heavy text font, '~' to the italic one and the
// grave accent back to the page text font; bytes 3 to 6 are suit symbols in the symbol font.
int text_pane_line_width(const std::string& text, std::size_t from, int pane_width);

// The menu of the text's section headings: each line that begins with an at sign (byte 64), with
// the command id 1024 plus its number (from 0) and the heading's text after the sign.
struct TextPaneMenuEntry {
    unsigned id = 0;
    std::string title;
    int line = 0;  // the line of the heading in the text
};
inline constexpr unsigned TEXT_PANE_MENU_FIRST_ID = 1024;
std::vector<TextPaneMenuEntry> text_pane_heading_menu(const std::string& text);

// The line of the text on which a stop's text starts (lines end at CR).
int text_stop_line(int stop);
// Scrolls the pane, when there is one, so that the current stop's line is in view.
void scroll_text_pane_to_current_stop();
// Window procedure of the "Movi Name" class.
std::intptr_t text_pane_proc(platform::Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);

// Empty hooks of the deal-editing panel, told of the stop that was current before.
void panel_refresh_hook(int previous_stop);
void deal_record_hook(int previous_stop);
