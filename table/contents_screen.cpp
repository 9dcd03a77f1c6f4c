/*
 * Draws a list of titles as columns spread over pages, with buttons for the previous and next
 * page. paint_contents_screen paints the ground and a picture, works out the list rectangle and
 * hands over to draw_contents_list, which can also be called alone once that rectangle is set.
 * plan_page decides what fits on a page from a given entry on; both the page table and the drawing
 * come from it, so they agree while width and inputs stay the same. Page ranges, column edges and
 * button rectangles are kept in g_contents_layout between paints.
 */
#include "table/contents_screen.h"

#include <algorithm>

#include "base/fonts.h"
#include "base/language.h"
#include "base/main_window.h"
#include "base/text_encoding.h"
#include "base/user_profile.h"
#include "lessons/contents_page.h"
#include "table/layout.h"

using platform::Bitmap;
using platform::Brush;
using platform::Canvas;
using platform::Color;
using platform::Pen;
using platform::Rect;
using platform::rgb;

void contents_page_resized() { reset_contents_page(); }

// Gathers the inputs from the global book, fonts, colours and layout. The titles are copied into a
// static vector that the next call refills, and the pictures and list layout are pointers into
// g_book, so use the result before calling again or changing the book.
ContentsInputs current_contents_inputs() {
    ContentsInputs in;
    static std::vector<std::string> titles;
    titles.clear();
    for (const BookChapter& c : g_book.chapters) titles.push_back(c.title);
    in.titles = &titles;
    in.count = std::clamp(static_cast<int>(titles.size()), 0, MAX_BOOK_CHAPTERS);
    in.current_entry = g_book.current_entry;
    in.cover = &g_book.cover_picture;
    in.contents_picture = &g_book.contents_picture;
    in.book_layout = g_book.list_layout.font.valid() ? &g_book.list_layout : nullptr;
    in.entry_font = g_table_fonts.call;
    in.word_font = g_table_fonts.small_table;
    in.auction_color = g_display_colors.color[SLOT_AUCTION];
    in.language = g_language;
    in.large_layout = g_layout.large_layout;
    return in;
}

void page_button_words(int language, bool next, const char** first, const char** second) {
    struct Words {
        const char *prev1, *prev2, *next1, *next2;
    };
    static const Words english{"Previous", "page", "Next", "page"};
    // language_row picks the row, so the order here must follow its numbering. English fills rows
    // 0, 3 and 10.
    static const Words rows[LANGUAGE_COUNT + 1] = {
        english,
        {"Foregående", "side", "Næste", "side"},
        {"Vorige", "bladzijde", "Volgende", "bladzijde"},
        english,
        {"Donnes", "précédentes", "Donnes", "suivantes"},
        {"Vorige", "Seite", "Nächste", "Seite"},
        {"Pagina", "precedente", "Pagina", "successiva"},
        {"Página", "anterior", "Próxima", "página"},
        {"Forrige", "side", "Neste", "side"},
        {"Förra", "sidan", "Nästa", "sida"},
        english,  // Polish uses the English words
    };
    const Words& w = rows[language_row(language)];
    *first = next ? w.next1 : w.prev1;
    *second = next ? w.next2 : w.prev2;
}

