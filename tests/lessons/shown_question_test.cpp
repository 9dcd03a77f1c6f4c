// Inline questions as the user sees them on screen: prompts, verdicts and comments stay whole inside
// the question box, and off the hands they are about.
#include <gtest/gtest.h>

#include <string>

#include "lessons/questions.h"
#include "platform/window.h"
#include "support/program_fixture.h"
#include "support/qt_input.h"
#include "table/deal_window.h"
#include "table/presented_picture.h"

using namespace platform;

namespace {

bool ink(Color c) { return c.r < 90 && c.g < 90 && c.b < 90; }
bool red_ink(Color c) { return c.r > 200 && c.g < 60 && c.b < 60; }

class ShownQuestion : public ProgramTest {
protected:
    // The movie is the start document: the window opens on its question.
    void open(const std::string& movie) {
        write_file("BOOKS/BOOK.LIN", movie);
        ASSERT_EQ(start(), 1);
        presented::settle();
        ASSERT_GE(g_question_hits.last_choice, 0) << "the question is shown";
    }
    static Point centre(const Rect& r) { return presented::centre(r); }
    static void click(Point p) {
        presented::click(p);
        // The pointer goes off the box, so that no hover look stays.
        qt_input::move(g_deal_window, Point{2, 2});
        presented::settle();
    }
    // Text pixels (black, or the red of hearts and diamonds) in a strip of the window; the rows of
    // a border line across the window do not count.
    static int text_pixels(const Bitmap& b, const Rect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            int across = 0;
            for (int x = 0; x < b.width(); ++x) across += ink(b.pixel(x, y));
            if (across > b.width() * 9 / 10) continue;
            for (int x = r.left; x < r.right; ++x) n += ink(b.pixel(x, y)) || red_ink(b.pixel(x, y));
        }
        return n;
    }
    static int width() { return client_rect(g_deal_window).right; }
};

const std::string kDeal = "md|1SA73HKQ5DK42CAJ94,SKQJ95HJT98D76C73,S84HA73DQJT95CK62,ST62H642DA83CQT85|sv|o|sk|S|";
// Two comments of the longest kind, with suit symbols, so that one of them replaces the verdict.
const std::string kComments =
    "ai|No: duck the @SK, keep the @SA, then play @HK.^No: duck the @SK, keep the @SA, then play @HK.|";

TEST_F(ShownQuestion, ACommentWithSuitSymbolsStaysInsideTheBox) {
    open("st||" + kDeal + "nt|West leads the king of spades.|" + kComments +
         "lb|*CWest leads the king of spades. Your card?^^S3^SA73HKQ5DK42CAJ94|pg||\r\n");
    const int top = g_question_hits.choice[0].top - 40, bottom = client_rect(g_deal_window).bottom;
    const Bitmap before = presented::deal_window_picture();
    // The ace is the first card: a wrong answer.
    click(centre(g_question_hits.choice[0]));
    ASSERT_EQ(g_question_state.verdict, -1);
    const Bitmap after = presented::deal_window_picture();
    // The comment is shown, with its red heart, and nothing of it reaches the window's right edge.
    EXPECT_GT(text_pixels(after, Rect{width() / 2, top, width(), bottom}) -
                  text_pixels(before, Rect{width() / 2, top, width(), bottom}),
              200);
    EXPECT_EQ(text_pixels(after, Rect{width() - 4, top, width() - 1, bottom - 30}), 0) << "text cut at the right edge";
}

TEST_F(ShownQuestion, AHandQuestionsCommentKeepsOffBothHands) {
    open("st||nt|The South hands of the first two lessons.|" + kComments +
         "lb|*HWhich hand opens 1NT?^^1^SAK5HA64DA872CJ93^SKQJT8HAK4D762CA3|pg||\r\n");
    ASSERT_EQ(g_question_hits.last_choice, 1);
    const Rect first = g_question_hits.choice[0], second = g_question_hits.choice[1];
    const Bitmap before = presented::deal_window_picture();
    click(centre(second));  // the wrong hand
    ASSERT_EQ(g_question_state.verdict, -1);
    const Bitmap after = presented::deal_window_picture();
    // The hand not chosen looks as it did: nothing is written over it.
    EXPECT_EQ(presented::differing_pixels(after, before, first), 0) << "the first hand";
    // The comment stands between the hands.
    const Rect between{first.right + 1, first.top, second.left - 1, client_rect(g_deal_window).bottom - 30};
    EXPECT_GT(text_pixels(after, between) - text_pixels(before, between), 200);
}

// Below the table and on a page of full-height text.
class ShownYesNo : public ShownQuestion, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShownYesNo, ALongPromptIsBrokenIntoLinesInsideTheBox) {
    const std::string prompt =
        "In the hold-up lesson, with one stopper and five cards of the suit between the hands, do you "
        "win the first spade?";
    open("st||" + kDeal + GetParam() + "nt|In the hold-up lesson the defenders led spades.|lb|*Y" + prompt +
         "^^N|pg||\r\n");
    const Bitmap shown = presented::deal_window_picture();
    const Rect yes = g_question_hits.choice[0];
    // Nothing of the prompt at either edge of the window, nor running into the buttons.
    const Rect rows{0, yes.top - 60, width(), yes.bottom + 20};
    EXPECT_EQ(text_pixels(shown, Rect{1, rows.top, 4, rows.bottom}), 0) << "cut at the left edge";
    EXPECT_EQ(text_pixels(shown, Rect{width() - 4, rows.top, width() - 1, rows.bottom}), 0)
        << "cut at the right edge";
    EXPECT_EQ(text_pixels(shown, Rect{yes.left - 6, yes.top - 2, yes.left - 1, yes.bottom + 2}), 0)
        << "the prompt runs into the buttons";
    EXPECT_GT(text_pixels(shown, rows), 800) << "the prompt's two lines";
}

INSTANTIATE_TEST_SUITE_P(Pages, ShownYesNo, ::testing::Values("", "bt||"));

}  // namespace
