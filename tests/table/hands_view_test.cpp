#include "table/hands_view.h"

#include <string>

#include "platform/window.h"
#include "base/command_ids.h"
#include "base/language.h"
#include "base/user_profile.h"
#include "table/deal_window_resources.h"
#include "table_fixture.h"
#include "engine/match_state.h"

using platform::Color;
using platform::Rect;

namespace {

struct OrderCase {
    const char* name;
    int lengths[5];
    int trump;
    int colour;  // remembered tie-break colour
    int count;   // remembered suit count
    int slot_one;
    int expected[5];
};

TEST(SuitOrder, AlternatesColoursWithTrumpsFirst) {
    const OrderCase cases[] = {
        {"four suits, black first", {0, 4, 3, 3, 3}, 0, 0, 4, 1, {0, SPADES, HEARTS, CLUBS, DIAMONDS}},
        {"four suits, red remembered", {0, 4, 3, 3, 3}, 0, 1, 4, 1, {0, HEARTS, SPADES, DIAMONDS, CLUBS}},
        {"reds outnumber blacks", {0, 0, 4, 5, 4}, 0, 0, 4, 1, {0, HEARTS, CLUBS, DIAMONDS, 0}},
        {"blacks outnumber reds", {0, 5, 0, 4, 4}, 0, 1, 4, 1, {0, SPADES, DIAMONDS, CLUBS, 0}},
        {"diamonds are trumps", {0, 3, 3, 4, 3}, DIAMONDS, 0, 4, 1, {0, DIAMONDS, SPADES, HEARTS, CLUBS}},
        {"spades trumps, no spades held", {0, 0, 4, 5, 4}, SPADES, 0, 4, 1, {0, HEARTS, CLUBS, DIAMONDS, 0}},
        {"hearts trumps with one black suit", {0, 0, 6, 4, 3}, HEARTS, 0, 4, 1, {0, HEARTS, CLUBS, DIAMONDS, 0}},
        {"a tie after slot one ran out flips", {0, 0, 4, 0, 9}, 0, 0, 4, SPADES, {0, HEARTS, CLUBS, 0, 0}},
        {"a tie with slot one still held stays", {0, 0, 4, 0, 9}, 0, 0, 4, HEARTS, {0, CLUBS, HEARTS, 0, 0}},
        {"an empty hand", {0, 0, 0, 0, 0}, 0, 0, 0, 1, {0, 0, 0, 0, 0}},
    };
    for (const OrderCase& k : cases) {
        SCOPED_TRACE(k.name);
        int colour = k.colour, count = k.count;
        int order[5] = {0, k.slot_one, 0, 0, 0};
        compute_suit_order(k.lengths, k.trump, &colour, &count, order);
        for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(order[slot], k.expected[slot]) << "slot " << slot;
    }
}

class HandsTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        deal();
    }
    static int slot_of(int seat, int suit) {
        for (int slot = 1; slot <= 4; ++slot)
            if (g_suit_order.suit[seat][slot] == suit) return slot;
        return 0;
    }
};

TEST_F(HandsTest, FanFollowsTheSuitOrderFromTheLeft) {
    paint();
    // South: spades, hearts, clubs, diamonds.
    EXPECT_EQ(g_suit_order.suit[SOUTH][1], SPADES);
    EXPECT_EQ(g_suit_order.suit[SOUTH][2], HEARTS);
    EXPECT_EQ(g_suit_order.suit[SOUTH][3], CLUBS);
    EXPECT_EQ(g_suit_order.suit[SOUTH][4], DIAMONDS);
    const auto& r = g_hands_view.card_rect;
    EXPECT_LT(r[SPADES][14].left, r[SPADES][13].left);   // ace before king
    EXPECT_LT(r[SPADES][4].left, r[HEARTS][13].left);
    EXPECT_LT(r[HEARTS][3].left, r[CLUBS][12].left);
    EXPECT_LT(r[CLUBS][6].left, r[DIAMONDS][14].left);
    // Overlapped cards end where the next begins; the last shows whole.
    EXPECT_EQ(r[SPADES][14].right, r[SPADES][13].left);
    EXPECT_EQ(r[DIAMONDS][2].width(), g_cards.card_width);
    EXPECT_EQ(r[DIAMONDS][2].height(), g_cards.card_label_top);
    // The hand is centred at the bottom.
    EXPECT_EQ(r[SPADES][14].left, hand_pos(facts(), 1, 0));
    EXPECT_EQ(r[SPADES][14].top, hand_pos(facts(), 1, 1));
}