namespace {

constexpr Color kCyan = CONTENTS_CYAN;
constexpr Color kBlack = BLACK;
constexpr Color kWhite = WHITE;
constexpr Color kLightGrey = LIGHT_GREY;
constexpr Color kCurrentGrey = rgb(191, 191, 191);
constexpr Color kHeadingBlue = rgb(48, 48, 207);

// An entry without a title gives a reference to a static empty string, so the result outlives the
// call and the row is measured as blank instead of reading past the vector.
const std::string& title_of(const ContentsInputs& in, int entry) {
    static const std::string none;
    if (!in.titles || entry < 0 || entry >= static_cast<int>(in.titles->size())) return none;
    return (*in.titles)[static_cast<size_t>(entry)];
}

const platform::Font& list_font(const ContentsInputs& in) {
    return in.book_layout ? in.book_layout->font : in.entry_font;
}

// The distance from one row's top to the next. The minimum of 1 keeps rows apart when a book's sum
// is zero or negative: height 4 and gap -6 give 1, not -2.
int line_pitch(const ContentsInputs& in) {
    if (!in.book_layout) return LIST_ROW_HEIGHT;
    return std::max(1, in.book_layout->line_height + in.book_layout->gap);
}

struct Column {
    int left = 0, right = 0, first = 0, count = 0;
};

struct PagePlan {
    Column columns[MAX_LIST_COLUMNS];
    int column_count = 0;
    int last_entry = -1;
};

// Columns run left to right, each 10 pixels after the one before; a column that would pass the
// list's right edge starts the next page, so every entry can be reached through the pages. The
// first column of a page is always placed, so every page holds at least one entry.
PagePlan plan_page(const ContentsInputs& in, int first_entry, int width) {
    const ContentsPageLayout& L = g_contents_layout;
    PagePlan plan;
    int entry = first_entry;
    while (entry < in.count && plan.column_count < MAX_LIST_COLUMNS) {
        Column col;
        col.first = entry;
        col.count = std::min(L.rows_per_column, in.count - entry);
        int widest = 0;
        for (int i = entry; i < entry + col.count; ++i)
            widest = std::max(widest, platform::measure_text(list_font(in), title_of(in, i)).cx);
        // The 10 pixels leave 5 on each side of the widest title, matching the offset draw_entry
        // gives its text.
        int col_width = widest + 10 + in.extra_width;
        if (plan.column_count == 0) {
            col.left = L.list_left + 10;
            // A list that fits in one column is centred: at a width of 800 a column of 210 runs
            // from 295 to 505. A very wide column still starts no further left than list_left +
            // 10.
            if (in.count <= L.rows_per_column) col.left = std::max((width - col_width) / 2, L.list_left + 10);
        } else {
            col.left = plan.columns[plan.column_count - 1].right + 10;
            // The column is dropped before entry moves on, so the next page begins with these same
            // entries.
            if (col.left + col_width > L.list_right) break;
        }
        col.right = col.left + col_width;
        plan.columns[plan.column_count++] = col;
        entry += col.count;
    }
    // Two columns spread over the page: the second one ends at the right edge.
    if (plan.column_count == 2) {
        // Only the place changes, not the width: at 800 pixels a second column 200 wide runs from
        // 580 to 780.
        Column& second = plan.columns[1];
        int w = second.right - second.left;
        second.right = width - 20;
        second.left = second.right - w;
    }
    plan.last_entry = entry - 1;
    return plan;
}

void measure_pages(const ContentsInputs& in, int width) {
    ContentsPageLayout& L = g_contents_layout;
    int page = 0;
    int first = 0;
    // Page 0 starts as the empty range 0 to -1, so a list without entries leaves a readable table
    // that matches no requested entry.
    L.page_first_entry[0] = 0;
    L.page_last_entry[0] = -1;
    while (first < in.count && page < MAX_LIST_PAGES) {
        PagePlan plan = plan_page(in, first, width);
        L.page_first_entry[page] = first;
        L.page_last_entry[page] = plan.last_entry;
        first = plan.last_entry + 1;
        ++page;
    }
    // This is the number of the last page, counted from 0, and not how many there are: three pages
    // store 2, one page or none stores 0. Loops over the pages must include it.
    L.list_page_count = std::max(0, page - 1);
}

void draw_entry(Canvas& c, const ContentsInputs& in, int entry, int x, int line_top) {
    const std::string& title = title_of(in, entry);
    bool hovered = g_contents_pointer.hovered_entry == entry;
    bool pressed = g_contents_pointer.pressed_entry == entry;
    bool current = in.current_entry == entry;
    int text_x = x + 5;
    int text_w = platform::measure_text(list_font(in), title).cx;
    Color text;
    // Headings are tested first, so they get no highlight and no colour for the current entry. The
    // bounds check lets the vector be empty or shorter than the list.
    if (entry >= 0 && entry < static_cast<int>(in.headings.size()) && in.headings[static_cast<size_t>(entry)]) {
        text = kHeadingBlue;
    } else if (in.book_layout) {
        const BookListLayout& b = *in.book_layout;
        if (hovered || pressed) {
            Color ground = hovered && pressed ? b.both_ground : b.one_ground;
            c.fill_rect(Rect{text_x - 5, line_top, text_x + text_w + 5, line_top + b.line_height + 3}, ground);
            text = hovered && pressed ? b.both_text : b.one_text;
        } else {
            text = current ? kCurrentGrey : b.text;
        }
    } else if (hovered || pressed) {
        Color ground = hovered && pressed ? in.auction_color : kLightGrey;
        c.select_pen(Pen::solid(1, ground));
        c.select_brush(Brush::solid(ground));
        c.round_rectangle(text_x - 5, line_top, text_x + text_w + 5, line_top + LIST_ROW_HEIGHT, 8, 8);
        if (hovered && pressed) text = current ? kCurrentGrey : kBlack;
        else text = current ? kWhite : kBlack;
    } else {
        text = current ? kCurrentGrey : kBlack;
    }
    c.set_text_color(text);
    c.set_text_align(platform::ALIGN_LEFT | platform::ALIGN_TOP);
    c.text_out(text_x, line_top - 1, title);
}

void draw_page_button(Canvas& c, const ContentsInputs& in, const Rect& box, bool next, int window_width) {
    int arrow = next ? 2 : 1;
    bool hovered = g_contents_pointer.hovered_arrow == arrow;
    bool pressed = g_contents_pointer.pressed_arrow == arrow;
    c.select_pen(Pen::solid(1, kBlack));
    c.select_brush(Brush::solid(kWhite));
    c.round_rectangle(box.left, box.top, box.right, box.bottom, 8, 8);
    Color fill = hovered && pressed ? in.auction_color : (hovered || pressed) ? kLightGrey : kBlack;
    c.select_pen(Pen::solid(1, fill));
    c.select_brush(Brush::solid(fill));
    const int l = box.left + 4, t = box.top + 4, r = box.right - 5, b = box.bottom - 5, mid = (t + b) / 2;
    if (next) c.polygon({{l, t}, {l, b}, {r, mid}});
    else c.polygon({{r, t}, {r, b}, {l, mid}});

    const char* first = nullptr;
    const char* second = nullptr;
    page_button_words(in.language, next, &first, &second);
    // Only the middle of left and right counts, since each word is centred between them; moving
    // one side by 15 shifts the words by about 7.
    int left = box.left - 10, right = box.right + 10;
    // Long words get more room on the side where the window has it.
    if (!next) {
        int shift = in.language == LANG_DANISH ? 20
                    : (in.language == LANG_FRENCH || in.language == LANG_ITALIAN || in.language == LANG_SPANISH) ? 15
                                                                                                                   : 0;
        left -= shift;
        right -= shift;
    } else if (in.language == LANG_FRENCH || in.language == LANG_SPANISH) {
        right += 15;
    } else if (in.language == LANG_ITALIAN) {
        left += 15;
        right += 25;
    }
    // The words are UTF-8 in the table. Converting them before measuring makes the width that of
    // the text really drawn.
    int code_page = code_page_of_language(in.language);
    c.select_font(in.word_font);
    c.set_text_color(kBlack);
    const std::string words[2] = {to_code_page(first, code_page), to_code_page(second, code_page)};
    for (int i = 0; i < 2; ++i) {
        // Centred over the button, but never cut off by the window's right edge.
        int w = platform::measure_text(in.word_font, words[i]).cx;
        // At a window width of 800 the next button spans 730 to 790. An English word 100 wide
        // would be centred at 710 and end at 810; the limit 800 - 4 - 100 puts it at 696, ending
        // at 796.
        int x = std::min((left + right - w) / 2, window_width - 4 - w);
        Rect r = i == 0 ? Rect{x, 60, x + w, 90} : Rect{x, 90, x + w, 120};
        unsigned place = i == 0 ? platform::TEXT_BOTTOM : platform::TEXT_VCENTER;
        c.draw_text(r, words[i], platform::TEXT_LEFT | place | platform::TEXT_SINGLELINE | platform::TEXT_NOCLIP);
    }
}

}  // namespace

