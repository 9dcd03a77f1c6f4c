#include <string>

#include "engine/auction.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/movie_records.h"
#include "engine/play_state.h"
#include "match_fixture.h"
#include "movie_support.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"
#include "shell/app_main.h"
#include "table/deal_window.h"

namespace {

class Scoring : public MatchTest {
protected:
    // Lions sit North-South in the open room, Tigers in the closed room.
    void four_boards(char scoring, int carry1, int carry2) {
        record(parse_lin_vg, std::string("Cup,Final,") + scoring + ",1,4,Lions," + std::to_string(carry1) + ",Tigers," +
                                 std::to_string(carry2));
        // 1 none vul: 420 against -50; 2 NS vul: 630 against 600; 3 EW vul: -620 against -170;
        // 4 both vul: -100 against 600.
        record(parse_lin_rs, "4SS=,4SN-1,3NN+1,3NS=,4SE=,3SW+1,6CS-1,5CN=");
    }
    // The play of the board shown has ended, so its result line may be written.
    void show_board(int board) {
        g_match.board = board;
        g_trick_pause.end_state = -1;
    }
};

TEST_F(Scoring, FourBoardsInImpsWithCarryOvers) {
    four_boards('I', 5, 3);
    EXPECT_EQ(room_score_for_north_south(0, 0), 420);
    EXPECT_EQ(room_score_for_north_south(1, 0), -50);
    EXPECT_EQ(room_score_for_north_south(0, 1), 630);
    EXPECT_EQ(room_score_for_north_south(0, 2), -620);
    EXPECT_EQ(room_score_for_north_south(1, 3), 600);
    const int expected[4] = {10, 1, -10, -12};
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(g_match.board_result[slot], expected[slot]) << slot;
    EXPECT_EQ(g_match.total[0], 5 + 10 + 1);
    EXPECT_EQ(g_match.total[1], 3 + 10 + 12);
    EXPECT_TRUE(g_match.result_text.empty());  // nothing is shown before a board's play has ended
}

TEST_F(Scoring, ARoomIsScoredWithTheVulnerabilityOfItsRealBoardAndTheContractShownStays) {
    g_match.match_document = true;
    record(parse_lin_vg, "Cup,Final,I,1,2,Lions,0,Tigers,0");
    // Slot 0 is board 2 of the event (North-South vulnerable), slot 1 board 1 (nobody).
    record(parse_lin_bn, "2,1");
    g_contract.trump = 3;
    g_contract.declarer = EAST;
    g_contract.ns_vulnerable = 0;
    g_contract.ew_vulnerable = 1;
    g_play.ns_tricks = 4;
    g_match.board = 2;
    record(parse_lin_rs, "4SS=,4SN-1,4SS=,4SN-1");
    EXPECT_EQ(room_score_for_north_south(0, 0), 620);
    EXPECT_EQ(room_score_for_north_south(1, 0), -100);
    EXPECT_EQ(room_score_for_north_south(0, 1), 420);
    EXPECT_EQ(g_match.board_result[0], 12);
    EXPECT_EQ(g_contract.trump, 3);
    EXPECT_EQ(g_contract.declarer, EAST);
    EXPECT_EQ(g_contract.ns_vulnerable, 0);
    EXPECT_EQ(g_contract.ew_vulnerable, 1);
    EXPECT_EQ(g_play.ns_tricks, 4);
    EXPECT_EQ(g_match.board, 2);
}

TEST_F(Scoring, FourBoardsInBoardAMatchWithCarryOvers) {
    four_boards('B', 2, 1);
    const int expected[4] = {1, 1, -1, -1};
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(g_match.board_result[slot], expected[slot]) << slot;
    EXPECT_EQ(g_match.total[0], 4);
    EXPECT_EQ(g_match.total[1], 3);
    EXPECT_EQ(g_match.pushes_played, 0);
    // A board halved in both rooms counts as a played push.
    record(parse_lin_rs, ",,,,,,3NS=,3NS=");
    EXPECT_EQ(g_match.board_result[3], 0);
    EXPECT_EQ(g_match.pushes_played, 1);
    EXPECT_EQ(g_match.total[1], 2);
}

TEST_F(Scoring, ResultLineOfTheBoardShown) {
    struct Case {
        char scoring;
        const char* rs;
        const char* text;
        int result;
    } cases[] = {
        {'I', "4SS=,4SN-1", "10 IMPs to Lions", 10},
        {'B', "4SS=,4SN-1", "Lions wins board", 1},
        {'I', "3NS=,3NS=", "Push Board", 0},
        {'B', "3NS=,3NS=", "Push Board", 0},
        {'I', "4SS=,4SN+1", "1 IMP  to Tigers", -1},  // a blank where the plural 's' would be
        {'I', "4SW-1,4SS=", "9 IMPs to Tigers", -9},
        {'B', "P,1CS=", "Tigers wins board", -1},
    };
    for (const auto& c : cases) {
        reset_match_state();
        record(parse_lin_vg, std::string("Cup,Final,") + c.scoring + ",1,4,Lions,0,Tigers,0");
        show_board(1);
        record(parse_lin_rs, c.rs);
        EXPECT_EQ(g_match.result_text, c.text) << c.rs;
        EXPECT_EQ(g_match.board_result[0], c.result) << c.rs;
    }
}

TEST_F(Scoring, OneRoomOnlyScoresNothingAndShowsNothing) {
    record(parse_lin_vg, "Cup,Final,I,1,4,Lions,0,Tigers,0");
    show_board(1);
    record(parse_lin_rs, "4SS=,4SN");
    EXPECT_EQ(g_match.board_result[0], 0);
    EXPECT_TRUE(g_match.result_text.empty());
    // Results of another board than the one shown write no line either.
    record(parse_lin_rs, ",,4SS=,4SN-1");
    EXPECT_EQ(g_match.board_result[1], 12);  // board 2: 620 against -100
    EXPECT_TRUE(g_match.result_text.empty());
}

TEST_F(Scoring, PairsEventsShowNoResultLine) {
    record(parse_lin_vg, "Cup,Final,P,1,4,Lions,0,Tigers,0");
    show_board(1);
    record(parse_lin_rs, "4SS=,4SN-1");
    EXPECT_EQ(g_match.board_result[0], 10);
    EXPECT_TRUE(g_match.result_text.empty());
    EXPECT_EQ(rescore_board_shown(), 0);
}

TEST_F(Scoring, CarryOversAndTheTotals) {
    record(parse_lin_vg, "Cup,Final,I,1,3,Lions,5,Tigers,3");
    g_match.board_result[0] = 6;
    g_match.board_result[1] = -2;
    g_match.board_result[2] = 0;
    EXPECT_EQ(compute_match_totals(), 3);
    EXPECT_EQ(g_match.total[0], 11);
    EXPECT_EQ(g_match.total[1], 5);
    // Matchpoint scoring leaves the totals alone.
    g_match.scoring_type = SCORING_MATCHPOINTS;
    g_match.board_result[0] = 20;
    compute_match_totals();
    EXPECT_EQ(g_match.total[0], 11);
}

TEST_F(Scoring, TheEndOfPlayRescoresTheBoardShownWithTotalsUpToIt) {
    four_boards('I', 5, 3);
    show_board(2);
    EXPECT_EQ(rescore_board_shown(), 1);
    EXPECT_EQ(g_match.result_text, "1 IMP  to Lions");
    EXPECT_EQ(g_match.total[0], 16);
    EXPECT_EQ(g_match.total[1], 3);  // boards 3 and 4 are not counted yet
    compute_match_totals();  // the limit went with its call
    EXPECT_EQ(g_match.total[1], 25);
    g_match.board = 9;  // no such board
    EXPECT_EQ(rescore_board_shown(), 0);
}

TEST_F(Scoring, AClaimRecordRescoresTheBoardShown) {
    // The claim's end-of-play line is shown in the deal window's panel.
    ASSERT_EQ(register_window_classes(), 1);
    create_deal_window();
    four_boards('I', 0, 0);
    show_board(4);  // as the claim's end-of-play line leaves it
    claim_from_record("13");
    EXPECT_EQ(g_match.result_text, "12 IMPs to Tigers");
    EXPECT_EQ(g_match.total[0], 10 + 1);
    EXPECT_EQ(g_match.total[1], 10 + 12);
}

TEST_F(Scoring, RoomContractsAreScoredInPlaceOfTheTablesAndPutBack) {
    // (The header gives the table its first board's dealer and vulnerability: the table's own come
    // after it.)
    four_boards('I', 0, 0);
    g_contract.tricks_needed = 8;
    g_contract.trump = 3;
    g_contract.declarer = 2;
    g_contract.doubled = 4;
    g_contract.dealer = 4;
    g_contract.ns_vulnerable = 1;
    g_contract.ew_vulnerable = 0;
    g_play.ns_tricks = 5;
    g_match.board = 3;
    score_board_result(0);
    EXPECT_EQ(g_contract.tricks_needed, 8);
    EXPECT_EQ(g_contract.trump, 3);
    EXPECT_EQ(g_contract.declarer, 2);
    EXPECT_EQ(g_contract.doubled, 4);
    EXPECT_EQ(g_contract.dealer, 4);
    EXPECT_EQ(g_contract.ns_vulnerable, 1);
    EXPECT_EQ(g_contract.ew_vulnerable, 0);
    EXPECT_EQ(g_play.ns_tricks, 5);
    EXPECT_EQ(g_match.board, 3);
}

TEST_F(Scoring, RealBoardNumbersDecideTheVulnerability) {
    record(parse_lin_vg, "Cup,Final,I,1,4,Lions,0,Tigers,0");
    record(parse_lin_bn, "2");  // slot 1 was board 2 of the session: North-South vulnerable
    record(parse_lin_rs, "4SS=,4SN-1");
    EXPECT_EQ(room_score_for_north_south(0, 0), 620);
    EXPECT_EQ(room_score_for_north_south(1, 0), -100);
    EXPECT_EQ(g_match.board_result[0], 12);
}

TEST_F(Scoring, DoubledAndRedoubledResults) {
    record(parse_lin_vg, "Cup,Final,I,1,4,Lions,0,Tigers,0");
    record(parse_lin_rs, "4HWX-2,4HE=,1NSxx=,1NS=");
    EXPECT_EQ(room_score_for_north_south(0, 0), 300);   // not vulnerable, doubled, two down
    EXPECT_EQ(room_score_for_north_south(1, 0), -420);
    EXPECT_EQ(g_match.board_result[0], 12);
    EXPECT_EQ(room_score_for_north_south(0, 1), 560 + 200);  // board 2: North-South vulnerable
    EXPECT_EQ(room_score_for_north_south(1, 1), 90);
}

}  // namespace