TEST_F(HandsTest, TrumpsGoFirstAndTheOrderFreezesOnceTheHandIsPlayed) {
    bid("1HP4HPPP");  // South plays four hearts
    paint();
    EXPECT_EQ(g_suit_order.suit[SOUTH][1], HEARTS);
    EXPECT_EQ(g_suit_order.suit[SOUTH][2], SPADES);
    EXPECT_EQ(g_suit_order.suit[WEST][1], HEARTS);
    const int west_before[5] = {0, g_suit_order.suit[WEST][1], g_suit_order.suit[WEST][2], g_suit_order.suit[WEST][3],
                                g_suit_order.suit[WEST][4]};
    play("HQ");  // West leads
    // A changed trump reorders only the hands still whole.
    g_contract.trump = CLUBS;
    paint();
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(g_suit_order.suit[WEST][slot], west_before[slot]) << slot;
    EXPECT_EQ(g_suit_order.suit[SOUTH][1], CLUBS);
    EXPECT_EQ(slot_of(SOUTH, HEARTS), 2);
}

// The order of a hand is S H C D (alternating colours, black first). Switching pictures off and on in
// play puts every seat back to S H D C, which stays while the hand is not whole.
TEST_F(HandsTest, SwitchingPicturesOffAndOnResetsTheSuitOrder) {
    bid("1SP2SP4SPPP");
    paint();
    ASSERT_EQ(g_suit_order.suit[SOUTH][3], CLUBS);
    play("HQHAH2H3");  // West leads; every seat has played
    gather();
    paint();
    ASSERT_EQ(g_suit_order.suit[SOUTH][3], CLUBS) << "the order stands while the hand is played";
    for (int i = 0; i < 2; ++i) {
        platform::send_message(g_deal_window, platform::MSG_COMMAND, platform::make_wparam(CMD_PICTURES_OF_CARDS, 0), 0);
        pump();
    }
    ASSERT_EQ(g_display_options.pictures_of_cards, 1);
    paint();
    for (int seat = 1; seat <= 4; ++seat)
        for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(g_suit_order.suit[seat][slot], slot) << seat << " " << slot;
    play("S4");
    paint();
    EXPECT_EQ(g_suit_order.suit[SOUTH][3], DIAMONDS) << "until a new deal";
    deal();
    paint();
    EXPECT_EQ(g_suit_order.suit[SOUTH][3], CLUBS);
}

TEST_F(HandsTest, ASuitPlayedOutLeavesNoGapInTheFan) {
    bid("1SP2SP4SPPP");
    play("HQHAH2H3");
    gather();
    play("S3S2SKS6");
    gather();
    play("SAS8STS7");
    gather();
    paint();
    // West's spades are gone: hearts start the fan where the spades were.
    EXPECT_EQ(g_hands_view.card_rect[HEARTS][11].left, hand_pos(facts(), 2, 0));
    EXPECT_TRUE(g_hands_view.card_rect[SPADES][8].empty());
}

TEST_F(HandsTest, ShownPlayedCardsKeepTheirPlacesAndTheTrickLeavesAGap) {
    bid("1SP2SP4SPPP");
    play("HQHAH2H3");
    gather();
    play("S3S2SK");  // South's king is on the table
    g_display_options.show_played_cards = 1;
    paint();
    const auto& r = g_hands_view.card_rect;
    const int s = r[SPADES][5].left - r[SPADES][11].left;  // one step
    EXPECT_GT(s, 0);
    EXPECT_TRUE(r[SPADES][13].empty());
    // The king's place: the ace, then a gap, then the jack.
    EXPECT_EQ(r[SPADES][11].left - r[SPADES][14].left, 2 * s);
    // The heart three played to trick one is drawn dimmed in its place.
    EXPECT_FALSE(r[HEARTS][3].empty());
    g_display_options.show_played_cards = -1;
    paint();
    EXPECT_TRUE(r[HEARTS][3].empty());
    EXPECT_EQ(r[SPADES][11].left - r[SPADES][14].left, s);
}

