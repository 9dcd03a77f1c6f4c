#include <gtest/gtest.h>

#include <array>

#include "base/fonts.h"
#include "table/layout.h"

namespace {

// The real client sizes of the two layouts: the table area plus the 28-pixel toolbar.
constexpr int NORMAL_REAL_HEIGHT = 525 + 28, LARGE_REAL_HEIGHT = 693 + 28;

enum class Layout { Normal, Large, LargeBigCards };

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override { use(Layout::Normal); }
    void TearDown() override { reset_layout(); }

    void use(Layout l) {
        reset_layout();
        g_layout.large_layout = l == Layout::Normal ? 0 : 1;
        g_layout.big_cards = l == Layout::LargeBigCards ? 1 : 0;
        g_layout.line_height = 21;
        set_card_size();
        int height = l == Layout::Normal ? NORMAL_REAL_HEIGHT : LARGE_REAL_HEIGHT;
        layout_on_resize(height, 1000, 23);
        f = TableFacts{};
        f.client_width = g_layout.client_width;
        f.client_height = height;
    }
    // Every seat holds (and was dealt) n cards, face up.
    void deal(int n) {
        for (int s = 1; s <= 4; ++s) f.cards_held[s] = f.cards_dealt[s] = n;
    }
    // The auction is over with a contract by the declarer; the dummy is known once play starts.
    void contract(int declarer, bool played) {
        f.pass_count = 3;
        f.tricks_needed = 9;
        f.declarer = declarer;
        f.dummy = (declarer + 1) % 4 + 1;
        f.trick_position = played ? 2 : 1;
    }

    TableFacts f;
};

TEST_F(LayoutTest, WindowSizesOfBothLayouts) {
    EXPECT_EQ(nominal_client_height(0, 1000, 23, 28), 525);
    EXPECT_EQ(nominal_client_height(1, 1000, 23, 28), 693);
    EXPECT_EQ(nominal_client_height(1, 700, 23, 28), 649);  // cut to the work area
    EXPECT_EQ(nominal_client_height(1, 500, 23, 28), 525);  // never below 525

    use(Layout::Normal);
    EXPECT_EQ(g_layout.client_width, 800);
    EXPECT_EQ(g_layout.side_panel_left, 551);
    EXPECT_EQ(g_layout.lower_area_top, 417);  // 553 - 28 - 5 x 21 - 3
    EXPECT_EQ(lower_area_top_for(540), 406);  // never above the table's own height
    use(Layout::Large);
    EXPECT_EQ(g_layout.client_width, 1024);
    EXPECT_EQ(g_layout.client_height, 693);
    EXPECT_EQ(g_layout.side_panel_left, 704);
    EXPECT_EQ(g_layout.lower_area_top, 519);
}

TEST_F(LayoutTest, WindowCreationUsesTheRealClientSize) {
    g_layout.large_layout = 1;
    layout_on_creation(1024, LARGE_REAL_HEIGHT);
    EXPECT_EQ(g_layout.line_height, 22);
    EXPECT_EQ(g_layout.side_panel_left, 724);  // 1024 - 300 until the first size change
    EXPECT_EQ(g_layout.lower_area_top, 519);
    g_layout.large_layout = 0;
    layout_on_creation(800, NORMAL_REAL_HEIGHT);
    EXPECT_EQ(g_layout.side_panel_left, 551);
    EXPECT_EQ(g_layout.lower_area_top, 412);  // 553 - 28 - 5 x 22 - 3
}

TEST_F(LayoutTest, DealPhase) {
    struct Case {
        int passes, tricks_needed, trick, position;
        bool committing;
        int phase;
    } cases[] = {
        {-1, 0, 1, 1, false, -1},  // before the first call
        {2, 9, 1, 1, false, -1},   // the auction is still running
        {3, 0, 1, 1, false, -1},   // passed out
        {3, 7, 1, 1, false, 0},    // one-level contract, no card yet
        {3, 9, 1, 2, false, 1},    // the opening lead is on the table
        {3, 9, 1, 2, true, 0},     // the computer's opening lead is being committed
        {3, 9, 2, 1, false, 1},
    };
    for (const Case& c : cases) {
        f.pass_count = c.passes;
        f.tricks_needed = c.tricks_needed;
        f.trick_number = c.trick;
        f.trick_position = c.position;
        f.computer_lead_committing = c.committing;
        EXPECT_EQ(get_deal_phase(f), c.phase) << c.passes << " " << c.tricks_needed << " " << c.position;
    }
    EXPECT_EQ(is_red_suit(1), 0);
    EXPECT_EQ(is_red_suit(2), 1);
    EXPECT_EQ(is_red_suit(3), 1);
    EXPECT_EQ(is_red_suit(4), 0);
}

