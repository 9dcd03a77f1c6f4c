// The inline question box laid out with fixed metrics: an 800 x 525 full-height page whose lower area starts
// at 412, so the box runs from 411 to 524 (H = 113); text bytes 10 pixels wide, cards 71 x 96.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lessons/question_box_paint.h"
#include "lessons/questions.h"
#include "page_test_support.h"

using platform::Rect;

namespace {

// Keeps a page and its hit areas between layouts. hits works both ways: the layout fills in the
// choice and button rectangles, and reads hovered and pressed, which a test sets beforehand. After
// changing hits or q(), a test has to call again() before looking at the operations.
class QuestionBoxLayout : public ::testing::Test {
protected:
    // Replaces just the parsed slot. Verdict, language, points and the other question fields keep
    // their values from an earlier layout in the same test.
    void lay_out(const std::string& argument) {
        p.in.question_active = 1;
        p.in.question.slot = parse_question_argument(argument).slot;
        again();
    }
    // Empties the page text, so the text runs found afterwards do not come from commentary. The
    // pointer is taken after the clear, and hits is left alone so that hover and press carry over.
    void again() {
        p.out = PageDrawList{};
        p.text.clear();
        p.in.text = p.text.data();
        p.in.text_length = 0;
        lay_out_lesson_page(p.in, p.fonts, 0, p.hot, p.out, &hits);
    }
    std::vector<PageOp> cards() const { return p.ops_of(PageOpKind::Card); }
    // Compares whole runs, not parts of them. An underlined letter or a suit symbol splits a text
    // into several runs, so a test must name the exact piece, with its trailing space if it has
    // one.
    bool has_text(const std::string& t) const {
        for (const TextRun& r : p.runs())
            if (r.text == t) return true;
        return false;
    }
    QuestionBoxInputs& q() { return p.in.question; }

    FixedPage p;
    QuestionHitAreas hits;
};

// The box starts one pixel above the lower area, at 411, and H is the difference 524 - 411 = 113.
TEST_F(QuestionBoxLayout, TheBoxSitsAtTheBottomOfAFullHeightPage) {
    int H = 0;
    const Rect B = question_box_rect(p.in, lesson_page_area(p.in), &H);
    EXPECT_EQ(B, (Rect{0, 411, 800, 524}));
    EXPECT_EQ(H, 113);
    // HF moves it up, never below the lower area's top.
    p.in.rows.hf = 10;
    EXPECT_EQ(question_box_rect(p.in, lesson_page_area(p.in), &H).top, 201);
    // Below the table the box is the whole lower page.
    p.in.full_height_text = 0;
    // hf is still 10 at this point, yet the top is 412: below the table the row does not move the
    // box.
    EXPECT_EQ(question_box_rect(p.in, lesson_page_area(p.in), &H), (Rect{0, 412, 800, 524}));
    EXPECT_EQ(H, 112);
}

// The frame is centred: (800 - 227) / 2 gives 286, and the first card stands 5 further in at 291.
// Card 12 starts at 291 + 12 x 12 = 435 and ends at 506. The earlier cards can be hit over 12
// pixels, the strip the next card leaves uncovered.
TEST_F(QuestionBoxLayout, ThirteenCardsOverlapOnAnEightHundredPixelPage) {
    lay_out("*CWhich?^^SA^SAKQJT98765432");
    const std::vector<PageOp> c = cards();
    ASSERT_EQ(c.size(), 13u);
    // 13 x 71 + 14 x 5 = 993 is more than 266: steps of 12 and a frame 227 wide.
    const std::vector<PageOp> frames = p.ops_of(PageOpKind::RoundRect);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].rect, (Rect{286, 416, 513, 518}));
    EXPECT_EQ(frames[0].color, q().deal_colour);
    EXPECT_EQ(c[0].rect.left, 291);
    EXPECT_EQ(c[1].rect.left, 303);
    EXPECT_EQ(c[0].rect.top, 419);
    EXPECT_EQ(hits.last_choice, 12);
    EXPECT_EQ(hits.choice[0], (Rect{291, 419, 303, 515}));
    EXPECT_EQ(hits.choice[12], (Rect{435, 419, 506, 515})) << "the last card is hit over its whole width";
}

