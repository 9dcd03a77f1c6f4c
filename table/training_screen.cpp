// The training contents screen: the course picture, the level tabs, the user-ID label, the list
// buttons and the level's deals with the results of the user's lines.
#include "table/training_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/fonts.h"
#include "base/language.h"
#include "base/text_encoding.h"
#include "base/user_profile.h"
#include "problems/training.h"
#include "table/contents_screen.h"
#include "table/layout.h"
#include "table/painter.h"

using platform::Brush;
using platform::Canvas;
using platform::Color;
using platform::Pen;
using platform::Rect;
using platform::rgb;

namespace {

constexpr Color kHelpYellow = rgb(255, 255, 225);
constexpr int PICTURE_SIZE = 304, LARGE_PICTURE_SIZE = 452;
// Moves what stands below the picture down in the large layout: the user-ID label goes from 314 to
// 466, clear of the 452-pixel picture.
constexpr int LARGE_SHIFT = 152;

// The words in this file are UTF-8, while the canvas is given text in the code page of the current
// language.
std::string in_code_page(const std::string& utf8) { return to_code_page(utf8, code_page_of_language(g_language)); }

// Each format must hold exactly one %i, because formatted() passes one int.
const char* level_format(int language) {
    switch (language) {
        case LANG_DANISH: case LANG_DUTCH: case LANG_FRENCH: case LANG_GERMAN: return "Niveau %i";
        case LANG_ITALIAN: return "Livello %i";
        case LANG_SPANISH: return "Nivel %i";
        case LANG_NORWEGIAN: case LANG_SWEDISH: return "Nivå %i";
        default: return "Level %i";
    }
}

// Languages without a case of their own, Italian among them, get the English words.
const char* user_id_words(int language) {
    switch (language) {
        case LANG_DANISH: return "Bruger ID";
        case LANG_FRENCH: return "ID usager";
        case LANG_GERMAN: return "Benutzer";
        case LANG_NORWEGIAN: return "Bruker-ID";
        case LANG_SWEDISH: return "Användar ID";
        case LANG_DUTCH: return "PIN-code";
        case LANG_SPANISH: return "Id. usuario";
        default: return "User ID";
    }
}

// The index does double duty: button i gets pointer number 6 + i, and i is compared with the
// current sort order. Reordering the words would break both.
const char* const kButtonWords[4] = {"Sort by name", "Sort by type", "Sort by result", "Install extra deals"};

std::string formatted(const char* format, int value) {
    char buffer[80];
    // A text longer than 79 bytes is cut off, not written past the buffer.
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Both hovered and pressed: the "Auction" colour; one of the two: light grey; else the box style.
void select_tab_ground(Canvas& c, bool hovered, bool pressed, int kind) {
    if (hovered && pressed) {
        c.select_brush(Brush::solid(g_display_colors.color[SLOT_AUCTION]));
        c.set_text_color(BLACK);
    } else if (hovered || pressed) {
        c.select_brush(Brush::solid(LIGHT_GREY));
        c.set_text_color(BLACK);
    } else {
        // The frame drawn afterwards uses whatever brush is selected here, so this has to run
        // before the rectangle.
        select_box_style(c, kind);
    }
}

void draw_picture(Canvas& c, int size) {
    const platform::Bitmap& p = g_training.contents_picture;
    if (p.valid()) {
        // The whole bitmap is stretched to a square, whatever its own proportions.
        c.stretch_blit(0, 0, size, size, p, 0, 0, p.width(), p.height());
        return;
    }
    // The course's own picture: its title on a plain ground.
    c.select_pen(Pen::solid(1, BLACK));
    c.select_brush(Brush::solid(WHITE));
    c.rectangle(0, 0, size, size);
    c.select_font(g_training_fonts.title_large);
    c.set_text_color(rgb(48, 48, 207));
    c.draw_text(Rect{0, 0, size, size}, "Trickwise",
                platform::TEXT_CENTER | platform::TEXT_VCENTER | platform::TEXT_SINGLELINE);
}

// After an entry's title: a drawn tick for correct, "X" incorrect, "?" incomplete.
void draw_result_mark(Canvas& c, int result, int x, int line_top) {
    // Other results, such as that of a deal not yet tried, leave no mark at all.
    c.set_text_color(BLACK);
    if (result == RESULT_CORRECT) {
        c.select_pen(Pen::solid(2, rgb(0, 128, 0)));
        // For x 100 and a line top of 50 the tick runs from (100, 62) down to (104, 68) and up to
        // (112, 54).
        c.move_to(x, line_top + 12);
        c.line_to(x + 4, line_top + 18);
        c.line_to(x + 12, line_top + 4);
    } else if (result == RESULT_INCORRECT || result == RESULT_INCOMPLETE) {
        c.set_text_align(platform::ALIGN_LEFT | platform::ALIGN_TOP);
        c.text_out(x, line_top - 1, result == RESULT_INCORRECT ? "X" : "?");
    }
}

const char* continued_words(int language) {
    switch (language) {
        case LANG_DANISH: case LANG_NORWEGIAN: case LANG_SWEDISH: return " (forts.)";
        case LANG_GERMAN: return " (Forts.)";
        case LANG_DUTCH: return " (vervolg)";
        default: return " (cont.)";
    }
}

// The text cut at its end, with "...", so that it is at most `room` wide; the marker after it stays
// while there is room for it.
std::string fitted(const platform::Font& font, const std::string& text, const std::string& marker, int room) {
    if (platform::measure_text(font, text + marker).cx <= room) return text + marker;
    std::string cut = text;
    while (!cut.empty() && platform::measure_text(font, cut + "..." + marker).cx > room) cut.pop_back();
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    if (!cut.empty()) return cut + "..." + marker;
    // Too narrow for the marker too: as much of the whole as there is room for.
    cut = text + marker;
    while (!cut.empty() && platform::measure_text(font, cut + "...").cx > room) cut.pop_back();
    return cut.empty() ? std::string() : cut + "...";
}

// A column that starts inside a group carries the group's heading, continued, above its box. Each
// heading stays clear of its neighbours, of the page buttons and of the window's edge: one that is
// wider than the room right of its column's start moves left into the free space before it, and one
// wider than all the room it has is cut.
void draw_continued_headings(Canvas& c, const platform::Font& font, int width) {
    const ContentsPageLayout& L = g_contents_layout;
    const auto& entries = g_training.entries;
    if (g_training.sort == SORT_BY_NAME) return;
    c.select_font(font);
    c.set_text_color(rgb(48, 48, 207));
    c.set_text_align(platform::ALIGN_LEFT | platform::ALIGN_TOP);
    constexpr int GAP = 12;
    const int top = L.list_top - LIST_ROW_HEIGHT, bottom = L.list_top;
    // The page buttons with their words below them, where the heading row meets them.
    int buttons_left = width;
    for (const Rect& b : {L.prev_page_rect, L.next_page_rect})
        if (!b.empty() && top < b.bottom + 50 && bottom > b.top) buttons_left = std::min(buttons_left, b.left - 30);
    int last_end = L.list_left;
    for (int col = 0; col <= L.last_column && col < MAX_LIST_COLUMNS; ++col) {
        int first = L.column_first_entry[col];
        if (first <= 0 || first >= static_cast<int>(entries.size()) || entries[static_cast<std::size_t>(first)].heading)
            continue;
        int h = first;
        while (h >= 0 && !entries[static_cast<std::size_t>(h)].heading) --h;
        if (h < 0) continue;
        const bool last = col == L.last_column || col + 1 >= MAX_LIST_COLUMNS;
        const int right = std::min(last ? width - 5 : L.column_left[col + 1] - GAP, buttons_left);
        const int earliest = std::max(last_end + GAP, col > 0 ? L.column_right[col - 1] + GAP : L.list_left);
        const std::string& name = entries[static_cast<std::size_t>(h)].name;
        const std::string words = continued_words(g_language);
        const std::string text = fitted(font, name, words, right - earliest);
        if (text.empty()) continue;
        const int w = platform::measure_text(font, text).cx;
        const int left = std::max(earliest, std::min(L.column_left[col] + 5, right - w));
        c.text_out(left, top, text);
        last_end = left + w;
    }
}

// The tabs' font, made smaller for a label that it would run past its tab ("Niveau 5").
platform::Font label_font(const std::string& label, int room) {
    const platform::Font& normal = g_training_fonts.title_small;
    if (platform::measure_text(normal, label).cx <= room) return normal;
    platform::FontSpec spec = normal.spec();
    for (int height = spec.height - 1; height >= 8; --height) {
        spec.height = height;
        platform::Font smaller(spec);
        if (platform::measure_text(smaller, label).cx <= room) return smaller;
    }
    return platform::Font(spec);
}

void draw_help_box(Canvas& c, const std::string& text, int width, int height) {
    if (text.empty()) return;
    c.select_font(g_table_fonts.small_table);
    // Five pixels of margin on each side of the text. The box is cut at 10 pixels from the
    // window's right edge when the text is too long.
    const int w = platform::measure_text(g_table_fonts.small_table, text).cx + 10;
    const Rect r{10, height - 30, std::min(width - 10, 10 + w), height - 8};
    c.select_pen(Pen::solid(1, BLACK));
    c.select_brush(Brush::solid(kHelpYellow));
    c.rectangle(r.left, r.top, r.right, r.bottom);
    c.set_text_color(BLACK);
    c.draw_text(r, text, platform::TEXT_CENTER | platform::TEXT_VCENTER | platform::TEXT_SINGLELINE);
}

}  // namespace

void paint_training_contents(Canvas& c, int width, int height) {
    ContentsPageLayout& L = g_contents_layout;
    const ContentsPointer& P = g_contents_pointer;
    const bool large = g_layout.large_layout != 0;
    const int shift = large ? LARGE_SHIFT : 0;
    const int picture = large ? LARGE_PICTURE_SIZE : PICTURE_SIZE;

    c.select_pen(Pen::solid(1, BLACK));
    c.select_brush(Brush::solid(CONTENTS_CYAN));
    c.rectangle(0, 0, width, height);
    draw_picture(c, picture);

    // The user-ID label beside its box.
    c.select_font(g_training_fonts.text);
    c.set_text_color(BLACK);
    c.draw_text(Rect{85, 314 + shift, width, 347 + shift}, in_code_page(user_id_words(g_language)),
                platform::TEXT_LEFT | platform::TEXT_VCENTER | platform::TEXT_SINGLELINE);

    // Five level tabs.
    const int tab_top = 352 + shift, tab_width = (picture - 20 - 4 * 4) / 5;
    c.select_font(g_training_fonts.title_small);
    for (int i = 0; i < 5; ++i) {
        const int level = i + 1;
        const Rect r{10 + i * (tab_width + 4), tab_top, 10 + i * (tab_width + 4) + tab_width, tab_top + 30};
        L.level_tab[i] = r;
        select_tab_ground(c, P.hovered_tab == level, P.pressed_tab == level, std::clamp(level - 1, 0, 5));
        const Color text = c.text_color();
        c.select_pen(Pen::solid(level == g_training_level ? 2 : 1, BLACK));
        c.round_rectangle(r.left, r.top, r.right, r.bottom, 10, 10);
        c.set_text_color(text);
        const std::string label = in_code_page(formatted(level_format(g_language), level));
        c.select_font(label_font(label, tab_width - 10));
        c.draw_text(r, label, platform::TEXT_CENTER | platform::TEXT_VCENTER | platform::TEXT_SINGLELINE);
        c.select_font(g_training_fonts.title_small);
    }

    // The four list buttons, two by two.
    const int button_width = (picture - 20 - 6) / 2;
    for (int i = 0; i < 4; ++i) {
        const int left = 10 + (i % 2) * (button_width + 6), top = tab_top + 36 + (i / 2) * 32;
        const Rect r{left, top, left + button_width, top + 28};
        L.list_button[i] = r;
        const int id = 6 + i;
        select_tab_ground(c, P.hovered_tab == id, P.pressed_tab == id, 1);
        c.select_pen(Pen::solid(i == g_training.sort ? 2 : 1, BLACK));
        c.round_rectangle(r.left, r.top, r.right, r.bottom, 8, 8);
        c.set_text_color(BLACK);
        c.draw_text(r, kButtonWords[i], platform::TEXT_CENTER | platform::TEXT_VCENTER | platform::TEXT_SINGLELINE);
    }

    // The list, right of the picture: anchored 13 pixels above the bottom, one row shorter than
    // the chapter list.
    ContentsInputs in = current_contents_inputs();
    in.cover = nullptr;
    in.contents_picture = nullptr;
    in.book_layout = nullptr;
    in.current_entry = g_training.current_deal;
    in.extra_width = 20;
    for (const TrainingEntry& e : g_training.entries) in.headings.push_back(e.heading);
    const int rows = std::min(std::max(in.count, 18), (height - 13 - 3) / LIST_ROW_HEIGHT) - 1;
    L.rows_per_column = std::max(rows, 1);
    L.list_left = picture + 10;
    L.list_right = width - 20;
    L.list_bottom = height - 13;
    L.list_top = L.list_bottom - L.rows_per_column * LIST_ROW_HEIGHT;
    draw_contents_list(c, width, in, true);

    // Each entry of the page is followed by its result.
    c.select_font(in.entry_font);
    for (int col = 0; col <= L.last_column && col < MAX_LIST_COLUMNS; ++col) {
        const int first = L.column_first_entry[col];
        for (int row = 0; row < L.rows_per_column; ++row) {
            const int entry = first + row;
            if (entry >= static_cast<int>(g_training.entries.size()) || entry > L.page_last_entry[L.current_list_page])
                break;
            const TrainingEntry& e = g_training.entries[static_cast<std::size_t>(entry)];
            const int x = L.column_left[col] + 5 + platform::measure_text(in.entry_font, e.name).cx + 6;
            draw_result_mark(c, e.result, x, L.list_top + row * LIST_ROW_HEIGHT);
        }
    }

    draw_continued_headings(c, in.entry_font, width);

    // Hover help.
    std::string help;
    if (P.hovered_entry >= 0 && P.hovered_entry < static_cast<int>(g_training.entries.size()))
        help = "Click to play deal " + g_training.entries[static_cast<std::size_t>(P.hovered_entry)].name;
    else if (P.hovered_tab >= 1 && P.hovered_tab <= 5)
        help = formatted("Click to display level %i deals", P.hovered_tab);
    draw_help_box(c, help, width, height);
}
