/*
 * Tests the state around a deal: which hands are shown, who holds each card, suit counts, the card
 * cursor and clearing. The functions share globals, so each test first sets the deal or flags it
 * needs and then checks what changed and what had to stay. Card owners are signed: a negative seat
 * means the card has been played, and suit counts leave it out.
 */
#include <cstring>
#include <vector>

#include "engine_fixture.h"
#include "base/user_profile.h"

namespace {

std::vector<int> shown() { return {g_hand_shown[1], g_hand_shown[2], g_hand_shown[3], g_hand_shown[4]}; }

TEST_F(EngineTest, SelectingASeatShowsOnlyItAndTheDummy) {
    g_contract.dummy = NORTH;
    toggle_seat(WEST);
    EXPECT_EQ(g_board.selected_seat, WEST);
    EXPECT_EQ(shown(), (std::vector<int>{1, -1, -1, 1}));
    toggle_seat(EAST);  // another seat: it comes up, West goes down
    EXPECT_EQ(shown(), (std::vector<int>{1, 1, -1, -1}));
    EXPECT_EQ(g_board.selected_seat, EAST);
    toggle_seat(EAST);
    EXPECT_EQ(g_board.selected_seat, 0);
    // Selecting the same seat again hides every hand, including the dummy that had come up with
    // it.
    EXPECT_EQ(shown(), (std::vector<int>{-1, -1, -1, -1}));
    // Numbers outside 1 to 4 must be ignored, because they would index past the seats.
    for (int seat : {0, 5, -3}) toggle_seat(seat);
    EXPECT_EQ(g_board.selected_seat, 0);
    EXPECT_EQ(shown(), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(EngineTest, TextStopSnapshotSetsHandsMarksAndHolders) {
    deal_standard();
    unsigned char stop[200] = {};
    // Writes the integer low byte first, the order the stop is read in.
    auto put_int = [&](std::size_t at, int v) {
        for (int b = 0; b < 4; ++b) stop[at + b] = static_cast<unsigned char>(static_cast<unsigned>(v) >> (8 * b));
    };
    // Stored codes map to display states: 3 gives -1, 1 gives 1, 2 gives -2 and 4 gives -99.
    const int codes[4] = {3, 1, 2, 4};
    for (int seat = 1; seat <= 4; ++seat) put_int(56 + 4 * (seat - 1), codes[seat - 1]);
    put_int(72 + 16 * (WEST - 1) + 4 * (HEARTS - 1), 1);
    // Each suit takes 13 bytes from the two to the ace, so an ace sits 12 past its suit's start.
    auto card_index = [](int suit, int rank) { return 13 * (suit - 1) + (rank - 2); };
    stop[4 + card_index(SPADES, 14)] = SOUTH;
    stop[4 + card_index(SPADES, 13)] = static_cast<unsigned char>(-NORTH);  // already played
    stop[4 + card_index(SPADES, 12)] = 9;                                  // names no seat
    stop[4 + card_index(HEARTS, 2)] = EAST;
    stop[136 + card_index(SPADES, 14)] = 1;
    // 188 bytes is the exact minimum: 4 + 52 owners = 56, + 16 for hands shown = 72, + 64 suit
    // marks = 136, + 52 highlights = 188.
    EXPECT_EQ(load_text_stop_deal(stop, 188), 1);
    EXPECT_EQ(shown(), (std::vector<int>{-1, 1, -2, -99}));
    EXPECT_EQ(g_marks.suit_mark[WEST][HEARTS], 1);
    EXPECT_EQ(g_marks.card_highlight[SPADES][14], 1);
    EXPECT_EQ(owner("SA"), SOUTH);
    EXPECT_EQ(owner("SK"), -NORTH);
    EXPECT_EQ(owner("SQ"), 0);
    EXPECT_EQ(g_deal.suit_length[SOUTH][SPADES], 1);
    EXPECT_EQ(g_deal.suit_length[NORTH][SPADES], 0);  // the played king does not count
    EXPECT_EQ(count_cards_held(EAST), 1);
    EXPECT_EQ(count_cards_held(WEST), 0);
}

TEST_F(EngineTest, ShortTextStopChangesNothing) {
    deal_standard();
    DealHands before = g_deal;
    unsigned char stop[187] = {};
    // One byte less than the minimum is refused before anything is written, so the old deal stays
    // whole.
    EXPECT_EQ(load_text_stop_deal(stop, sizeof stop), 0);
    EXPECT_EQ(load_text_stop_deal(nullptr, 500), 0);
    EXPECT_EQ(std::memcmp(&before, &g_deal, sizeof before), 0);
}

class CycleSuit : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        give_cards(SOUTH, "SA S7 DK D2");
        g_play.seat_on_play = SOUTH;
        // Drawn spades, hearts, clubs, diamonds.
        const int order[5] = {0, SPADES, HEARTS, CLUBS, DIAMONDS};
        // The order drawn on screen decides the cycling, not the suit numbers. South holds only
        // the first and last suits drawn, so each step has to skip empty ones.
        for (int slot = 1; slot <= 4; ++slot) g_suit_order.suit[SOUTH][slot] = order[slot];
    }
};

TEST_F(CycleSuit, ForwardFromTheLastSuitPassesTheEmptyPlace) {
    g_play.selected_suit = DIAMONDS;
    // Going forward lands on the suit's highest card, here the ace; going backward lands on the
    // lowest, here the two of diamonds.
    cycle_suit(1);
    EXPECT_EQ(g_play.selected_suit, SPADES);
    EXPECT_EQ(g_play.selected_rank, 14);
    cycle_suit(1);
    EXPECT_EQ(g_play.selected_suit, DIAMONDS);  // hearts and clubs are empty
}

TEST_F(CycleSuit, BackwardWrapsToTheLastSlot) {
    g_play.selected_suit = SPADES;
    cycle_suit(-1);
    EXPECT_EQ(g_play.selected_suit, DIAMONDS);
    EXPECT_EQ(g_play.selected_rank, 2);
}

TEST_F(CycleSuit, EmptyHandEndsWithoutASuit) {
    // The cards move to West while South stays on play, leaving an empty hand. The search must
    // stop after one round or it would never end.
    give_cards(WEST, "SA S7 DK D2");
    g_play.selected_suit = SPADES;
    cycle_suit(1);
    EXPECT_EQ(g_play.selected_suit, SPADES);  // five steps from spades come round to spades
    g_play.selected_suit = 0;
    cycle_suit(1);
    EXPECT_EQ(g_play.selected_suit, 0);
}

TEST_F(EngineTest, ClearingTheDealEmptiesHandsAndAuction) {
    g_document.mode = DOC_LIN;
    deal_standard();
    make_calls_from_record("1NP");
    // The lines up to the clearing call give each checked field a value other than its cleared
    // one, so a field that is missed would show.
    set_call_note_from_record("strong");
    g_marks.suit_mark[SOUTH][CLUBS] = 1;
    g_document.changed = true;
    g_auction.bid_along = true;
    clear_deal_and_auction();
    EXPECT_EQ(owner("SA"), 0);
    EXPECT_EQ(count_cards_held(SOUTH), 0);
    EXPECT_EQ(g_auction.grid.cell[1][4].level, 0);
    EXPECT_TRUE(g_auction.call_notes[1][4].empty());
    EXPECT_EQ(g_auction.rows_in_use, 0);
    EXPECT_EQ(g_auction.row, 1);
    EXPECT_EQ(g_auction.column, 1);
    EXPECT_EQ(g_auction.dealer_column, 1);
    EXPECT_EQ(g_marks.suit_mark[SOUTH][CLUBS], 0);
    EXPECT_FALSE(g_document.changed);
    EXPECT_FALSE(g_auction.bid_along);
}

TEST_F(EngineTest, ShowPlayedCardsChangesSign) {
    int before = g_display_options.show_played_cards;
    toggle_show_played_cards();
    // On and off are 1 and -1, so the switch negates the value; a logical not would give 0.
    EXPECT_EQ(g_display_options.show_played_cards, -before);
    toggle_show_played_cards();
    EXPECT_EQ(g_display_options.show_played_cards, before);
}

TEST_F(EngineTest, RecountCountsOnlyTheRangesAsked) {
    deal_standard();
    g_deal.card_owner[SPADES][14] = -SOUTH;
    g_deal.card_owner[HEARTS][14] = -SOUTH;
    // Both aces now count as played, but only spades is in the range asked for, so hearts keeps
    // its old count of 3 until the wider call. That leaves 13 - 2 = 11 cards.
    recount_suit_lengths(1, 1, 1, 1);
    EXPECT_EQ(g_deal.suit_length[SOUTH][SPADES], 2);
    EXPECT_EQ(g_deal.suit_length[SOUTH][HEARTS], 3);  // outside the range: left as it was
    recount_suit_lengths(-7, 99, -1, 42);             // ranges beyond the seats and suits are held in
    EXPECT_EQ(g_deal.suit_length[SOUTH][HEARTS], 2);
    EXPECT_EQ(count_cards_held(SOUTH), 11);
    EXPECT_EQ(count_cards_held(0), 0);
}

}  // namespace
