#pragma once
#include <string>
#include <vector>

#include "base/colours.h"
#include "engine/book_state.h"
#include "lessons/contents_layout.h"
#include "platform/graphics.h"

// The colour both contents screens add to the plain ones.
inline constexpr platform::Color CONTENTS_CYAN = platform::rgb(0, 255, 255);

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

// The two words under a page button, UTF-8: previous (next = false) or next page.
void page_button_words(int language, bool next, const char** first, const char** second);