// A step of 76 is a card's 71 plus a gap of 5. As nothing overlaps, a card is hit over its full
// width.
TEST_F(QuestionBoxLayout, FewCardsStandApart) {
    lay_out("*CWhich?^^SA^SAK");
    const std::vector<PageOp> c = cards();
    ASSERT_EQ(c.size(), 2u);
    // 2 x 71 + 3 x 5 = 157 fits: steps of 76.
    EXPECT_EQ(c[1].rect.left - c[0].rect.left, 76);
    EXPECT_EQ(hits.choice[0].right - hits.choice[0].left, 71);
}

// Hover alone and press alone look the same; both on one card give the selected look.
TEST_F(QuestionBoxLayout, CardLooksFollowHoverPressChoiceAndTheRightAnswer) {
    lay_out("*CWhich?^^SK^SAKQ");
    hits.hovered = 0;
    hits.pressed = 2;
    again();
    EXPECT_EQ(cards()[0].card_look, CARD_HOVER);
    EXPECT_EQ(cards()[1].card_look, CARD_NORMAL);
    EXPECT_EQ(cards()[2].card_look, CARD_HOVER);
    hits.hovered = 2;
    again();
    EXPECT_EQ(cards()[2].card_look, CARD_SELECTED) << "pressed and hovered";
    // Clearing hits makes sure the looks below come from the verdict and not from the earlier
    // hover and press.
    hits = QuestionHitAreas{};
    q().verdict = 1;
    again();
    EXPECT_EQ(cards()[1].card_look, CARD_SELECTED) << "the right card";
    EXPECT_EQ(cards()[0].card_look, CARD_HOVER);
    EXPECT_EQ(hits.tell_me.bottom, -1) << "no Tell-me button once answered";
}

TEST_F(QuestionBoxLayout, TheRightCardMayBeNamedWithTheLanguagesLetters) {
    // The position in the string is the rank: D stands at 12, K at 13 and A at 14. The 16
    // characters copied include the closing zero. The hand itself is still written with Q, so the
    // letters matter for the named right card.
    std::copy_n(" 123456789ZBDKA", 16, q().rank_letters);  // German: D for the queen
    lay_out("*CWhich?^^SD^SAKQ");
    q().verdict = 1;
    again();
    EXPECT_EQ(cards()[2].card_look, CARD_SELECTED);
}

// The lone hand becomes choice 0, although it was given as the second. (800 - 105) / 2 gives a
// frame at 347, the cards start 5 further in, and one hit area spans the three overlapping cards.
TEST_F(QuestionBoxLayout, AHandQuestionWithOnlyTheSecondHandShowsItCentred) {
    lay_out("*HWhich?^^2^^SAKQ");
    EXPECT_EQ(hits.last_choice, 0);
    // 71 + 12 x 2 + 10 = 105 wide, centred.
    const std::vector<PageOp> frames = p.ops_of(PageOpKind::RoundRect);
    EXPECT_EQ(frames[0].rect, (Rect{347, 411, 452, 525}));
    EXPECT_EQ(hits.choice[0].left, 352);
    EXPECT_EQ(hits.choice[0].right, 352 + 24 + 71);
}

TEST_F(QuestionBoxLayout, TwoHandsStandAtBothSides) {
    lay_out("*HWhich?^^2^SAK^SQJ");
    EXPECT_EQ(hits.last_choice, 1);
    EXPECT_EQ(hits.choice[0].left, 10);
    EXPECT_EQ(hits.choice[1].right, 800 - 5 - 5);
    q().verdict = 1;
    again();
    // cards() lists both hands in a row; the first hand takes 0 and 1, so 2 is the first card of
    // the second hand.
    EXPECT_EQ(cards()[2].card_look, CARD_SELECTED) << "the second hand is the right one";
    EXPECT_EQ(cards()[0].card_look, CARD_HOVER);
}

// "Yes" needs 3 x 10 + 10 = 40 pixels and "No" gets the same. With a gap of 5 the pair is 85 wide,
// which centres it at 357. The third round rectangle counted below is the Tell-me button.
TEST_F(QuestionBoxLayout, YesAndNoButtonsAtEqualWidths) {
    lay_out("*YDraw?^^Y");
    EXPECT_EQ(hits.last_choice, 1);
    EXPECT_EQ(hits.choice[0], (Rect{357, 442, 397, 464}));
    EXPECT_EQ(hits.choice[1], (Rect{402, 442, 442, 464}));
    EXPECT_EQ(hits.tell_me, (Rect{362, 498, 438, 521}));
    EXPECT_TRUE(has_text("Draw?"));
    const std::vector<PageOp> buttons = p.ops_of(PageOpKind::RoundRect);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0].pen_width, 2);
    EXPECT_EQ(buttons[0].color, q().names_colour);
}