// Seat shown at bottom, left, top, right.
std::array<int, 4> sides(const TableFacts& f) {
    return {screen_pos_to_seat(f, 1), screen_pos_to_seat(f, 2), screen_pos_to_seat(f, 3), screen_pos_to_seat(f, 4)};
}

TEST_F(LayoutTest, DeclarerIsAtTheBottomOnlyOnceTheAuctionHasEnded) {
    const std::array<int, 4> unrotated{1, 2, 3, 4};
    f.player_at_bottom = 0;
    f.declarer = 4;  // East will declare
    f.pass_count = 2;
    f.tricks_needed = 9;
    EXPECT_EQ(sides(f), unrotated);
    f.pass_count = 3;  // the third pass after the bid: East at once at the bottom, West at the top
    EXPECT_EQ(sides(f), (std::array<int, 4>{4, 1, 2, 3}));
    f.trick_position = 2;  // in play the dummy is at the top
    f.dummy = 2;
    EXPECT_EQ(sides(f), (std::array<int, 4>{4, 1, 2, 3}));
    for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(screen_pos_to_seat(f, seat_to_screen_pos(f, seat)), seat);
    EXPECT_EQ(screen_pos_to_seat(f, 0), -1);
    EXPECT_EQ(screen_pos_to_seat(f, 5), -1);
    EXPECT_EQ(seat_to_screen_pos(f, 0), -1);

    TableFacts passed_out = f;
    passed_out.tricks_needed = 0;
    EXPECT_EQ(sides(passed_out), unrotated);
    TableFacts south = f;
    south.player_at_bottom = 1;
    EXPECT_EQ(sides(south), unrotated);
    EXPECT_EQ(seat_to_screen_pos(south, 7), 7);  // passes through without a rotation
    TableFacts you = f;
    you.player_at_bottom = 2;
    EXPECT_EQ(sides(you), unrotated);
    TableFacts movie_fixed = f;
    movie_fixed.south_fixed = true;
    EXPECT_EQ(sides(movie_fixed), unrotated);
}

struct HandCase {
    Layout layout;
    int cards;
    int position;
    int x, y, width;
};

TEST_F(LayoutTest, HandPositionsWithPictures) {
    const HandCase cases[] = {
        // Normal layout, framed above the lower area: step 14, full hand 239, no margin.
        {Layout::Normal, 13, 1, 280, 322, 239}, {Layout::Normal, 13, 2, 0, 160, 239},
        {Layout::Normal, 13, 3, 280, 0, 239},   {Layout::Normal, 13, 4, 561, 160, 239},
        {Layout::Normal, 1, 1, 364, 322, 71},   {Layout::Normal, 1, 2, 84, 160, 71},
        {Layout::Normal, 1, 4, 645, 160, 71},   {Layout::Normal, 0, 1, 371, 322, 57},
        {Layout::Normal, 0, 2, 91, 160, 57},    {Layout::Normal, 0, 4, 652, 160, 57},
        // Large layout, table of 520: step 17, full hand 275, margin 5.
        {Layout::Large, 13, 1, 374, 420, 275},  {Layout::Large, 13, 2, 5, 212, 275},
        {Layout::Large, 13, 3, 374, 5, 275},    {Layout::Large, 13, 4, 744, 212, 275},
        {Layout::Large, 1, 1, 476, 420, 71},    {Layout::Large, 1, 2, 107, 212, 71},
        {Layout::Large, 1, 4, 846, 212, 71},    {Layout::Large, 0, 1, 485, 420, 54},
        {Layout::Large, 0, 2, 115, 212, 54},    {Layout::Large, 0, 4, 854, 212, 54},
        // Big cards 87 x 120: step 20, full hand 327, no margin.
        {Layout::LargeBigCards, 13, 1, 348, 400, 327}, {Layout::LargeBigCards, 13, 2, 0, 200, 327},
        {Layout::LargeBigCards, 13, 3, 348, 0, 327},   {Layout::LargeBigCards, 13, 4, 697, 200, 327},
        {Layout::LargeBigCards, 1, 1, 468, 400, 87},   {Layout::LargeBigCards, 1, 2, 120, 200, 87},
        {Layout::LargeBigCards, 0, 1, 478, 400, 67},   {Layout::LargeBigCards, 0, 4, 827, 200, 67},
    };
    for (const HandCase& c : cases) {
        use(c.layout);
        deal(c.cards);
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.layout) << " cards " << c.cards << " pos " << c.position);
        EXPECT_EQ(hand_pos(f, c.position, 0), c.x);
        EXPECT_EQ(hand_pos(f, c.position, 1), c.y);
        EXPECT_EQ(hand_pos(f, c.position, 2), c.width);
    }
}

