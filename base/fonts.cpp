/*
 * Builds and drops the fonts of the card table and the lesson pages, and sets the card size. Each
 * font is made from a whole description that reads the current language for its charset, so a font
 * keeps the charset of the moment it was made and has to be rebuilt after a language change. The
 * page fonts also depend on the user's font choice and the large-layout flag. All fonts live in
 * two global structs, and assigning a fresh struct is how they are reset.
 */
#include "base/fonts.h"

#include "base/language.h"
#include "base/table_geometry.h"
#include "base/user_profile.h"

using platform::Font;
using platform::FontSpec;

TableFonts g_table_fonts;
MainFonts g_main_fonts;

void reset_fonts() {
    g_table_fonts = TableFonts{};
    g_main_fonts = MainFonts{};
}

int font_charset_for_language(int language) { return language == LANG_POLISH ? 238 : 0; }

const char* font_face_for_choice(int choice) {
    switch (choice) {
        case 1: return "Times New Roman";
        case 2: return "Verdana";
        default: return "Arial";
    }
}

namespace {

// Every font is described whole, so nothing (a turned escapement, an underline) carries over
// from the font made before it.
FontSpec describe(int height, int weight, const char* face, int escapement = 0, bool italic = false,
                  bool underline = false) {
    FontSpec s;
    s.height = height;
    s.weight = weight;
    s.face = face;
    s.escapement = escapement;
    s.italic = italic;
    s.underline = underline;
    s.charset = font_charset_for_language(g_language);
    return s;
}

// A half turn: escapement is counted in tenths of a degree in the Windows font convention.
constexpr int TURNED = 1800;

}  // namespace

// Sizes are chained in integer arithmetic, each step truncated, so changing one moves those
// derived from it. Heading: 26 * 14 / 10 = 36, then 36 * 14 / 10 = 50. Symbols: 26 * 12 / 10 = 31,
// less 2 is 29, then 31 * 15 / 10 = 46 and 46 * 15 / 10 = 69.
void create_table_fonts() {
    delete_table_fonts();
    TableFonts& t = g_table_fonts;
    const int large = g_language == LANG_ITALIAN ? 26 * 9 / 10 : 26;
    t.large_table = Font(describe(-large, 700, "Arial"));
    t.card_index = Font(describe(-25, 700, "Arial"));
    t.card_index_turned = Font(describe(-25, 700, "Arial", TURNED));
    const int heading = (25 + 1) * 14 / 10;
    t.heading = Font(describe(-heading, 700, "Arial"));
    t.large_heading = Font(describe(-(heading * 14 / 10), 700, "Arial"));
    t.call = Font(describe(-20, 700, "Arial"));
    t.italian_call = Font(describe(-(20 * 9 / 10), 700, "Arial"));
    t.name = Font(describe(-18, 700, "Arial"));
    t.small_table = Font(describe(-14, 600, "Arial"));
    t.symbol_16 = Font(describe(-(14 * 12 / 10), 400, "Symbol"));
    t.symbol_24 = Font(describe(-(20 * 12 / 10), 400, "Symbol"));
    const int symbol_31 = 26 * 12 / 10;
    t.symbol_31 = Font(describe(-symbol_31, 400, "Symbol"));
    const int index_symbol = symbol_31 - 2;
    t.card_index_symbol = Font(describe(-index_symbol, 400, "Symbol"));
    t.card_index_symbol_turned = Font(describe(-index_symbol, 400, "Symbol", TURNED));
    const int symbol_46 = (index_symbol + 2) * 15 / 10;
    t.symbol_46 = Font(describe(-symbol_46, 400, "Symbol"));
    t.symbol_69 = Font(describe(-(symbol_46 * 15 / 10), 400, "Symbol"));
}

void make_main_fonts() {
    // 480 x 0.04583333, truncated: 21.
    g_layout.line_height = static_cast<int>(480LL * 4583333 / 100000000);
    const int L = g_layout.line_height;
    int fc = g_display_options.font_choice;
    // The choice is also a number in the size formulas, so unknown values must become -1 here.
    // With L = 21, the text size is (1890 - 100) / 100 = 17 for Arial, 19 for Times and 20 - 6 =
    // 14 for Verdana.
    if (fc != 1 && fc != 2) fc = -1;
    const bool times = fc == 1, verdana = fc == 2;
    const char* face = font_face_for_choice(fc);
    const int w = 400 + (fc == -1 ? 100 : 0) + (verdana ? 100 : 0);

    int button = (L * 95 + fc * 100) / 100 - (verdana ? 6 : 0);
    int text = (L * 90 + fc * 100) / 100 - (verdana ? 6 : 0);
    int title = L * 22 / 10 - (verdana ? 6 : 0);
    int symbol = (L * 125 - 100) / 100 - (verdana ? 5 : 0);
    // Applied to the sizes already truncated: Arial text goes from 17 to 23 - 2 = 21. Button and
    // title sizes stay as they are.
    if (g_layout.large_layout) {
        text = text * 14 / 10 - (times ? 4 : 2);
        symbol = symbol * 14 / 10 - (times || verdana ? 4 : 2);
    }

    MainFonts& m = g_main_fonts;
    m = MainFonts{};
    m.button = Font(describe(-button, w, face));
    m.page_text = Font(describe(-text, w, face));
    m.page_text_underlined = Font(describe(-text, w, face, 0, false, true));
    m.page_text_italic = Font(describe(-text, w, face, 0, true));
    m.page_text_heavy = Font(describe(-text, w + 300, face));
    m.page_heading = Font(describe(27, w, face));
    m.page_title = Font(describe(title, 800, face));
    m.page_symbol = Font(describe(-symbol, 400, "Symbol"));
}

void delete_table_fonts() { g_table_fonts = TableFonts{}; }

void delete_all_fonts() {
    delete_table_fonts();
    g_main_fonts = MainFonts{};
}

// Big cards are 88 - 1 = 87 wide and 120 high, with the label top at 91. The other branch puts the
// whole struct back to its defaults, not just these three fields.
void set_card_size() {
    if (g_layout.big_cards) {
        g_cards.card_width = 71 * 125 / 100 - 1;
        g_cards.card_height = 96 * 125 / 100;
        g_cards.card_label_top = g_cards.card_height - 29;
    } else {
        g_cards = CardMetrics{};
    }
}