// The long choice needs 45 x 10 + 10 = 460 pixels, and four buttons of that width would not fit
// into 800. A one-letter choice then shrinks to 20. The accelerator is stored in upper case, and
// is 0 for a choice without an ampersand.
TEST_F(QuestionBoxLayout, ChoicesTooWideForEqualButtonsGetTheirOwnWidths) {
    const std::string wide(45, 'w');
    lay_out("*MWhich?^" + wide + "~b~&c~d^1");
    EXPECT_EQ(hits.last_choice, 3);
    EXPECT_EQ(hits.choice[0], (Rect{125, 442, 585, 464}));
    EXPECT_EQ(hits.choice[1], (Rect{590, 442, 610, 464}));
    EXPECT_EQ(hits.choice[3], (Rect{640, 442, 660, 464}));
    EXPECT_EQ(hits.accelerator[2], 'C');
    EXPECT_EQ(hits.accelerator[1], 0);
}

// The ampersand itself is not drawn; the letter after it becomes a run of its own in the
// underlined font and also the choice's accelerator.
TEST_F(QuestionBoxLayout, AnAmpersandUnderlinesTheNextLetter) {
    lay_out("*M?^&Spades~&Hearts^1");
    bool underlined_s = false;
    for (const TextRun& r : p.runs()) underlined_s |= r.font == FONT_PAGE_UNDERLINED && r.text == "S";
    EXPECT_TRUE(underlined_s);
    EXPECT_FALSE(has_text("&"));
    EXPECT_EQ(hits.accelerator[0], 'S');
    EXPECT_EQ(hits.accelerator[1], 'H');
}

// "@s" turns into one byte in the symbol font and ends the run before it, which is why "Draw " is
// expected with its space.
TEST_F(QuestionBoxLayout, SuitCodesInPromptsAreSymbols) {
    lay_out("*YDraw @strumps?^^Y");
    bool spade = false;
    for (const TextRun& r : p.runs()) spade |= r.font == FONT_PAGE_SYMBOL && r.text == "\xAA";
    EXPECT_TRUE(spade);
    EXPECT_TRUE(has_text("Draw "));
}

// The answer is counted from 1, so "2" means button 1.
TEST_F(QuestionBoxLayout, ButtonFillsFollowTheAnswer) {
    lay_out("*M?^a~b~c^2");
    q().verdict = 1;
    again();
    const std::vector<PageOp> b = p.ops_of(PageOpKind::RoundRect);
    ASSERT_EQ(b.size(), 3u) << "three buttons, no Tell me";
    EXPECT_EQ(b[1].color, q().auction_colour) << "the right one";
    EXPECT_EQ(b[0].color, platform::rgb(192, 192, 192));
}

TEST_F(QuestionBoxLayout, AWrongAnswerShowsTheFeedbackAndKeepsTellMe) {
    lay_out("*Y?^^Y");
    q().verdict = -1;
    q().feedback = "That answer is not correct.";
    again();
    EXPECT_TRUE(has_text("That answer is not correct."));
    EXPECT_GE(hits.tell_me.bottom, 0);
    // The feedback text is still set here, so it is the verdict of 0 that keeps it off the page.
    q().verdict = 0;
    again();
    EXPECT_FALSE(has_text("That answer is not correct.")) << "no feedback while open";
}