void paint_contents_screen(Canvas& c, int width, int height, const ContentsInputs& in) {
    ContentsPageLayout& L = g_contents_layout;
    c.select_pen(Pen::solid(1, kBlack));
    c.select_brush(Brush::solid(in.book_layout ? kBlack : kCyan));
    c.rectangle(0, 0, width, height);

    const bool has_contents_picture = in.contents_picture && in.contents_picture->valid();
    const bool has_cover = in.cover && in.cover->valid();
    int picture_top = 3;
    if (has_contents_picture) {
        const Bitmap& p = *in.contents_picture;
        picture_top = (height - p.height()) / 2;
        c.blit((width - p.width()) / 2, picture_top, p.width(), p.height(), p, 0, 0);
    } else if (has_cover) {
        const Bitmap& p = *in.cover;
        c.blit((width - p.width()) / 2, 3, p.width(), p.height(), p, 0, 0);
    }
    const int cover_height = has_cover ? in.cover->height() : 0;

    // A tall cover still leaves one row, so the pages always come to an end.
    int rows = std::min(std::max(in.count, 18), (height - 6 - (picture_top + cover_height)) / LIST_ROW_HEIGHT);
    L.rows_per_column = std::max(rows, 1);
    L.list_left = 20;
    L.list_right = width - 20;
    L.list_bottom = height - 6;
    // The list is anchored at the bottom, so fewer rows move its top down and leave the room above
    // to the picture.
    L.list_top = L.list_bottom - L.rows_per_column * LIST_ROW_HEIGHT;
    if (in.book_layout) {
        // A book gives its list position for the 800 by 525 table. The large table is 1024 by 693,
        // and 112 and 84 are half the differences, so the list moves as far as a centred picture
        // does.
        L.list_left = in.book_layout->left + (in.large_layout ? 112 : 0);
        L.list_top = in.book_layout->top + (in.large_layout ? 84 : 0);
    }

    draw_contents_list(c, width, in, !has_contents_picture);
}

