/*
 * Checks which calls the bidding box offers, where it lays out its buttons and how presses and
 * releases become a call in g_auction. The usual order is bid, open_bidding_box, draw_box, then
 * clicks: the tests take their aim from the rectangles in g_bidding_box after a drawing. A
 * rectangle whose top is -1 stands for a button that is not shown. The box and the auction are
 * global records, so calls and choices carry over from step to step within a test.
 */
#include "table/bidding_box.h"

#include "base/language.h"
#include "table_fixture.h"

using platform::Bitmap;
using platform::Canvas;
using platform::Color;
using platform::Rect;

namespace {

class BiddingBoxTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        deal();
    }
    // Draws the box on a picture of the table's size and returns the picture.
    Bitmap draw_box() {
        Bitmap picture(800, 525, platform::PixelFormat::Rgb32);
        // The green ground differs from the light grey of a hovered button, so a grey pixel must
        // come from the drawing.
        picture.fill(platform::rgb(0, 160, 0));
        Canvas c(picture);
        draw_bidding_box(c, Rect{0, 0, 800, 525}, 0);
        return picture;
    }
    static platform::Point centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // A press and a release as the mouse handlers pass them on.
    static int press(platform::Point p) {
        // moving tells bidding_box_track_mouse what the call means: 0 for a press, which sets
        // pressed, and 1 for a move, which updates hovered.
        g_bidding_box.moving = 0;
        return bidding_box_track_mouse(g_deal_window, p.x, p.y);
    }
    static int move(platform::Point p) {
        g_bidding_box.moving = 1;
        return bidding_box_track_mouse(g_deal_window, p.x, p.y);
    }
};

// first_level is the lowest level that still has a bid: after 3S it is 3, as three notrump is
// left, and after 3N it is 4. After 7N it is 8, one past the last level. level is the one whose
// strains are asked about and may lie higher, as in the 3SP case, where level 4 is open to every
// strain tested.
TEST_F(BiddingBoxTest, LowestLevelAndStrainsFollowTheLastBid) {
    struct Case {
        const char* calls;
        int first_level;
        int level;
        bool notrump, spades, clubs;
    } cases[] = {
        {"", 1, 1, true, true, true},
        {"3N", 4, 4, true, true, true},
        {"3S", 3, 3, true, false, false},
        {"3SP", 3, 4, true, true, true},
        {"1CP", 1, 1, true, true, false},
        {"7N", 8, 7, false, false, false},
    };
    for (const Case& k : cases) {
        // Deals again so that the calls of the case before do not count.
        deal();
        bid(k.calls);
        SCOPED_TRACE(k.calls);
        EXPECT_EQ(bidding_box_first_level(), k.first_level);
        EXPECT_EQ(strain_offered(k.level, 0), k.notrump);
        EXPECT_EQ(strain_offered(k.level, 5), k.notrump);  // 5 is notrump too
        EXPECT_EQ(strain_offered(k.level, SPADES), k.spades);
        EXPECT_EQ(strain_offered(k.level, CLUBS), k.clubs);
    }
}

TEST_F(BiddingBoxTest, NotrumpStoredAsFiveStartsTheNextLevel) {
    // Auctions read from problem files keep notrump as strain 5.
    g_auction.last_bid_level = 3;
    g_auction.last_bid_strain = 5;
    // Notrump as 5 must rank above spades just as 0 does, so nothing is left at three and the
    // first level is 3 + 1 = 4.
    EXPECT_EQ(bidding_box_first_level(), 4);
    EXPECT_FALSE(strain_offered(3, 0));
    EXPECT_FALSE(strain_offered(3, SPADES));
}

TEST_F(BiddingBoxTest, AfterThreeSpadesOnlyNotrumpIsOfferedAtThree) {
    bid("3S");
    open_bidding_box();
    // Set after opening, because open_bidding_box puts entry_level back to -1, and without a
    // chosen level no strain row is drawn.
    g_auction.entry_level = 3;
    draw_box();
    EXPECT_GE(g_bidding_box.strain_rect[0].top, 0);
    // Index 0 is notrump, the one strain still higher than spades; 1 to 4 are the suits.
    for (int strain = 1; strain <= 4; ++strain) EXPECT_EQ(g_bidding_box.strain_rect[strain].top, -1) << strain;
    EXPECT_EQ(g_bidding_box.level_rect[2].top, -1);
    EXPECT_GE(g_bidding_box.level_rect[3].top, 0);
}

