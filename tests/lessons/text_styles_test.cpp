/*
 * Checks how a style slot's settings become a font: the size step gives the height, the weight
 * step the hundreds of the weight, and the language the character set. Tests write settings into
 * the global style table and call make_style_font, which stores the font and its line height in
 * the slot and also returns it. The table and language are global, so the fixture restores both.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "lessons/lesson_page_state.h"
#include "lessons/text_styles.h"
#include "base/language.h"

namespace {

class TextStyles : public ::testing::Test {
protected:
    void SetUp() override { reset_lesson_page_state(); }
    void TearDown() override {
        reset_lesson_page_state();
        g_language = LANG_ENGLISH;
    }
    // Copies at most one byte less than the field holds, so the last byte is left as it was and
    // must already be zero.
    void set_face(int slot, const char* face) {
        std::strncpy(g_text_styles.style[slot].face, face, sizeof g_text_styles.style[slot].face - 1);
    }
};

TEST_F(TextStyles, CharacterHeightBySizeStep) {
    // Step 0 is not the smallest: it gives 20, the same as step 3. Heights rise only from step 1
    // on.
    const int expected[10] = {20, 14, 17, 20, 26, 33, 40, 46, 53, 60};
    for (int step = 0; step < 10; ++step) EXPECT_EQ(style_char_height(step), expected[step]) << step;
}

TEST_F(TextStyles, FontBuiltFromTheSlotSettings) {
    set_face(2, "Times New Roman");
    g_text_styles.style[2].weight = 7;
    g_text_styles.style[2].italic = 1;
    platform::Font f = make_style_font(2);
    ASSERT_TRUE(f.valid());
    // A negative height asks for the size of the characters themselves, without the leading;
    // line_height keeps the positive number.
    EXPECT_EQ(f.spec().height, -33);  // size step 5 by default
    EXPECT_EQ(f.spec().weight, 700);
    EXPECT_TRUE(f.spec().italic);
    EXPECT_FALSE(f.spec().underline);
    EXPECT_EQ(f.spec().face, "Times New Roman");
    EXPECT_EQ(f.spec().charset, 0);
    EXPECT_EQ(g_text_styles.style[2].line_height, 33);
}

TEST_F(TextStyles, SlotWithoutAFaceBuildsNothing) {
    EXPECT_FALSE(make_style_font(0).valid());
    EXPECT_FALSE(g_text_styles.style[0].font.valid());
    EXPECT_EQ(g_text_styles.style[0].line_height, 0);
    EXPECT_FALSE(make_style_font(5).valid());
    EXPECT_FALSE(make_style_font(-1).valid());
}

TEST_F(TextStyles, ASizeOrWeightStepBeyondNineKeepsTheFontThere) {
    set_face(1, "Arial");
    const platform::Font made = make_style_font(1);
    ASSERT_TRUE(made.valid());
    // One value of each pair lies outside 0 to 9. Either one is enough to keep the earlier font,
    // with height 33 and weight 500.
    struct Case {
        int size, weight;
    } cases[] = {{999, 5}, {10, 5}, {-1, 5}, {5, 10}, {5, -3}, {5, 70}};
    for (const Case& c : cases) {
        g_text_styles.style[1].size = c.size;
        g_text_styles.style[1].weight = c.weight;
        make_style_font(1);
        EXPECT_EQ(g_text_styles.style[1].font.spec().height, -33) << c.size << " " << c.weight;
        EXPECT_EQ(g_text_styles.style[1].font.spec().weight, 500) << c.size << " " << c.weight;
        EXPECT_EQ(g_text_styles.style[1].line_height, 33) << c.size << " " << c.weight;
    }
    g_text_styles.style[1].size = 9;
    g_text_styles.style[1].weight = 9;
    EXPECT_EQ(make_style_font(1).spec().height, -60);
}

TEST_F(TextStyles, RebuildingReplacesTheFontAndSettingsWaitForIt) {
    set_face(1, "Arial");
    platform::Font first = make_style_font(1);
    g_text_styles.style[1].size = 8;
    EXPECT_EQ(g_text_styles.style[1].font.impl(), first.impl());  // a changed setting alone builds nothing
    EXPECT_EQ(g_text_styles.style[1].line_height, 33);
    // The first font is still held here, so the new one cannot reuse its address and the
    // comparison is sound.
    platform::Font second = make_style_font(1);
    EXPECT_NE(second.impl(), first.impl());
    EXPECT_EQ(g_text_styles.style[1].font.impl(), second.impl());
    EXPECT_EQ(g_text_styles.style[1].line_height, 53);
}

TEST_F(TextStyles, PolishUsesTheCentralEuropeanCharacterSet) {
    g_language = LANG_POLISH;
    set_face(4, "Arial");
    EXPECT_EQ(make_style_font(4).spec().charset, 238);
}

}  // namespace
