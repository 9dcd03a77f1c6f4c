#pragma once
#include "engine/book_state.h"
#include "platform/geometry.h"

inline constexpr int MAX_LIST_COLUMNS = 13;
inline constexpr int MAX_LIST_PAGES = MAX_BOOK_CHAPTERS + 1;
inline constexpr int LIST_ROW_HEIGHT = 24;  // the 20-pixel table font and 4
// Written by the contents paint; read by the list hit test and the mouse handlers.
struct ContentsPageLayout {
    int list_left = 0, list_top = 0, list_right = 0, list_bottom = 0;
    int rows_per_column = 1;
    int column_left[MAX_LIST_COLUMNS] = {};
    int column_right[MAX_LIST_COLUMNS] = {};
    int column_first_entry[MAX_LIST_COLUMNS] = {};
    int last_column = -1;
    int page_first_entry[MAX_LIST_PAGES] = {};
    int page_last_entry[MAX_LIST_PAGES] = {};
    int current_list_page = 0;
    int list_page_count = 0;                  // index of the last page
    platform::Rect prev_page_rect{}, next_page_rect{};  // empty while the button is not shown
    int show_entry = -1;  // once the pages are measured, the list page shown is the one holding it
    // The training contents' level tabs (levels 1..5 at 0..4) and its four list buttons (sort by
    // name, type, result; install extra deals).
    platform::Rect level_tab[5] = {};
    platform::Rect list_button[4] = {};
};

// The pointer over the contents page, kept by the mouse handlers: entries by index (-1 none),
// page arrows 1 previous, 2 next (0 none).
struct ContentsPointer {
    int hovered_entry = -1;
    int pressed_entry = -1;
    int hovered_arrow = 0;
    int pressed_arrow = 0;
    // The training contents: 1..5 a level tab, 6..9 a list button, 0 none.
    int hovered_tab = 0;
    int pressed_tab = 0;
};

extern ContentsPageLayout g_contents_layout;
extern ContentsPointer g_contents_pointer;
void reset_contents_screen();