// Both checks answer for the player on turn, so each bid also moves the point of view one seat on.
// The calls are South 1S, West and North pass, East doubles, South and West pass, North redoubles.
TEST_F(BiddingBoxTest, DoubleAndRedoubleFollowWhoBidAndWhatWasDoubled) {
    // South deals; West is on turn after South's bid.
    EXPECT_EQ(can_double(), 0);  // no bid yet
    EXPECT_EQ(can_redouble(), 0);
    bid("1S");
    EXPECT_EQ(can_double(), 1);  // West against South's bid
    bid("P");
    EXPECT_EQ(can_double(), 0);  // North against partner's bid
    bid("P");
    EXPECT_EQ(can_double(), 1);  // East
    bid("X");
    EXPECT_EQ(can_double(), 0);  // already doubled
    EXPECT_EQ(can_redouble(), 1);  // South's side was doubled
    bid("P");
    EXPECT_EQ(can_redouble(), 0);  // West's side was not
    bid("P");
    EXPECT_EQ(can_redouble(), 1);  // North
    bid("R");
    EXPECT_EQ(can_redouble(), 0);
    EXPECT_EQ(can_double(), 0);
}

TEST_F(BiddingBoxTest, WithoutABidNeitherDoubleNorRedoubleIsShown) {
    open_bidding_box();
    draw_box();
    EXPECT_GE(g_bidding_box.level_rect[1].top, 0);
    EXPECT_EQ(g_bidding_box.double_rect.top, -1);
    EXPECT_GE(g_bidding_box.pass_rect.top, 0);
    EXPECT_EQ(g_bidding_box.strain_row_rect.top, -1);  // no level chosen
}

TEST_F(BiddingBoxTest, OpensOnlyForACellOfTheGrid) {
    for (int row : {-1, 0, 11, 21}) {
        g_auction.row = row;
        open_bidding_box();
        EXPECT_EQ(g_bidding_box.open, 0) << row;
    }
    g_auction.row = 1;
    // A leftover level, so that the -1 expected below shows that opening clears it.
    g_auction.entry_level = 4;
    open_bidding_box();
    EXPECT_EQ(g_bidding_box.open, 1);
    EXPECT_EQ(g_auction.entry_level, -1);
    EXPECT_GT(g_bidding_box.button_width, 10);
    EXPECT_EQ(g_bidding_box.button_height, 31);
}

TEST_F(BiddingBoxTest, ACallIsBuiltByClicks) {
    bid("1S");
    open_bidding_box();
    draw_box();
    // A level, then a strain above the last bid.
    const platform::Point two = centre(g_bidding_box.level_rect[2]);
    press(two);
    // A level button's code is the base plus its level, so two is BOX_BUTTON_LEVEL + 2.
    EXPECT_EQ(g_bidding_box.pressed, BOX_BUTTON_LEVEL + 2);
    EXPECT_EQ(bidding_box_release(two.x, two.y), 1);
    EXPECT_EQ(g_auction.entry_level, 2);
    // A level alone is only half a call: the strain stays -1 until its own button is released.
    EXPECT_EQ(g_auction.entry_strain, -1);
    // The strain buttons get their places only in a drawing made after a level is chosen, so the
    // box is drawn again before aiming at hearts.
    draw_box();
    const platform::Point hearts = centre(g_bidding_box.strain_rect[HEARTS]);
    press(hearts);
    EXPECT_EQ(bidding_box_release(hearts.x, hearts.y), 1);
    EXPECT_EQ(g_auction.entry_strain, HEARTS);
    // Double against the opponent's bid.
    draw_box();
    const platform::Point dbl = centre(g_bidding_box.double_rect);
    press(dbl);
    EXPECT_EQ(bidding_box_release(dbl.x, dbl.y), 1);
    // A double has no level: it is kept as level 0 with the call's code in the strain, and it
    // replaces the two hearts chosen before.
    EXPECT_EQ(g_auction.entry_level, 0);
    EXPECT_EQ(g_auction.entry_strain, CALL_DOUBLE);
}

