/*
 * Checks the text helpers of the table's panels on their own, then the panels as painted in a
 * running program. The painted tests follow one path: records or direct writes change the engine's
 * globals, paint() redraws and pumps the event loop, and the results are read from the rectangles
 * in g_table_panels and from pixels of the off-screen picture. Those rectangles and pixels
 * describe the last paint, so a change of state shows up only after another paint(). An empty
 * rectangle means that the item was not drawn.
 */
#include "table/table_panels.h"

#include "engine/book_state.h"
#include "base/app_state.h"
#include "base/language.h"
#include "table_fixture.h"
#include "engine/match_state.h"

using platform::Color;
using platform::Rect;
using platform::rgb;

namespace {

constexpr Color kRed = rgb(255, 64, 64), kWhite = rgb(255, 255, 255), kLightGrey = rgb(192, 192, 192);

// The first part gets half the words, rounded down, and the second the rest: five words split 2
// and 3, three words split 1 and 2. A single word stays whole in the first part. Titles in
// capitals come back with just the first letter of each word large.
TEST(BookTitle, SplitByWordCount) {
    struct Case {
        const char* title;
        const char* first;
        const char* second;
    } cases[] = {
        {"BRIDGE", "Bridge", ""},
        {"CARD PLAY", "Card", "Play"},
        {"PLAY AND DEFENCE", "Play", "And Defence"},
        {"THE ART OF CARD PLAY", "The Art", "Of Card Play"},
        {"Modern Bidding", "Modern", "Bidding"},
    };
    for (const Case& k : cases) {
        std::string a, b;
        split_book_title(k.title, &a, &b);
        EXPECT_EQ(a, k.first) << k.title;
        EXPECT_EQ(b, k.second) << k.title;
    }
    // A title as long as a record's argument keeps the 49 characters the book's field holds.
    std::string a, b;
    split_book_title(std::string(11999, 'W'), &a, &b);
    EXPECT_EQ(a.size(), 49u);
    EXPECT_TRUE(b.empty());
}

// A tilde breaks the line until five lines exist; the fifth then keeps the remaining text, tildes
// included. Each line is cut separately, so 150 characters without a tilde give one line of 99 and
// no second line.
TEST(CallNote, FiveLinesOfNinetyNineCharacters) {
    std::vector<std::string> lines = call_note_lines("a~b~c~d~e~f~g");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[3], "d");
    EXPECT_EQ(lines[4], "e~f~g");  // the breaks past the fifth line are written as tildes
    lines = call_note_lines(std::string(150, 'x'));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 99u);
    lines = call_note_lines(std::string(11999, '~'));
    EXPECT_EQ(lines.size(), 5u);
}

TEST(PanelTexts, RatingCaptionAndTitleLines) {
    EXPECT_EQ(rating_caption(LANG_ENGLISH), "Your Rating:");
    // Polish gets the English caption, unlike Swedish below.
    EXPECT_EQ(rating_caption(LANG_POLISH), "Your Rating:");
    EXPECT_EQ(rating_caption(LANG_SWEDISH), "Ditt betyg:");
    // Level 0 leaves out the level word altogether.
    EXPECT_EQ(problem_level_line(LANG_ENGLISH, 0, 'A', 12), "A-12");
    EXPECT_EQ(problem_level_line(LANG_ENGLISH, 2, 'B', 7), "Level 2 B-7");
    EXPECT_EQ(problem_level_line(LANG_SPANISH, 3, 'C', 1), "Nivel 3 C-1");
    EXPECT_EQ(title_board_line(LANG_ENGLISH, 14), "Board 14");
}

// Adds a known deal to the started table. The base fixture paints before the cards are dealt, so a
// test must call paint() itself before it looks at the cards or panels. South is the dealer, which
// puts the first call in column 4 of the auction's first row.
class PanelsTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        deal();
    }
};

