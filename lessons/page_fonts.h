#pragma once
#include <array>
#include <cstdint>

#include "platform/graphics.h"

// The fonts a lesson page is laid out and drawn with. The layout measures only through this table, so it can
// be run against fixed metrics; the drawing uses the fonts themselves.
enum PageFontId {
    FONT_PAGE_TEXT = 0,
    FONT_PAGE_UNDERLINED,
    FONT_PAGE_ITALIC,
    FONT_PAGE_HEAVY,
    FONT_PAGE_SYMBOL,
    FONT_PAGE_TITLE,
    FONT_STYLE_0,  // the five text styles of the movie follow in order
    FONT_CHAPTER_1 = FONT_STYLE_0 + 5,
    FONT_CHAPTER_2,
    FONT_TABLE_LARGE,    // the table's large font: calls and headings of auction diagrams
    FONT_TABLE_SYMBOL,   // the table's 31-pixel symbol font
    FONT_TABLE_NAME,     // the table's name font
    PAGE_FONT_COUNT
};

struct PageFont {
    bool present = false;
    platform::Font font;                      // invalid under fixed metrics
    std::array<std::uint16_t, 256> advance{};  // width of each byte
    int height = 0;                           // cell height
};

struct PageFonts {
    PageFont font[PAGE_FONT_COUNT];

    bool has(int id) const { return id >= 0 && id < PAGE_FONT_COUNT && font[id].present; }
    int char_width(int id, unsigned char c) const { return has(id) ? font[id].advance[c] : 0; }
    int width(int id, const char* bytes, int length) const {
        if (!has(id)) return 0;
        int w = 0;
        for (int i = 0; i < length; ++i) w += font[id].advance[static_cast<unsigned char>(bytes[i])];
        return w;
    }
};

// Puts a real font at an id; its byte widths are measured once per font and code page and then reused.
void set_page_font(PageFonts& fonts, int id, const platform::Font& f);
// Fixed metrics: every byte `advance` pixels wide (tests).
void set_fixed_page_font(PageFonts& fonts, int id, int advance, int height);

// The lesson-page members of the main font set, for the current font choice, layout and language.
struct MainPageFonts {
    platform::Font text, underlined, italic, heavy, symbol, title;
};
const MainPageFonts& main_page_fonts();
// The main page fonts with the movie's style fonts and chapter-title fonts, as the painter uses them.
void collect_page_fonts(PageFonts& out);