void draw_contents_list(Canvas& c, int width, const ContentsInputs& in, bool boxed) {
    ContentsPageLayout& L = g_contents_layout;
    if (g_deal_window_state.repaginate) measure_pages(in, width);
    // show_entry is a one-time request. Its page is looked up in the table measured above, page 0
    // serves if no page holds it, and the value goes back to -1 so that later paints keep the page
    // chosen since.
    if (L.show_entry >= 0) {
        L.current_list_page = 0;
        for (int p = 0; p <= L.list_page_count; ++p)
            if (L.page_first_entry[p] <= L.show_entry && L.show_entry <= L.page_last_entry[p]) {
                L.current_list_page = p;
                break;
            }
        L.show_entry = -1;
    }
    // A new measurement can leave fewer pages than before, so the stored page is brought into
    // range before it indexes the table.
    L.current_list_page = std::clamp(L.current_list_page, 0, L.list_page_count);

    PagePlan plan = plan_page(in, L.page_first_entry[L.current_list_page], width);
    const int pitch = line_pitch(in);
    c.select_font(list_font(in));
    for (int i = 0; i < plan.column_count; ++i) {
        const Column& col = plan.columns[i];
        L.column_left[i] = col.left;
        L.column_right[i] = col.right;
        L.column_first_entry[i] = col.first;
        if (boxed) {
            c.select_pen(Pen::solid(1, kBlack));
            c.select_brush(Brush::solid(kWhite));
            c.rectangle(col.left, L.list_top, col.right, L.list_top + col.count * pitch);
        }
        for (int row = 0; row < col.count; ++row) {
            c.select_font(list_font(in));
            draw_entry(c, in, col.first + row, col.left, L.list_top + row * pitch);
        }
    }
    // An empty list has no columns and stores -1 here.
    L.last_column = plan.column_count - 1;

    const bool previous = L.current_list_page > 0;
    const bool next = L.current_list_page < L.list_page_count;
    // Both rectangles are emptied first, so a button not drawn this time leaves no old area
    // behind.
    L.prev_page_rect = L.next_page_rect = Rect{};
    if (previous) {
        // With both buttons at a width of 800, previous spans 660 to 720 and next 730 to 790. On
        // the last page previous moves into the corner.
        L.prev_page_rect = next ? Rect{width - 140, 10, width - 80, 70} : Rect{width - 70, 10, width - 10, 70};
        draw_page_button(c, in, L.prev_page_rect, false, width);
    }
    if (next) {
        L.next_page_rect = Rect{width - 70, 10, width - 10, 70};
        draw_page_button(c, in, L.next_page_rect, true, width);
    }
    // Later paints reuse the measured page ranges until this flag is set again.
    g_deal_window_state.repaginate = 0;
}