TEST_F(PanelsTest, TitleBoxShowsVulnerabilityAndTheDealer) {
    set_vulnerability_from_record("N");
    add_heading_from_record("Lesson 3");
    paint();
    const Rect box = g_table_panels.title_box_rect;
    ASSERT_FALSE(box.empty());
    const int mid_x = (box.left + box.right) / 2, mid_y = (box.top + box.bottom) / 2;
    // The probes lie 4 pixels inside the edges, on the coloured frame. The right and bottom edges
    // are exclusive, so right - 5 mirrors left + 4.
    EXPECT_TRUE(near_colour(at(mid_x, box.top + 4), kRed));       // North-South at the top
    EXPECT_TRUE(near_colour(at(box.left + 4, mid_y), kWhite));     // East-West at the side
    EXPECT_TRUE(near_colour(at(box.right - 5, mid_y), kWhite));
    // The dealer's mark sits on South's side, at the bottom.
    EXPECT_TRUE(near_colour(at(mid_x - 6, box.bottom - 8), rgb(0, 0, 0), 24));
    set_vulnerability_from_record("");  // nothing known: the frame shows its ground
    paint();
    EXPECT_TRUE(near_colour(at(mid_x, box.top + 4), g_display_colors.color[SLOT_AUCTION]));
}

TEST_F(PanelsTest, TitleBoxLinesAreCutToTheirFields) {
    add_heading_from_record(std::string(11999, 'H'));
    // Written straight to the field to get round whatever add_heading_from_record does with long
    // text. The count must be raised by hand as well, since nothing else records this second
    // heading.
    g_movie_table.headings[1] = std::string(11999, 'J');  // even a heading stored past its field
    g_movie_table.heading_count = 2;
    paint();
    const Rect box = g_table_panels.title_box_rect;
    EXPECT_LT(box.right, 600);
    EXPECT_GT(box.right, 100);
}

TEST_F(PanelsTest, ALongAuctionInTheSidePanelScrollsWithArrows) {
    // Nine rounds of bidding, ending in three passes, and the opening lead.
    bid("1CP1DP1HP1SP1NP2CP2DP2HP2SP2NP3CP3DP3HP3SP3NPPP");
    // There are 32 calls. South's opening takes row 1 alone, the next 28 fill rows 2 to 8, and the
    // last three passes stand in row 9. South named notrump first for his side, so West is on
    // lead.
    ASSERT_EQ(g_auction.pass_count, 3);
    play("DQ");  // West leads
    paint();
    EXPECT_EQ(g_layout.auction_rows_visible, 6);
    EXPECT_EQ(g_layout.auction_first_row_shown, 1);
    EXPECT_EQ(g_table_panels.scroll_arrow_shown[0], 0);
    EXPECT_EQ(g_table_panels.scroll_arrow_shown[1], 1);  // rounds below are hidden
    // Only six rounds are drawn.
    int rows_drawn = 0;
    // Column 4 is counted because row 1 holds only the dealer's call there; any other column would
    // miss that row.
    for (int row = 1; row <= 10; ++row)
        if (!g_table_panels.auction_cell_rect[row][4].empty()) ++rows_drawn;
    EXPECT_EQ(rows_drawn, 6);
    g_layout.auction_first_row_shown = 3;
    paint();
    EXPECT_EQ(g_table_panels.scroll_arrow_shown[0], 1);
    EXPECT_TRUE(g_table_panels.auction_cell_rect[1][1].empty());
    EXPECT_FALSE(g_table_panels.auction_cell_rect[3][1].empty());
    const Rect up = g_table_panels.scroll_arrow_rect[0];
    EXPECT_EQ(up.right, g_layout.auction_record_rect.right);
    EXPECT_EQ(up.height(), g_layout.auction_row_height);
    g_layout.auction_first_row_shown = 20;  // scrolled past the end: brought back
    paint();
    // Painting writes the corrected row back into g_layout, so the scroll position itself is
    // repaired and not just the picture.
    EXPECT_EQ(g_layout.auction_first_row_shown, g_layout.auction_rows_needed - g_layout.auction_rows_visible);
    EXPECT_EQ(g_table_panels.scroll_arrow_shown[1], 0);
}

