/*
 * Builds the fonts of a lesson page and the table of byte widths and heights that its layout
 * measures with. collect_page_fonts takes the current main set from main_page_fonts and passes it,
 * with the style, chapter and table fonts, through set_page_font. That copies the metrics out of a
 * cache shared by later calls, filled on the first use of a font under a code page.
 * set_fixed_page_font bypasses the cache and fills an entry from plain numbers.
 */
#include "lessons/page_fonts.h"

#include <string>
#include <vector>

#include "base/fonts.h"
#include "base/language.h"
#include "base/table_geometry.h"
#include "base/user_profile.h"
#include "lessons/lesson_page_state.h"

namespace {

struct AdvanceEntry {
    platform::Font font;  // held so that its identity cannot be reused by another font
    int code_page = 0;
    std::array<std::uint16_t, 256> advance{};
    int height = 0;
};

// Fonts change only when a setting or a record rebuilds them, so a handful of entries covers every paint.
std::vector<AdvanceEntry>& advance_cache() {
    static std::vector<AdvanceEntry> cache;
    return cache;
}

// The reference points into the cache vector and holds only until a later call adds or evicts an
// entry, so the caller copies what it needs at once.
const AdvanceEntry& advances_of(const platform::Font& f) {
    auto& cache = advance_cache();
    int cp = platform::text_code_page();
    for (const AdvanceEntry& e : cache)
        if (e.font.impl() == f.impl() && e.code_page == cp) return e;
    // The oldest entry by insertion goes first, however recently it was used; erasing before the
    // push keeps the size at 32 or less.
    if (cache.size() >= 32) cache.erase(cache.begin());
    AdvanceEntry e;
    e.font = f;
    e.code_page = cp;
    // Bytes are measured one at a time, so a string's width is later the plain sum of its bytes.
    for (int b = 0; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        int w = platform::measure_text(f, one).cx;
        e.advance[b] = static_cast<std::uint16_t>(w < 0 ? 0 : w);
    }
    e.height = platform::font_metrics(f).height;
    cache.push_back(e);
    return cache.back();
}

struct MainFontKey {
    int choice = 0;
    int large = 0;
    int charset = 0;
    bool operator==(const MainFontKey&) const = default;
};

}  // namespace

void set_page_font(PageFonts& fonts, int id, const platform::Font& f) {
    if (id < 0 || id >= PAGE_FONT_COUNT) return;
    PageFont& pf = fonts.font[id];
    if (!f.valid()) {
        // An invalid font clears the entry, so has() turns false and its widths read 0.
        pf = PageFont{};
        return;
    }
    const AdvanceEntry& e = advances_of(f);
    pf.present = true;
    pf.font = f;
    pf.advance = e.advance;
    pf.height = e.height;
}

void set_fixed_page_font(PageFonts& fonts, int id, int advance, int height) {
    if (id < 0 || id >= PAGE_FONT_COUNT) return;
    PageFont& pf = fonts.font[id];
    pf = PageFont{};
    pf.present = true;
    pf.advance.fill(static_cast<std::uint16_t>(advance));
    pf.height = height;
}

const MainPageFonts& main_page_fonts() {
    static MainPageFonts fonts;
    // The charset of a real key is 238 or 0, so -1 cannot match and the first call builds the set.
    static MainFontKey made{-100, -1, -1};
    MainFontKey key{g_display_options.font_choice, g_layout.large_layout, g_language == LANG_POLISH ? 238 : 0};
    if (key == made) return fonts;
    made = key;
    // The main font set scales from the line height it sets, 21 (480 x 0.04583333).
    const double L = 21;
    const int fc = key.choice;
    const bool times = fc == 1, verdana = fc == 2;
    const std::string face = times ? "Times New Roman" : verdana ? "Verdana" : "Arial";
    const int w = 400 + (fc == -1 ? 100 : 0) + (verdana ? 100 : 0);

    // Arial at choice 0 gives 18.9, cut to 18; Verdana at choice 2 gives 20 - 6 = 14.
    int text_h = static_cast<int>(L * 0.9 + fc) - (verdana ? 6 : 0);
    if (key.large) text_h = static_cast<int>(text_h * 1.4 - (times ? 4 : 2));
    int symbol_h = static_cast<int>(L * 1.25 - 1) - (verdana ? 5 : 0);
    if (key.large) symbol_h = static_cast<int>(symbol_h * 1.4 - (times || verdana ? 4 : 2));
    int title_cell = static_cast<int>(L * 2.2) - (verdana ? 6 : 0);

    // One spec is edited from font to font, so underline and italic must be switched off again
    // before the next font is made.
    platform::FontSpec s;
    s.charset = key.charset;
    s.face = face;
    s.height = -text_h;
    s.weight = w;
    fonts.text = platform::Font(s);
    s.underline = true;
    fonts.underlined = platform::Font(s);
    s.underline = false;
    s.italic = true;
    fonts.italic = platform::Font(s);
    s.italic = false;
    s.weight = w + 300;
    fonts.heavy = platform::Font(s);
    s.height = title_cell;
    s.weight = 800;
    fonts.title = platform::Font(s);
    s.face = "Symbol";
    s.height = -symbol_h;
    s.weight = 400;
    fonts.symbol = platform::Font(s);
    return fonts;
}

void collect_page_fonts(PageFonts& out) {
    const MainPageFonts& m = main_page_fonts();
    set_page_font(out, FONT_PAGE_TEXT, m.text);
    set_page_font(out, FONT_PAGE_UNDERLINED, m.underlined);
    set_page_font(out, FONT_PAGE_ITALIC, m.italic);
    set_page_font(out, FONT_PAGE_HEAVY, m.heavy);
    set_page_font(out, FONT_PAGE_SYMBOL, m.symbol);
    set_page_font(out, FONT_PAGE_TITLE, m.title);
    for (int i = 0; i < TEXT_STYLE_COUNT; ++i) set_page_font(out, FONT_STYLE_0 + i, g_text_styles.style[i].font);
    set_page_font(out, FONT_CHAPTER_1, g_chapter_title_style.font1);
    set_page_font(out, FONT_CHAPTER_2, g_chapter_title_style.font2);
    set_page_font(out, FONT_TABLE_LARGE, g_table_fonts.large_table);
    set_page_font(out, FONT_TABLE_SYMBOL, g_table_fonts.symbol_31);
    set_page_font(out, FONT_TABLE_NAME, g_table_fonts.name);
}
