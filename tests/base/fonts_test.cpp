/*
 * Checks the sizes, weights, faces and character sets of the table and page fonts, and the card
 * size that goes with the layout. The builders read g_language, g_display_options and g_layout, so
 * a test sets those first, calls the builder and then reads the resulting specs from g_table_fonts
 * and g_main_fonts. FontsTest calls the builders directly on freshly reset state, while
 * FontCommandTest starts the whole program and checks that a menu command or a language change
 * rebuilds the fonts by itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/event_loop.h"
#include "support/program_fixture.h"
#include "shell/commands.h"
#include "base/fonts.h"
#include "base/language.h"
#include "base/user_profile.h"
#include "table/deal_window.h"
#include "table/layout.h"

using platform::Font;
using platform::FontSpec;

namespace {

// The settings are shared by the whole test process, so they are reset on both sides of a test;
// otherwise a Polish or Verdana case would change the next one. TearDown undoes them in the
// reverse order of SetUp.
class FontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_layout();
        reset_user_settings();
        reset_language_tables();
        reset_fonts();
    }
    void TearDown() override {
        reset_fonts();
        reset_language_tables();
        reset_user_settings();
        reset_layout();
    }
};

// The pointers lead into the two global structs, so they stay good across a rebuild and then show
// the new specs. A font left out of this list escapes the face and character-set checks below.
std::vector<const Font*> every_font() {
    const TableFonts& t = g_table_fonts;
    const MainFonts& m = g_main_fonts;
    return {&t.large_table, &t.card_index, &t.card_index_turned, &t.heading, &t.large_heading, &t.call,
            &t.italian_call, &t.name, &t.small_table, &t.symbol_16, &t.symbol_24, &t.symbol_31,
            &t.card_index_symbol, &t.card_index_symbol_turned, &t.symbol_46, &t.symbol_69, &m.button,
            &m.page_text, &m.page_text_underlined, &m.page_text_italic, &m.page_text_heavy, &m.page_heading,
            &m.page_title, &m.page_symbol};
}

TEST_F(FontsTest, TableFonts) {
    struct Case {
        const Font* font;
        int height, weight, escapement;
        const char* face;
    };
    create_table_fonts();
    const TableFonts& t = g_table_fonts;
    // A negative height is the character height and a positive one the cell height, as in a
    // Windows LOGFONT. Escapement counts tenths of a degree, so 1800 is upside down, as the lower
    // corner of a card needs.
    const Case cases[] = {
        {&t.large_table, -26, 700, 0, "Arial"},       {&t.card_index, -25, 700, 0, "Arial"},
        {&t.card_index_turned, -25, 700, 1800, "Arial"}, {&t.heading, -36, 700, 0, "Arial"},
        {&t.large_heading, -50, 700, 0, "Arial"},     {&t.call, -20, 700, 0, "Arial"},
        {&t.italian_call, -18, 700, 0, "Arial"},      {&t.name, -18, 700, 0, "Arial"},
        {&t.small_table, -14, 600, 0, "Arial"},       {&t.symbol_16, -16, 400, 0, "Symbol"},
        {&t.symbol_24, -24, 400, 0, "Symbol"},        {&t.symbol_31, -31, 400, 0, "Symbol"},
        {&t.card_index_symbol, -29, 400, 0, "Symbol"}, {&t.card_index_symbol_turned, -29, 400, 1800, "Symbol"},
        {&t.symbol_46, -46, 400, 0, "Symbol"},        {&t.symbol_69, -69, 400, 0, "Symbol"},
    };
    for (const Case& c : cases) {
        const FontSpec& s = c.font->spec();
        EXPECT_EQ(s.height, c.height) << c.face << " " << c.height;
        EXPECT_EQ(s.weight, c.weight) << c.height;
        EXPECT_EQ(s.escapement, c.escapement) << c.height;
        EXPECT_EQ(s.face, c.face) << c.height;
        // Nothing carries over from the font made before.
        EXPECT_FALSE(s.italic);
        EXPECT_FALSE(s.underline);
        EXPECT_EQ(s.charset, 0);
    }
    g_language = LANG_ITALIAN;
    create_table_fonts();
    // Italian has a smaller large_table font, 23 instead of 26, while the symbols keep their size.
    EXPECT_EQ(g_table_fonts.large_table.spec().height, -23);
    EXPECT_EQ(g_table_fonts.symbol_31.spec().height, -31);
}

TEST_F(FontsTest, MainFontsFollowTheChoiceAndTheLayout) {
    struct Case {
        // Choice -1 is the default Arial. The sizes are listed without sign, and the checks below
        // add the minus where a character height is meant.
        int choice, large;
        const char* face;
        int weight, button, text, title, symbol;
    } cases[] = {
        {-1, 0, "Arial", 500, 18, 17, 46, 25},
        {1, 0, "Times New Roman", 400, 20, 19, 46, 25},
        {2, 0, "Verdana", 500, 15, 14, 40, 20},
        {-1, 1, "Arial", 500, 18, 21, 46, 33},
        {1, 1, "Times New Roman", 400, 20, 22, 46, 31},
        {2, 1, "Verdana", 500, 15, 17, 40, 24},
    };
    for (const Case& c : cases) {
        g_display_options.font_choice = c.choice;
        // The large layout changes only the page text and its symbols: for Arial 17 becomes 21 and
        // 25 becomes 33, while button and title stay the same.
        g_layout.large_layout = c.large;
        make_main_fonts();
        SCOPED_TRACE(::testing::Message() << c.face << " large " << c.large);
        const MainFonts& m = g_main_fonts;
        EXPECT_EQ(g_layout.line_height, 21);
        EXPECT_EQ(m.button.spec().height, -c.button);
        EXPECT_EQ(m.page_text.spec().height, -c.text);
        EXPECT_EQ(m.page_text.spec().face, c.face);
        EXPECT_EQ(m.page_text.spec().weight, c.weight);
        EXPECT_TRUE(m.page_text_underlined.spec().underline);
        EXPECT_FALSE(m.page_text_underlined.spec().italic);
        EXPECT_TRUE(m.page_text_italic.spec().italic);
        EXPECT_FALSE(m.page_text_italic.spec().underline);
        // Heavy follows the chosen face's own weight: 500 gives 800 for Arial, and 400 gives 700
        // for Times New Roman.
        EXPECT_EQ(m.page_text_heavy.spec().weight, c.weight + 300);
        EXPECT_EQ(m.page_heading.spec().height, 27);  // a cell height
        EXPECT_EQ(m.page_title.spec().height, c.title);
        EXPECT_EQ(m.page_title.spec().weight, 800);
        EXPECT_EQ(m.page_symbol.spec().height, -c.symbol);
        EXPECT_EQ(m.page_symbol.spec().face, "Symbol");
        EXPECT_EQ(m.page_symbol.spec().weight, 400);
    }
}

TEST_F(FontsTest, CardSize) {
    g_layout.big_cards = 1;
    set_card_size();
    EXPECT_EQ(g_cards.card_width, 87);  // 71 x 1.25 - 1, truncated
    EXPECT_EQ(g_cards.card_height, 120);
    EXPECT_EQ(g_cards.card_label_top, 91);
    // Switching back shows that the plain size is set anew and not worked out from the enlarged
    // one.
    g_layout.big_cards = 0;
    set_card_size();
    EXPECT_EQ(g_cards.card_width, 71);
    EXPECT_EQ(g_cards.card_height, 96);
    EXPECT_EQ(g_cards.card_label_top, 74);
}

TEST_F(FontsTest, NoTextInAMissingFontInAnyLanguageOrChoice) {
    for (int language = 1; language <= LANGUAGE_COUNT; ++language) {
        for (int choice : {-1, 1, 2}) {
            g_language = language;
            g_display_options.font_choice = choice;
            create_table_fonts();
            make_main_fonts();
            for (const Font* f : every_font()) {
                // A missing face would be replaced by another family with other letter widths, so
                // the message names the family really used.
                EXPECT_TRUE(platform::font_face_available(*f))
                    << f->spec().face << " is drawn with " << platform::font_family_used(*f);
                // 238 is the Windows character set for Central and East European letters, needed
                // for Polish; the other languages use the Western set, 0.
                EXPECT_EQ(f->spec().charset, language == LANG_POLISH ? 238 : 0);
            }
        }
    }
}

class FontCommandTest : public ProgramTest {};

TEST_F(FontCommandTest, VerdanaRebuildsEveryFamily) {
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    ASSERT_NE(g_deal_window, nullptr);
    // Times comes first, so that the Verdana command has to replace fonts that a command made and
    // not just the ones from start-up. The heights -19 and -14 are those of the small layout in
    // the table above.
    platform::send_message(g_deal_window, platform::MSG_COMMAND, platform::make_wparam(CMD_FONT_TIMES, 0), 0);
    EXPECT_EQ(g_main_fonts.page_text.spec().height, -19);
    platform::send_message(g_deal_window, platform::MSG_COMMAND, platform::make_wparam(CMD_FONT_VERDANA, 0), 0);
    EXPECT_EQ(g_display_options.font_choice, 2);
    EXPECT_EQ(g_display_options.font_face, "Verdana");
    EXPECT_EQ(g_main_fonts.page_text.spec().height, -14);
    EXPECT_EQ(g_main_fonts.page_text.spec().face, "Verdana");
    EXPECT_TRUE(g_table_fonts.call.valid());
}

TEST_F(FontCommandTest, ALanguageChangeToPolishRebuildsEveryFontWithTheCentralEuropeanSet) {
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    ASSERT_EQ(g_table_fonts.call.spec().charset, 0);
    g_language = LANG_POLISH;
    // No builder is called here: apply_language_strings has to rebuild both font groups itself.
    apply_language_strings();
    for (const Font* f : every_font()) EXPECT_EQ(f->spec().charset, 238) << f->spec().height;
    // Code page 1250 goes with character set 238 and 1252 with set 0; if the two disagreed,
    // accented letters would come out wrong.
    EXPECT_EQ(platform::text_code_page(), 1250);
    // Going on to German proves that the Polish set does not stick.
    g_language = LANG_GERMAN;
    apply_language_strings();
    for (const Font* f : every_font()) EXPECT_EQ(f->spec().charset, 0) << f->spec().height;
    EXPECT_EQ(platform::text_code_page(), 1252);
}

}  // namespace