TEST_F(BiddingBoxTest, PressDragOffAndReleaseElsewhereChoosesNothing) {
    open_bidding_box();
    draw_box();
    const platform::Point pass = centre(g_bidding_box.pass_rect);
    press(pass);
    EXPECT_EQ(g_bidding_box.pressed, BOX_BUTTON_PASS);
    move({100, 100});
    EXPECT_EQ(g_bidding_box.hovered, BOX_BUTTON_NONE);  // off the pressed button
    // A release away from the pressed button returns 0 and leaves the entry untouched, but still
    // clears pressed.
    EXPECT_EQ(bidding_box_release(100, 100), 0);
    EXPECT_EQ(g_auction.entry_level, -1);
    EXPECT_EQ(g_auction.entry_strain, -1);
    EXPECT_EQ(g_bidding_box.pressed, BOX_BUTTON_NONE);
}

TEST_F(BiddingBoxTest, HoveringMarksTheButtonUnderThePointer) {
    open_bidding_box();
    Bitmap before = draw_box();
    const Rect three = g_bidding_box.level_rect[3];
    move(centre(three));
    EXPECT_EQ(g_bidding_box.hovered, BOX_BUTTON_LEVEL + 3);
    // The move only records the hovered button; the new colour appears with the next drawing. The
    // same pixel is read in both pictures, so the grey can only be due to the hover.
    Bitmap after = draw_box();
    // A hovered button turns light grey.
    const Color c = after.pixel(three.left + 4, three.top + 6);
    EXPECT_TRUE(near_colour(c, platform::rgb(192, 192, 192))) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    EXPECT_FALSE(near_colour(before.pixel(three.left + 4, three.top + 6), platform::rgb(192, 192, 192)));
}

TEST_F(BiddingBoxTest, ABidInACellShowsItsDigitAndARedSuit) {
    Bitmap picture(120, 30, platform::PixelFormat::Rgb32);
    picture.fill(platform::rgb(255, 255, 255));
    {
        // The inner block ends the canvas before the pixels are read.
        Canvas c(picture);
        draw_call_text(c, Rect{0, 0, 120, 30}, 4, HEARTS);
    }
    int red_right = 0, dark_left = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) {
            Color p = picture.pixel(x, y);
            // The cell is split at x = 60: the red suit must lie in the right half and the dark
            // digit in the left. Counting more than 20 pixels of each avoids depending on the
            // exact shapes of the glyphs.
            if (p.r > 200 && p.g < 60 && p.b < 60 && x >= 60) ++red_right;
            if (p.r < 60 && p.g < 60 && p.b < 60 && x < 60) ++dark_left;
        }
    EXPECT_GT(red_right, 20);
    EXPECT_GT(dark_left, 20);
}

TEST_F(BiddingBoxTest, CallWordsByLanguage) {
    EXPECT_STREQ(call_word_pass(LANG_ENGLISH), "Pass");
    EXPECT_STREQ(call_word_pass(LANG_SPANISH), "Paso");
    EXPECT_STREQ(call_word_double(LANG_GERMAN), "Ktr.");
    EXPECT_STREQ(call_word_redouble(LANG_SWEDISH), "RD");
    EXPECT_STREQ(notrump_word(LANG_FRENCH), "SA");
    EXPECT_STREQ(notrump_word(LANG_ITALIAN), "SA");
    EXPECT_STREQ(notrump_word(LANG_POLISH), "BA");
    EXPECT_STREQ(notrump_word(42), "NT");  // beyond the table: English
}

TEST_F(BiddingBoxTest, TheBoxOnTheTableEndsAtTheLowerArea) {
    open_bidding_box();
    paint();
    EXPECT_TRUE(facts().bidding_box_shown);
    // The level row leaves exactly one button height below it: with a height of 31 and a lower
    // area starting at 400, its bottom is at 369.
    EXPECT_EQ(g_bidding_box.level_rect[1].bottom + g_bidding_box.button_height + 1, g_layout.lower_area_top + 1);
    const Rect pass = g_bidding_box.pass_rect;
    const Color c = at(pass.left + 3, pass.top + 3);
    EXPECT_TRUE(near_colour(c, platform::rgb(64, 255, 64))) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    bidding_box_off();
    EXPECT_FALSE(facts().bidding_box_shown);
}

}  // namespace