TEST_F(PanelsTest, TheNewestCallsNoteShowsUnderItsCell) {
    bid("1S2H");
    set_call_note_from_record("Five @Hs~8-15 points");
    paint();
    // South's 1S is in row 1, column 4, so West's 2H opens row 2 in column 1. The note belongs to
    // that newest call.
    const Rect cell = g_table_panels.auction_cell_rect[2][1];
    ASSERT_FALSE(cell.empty());
    // The note hangs below the cell in the note colour.
    EXPECT_TRUE(near_colour(at(cell.right - 4, cell.bottom + 10), rgb(142, 156, 204)));
    // Over another cell without a note it goes.
    g_table_panels.hovered_call = 1 * 20 + 4;
    // A hovered call is coded as row times 20 plus column: 24 is row 1, column 4, which is South's
    // 1S.
    paint();
    EXPECT_FALSE(near_colour(at(cell.right - 4, cell.bottom + 10), rgb(142, 156, 204)));
}

TEST_F(PanelsTest, TheAuctionIsHiddenByTheMovie) {
    bid("1S");
    g_movie_table.hide_auction = 1;
    paint();
    EXPECT_TRUE(g_table_panels.auction_cell_rect[1][4].empty());
    g_movie_table.hide_auction = -1;
    paint();
    EXPECT_FALSE(g_table_panels.auction_cell_rect[1][4].empty());
}

TEST_F(PanelsTest, TricksPanelShowsTheContractOnceItExists) {
    paint();
    EXPECT_TRUE(g_table_panels.tricks_panel_rect.empty());
    // South passes and West bids; the three X's are read as a double by North and a redouble by
    // East. The passes that follow settle the contract.
    bid("P3HXXXPPP");  // West plays three hearts redoubled
    paint();
    const Rect panel = g_table_panels.tricks_panel_rect;
    ASSERT_FALSE(panel.empty());
    EXPECT_EQ(panel.left, g_layout.side_panel_left);
    // With an exclusive bottom edge, the panel's last pixel row is lower_area_top itself, so it
    // overlaps the lower area by one row.
    EXPECT_EQ(panel.bottom, g_layout.lower_area_top + 1);
    EXPECT_EQ(panel.height(), 22);
    int red = 0;
    for (int y = panel.top; y < panel.bottom; ++y)
        for (int x = panel.left; x < panel.left + panel.width() / 2; ++x) {
            Color c = at(x, y);
            red += c.r > 200 && c.g < 60 && c.b < 60 ? 1 : 0;
        }
    EXPECT_GT(red, 15);  // the heart
}

TEST_F(PanelsTest, TheMessagePanelCrawlsWhileTheTrickPauses) {
    bid("1SP2SP4SPPP");
    play("HQHAH2H3");
    ASSERT_GT(g_trick_pause.counter, 0);
    paint();
    const Rect panel = g_table_panels.message_panel_rect;
    ASSERT_FALSE(panel.empty());
    EXPECT_EQ(panel.width(), (facts().client_width - 20) / 3);
    // The border alternates between two colours every 10 pixels, so a full pair takes 20. A
    // perimeter divisible by 20 lets the pattern close on itself without two equal steps meeting.
    EXPECT_EQ((2 * (panel.width() + panel.height())) % 20, 0);  // an even number of 10-pixel steps
    EXPECT_TRUE(near_colour(at(panel.left + 14, panel.top + 14), g_display_colors.color[SLOT_AUCTION]));
    // Offsets 5 and 15 are the middles of two neighbouring steps, so exactly one is white.
    // Reversing the sign of blink must swap them, which is what makes the border seem to crawl.
    const bool first = near_colour(at(panel.left + 5, panel.top + 5), kWhite);
    const bool second = near_colour(at(panel.left + 15, panel.top + 5), kWhite);
    EXPECT_NE(first, second);
    g_trick_pause.blink = -g_trick_pause.blink;
    paint();
    EXPECT_EQ(near_colour(at(panel.left + 5, panel.top + 5), kWhite), second);
    // The panel lasts as long as the pause; ending it as a click does must also remove the panel
    // at the next paint.
    gather();
    paint();
    EXPECT_TRUE(g_table_panels.message_panel_rect.empty());
}

TEST_F(PanelsTest, TheVerdictTakesThreeLines) {
    bid("1SP2SP4SPPP");
    play("HQHAH2H3");
    // The height has to be measured before the verdict is set, as painting afterwards would
    // already give the taller panel.
    const int one_line = [&] {
        paint();
        return g_table_panels.message_panel_rect.height();
    }();
    g_trick_pause.end_state = -2;
    g_play.status_text = "Correct";
    paint();
    EXPECT_GE(g_table_panels.message_panel_rect.height(), 4 * 22);
    EXPECT_GT(g_table_panels.message_panel_rect.height(), one_line + 22);
}