TEST_F(HandsTest, TheDummyGoesDownInColumnsAfterTheLead) {
    bid("1SP2SP4SPPP");
    paint();
    EXPECT_FALSE(g_hands_view.dummy_columns_drawn);
    play("HQ");
    paint();
    ASSERT_TRUE(g_hands_view.dummy_columns_drawn);
    const auto& r = g_hands_view.card_rect;
    // North's spades form one column from the queen down; the trumps are on the left.
    EXPECT_EQ(r[SPADES][12].left, r[SPADES][10].left);
    EXPECT_LT(r[SPADES][12].top, r[SPADES][10].top);
    EXPECT_EQ(r[SPADES][12].bottom, r[SPADES][10].top);
    EXPECT_EQ(g_hands_view.dummy_first_column_x, r[SPADES][12].left);
    EXPECT_LT(r[SPADES][12].left, r[HEARTS][14].left);
    EXPECT_EQ(r[SPADES][3].height(), g_cards.card_height);
    // The columns step by 19 pixels and sit under the dummy's name strip.
    EXPECT_EQ(r[SPADES][10].top - r[SPADES][12].top, 19);
    EXPECT_EQ(r[SPADES][12].top, g_hands_view.name_strip_rect[3].bottom);
    // Four columns centred in the window, 3 pixels apart.
    const int width = 4 * g_cards.card_width + 3 * 3;
    EXPECT_EQ(g_hands_view.dummy_first_column_x, (facts().client_width - width) / 2);
    EXPECT_EQ(g_hands_view.dummy_columns_right, g_hands_view.dummy_first_column_x + width);
}

TEST_F(HandsTest, NameStripsShowWhoIsOnTurn) {
    paint();
    const Rect south = g_hands_view.position_name_rect[1];
    EXPECT_TRUE(near_colour(at(south.left + 3, south.top + 10), g_display_colors.color[SLOT_WHOS_TURN]));
    const Rect west = g_hands_view.position_name_rect[2];
    EXPECT_TRUE(near_colour(at(west.left + 3, west.top + 10), g_display_colors.color[SLOT_NAMES]));
    EXPECT_EQ(g_hands_view.name_strip_rect[1].top, g_hands_view.position_name_rect[1].top + 1);
    EXPECT_EQ(g_hands_view.name_strip_rect[1].height(), g_cards.card_height - g_cards.card_label_top);
}

TEST_F(HandsTest, PlayerNamesOfAMatchAndTheRobot) {
    EXPECT_EQ(name_strip_text(SOUTH, false), "South");
    g_match.match_document = true;
    struct Case {
        const char* player;
        const char* pictures;
        const char* text;
    } cases[] = {
        {"Jensen", "South: Jensen", "Jensen"},
        {"~~R", "South: Orbo", "Orbo"},
        {"~~m", "South: Orbo", "Orbo"},
        {"~~X", "South: ~~X", "~~X"},
        {"J", "South", "South"},
        {"South", "South", "South"},
    };
    for (const Case& k : cases) {
        g_player_names.room_seat[0][SOUTH] = k.player;
        EXPECT_EQ(name_strip_text(SOUTH, false), k.pictures) << k.player;
        EXPECT_EQ(name_strip_text(SOUTH, true), k.text) << k.player;
    }
    // A name as long as a record's argument is cut to the 49 characters the field holds.
    g_player_names.room_seat[0][SOUTH] = std::string(11999, 'x');
    EXPECT_EQ(name_strip_text(SOUTH, true).size(), 49u);
    paint();
}

