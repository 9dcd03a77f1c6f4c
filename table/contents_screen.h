#pragma once
#include <string>
#include <vector>

#include "engine/book_state.h"
#include "platform/graphics.h"
#include "base/colours.h"

inline constexpr int MAX_LIST_COLUMNS = 13;
inline constexpr int MAX_LIST_PAGES = MAX_BOOK_CHAPTERS + 1;
inline constexpr int LIST_ROW_HEIGHT = 24;  // the 20-pixel table font and 4
// The colour both contents screens add to the plain ones.
inline constexpr platform::Color CONTENTS_CYAN = platform::rgb(0, 255, 255);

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
// A size change: back to the first page, and the pages measured again at the next paint.
void contents_page_resized();

// What the contents screen draws.
struct ContentsInputs {
    const std::vector<std::string>* titles = nullptr;
    int count = 0;
    int current_entry = -1;
    const platform::Bitmap* cover = nullptr;             // picture slot 0
    const platform::Bitmap* contents_picture = nullptr;  // the book's contents picture
    const BookListLayout* book_layout = nullptr;         // null: the standard list
    platform::Font entry_font;                           // the bold 20-pixel table font
    platform::Font word_font;                            // the semi-bold 14-pixel table font
    platform::Color auction_color{};
    int language = 3;
    int large_layout = 0;
    int extra_width = 0;  // added to every column (room for the training results' marks)
    std::vector<bool> headings;  // per entry: a group heading of the training list, drawn as such
};
ContentsInputs current_contents_inputs();

// The book's chapter list over the whole table area (width x height), with its pages and page
// buttons; measures the pages first while repagination is asked for.
void paint_contents_screen(platform::Canvas& c, int width, int height, const ContentsInputs& in);
// Draws the list of the page shown into the list rectangle already set in g_contents_layout (rows,
// left, top, right, bottom): measures the pages first while repagination is asked for, records the
// columns and draws the page buttons. Boxed: each column gets a white box.
void draw_contents_list(platform::Canvas& c, int width, const ContentsInputs& in, bool boxed);
// The training contents (table/training_screen.cpp): picture, level tabs, the user-ID label, the
// list buttons and the level's entries with their results.
void paint_training_contents(platform::Canvas& c, int width, int height);

// The two words under a page button, UTF-8: previous (next = false) or next page.
void page_button_words(int language, bool next, const char** first, const char** second);