TEST_F(PanelsTest, AProblemWithoutAnAuctionDoesNotCrawlUntilTheVerdict) {
    g_document.mode = DOC_PROBLEM;
    // The board has no calls at this point, but the grid is cleared cell by cell so that the test
    // doesn't depend on it. The complete trick and its pause are then set directly, without
    // playing cards.
    for (int row = 1; row <= 10; ++row)
        for (int column = 1; column <= 4; ++column) g_auction.grid.cell[row][column] = AuctionCell{};
    g_play.trick_position = 5;
    g_trick_pause.counter = 3;
    // Both signs of blink must give the same colours here, whereas in an ordinary trick pause they
    // trade places.
    for (int blink : {1, -1}) {
        g_trick_pause.blink = blink;
        paint();
        const Rect panel = g_table_panels.message_panel_rect;
        ASSERT_FALSE(panel.empty());
        EXPECT_FALSE(near_colour(at(panel.left + 5, panel.top + 5), kWhite));
        EXPECT_TRUE(near_colour(at(panel.left + 15, panel.top + 5), kWhite));
    }
}

TEST_F(PanelsTest, BalloonsOfAnyLengthStayInTheirBox) {
    set_speech_balloon_from_record("W" + std::string(11999, 'w'));
    // This text goes directly into South's field. Its first 5000 letters have no space, so
    // wrapping at words alone can't fit them into a box.
    g_movie_table.balloons[SOUTH] = std::string(5000, 'x') + " " + std::string(300, 'y');
    paint();
    const Rect strip = g_hands_view.position_name_rect[2];
    // West's balloon hangs below its name strip.
    EXPECT_TRUE(near_colour(at(strip.left + 20, strip.bottom + 30), kWhite));
}

TEST_F(PanelsTest, AMatchDocumentGreysItsEmptyLowerArea) {
    g_match.match_document = true;
    // A terminator in the first position empties the commentary; the grey ground is expected only
    // while there is no text to show.
    if (g_commentary_text()) g_commentary_text()[0] = 0;
    paint();
    EXPECT_TRUE(near_colour(at(400, g_layout.lower_area_top + 30), rgb(224, 224, 224)));
    g_match.match_document = false;
    paint();
    EXPECT_TRUE(near_colour(at(400, g_layout.lower_area_top + 30), g_display_colors.color[SLOT_HAND]));
}

TEST_F(PanelsTest, TheTableReadsTheEnginesState) {
    bid("1SP2SP4SPPP");
    TableFacts f = facts();
    // The eight calls fill one cell of row 1, four of row 2 and three of row 3, hence three rows
    // ending in column 3. Four spades needs 6 + 4 = 10 tricks.
    EXPECT_EQ(f.pass_count, 3);
    EXPECT_EQ(f.tricks_needed, 10);
    EXPECT_EQ(f.declarer, SOUTH);
    EXPECT_EQ(f.dealer_column, 4);
    EXPECT_EQ(f.auction_rows, 3);
    EXPECT_EQ(f.last_row_last_column, 3);
    for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(f.cards_held[seat], 13);
    EXPECT_EQ(get_deal_phase(f), 0);
    play("HQ");
    // Facts are a copy taken at the time of the call, so they must be fetched again after each
    // change. The opening lead moves the phase from 0 to 1 and lowers West's held cards to 12,
    // while the count of dealt cards stays at 13.
    f = facts();
    EXPECT_EQ(get_deal_phase(f), 1);
    EXPECT_EQ(f.dummy, NORTH);
    EXPECT_EQ(f.cards_held[WEST], 12);
    EXPECT_EQ(f.cards_dealt[WEST], 13);
    g_movie_table.show_as_dealt = 1;
    g_movie_table.fixed_seats = 1;
    f = facts();
    EXPECT_TRUE(f.dealt_cards_shown);
    EXPECT_TRUE(f.south_fixed);
}

}  // namespace