TEST_F(LayoutTest, BigDealFillsTheWindowUnlessALessonPageFramesIt) {
    f.big_deal = true;
    deal(13);
    EXPECT_FALSE(table_is_framed(f));
    EXPECT_EQ(hand_pos(f, 1, 1), 425);  // 525 - 96 - 5 + 1
    EXPECT_EQ(hand_pos(f, 2, 0), 5);
    EXPECT_EQ(hand_pos(f, 2, 1), 262);
    EXPECT_EQ(hand_pos(f, 4, 0), 556);
    EXPECT_EQ(hand_pos(f, 3, 1), 5);
    f.lesson_view = true;
    EXPECT_TRUE(table_is_framed(f));
    EXPECT_EQ(hand_pos(f, 1, 1), 322);
    f.problem = true;  // a problem's lesson page leaves the big table
    EXPECT_FALSE(table_is_framed(f));
}

TEST_F(LayoutTest, CardCountsAndTheFullHandFrame) {
    f.cards_held[1] = 5;
    f.cards_dealt[1] = 13;
    EXPECT_EQ(hand_pos(f, 1, 2), 127);  // 14 x 4 + 71
    EXPECT_EQ(hand_pos(f, 1, 5), 239);
    EXPECT_EQ(hand_pos(f, 1, 3), 280);
    f.show_played_cards = true;  // a face-up hand keeps its dealt width
    EXPECT_EQ(hand_pos(f, 1, 2), 239);
    f.hand_shown[1] = 1;
    EXPECT_EQ(hand_pos(f, 1, 2), 127);
    f.dealt_cards_shown = true;
    EXPECT_EQ(hand_pos(f, 1, 2), 239);
    EXPECT_EQ(hand_pos(f, 0, 0), 0);
    EXPECT_EQ(hand_pos(f, 5, 1), 0);
}

TEST_F(LayoutTest, DummysCardsMoveBelowItsNameStripInPlay) {
    deal(13);
    contract(1, true);  // South declares, North is dummy at the top
    EXPECT_EQ(hand_pos(f, 3, 1), 23);
    EXPECT_EQ(hand_pos(f, 3, 4), 0);  // the frame stays
    f.opening_lead_flying = true;
    EXPECT_EQ(hand_pos(f, 3, 1), 0);
    f.opening_lead_flying = false;
    f.big_deal = true;
    EXPECT_EQ(hand_pos(f, 3, 1), 27);
    use(Layout::LargeBigCards);
    deal(13);
    contract(1, true);
    EXPECT_EQ(hand_pos(f, 3, 1), 29);
    contract(1, false);  // before the lead the dummy's hand stays at the top
    EXPECT_EQ(hand_pos(f, 3, 1), 0);
}

