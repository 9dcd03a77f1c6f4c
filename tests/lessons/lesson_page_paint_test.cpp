// The lesson page painted with the real fonts into an off-screen picture, checked by pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <cstdlib>

#include "engine/hotspots.h"
#include "lessons/lesson_page.h"
#include "lessons/lesson_page_inputs.h"
#include "engine/document_state.h"
#include "lessons/lesson_page_state.h"
#include "engine/movie_state.h"
#include "engine/page_state.h"
#include "program_fixture.h"
#include "base/app_state.h"
#include "table/layout.h"

using platform::Color;
using platform::Rect;

namespace {

// Runs the real painting path on the program's globals: write() stores the commentary, a test
// adjusts flags or colours, and paint() returns the picture to be examined.
class LessonPagePaint : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_state();
        // The reset comes first and the buffer is made afterwards, as write() copies straight into
        // it.
        g_app.commentary_text = std::make_unique<char[]>(COMMENTARY_TEXT_SIZE);
        g_layout.line_height = 21;  // as the main fonts set it
        g_document.lesson_view = true;
        g_movie_flags.full_height_text = 1;
    }
    void TearDown() override { reset_all_state(); }

    // The whole buffer is zeroed first, so no tail of an earlier text remains. The text must be
    // shorter than COMMENTARY_TEXT_SIZE. grey_limit is left alone, so a test can set it after this
    // call.
    void write(const std::string& text) {
        std::memset(g_commentary_text(), 0, COMMENTARY_TEXT_SIZE);
        std::memcpy(g_commentary_text(), text.data(), text.size());
        g_commentary.length = text.size();
    }
    platform::Bitmap paint() {
        // This format has 5 bits per channel, so colours read back can differ slightly from those
        // painted. That is why the checks use ranges or near() instead of equality.
        platform::Bitmap pic(800, 525, platform::PixelFormat::Rgb555);
        platform::Canvas c(pic);
        paint_lesson_page(100, c, nullptr, 0);
        return pic;
    }
    // Pixels in r that match the test.
    template <typename F>
    static int count(const platform::Bitmap& pic, const Rect& r, F test) {
        // Right and bottom are excluded, so Rect{5, 0, 25, 20} covers 20 x 20 pixels.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (test(pic.pixel(x, y))) ++n;
        return n;
    }
    static bool near(Color a, Color b, int tol = 10) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }
};

bool reddish(Color c) { return c.r > 180 && c.g < 100 && c.b < 100; }
bool dark(Color c) { return c.r < 80 && c.g < 80 && c.b < 80; }
// The range 91 to 169 does not meet that of dark(), which ends at 79, so no pixel counts as both
// grey and black text.
bool mid_grey(Color c) { return c.r > 90 && c.r < 170 && std::abs(c.r - c.g) < 12 && std::abs(c.r - c.b) < 12; }
bool bluish(Color c) { return c.b > 180 && c.r < 100 && c.g < 100; }

// Both symbols must appear in their own colour and place. The counts are loose lower bounds,
// because the real fonts decide the exact pixels.
TEST_F(LessonPagePaint, SuitSymbolsRedAndBlack) {
    write("@H  @S");
    platform::Bitmap pic = paint();
    ASSERT_EQ(g_hotspots.last_index, -1);
    // The heart begins at the left margin, the spade after two blanks.
    EXPECT_GT(count(pic, Rect{5, 0, 25, 20}, reddish), 20);
    EXPECT_EQ(count(pic, Rect{40, 0, 80, 20}, reddish), 0);
    EXPECT_GT(count(pic, Rect{35, 0, 80, 20}, dark), 20);
}

TEST_F(LessonPagePaint, EarlierTextGreyNewerTextBlack) {
    const std::string old_text = "Earlier ";
    write(old_text + "Newer");
    // The limit is an offset into the text: the 8 characters of "Earlier " lie before it and turn
    // grey, and the next word stays black.
    g_commentary.grey_limit = old_text.size();
    platform::Bitmap pic = paint();
    // row 0 is the page's outline
    EXPECT_GT(count(pic, Rect{5, 1, 50, 19}, mid_grey), 10);
    EXPECT_EQ(count(pic, Rect{5, 1, 50, 19}, dark), 0);
    EXPECT_GT(count(pic, Rect{75, 1, 120, 19}, dark), 10);
}