TEST_F(HandsTest, DangerBadgesMarkTheDefenders) {
    const platform::Bitmap& danger = g_deal_resources.markers[0];
    const platform::Bitmap& safe = g_deal_resources.markers[1];
    ASSERT_TRUE(danger.valid());
    ASSERT_TRUE(safe.valid());
    auto badge_at = [&](int position) {
        const int left = hand_pos(facts(), position, 3), right = left + hand_pos(facts(), position, 5);
        const int x = position == 2 ? left + 5 : right - 105;
        return platform::Point{x, hand_pos(facts(), position, 1) - 35};
    };
    auto shows = [&](int position, const platform::Bitmap& badge) {
        platform::Point p = badge_at(position);
        int same = 0;
        for (int y = 2; y < 28; y += 5)
            for (int x = 2; x < 98; x += 7) same += near_colour(at(p.x + x, p.y + y), badge.pixel(x, y)) ? 1 : 0;
        return same > 60;
    };
    struct Case {
        const char* seat;
        bool west_danger, east_danger;
    } cases[] = {{"N", true, true}, {"S", false, false}, {"W", true, false}, {"E", false, true}};
    for (const Case& k : cases) {
        set_danger_seat_from_record(k.seat);
        paint();
        EXPECT_TRUE(shows(2, k.west_danger ? danger : safe)) << k.seat;
        EXPECT_TRUE(shows(4, k.east_danger ? danger : safe)) << k.seat;
    }
}

TEST_F(HandsTest, TextDiagramsRecordEachRankAndBoxTheTrickCard) {
    bid("1SP2SP4SPPP");
    play("HQ");
    g_hand_shown[EAST] = 1;
    play("HAH2");
    g_display_options.pictures_of_cards = -1;
    paint();
    const auto& r = g_hands_view.card_rect;
    // South's spades in one row, ace first.
    EXPECT_FALSE(r[SPADES][14].empty());
    EXPECT_EQ(r[SPADES][14].top, r[SPADES][4].top);
    EXPECT_LT(r[SPADES][14].left, r[SPADES][4].left);
    // The diagram box of the dummy is in the dummy's colour, West's in the hand colour.
    const int r_height = diagram_row_height(facts());
    const int nx = hand_pos(facts(), 3, 3), ny = hand_pos(facts(), 3, 4);
    EXPECT_TRUE(near_colour(at(nx + hand_pos(facts(), 3, 5) - 12, ny + 3 * r_height), g_display_colors.color[SLOT_DUMMY]));
    // West's heart queen on the table is boxed in the current trick's colour.
    const Rect queen = r[HEARTS][12];
    EXPECT_TRUE(near_colour(at(queen.left + 2, queen.top + 4), g_display_colors.color[SLOT_CURRENT_TRICK]));
    // East is face down: only its card on the table shows, in the middle of its diagram.
    const Rect two = r[HEARTS][2];
    const int ex = hand_pos(facts(), 4, 3), ew = hand_pos(facts(), 4, 5);
    EXPECT_EQ((two.left + two.right) / 2, ex + ew / 2);
    EXPECT_TRUE(r[CLUBS][10].empty());  // East's clubs are not shown
}

TEST_F(HandsTest, SeatsAndPositionsThatNameNoSeatAreNeverIndexes) {
    bid("1SP2SP4SPPP");
    play("HQHA");
    g_contract.dealer = 9;
    g_contract.declarer = -4;
    g_contract.dummy = 12;
    g_play.turn_seat = 77;
    g_play.seat_on_play = -1;
    g_movie_table.danger_seat = 6;
    g_play_record.entry[1][1].seat = 40;
    g_play.trick_winner[1] = -7;
    g_play.selected_suit = 9;
    g_play.selected_rank = 30;
    g_hand_shown[2] = -99;
    g_hand_shown[3] = -2;
    for (int pictures : {1, -1}) {
        g_display_options.pictures_of_cards = pictures;
        g_display_options.annotate_cards = 1;
        paint();
    }
    g_trick_review.reviewed_trick = 0;
    g_deal_window_state.trick_review_counter = 9;
    paint();
    SUCCEED();
}

}  // namespace