TEST_F(LayoutTest, HandDiagramsWithoutPictures) {
    f.pictures_of_cards = false;
    // Row height ((525 - 20) x 4 / 10 - 30) / 5 = 34; diagrams 260 wide.
    EXPECT_EQ(hand_pos(f, 2, 0), 0);
    EXPECT_EQ(hand_pos(f, 2, 1), 123);
    EXPECT_EQ(hand_pos(f, 3, 0), 270);
    EXPECT_EQ(hand_pos(f, 3, 1), 0);
    EXPECT_EQ(hand_pos(f, 4, 0), 540);
    EXPECT_EQ(hand_pos(f, 1, 1), 247);
    EXPECT_EQ(hand_pos(f, 1, 2), 260);
    use(Layout::Large);
    f.pictures_of_cards = false;
    // The large table counts as unframed: rows of 40, diagrams 334 wide, margin 5.
    EXPECT_EQ(hand_pos(f, 2, 0), 5);
    EXPECT_EQ(hand_pos(f, 2, 1), 160);
    EXPECT_EQ(hand_pos(f, 3, 0), 345);
    EXPECT_EQ(hand_pos(f, 4, 0), 685);
    EXPECT_EQ(hand_pos(f, 1, 1), 315);
}

TEST_F(LayoutTest, CardsOfTheCurrentTrickFormACross) {
    struct Case {
        Layout layout;
        bool big_deal;
        int bottom[2], top[2], left[2], right[2];
        platform::Rect trick_area;
    } cases[] = {
        {Layout::Normal, false, {370, 221}, {360, 189}, {342, 210}, {388, 200}, {334, 187, 466, 319}},
        {Layout::Normal, true, {370, 286}, {360, 238}, {342, 267}, {388, 257}, {326, 236, 474, 384}},
        {Layout::Large, false, {482, 283}, {472, 235}, {442, 264}, {512, 254}, {438, 233, 586, 381}},
        {Layout::LargeBigCards, false, {482, 229}, {472, 181}, {442, 210}, {512, 200}, {426, 179, 598, 351}},
    };
    for (const Case& c : cases) {
        use(c.layout);
        deal(13);
        f.big_deal = c.big_deal;
        SCOPED_TRACE(static_cast<int>(c.layout));
        const int* expected[4] = {c.bottom, c.left, c.top, c.right};
        for (int pos = 1; pos <= 4; ++pos) {
            EXPECT_EQ(played_card_pos(f, pos, 0), expected[pos - 1][0]) << pos;
            EXPECT_EQ(played_card_pos(f, pos, 1), expected[pos - 1][1]) << pos;
        }
        compute_trick_area(f);
        EXPECT_EQ(g_layout.trick_area, c.trick_area);
    }
    // Big cards with the dummy at the top: the cross keeps 3 pixels above the bottom hand.
    use(Layout::LargeBigCards);
    deal(13);
    contract(1, true);
    EXPECT_EQ(played_card_pos(f, 1, 1) + 120, hand_pos(f, 1, 1) - 3);
}

TEST_F(LayoutTest, FirstCallOfARotatedAuction) {
    // West declares: East is at the top and North on the left, so the columns read N, E, S, W.
    contract(2, false);
    f.dealer_column = 4;  // South dealt
    ASSERT_EQ(screen_pos_to_seat(f, 2), 3);
    DisplayCell first = auction_display_cell(f, 1, 4);
    EXPECT_EQ(first.row, 1);
    EXPECT_EQ(first.column, 3);
    DisplayCell west = auction_display_cell(f, 2, 1);
    EXPECT_EQ(west.row, 1);
    EXPECT_EQ(west.column, 4);
    DisplayCell north = auction_display_cell(f, 2, 2);
    EXPECT_EQ(north.row, 2);
    EXPECT_EQ(north.column, 1);
    // Unrotated, the first call of a North dealer is in the second column of row 1.
    TableFacts plain;
    plain.dealer_column = 2;
    DisplayCell n = auction_display_cell(plain, 1, 2);
    EXPECT_EQ(n.row, 1);
    EXPECT_EQ(n.column, 2);
}