// Five numbers are offered, starting at number_base - random_offset = 14 - 2 = 12 and ending at
// 16. In the point arrays entry 0 is the total and the suits follow: 8 for the spades and 5 for
// the hearts make 13, and one distribution point brings it to 14. The breakdown and the marked
// honours must wait for the right answer, or they would give it away.
TEST_F(QuestionBoxLayout, ARightPointsAnswerShowsValuesAndTheBreakdown) {
    lay_out("*TCount^^^SAKJ52HKQ3D7C8642");
    q().number_base = 14;
    q().random_offset = 2;
    const int hcp[5] = {13, 8, 5, 0, 0}, dist[5] = {1, 1, 0, 0, 0};
    std::copy_n(hcp, 5, q().high_card_points);
    std::copy_n(dist, 5, q().distribution_points);
    again();
    EXPECT_EQ(hits.last_choice, 4);
    EXPECT_TRUE(has_text("12"));
    EXPECT_TRUE(has_text("16"));
    EXPECT_FALSE(has_text("HCP"));
    for (const PageOp& c : cards()) EXPECT_EQ(c.card_look, CARD_NORMAL);
    q().verdict = 1;
    again();
    EXPECT_TRUE(has_text("HCP"));
    EXPECT_TRUE(has_text("LSP"));
    EXPECT_TRUE(has_text("13"));
    const std::vector<PageOp> c = cards();
    ASSERT_EQ(c.size(), 13u);
    EXPECT_EQ(c[0].card_look, CARD_SELECTED);  // ace
    EXPECT_EQ(c[3].card_look, CARD_NORMAL);    // five
    EXPECT_EQ(c[0].rect.top, 524 + 1 - 96);
    EXPECT_TRUE(has_text("4"));
    EXPECT_EQ(hits.tell_me.bottom, -1);
}

// The second lay_out keeps the verdict from the first; language 5 then changes the heading to FP.
TEST_F(QuestionBoxLayout, ShortSuitAndHighCardHeadings) {
    lay_out("*SCount^^^SA");
    q().verdict = 1;
    again();
    EXPECT_TRUE(has_text("SSP"));
    EXPECT_FALSE(has_text("HCP"));
    lay_out("*PCount^^^SA");
    q().verdict = 1;
    q().language = 5;
    again();
    EXPECT_TRUE(has_text("FP"));
    EXPECT_FALSE(has_text("LP"));
}

// The whole bidding box is one draw operation over the box rectangle, so there are no choice areas
// and last_choice stays -1. Its Tell-me button keeps the usual 76 pixels of width but stands at
// the left.
TEST_F(QuestionBoxLayout, ACallQuestionDrawsTheBiddingBoxAndItsTellMe) {
    lay_out("*BBid?^^1N");
    const std::vector<PageOp> box = p.ops_of(PageOpKind::BiddingBox);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].rect, (Rect{0, 411, 800, 524}));
    EXPECT_EQ(hits.last_choice, -1);
    EXPECT_EQ(hits.tell_me, (Rect{95, 481, 171, 506}));
}

// Without a cq slot no fill is drawn. With one, the fill reaches 525, one past the bottom of the
// box rectangle.
TEST_F(QuestionBoxLayout, TheColourSlotFillsTheBox) {
    lay_out("*Y?^^Y");
    EXPECT_TRUE(p.ops_of(PageOpKind::Fill).empty());
    p.in.frame.cq = 2;
    p.in.colours.red[2] = 10;
    again();
    const std::vector<PageOp> f = p.ops_of(PageOpKind::Fill);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].rect, (Rect{0, 411, 800, 525}));
    EXPECT_EQ(f[0].color, platform::rgb(10, 0, 0));
}

// tell_me_text returns the label with its ampersand, while the drawn label is split after the
// underlined letter, so the page is searched for the remainder. The expected labels use
// single-byte characters.
TEST_F(QuestionBoxLayout, TellMeInOtherLanguages) {
    lay_out("*Y?^^Y");
    q().language = 2;
    again();
    EXPECT_TRUE(has_text("ertel"));
    EXPECT_EQ(tell_me_text(9), "&Ber\xE4tta");
    EXPECT_EQ(tell_me_text(10), "&Powiedz mi");
}

TEST_F(QuestionBoxLayout, LongCardPromptsWrapBetweenWords) {
    lay_out("*CWhich card do you lead from this hand?^^SA^SAK");
    // The prompt's room: from 5 to the left third (266), the text in 10-pixel letters.
    int lines = 0;
    // "ell me" is the rest of the Tell-me label, drawn in the same font, and must not count as a
    // prompt line. The prompt has 38 characters, 380 pixels, and 261 pixels hold 26 of them, hence
    // two lines.
    for (const TextRun& r : p.runs())
        if (r.font == FONT_PAGE_TEXT && r.y >= 411 + 28 && r.text != "ell me") {
            ++lines;
            EXPECT_LE(static_cast<int>(r.text.size()) * 10, 261) << r.text;
        }
    EXPECT_EQ(lines, 2);
}

}  // namespace