TEST_F(LessonPagePaint, HoveredLinkBlue) {
    write("^*Bfinesse^*N");
    g_hotspots.hovered = 0;
    // Hovering alone gives no colour; a hover target other than -1 is needed as well.
    g_hotspots.hover_target = 4;
    platform::Bitmap pic = paint();
    ASSERT_EQ(g_hotspots.last_index, 0);
    // The rectangle is read after painting, since the layout records it.
    Rect r = g_hotspots.rect[0];
    EXPECT_GT(count(pic, r, bluish), 20);
    // spacing is the shared line height less 2 while painting
    EXPECT_EQ(r.bottom - r.top, 19);
    // Painting works with 21 - 2 = 19, and the shared value must be back at 21 afterwards.
    EXPECT_EQ(g_layout.line_height, 21);
}

TEST_F(LessonPagePaint, FramedBoxFilledWithTheBackgroundColour) {
    g_colour_slots.red[1] = 255;
    g_colour_slots.green[1] = 255;
    g_colour_slots.blue[1] = 0;
    // Code 17 (\x11) picks colour slot 1 for the box. The string is cut behind it because B is a
    // hexadecimal digit and would otherwise be read as part of the escape.
    write("Before {" + std::string("`^\x11") + "Boxed text}");
    platform::Bitmap pic = paint();
    // yellow inside the box, around the words; white before it
    auto yellow = [](Color c) { return c.r > 240 && c.g > 240 && c.b < 20; };
    EXPECT_GT(count(pic, Rect{60, 0, 160, 22}, yellow), 200);
    EXPECT_EQ(count(pic, Rect{0, 0, 50, 22}, yellow), 0);
}

TEST_F(LessonPagePaint, PageBackgroundFromTheTableBackgroundBrush) {
    // The brush replaces the white that the page shows when none is set.
    g_colour_slots.table_background = platform::Brush::solid(Color{0, 255, 255});
    write("");
    platform::Bitmap pic = paint();
    EXPECT_TRUE(near(pic.pixel(400, 300), Color{0, 255, 255}));
    EXPECT_TRUE(near(pic.pixel(0, 300), Color{0, 0, 0}));  // outlined with the pen
}

TEST_F(LessonPagePaint, LowerPageLeavesTheTableAbove) {
    g_movie_flags.full_height_text = 0;
    // paint() is not used here, as the green must be in the picture before the page is painted
    // over it. A pixel at height 200 keeps that green, while the part from lower_area_top down is
    // repainted.
    platform::Bitmap pic(800, 525, platform::PixelFormat::Rgb555);
    pic.fill(Color{0, 160, 0});
    write("Text below the table");
    platform::Canvas c(pic);
    paint_lesson_page(100, c, nullptr, 0);
    EXPECT_TRUE(near(pic.pixel(400, 200), Color{0, 160, 0}));
    EXPECT_TRUE(near(pic.pixel(700, 500), Color{255, 255, 255}));
    EXPECT_GT(count(pic, Rect{5, g_layout.lower_area_top, 150, g_layout.lower_area_top + 20}, dark), 20);
}

TEST_F(LessonPagePaint, NoCommentaryBufferPaintsTheBackgroundOnly) {
    // Undoes the buffer made in SetUp, so write() must not be called in this test.
    g_app.commentary_text.reset();
    platform::Bitmap pic = paint();
    EXPECT_TRUE(near(pic.pixel(400, 300), Color{255, 255, 255}));
    EXPECT_EQ(g_hotspots.last_index, -1);
}

TEST_F(LessonPagePaint, TitleHeaderInTheTitleColour) {
    g_page_title.text = "Finesses";
    g_page_title.title_shown = 1;
    g_page_title.title_colour_brush = platform::Brush::solid(Color{255, 0, 0});
    write("");
    platform::Bitmap pic = paint();
    // the box spans the middle of the page two lines down
    EXPECT_GT(count(pic, Rect{300, 40, 500, 80}, reddish), 1000);
}

}  // namespace