namespace {

// The last card of a recorded board scores it; any card before it does not.
TEST_F(Scoring, TheThirteenthCardOfARecordedBoardScoresIt) {
    four_boards('I', 5, 3);
    show_board(2);
    g_match.match_document = true;
    g_document.mode = DOC_LIN;
    // One card each is left: the last trick, West on lead.
    const int cards[4][2] = {{WEST, HEARTS}, {NORTH, SPADES}, {EAST, DIAMONDS}, {SOUTH, CLUBS}};
    for (const auto& c : cards) {
        g_deal.card_owner[c[1]][2] = c[0];
        g_deal.suit_length[c[0]][c[1]] = 1;
    }
    g_play.trick_number = 13;
    g_play.trick_position = 1;
    g_play.seat_on_play = WEST;
    for (int i = 0; i < 4; ++i) {
        g_match.result_text.clear();
        g_match.total[0] = g_match.total[1] = 0;
        g_play.selected_suit = cards[i][1];
        g_play.selected_rank = 2;
        ASSERT_EQ(play_selected_card(), 1) << i;
        if (i < 3) {
            EXPECT_EQ(g_match.total[0], 0) << i;
        }
    }
    EXPECT_EQ(g_match.result_text, "1 IMP  to Lions");
    EXPECT_EQ(g_match.total[0], 16);  // carry-over and boards 1 and 2
}

}  // namespace

namespace {

// A passed-out board of a match is scored when its auction ends, and its result line is shown with
// the end-of-play line "Passed out". A pairs event scores nothing.
TEST_F(Scoring, APassedOutBoardIsScoredWhenItsAuctionEnds) {
    ASSERT_EQ(register_window_classes(), 1);
    create_deal_window();
    ensure_text_buffers();
    struct Case {
        char scoring;
        const char* text;
    };
    for (const Case& c : {Case{'I', "2 IMPs to Lions"}, Case{'P', ""}}) {
        load_movie(std::string("vg|Cup,Final,") + c.scoring +
                   ",1,1,Lions,0,Tigers,0|rs|P,4SN-1|qx|o1|md|1SAKQJ,HAKQJ,DAKQJ,|mb|p|mb|p|mb|p|mb|p|pg||");
        movie_run_page(1);
        EXPECT_TRUE(auction_over()) << c.scoring;
        EXPECT_EQ(g_contract.tricks_needed, 0) << c.scoring;
        EXPECT_EQ(g_match.result_text, c.text) << c.scoring;
    }
}

}  // namespace
