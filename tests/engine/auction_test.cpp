/*
 * Checks how calls become an auction grid, a contract and an opening leader, and how that state is
 * rebuilt when calls are taken back. Calls enter as text records in movie mode, as numeric codes
 * in the stored list, or as bytes of a text document's stop; each route advances the shared
 * auction, contract and play globals. A deal or an auction reset comes first, since the dealer
 * fixes the first grid column. Further tests cover the grid's limits, call notes, the other room's
 * auction, and the rules for partners and board numbers.
 */
#include <string>

#include "engine_fixture.h"
#include "base/language.h"

namespace {

// A movie's auction: calls arrive one by one through MB records.
class MovieAuction : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The mode is set before dealing so that the calls are handled as a movie's records.
        g_document.mode = DOC_LIN;
        deal_standard();
    }
    void start_with_dealer(int dealer) { deal_standard(dealer); }
};

struct AuctionCase {
    const char* name;
    int dealer;
    const char* calls;
    int tricks_needed;
    int trump;
    int declarer;
    int turn_seat;  // the opening leader, 0 when passed out
    int doubled;
    int row;
};

// Each case plays one complete auction from a text record and compares the closing state.
class AuctionEnds : public MovieAuction, public ::testing::WithParamInterface<AuctionCase> {};

TEST_P(AuctionEnds, ContractDeclarerAndLeader) {
    const AuctionCase& c = GetParam();
    start_with_dealer(c.dealer);
    make_calls_from_record(c.calls);
    // The count starts at -1 and a bid sets it to 0, so one end value fits both endings: three
    // passes after a bid, or four passes from the start (-1 + 4 = 3).
    EXPECT_EQ(g_auction.pass_count, 3);
    EXPECT_EQ(g_contract.tricks_needed, c.tricks_needed);
    EXPECT_EQ(g_contract.trump, c.trump);
    EXPECT_EQ(g_contract.doubled, c.doubled);
    EXPECT_EQ(g_play.turn_seat, c.turn_seat);
    EXPECT_EQ(g_auction.row, c.row);
    // A passed-out deal has no declarer and no leader, so these checks apply only when there is a
    // contract. The leader must also be entered as the first seat of the first trick.
    if (c.tricks_needed > 0) {
        EXPECT_EQ(g_contract.declarer, c.declarer);
        EXPECT_EQ(g_play.seat_on_play, c.turn_seat);
        EXPECT_EQ(g_play_record.entry[1][1].seat, c.turn_seat);
    }
}