TEST_F(LayoutTest, AuctionRecordInTheMiddleBeforeTheLead) {
    // Dealer South, no call yet: the row of the first call and room for the passes after it.
    f.dealer_column = 4;
    f.next_call_row = 1;
    f.next_call_column = 4;
    layout_auction_record(f);
    EXPECT_EQ(g_layout.auction_rows_needed, 3);
    EXPECT_EQ(g_layout.auction_row_height, 28);
    EXPECT_EQ(g_layout.auction_record_rect, (platform::Rect{249, 166, 552, 249}));
    EXPECT_EQ(g_layout.auction_column_width, 75);
    EXPECT_EQ(g_layout.auction_rows_visible, 9);
    // One call made, West to call next with room to the end of the row.
    f.pass_count = 0;
    f.auction_rows = 1;
    f.last_row_last_column = 4;
    f.next_call_row = 2;
    f.next_call_column = 1;
    layout_auction_record(f);
    EXPECT_EQ(g_layout.auction_rows_needed, 3);
    use(Layout::LargeBigCards);
    layout_auction_record(f);
    EXPECT_EQ(g_layout.auction_record_rect.left, 1024 * 3 / 10 + 9 + 20);
    EXPECT_EQ(g_layout.auction_record_rect.right, 1024 * 7 / 10 - 8 - 20);
}

TEST_F(LayoutTest, AuctionRecordInTheSidePanelDuringPlay) {
    contract(1, true);
    f.player_at_bottom = 1;
    f.dealer_column = 4;
    f.auction_rows = 3;
    f.last_row_last_column = 2;
    layout_auction_record(f);
    EXPECT_EQ(g_layout.auction_rows_needed, 4);
    EXPECT_EQ(g_layout.auction_rows_visible, 6);
    EXPECT_EQ(g_layout.auction_row_height, 20);
    EXPECT_EQ(g_layout.auction_record_rect, (platform::Rect{550, 0, 800, 81}));  // 22 + 3 x 20 high
    EXPECT_EQ(g_layout.auction_column_width, 62);
    // An auction of eight rounds shows six at a time.
    f.auction_rows = 8;
    layout_auction_record(f);
    EXPECT_EQ(g_layout.auction_record_rect.bottom, 22 + 6 * 20 - 1);
    // Big deal on: ten rows, or seven (and two pixels) without pictures.
    f.big_deal = true;
    layout_auction_record(f);
    EXPECT_EQ(g_layout.auction_rows_visible, 10);
    f.pictures_of_cards = false;
    layout_auction_record(f);
    EXPECT_EQ(g_layout.auction_rows_visible, 7);
    EXPECT_EQ(g_layout.auction_record_rect.bottom, 22 + 7 * 20 + 2 - 1);
    f.big_deal = false;
    layout_auction_record(f);
    EXPECT_EQ(g_layout.auction_rows_visible, 5);
    use(Layout::LargeBigCards);
    contract(1, true);
    f.auction_rows = 2;
    f.last_row_last_column = 1;
    layout_auction_record(f);
    EXPECT_EQ(g_layout.auction_row_height, 24);
    EXPECT_EQ(g_layout.auction_record_rect, (platform::Rect{703, 0, 1024, 3 * 24 - 1}));
}

TEST_F(LayoutTest, AShrinkingAuctionScrollsBackButNeverAboveRowOne) {
    contract(1, true);
    f.player_at_bottom = 1;
    f.auction_rows = 8;
    f.last_row_last_column = 2;
    g_layout.auction_first_row_shown = 3;
    layout_auction_record(f);  // 9 rows needed, 6 visible from row 3: nothing to do
    EXPECT_EQ(g_layout.auction_first_row_shown, 3);
    f.auction_rows = 7;  // a call taken back
    layout_auction_record(f);
    EXPECT_EQ(g_layout.auction_first_row_shown, 2);
    f.auction_rows = 2;
    layout_auction_record(f);
    EXPECT_EQ(g_layout.auction_first_row_shown, 1);
}

TEST_F(LayoutTest, AuctionCellOffset) {
    g_layout.auction_row_height = 20;
    g_layout.auction_column_width = 62;
    EXPECT_EQ(auction_cell_offset(3, 2, 1), 60);
    EXPECT_EQ(auction_cell_offset(3, 2, 0), 62);
    EXPECT_EQ(fixed_table_height(), 518);
}

}  // namespace