// Tricks needed are the bid level plus 6, and notrump is trump 0. In 1CP1HP2HPPP South makes the
// last bid, but North named hearts first, so North declares and East leads. A row of -1 marks an
// auction closed by a contract; four passes from South leave row 2. Spaces and lower case letters
// in a record are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, AuctionEnds,
    ::testing::Values(AuctionCase{"FourPasses", SOUTH, "PPPP", 0, 0, 0, 0, 0, 2},
                      AuctionCase{"NorthOpensSouthRaises", NORTH, "1SP3SPPP", 9, SPADES, NORTH, EAST, 0, -1},
                      AuctionCase{"RedoubledOneSpade", SOUTH, "1SXPPRPPP", 7, SPADES, SOUTH, WEST, 4, -1},
                      AuctionCase{"RedoubleWithR", SOUTH, "1S X P P R P P P", 7, SPADES, SOUTH, WEST, 4, -1},
                      AuctionCase{"NotrumpByTheOpener", WEST, "1np3nppp", 9, 0, WEST, NORTH, 0, -1},
                      AuctionCase{"PartnerNamedTheSuitFirst", SOUTH, "1CP1HP2HPPP", 8, HEARTS, NORTH, EAST, 0, -1},
                      AuctionCase{"DoubledAfterTwoPasses", EAST, "P1DPPXPPP", 7, DIAMONDS, SOUTH, WEST, 2, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovieAuction, EveryDoubleOrRedoubleResetsThePassCount) {
    start_with_dealer(SOUTH);
    const struct {
        const char* call;
        int pass_count;
        int doubled;
    } steps[] = {{"1S", 0, 0}, {"X", 0, 2}, {"P", 1, 2}, {"P", 2, 2}, {"R", 0, 4}, {"P", 1, 4}, {"P", 2, 4}, {"P", 3, 4}};
    // One call per record shows that the state carries over between records. Doubled holds 0, 2 or
    // 4, and a pass leaves it unchanged.
    for (const auto& s : steps) {
        make_calls_from_record(s.call);
        EXPECT_EQ(g_auction.pass_count, s.pass_count) << s.call;
        EXPECT_EQ(g_contract.doubled, s.doubled) << s.call;
    }
}

TEST_F(MovieAuction, CallsFillTheGridFromTheDealersColumn) {
    start_with_dealer(NORTH);
    make_calls_from_record("1HP");
    // Columns run West, North, East, South from 1 to 4. A bid stores its level and suit; a pass
    // has level 0 and kind 1, so the level must be read before the kind.
    EXPECT_EQ(g_auction.grid.cell[1][2].level, 1);
    EXPECT_EQ(g_auction.grid.cell[1][2].kind, HEARTS);
    EXPECT_EQ(g_auction.grid.cell[1][3].kind, 1);
    make_calls_from_record("2HP");  // South, then West starts row 2
    EXPECT_EQ(g_auction.grid.cell[1][4].level, 2);
    EXPECT_EQ(g_auction.grid.cell[2][1].kind, 1);
    EXPECT_EQ(g_auction.row, 2);
    // The cursor already points at the next free cell: after West's pass in column 1 it is North's
    // turn in column 2.
    EXPECT_EQ(g_auction.column, 2);
    EXPECT_EQ(g_auction.rows_in_use, 2);
    EXPECT_EQ(g_play.turn_seat, NORTH);
    EXPECT_EQ(g_call_list.applied, 4);
    EXPECT_EQ(g_movie_table.auction_rows_request, 2);
}

TEST_F(MovieAuction, TakingBackTheFinalPassReopensTheAuction) {
    start_with_dealer(SOUTH);
    make_calls_from_record("1SPPP");
    ASSERT_EQ(g_auction.row, -1);
    // An empty record takes back one call. The closed auction had row -1, so the cursor must be
    // worked out again: South's bid is in row 1, and the removed pass by East was in row 2, column
    // 3.
    take_back_calls_from_record("");
    EXPECT_EQ(g_auction.pass_count, 2);
    EXPECT_EQ(g_play.turn_seat, EAST);
    EXPECT_EQ(g_auction.row, 2);
    EXPECT_EQ(g_auction.column, 3);
    EXPECT_EQ(g_auction.last_bid_level, 1);
    EXPECT_EQ(g_auction.last_bidder, SOUTH);
    make_calls_from_record("XPPP");  // the auction goes on from the passer's seat
    EXPECT_EQ(g_auction.grid.cell[2][3].kind, 2);
    EXPECT_EQ(g_contract.tricks_needed, 7);
    EXPECT_EQ(g_contract.doubled, 2);
    EXPECT_EQ(g_contract.declarer, SOUTH);
}

TEST_F(MovieAuction, TakingBackTheOnlyCallLeavesTheDealersCell) {
    start_with_dealer(WEST);
    make_calls_from_record("1C");
    // Asking for more calls than were made stops at the empty auction, with the pass count back at
    // -1 rather than 0.
    take_back_calls_from_record("5");
    EXPECT_EQ(g_auction.pass_count, -1);
    EXPECT_EQ(g_auction.row, 1);
    EXPECT_EQ(g_auction.column, 1);
    EXPECT_FALSE(auction_has_call());
    EXPECT_EQ(g_auction.last_bid_level, 0);
    EXPECT_EQ(g_play.turn_seat, WEST);
    EXPECT_EQ(g_call_list.applied, 0);
    int beeps = platform::beep_count();
    take_back_calls_from_record("");  // nothing left: nothing happens
    EXPECT_EQ(g_auction.column, 1);
    EXPECT_EQ(platform::beep_count(), beeps);
}

struct UndoCase {
    const char* calls;
    int undo;
    int pass_count;
    int doubled;
    int last_level;
};

class UndoRecomputes : public MovieAuction, public ::testing::WithParamInterface<UndoCase> {};

// The state after an undo must equal that of the shorter auction. 1SPPXPP less one call is 1SPPXP,
// with one pass since the double and doubled still 2.
TEST_P(UndoRecomputes, FromTheRemainingCalls) {
    const UndoCase& c = GetParam();
    start_with_dealer(SOUTH);
    make_calls_from_record(c.calls);
    take_back_calls_from_record(std::to_string(c.undo));
    EXPECT_EQ(g_auction.pass_count, c.pass_count) << c.calls;
    EXPECT_EQ(g_contract.doubled, c.doubled) << c.calls;
    EXPECT_EQ(g_auction.last_bid_level, c.last_level) << c.calls;
}

// Undoing past a closing sequence brings back the right bid: 1NP3NXRPPP less four calls ends at
// the double, giving no passes, doubled 2 and level 3. PPP less one call has a pass count of 1,
// because the count started at -1.
INSTANTIATE_TEST_SUITE_P(Cases, UndoRecomputes,
                         ::testing::Values(UndoCase{"1SXRP", 1, 0, 4, 1},  // an earlier double never beats the redouble
                                           UndoCase{"1SXPPRP", 1, 0, 4, 1}, UndoCase{"1SXP", 1, 0, 2, 1},
                                           UndoCase{"1SPPXPP", 1, 1, 2, 1}, UndoCase{"1SPP2HPPP", 3, 0, 0, 2},
                                           UndoCase{"PPP", 1, 1, 0, 0}, UndoCase{"1NP3NPPP", 3, 0, 0, 3},
                                           UndoCase{"1NP3NXRPPP", 4, 0, 2, 3}));

TEST_F(MovieAuction, FourPassesAreAnnouncedAndNothingMoreIsEntered) {
    start_with_dealer(SOUTH);
    make_calls_from_record("PPPP");
    EXPECT_EQ(g_contract.tricks_needed, 0);
    EXPECT_EQ(g_play.turn_seat, 0);
    // The seat to move is 0 after a pass-out, so this bid has nobody to make it and must leave
    // both the grid and the list unchanged.
    make_calls_from_record("1S");
    EXPECT_EQ(g_auction.grid.cell[2][3].kind, 1);  // the fourth pass stays the last call
    EXPECT_EQ(g_auction.grid.cell[2][3].level, 0);
    EXPECT_EQ(g_auction.last_bid_level, 0);
    EXPECT_EQ(g_call_list.applied, 4);
}

TEST_F(MovieAuction, TricksNeededAfterAnAsterisk) {
    start_with_dealer(SOUTH);
    make_calls_from_record("1NP3NPPP");
    ASSERT_EQ(g_contract.tricks_needed, 9);
    // An asterisk record replaces the tricks needed once the contract stands. A deal has 13
    // tricks, so 99 is ignored and the 10 stays.
    make_calls_from_record("*10");
    EXPECT_EQ(g_contract.tricks_needed, 10);
    make_calls_from_record("*99");  // more than a deal has
    EXPECT_EQ(g_contract.tricks_needed, 10);
}

TEST_F(MovieAuction, AsteriskBeforeTheEndChangesNothing) {
    start_with_dealer(SOUTH);
    make_calls_from_record("1NP");
    // The auction is still open, so there is no contract to adjust and the value stays 0.
    make_calls_from_record("*10");
    EXPECT_EQ(g_contract.tricks_needed, 0);
}

// 35 bids, each doubled and redoubled: 105 calls, more than the grid's cells and the list's 101.
std::string endless_auction() {
    std::string calls;
    // 7 levels times 5 strains times 3 calls makes 105, and no pass ever closes the auction.
    for (int level = 1; level <= 7; ++level)
        for (const char* strain : {"C", "D", "H", "S", "N"}) calls += std::to_string(level) + strain + "XR";
    return calls;
}

TEST_F(MovieAuction, CallsBeyondTheGridAreNotEntered) {
    start_with_dealer(SOUTH);
    // The grid runs out before the record does. Row 1 has only South's cell, so 1 + 9 * 4 = 37
    // calls fit and the rest are dropped.
    make_calls_from_record(endless_auction());
    EXPECT_EQ(g_auction.rows_in_use, AUCTION_ROWS);
    // South deals: row 1 holds one call, rows 2 to 10 four each.
    EXPECT_EQ(g_call_list.applied, 37);
    EXPECT_LE(g_call_list.count, CALL_LIST_SIZE);
    EXPECT_GT(g_auction.grid.cell[10][4].level, 0);  // the 37th call, a bid
    // The cursor rests one row past the grid, so code that stores by cursor must check it first;
    // the note test below depends on that.
    EXPECT_EQ(g_auction.row, AUCTION_ROWS + 1);
    // The other room's grid is bounded the same way.
    make_other_room_calls_from_record(endless_auction());
    EXPECT_EQ(g_auction.other_rows, AUCTION_ROWS);
    EXPECT_EQ(g_auction.other_row, AUCTION_ROWS + 1);
    // A note after the full grid goes to the last call.
    set_call_note_from_record("last");
    EXPECT_EQ(g_auction.call_notes[10][4], "last");
}

TEST_F(MovieAuction, OtherRoomCallsStartAtTheDealersColumn) {
    start_with_dealer(EAST);
    // East's bid takes column 3, South passes in column 4 and West passes in row 2, column 1. This
    // auction has its own grid and rows, and must not touch the live pass count.
    make_other_room_calls_from_record("1HPP");
    EXPECT_EQ(g_auction.other_room.cell[1][3].level, 1);
    EXPECT_EQ(g_auction.other_room.cell[1][4].kind, 1);
    EXPECT_EQ(g_auction.other_room.cell[2][1].kind, 1);
    EXPECT_EQ(g_auction.other_rows, 2);
    EXPECT_EQ(g_auction.pass_count, -1);  // this room's auction is untouched
}

TEST_F(MovieAuction, NotesGoToTheCallJustMade) {
    start_with_dealer(SOUTH);
    make_calls_from_record("1C");
    // The cursor has already moved on when a note arrives, so the note belongs to the cell before
    // it, here South's in row 1.
    set_call_note_from_record("Precision");
    EXPECT_EQ(g_auction.call_notes[1][4], "Precision");
    make_calls_from_record("P");
    // Longer text is cut to CALL_NOTE_CHARS rather than refused.
    set_call_note_from_record(std::string(250, 'x'));
    EXPECT_EQ(g_auction.call_notes[2][1], std::string(CALL_NOTE_CHARS, 'x'));
    make_calls_from_record("1NPPP");
    ASSERT_EQ(g_auction.row, -1);
    // With row -1 the cursor no longer leads to the last call, yet the note must still reach
    // West's closing pass in row 3, column 1.
    set_call_note_from_record("closing pass");
    EXPECT_EQ(g_auction.call_notes[3][1], "closing pass");
}

TEST_F(EngineTest, StoredCallsStepOneByOne) {
    g_document.mode = DOC_NONE;
    reset_auction_for_deal(WEST);
    // A bid is coded as level times 10 plus strain, and 1 is a pass: 33 is a bid at level 3, hence
    // 9 tricks. West's opening is in another strain, so East declares and South leads.
    for (int code : {11, 1, 33, 1, 1, 1}) g_call_list.calls[g_call_list.count++] = code;
    next_auction_call();
    EXPECT_EQ(g_auction.grid.cell[1][1].level, 1);
    EXPECT_EQ(g_call_list.applied, 1);
    // Only five calls are left, so the later steps must do nothing once the auction is closed.
    for (int i = 0; i < 10; ++i) next_auction_call();
    EXPECT_EQ(g_call_list.applied, 6);
    EXPECT_EQ(g_contract.tricks_needed, 9);
    EXPECT_EQ(g_contract.declarer, EAST);
    EXPECT_EQ(g_play.turn_seat, SOUTH);
    EXPECT_EQ(g_auction.row, -1);
}

TEST_F(EngineTest, StoredCallThatNoAuctionHoldsIsNotEntered) {
    g_document.mode = DOC_NONE;
    reset_auction_for_deal(SOUTH);
    for (int code : {95, 7, 1}) g_call_list.calls[g_call_list.count++] = code;
    // The list does not move past a code it cannot enter: applied stays 0 after both steps, and
    // the pass behind the bad codes is never reached.
    next_auction_call();
    next_auction_call();
    EXPECT_EQ(g_call_list.applied, 0);
    EXPECT_EQ(g_auction.grid.cell[1][4].kind, 0);
    EXPECT_EQ(g_auction.pass_count, -1);
}

TEST_F(EngineTest, TextDocumentCallsComeFromItsStop) {
    g_document.mode = DOC_TEXT;
    reset_auction_for_deal(NORTH);
    unsigned char stop[320] = {};
    const unsigned char calls[] = {12, 1, 40, 1, 1, 1};
    // Byte 208 holds the number of calls and the codes follow from byte 209. Code 40 is level 4 in
    // strain 0, notrump.
    stop[208] = sizeof calls;
    for (std::size_t i = 0; i < sizeof calls; ++i) stop[209 + i] = calls[i];
    load_text_stop_calls(stop, sizeof stop);
    for (int i = 0; i < 8; ++i) next_auction_call();
    // The index names the next call counting from 1, so six calls entered leave it at 7 despite
    // eight steps.
    EXPECT_EQ(g_auction.text_stop_call_index, 7);
    EXPECT_EQ(g_contract.tricks_needed, 10);
    EXPECT_EQ(g_contract.trump, 0);
    EXPECT_EQ(g_contract.declarer, SOUTH);
    EXPECT_EQ(g_play.turn_seat, WEST);
    EXPECT_EQ(g_auction.row, -1);
    // A stop claiming more calls than it holds gives only those it has.
    stop[208] = 200;
    // The count is limited by the bytes present: 212 - 209 = 3. A stop of 100 bytes ends before
    // the count byte and gives 0.
    load_text_stop_calls(stop, 212);
    EXPECT_EQ(g_auction.text_stop_call_count, 3);
    load_text_stop_calls(stop, 100);
    EXPECT_EQ(g_auction.text_stop_call_count, 0);
}

TEST_F(EngineTest, TextStopCallsBeyondTheGridAreNotEntered) {
    g_document.mode = DOC_TEXT;
    reset_auction_for_deal(WEST);
    unsigned char stop[320] = {};
    stop[208] = TEXT_STOP_CALLS;
    // Bids each doubled and redoubled: the auction never ends.
    for (int i = 0; i < TEXT_STOP_CALLS; ++i) {
        int bid = i / 3;
        // Every third code is a bid, followed by 2 for double and 3 for redouble. At i = 15 the
        // bid number is 5, giving (5 / 5 + 1) * 10 + 0 = 20.
        stop[209 + i] = static_cast<unsigned char>(i % 3 == 0 ? (bid / 5 + 1) * 10 + bid % 5 : i % 3 + 1);
    }
    load_text_stop_calls(stop, sizeof stop);
    for (int i = 0; i < 120; ++i) next_auction_call();
    EXPECT_EQ(g_auction.rows_in_use, AUCTION_ROWS);
    EXPECT_EQ(g_auction.text_stop_call_index, 41);  // West deals: all 40 cells
    EXPECT_EQ(g_auction.row, AUCTION_ROWS + 1);
    // The 40th call has i = 39, a multiple of 3, so the last one entered is a bid and no passes
    // are counted.
    EXPECT_EQ(g_auction.pass_count, 0);
}

TEST_F(MovieAuction, SingleDealPassOutClosesTheAuction) {
    g_document.lin_document = true;
    start_with_dealer(SOUTH);
    make_calls_from_record("PPPP");
    EXPECT_EQ(g_auction.row, 2);  // a LIN record keeps the cursor on the last pass
    EXPECT_EQ(g_play.turn_seat, 0);
    g_document.lin_document = false;
}

TEST_F(MovieAuction, SingleDealContractPutsTheCursorOnTheLeadersLowestCard) {
    g_document.lin_document = true;
    start_with_dealer(SOUTH);
    make_calls_from_record("1NPPP");
    // The leader is known as soon as the contract is, and the card cursor moves to that hand so
    // play can begin.
    EXPECT_EQ(g_play.turn_seat, WEST);
    EXPECT_EQ(g_play.selected_suit, SPADES);
    EXPECT_EQ(g_play.selected_rank, 8);
    EXPECT_EQ(g_auction.row, -1);
}

TEST_F(EngineTest, PartnersAndFirstBidders) {
    const int partners[] = {-1, 3, 4, 1, 2, -1};
    // Numbers outside 1 to 4 give -1, not another seat.
    for (int seat = 0; seat <= 5; ++seat) EXPECT_EQ(partner_of(seat), partners[seat]);
    reset_auction_for_deal(SOUTH);
    g_auction.grid.cell[1][2] = AuctionCell{1, 5};  // North, notrump as a problem file stores it
    g_auction.grid.cell[2][4] = AuctionCell{3, 5};
    // Both partners' cells are searched in bidding order, so North's bid in row 1 comes before
    // South's in row 2. The result is 0 when the side never named the strain or the seat is
    // invalid.
    EXPECT_EQ(find_strain_first_bidder(SOUTH, 5), NORTH);
    EXPECT_EQ(find_strain_first_bidder(SOUTH, 0), 0);  // the kind is compared as stored
    EXPECT_EQ(find_strain_first_bidder(EAST, 5), 0);
    EXPECT_EQ(find_strain_first_bidder(0, 5), 0);
}

TEST_F(EngineTest, ContractShowsWhenTheFirstRowIsEmpty) {
    g_contract.tricks_needed = 10;
    // The level shown comes from the contract: 10 tricks less 6 is 4. Once row 1 holds any call,
    // even the pass set below, the auction is real and the level is left alone.
    show_contract_when_auction_empty();
    EXPECT_EQ(g_auction.last_bid_level, 4);
    g_auction.last_bid_level = 0;
    g_auction.grid.cell[1][2] = AuctionCell{0, 1};
    show_contract_when_auction_empty();
    EXPECT_EQ(g_auction.last_bid_level, 0);
}

TEST_F(EngineTest, BoardVulnerabilityAndDealer) {
    const struct {
        int board;
        bool ns;
        bool ew;
        int dealer;
    } rows[] = {{1, false, false, NORTH}, {2, true, false, EAST}, {3, false, true, SOUTH}, {4, true, true, WEST},
                {5, true, false, NORTH},  {9, false, true, NORTH}, {13, true, true, NORTH}, {16, false, true, WEST},
                {17, false, false, NORTH}, {32, false, true, WEST}};
    // The dealer moves on one seat per board and repeats every 4, while vulnerability repeats
    // every 16: board 17 matches board 1 and board 32 matches board 16.
    for (const auto& r : rows) {
        EXPECT_EQ(board_ns_vulnerable(r.board), r.ns) << r.board;
        EXPECT_EQ(board_ew_vulnerable(r.board), r.ew) << r.board;
        EXPECT_EQ(board_dealer(r.board), r.dealer) << r.board;
    }
}

}  // namespace
