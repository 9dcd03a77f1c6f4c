/*
 * Checks scoring at two levels: first the functions that work on arguments alone, then the ones
 * that read and write the shared contract, play and match state. The second group resets that
 * state around each test, since a leftover contract or board would change its results. Seats run 1
 * to 4 as South, West, North, East throughout.
 */
#include <gtest/gtest.h>

#include "engine/scoring.h"

namespace {

TEST(ScoringTest, ContractScoresFromTheScoringTable) {
    struct Case {
        const char* what;
        // Trump 1 to 4 runs from spades to clubs, and both 0 and 5 score as notrump. Doubled is 0,
        // 2 or 4 for undoubled, doubled and redoubled.
        int level, trump, doubled;
        bool vul;
        // Tricks is declarer's total, not the over- or undertricks. 4S with 10 tricks scores 120 +
        // 300 = 420, or 120 + 500 = 620 when vulnerable.
        int tricks, expected;
    } cases[] = {
        {"4S made NV", 4, 1, 0, false, 10, 420},
        {"4S made V", 4, 1, 0, true, 10, 620},
        {"3NT X +1 V", 3, 0, 2, true, 10, 950},
        {"1NT XX made NV", 1, 0, 4, false, 7, 560},
        {"7C made V", 7, 4, 0, true, 13, 2140},
        {"4H X -4 NV", 4, 2, 2, false, 6, -800},
        {"4H X -4 V", 4, 2, 2, true, 6, -1100},
        {"2D made +2 NV", 2, 3, 0, false, 10, 130},
        {"1NT strain 5 made", 1, 5, 0, false, 7, 90},
        {"3S -2 NV", 3, 1, 0, false, 7, -100},
        {"6NT XX -1 V", 6, 0, 4, true, 11, -400},
        {"1S XX +1 V: redoubled into game", 1, 1, 4, true, 8, 120 + 500 + 100 + 400},
    };
    for (const auto& c : cases) {
        ScoreInputs in;
        in.tricks_needed = c.level + 6;
        in.trump = c.trump;
        in.doubled = c.doubled;
        in.declarer = 3;
        in.ns_vulnerable = c.vul;
        // The defenders get the opposite vulnerability, so reading the wrong side's flag would
        // turn 620 into 420.
        in.ew_vulnerable = !c.vul;
        in.declarer_tricks = c.tricks;
        EXPECT_EQ(contract_score(in), c.expected) << c.what;
    }
    ScoreInputs none;
    none.tricks_needed = 0;
    EXPECT_EQ(contract_score(none), 0);
}

TEST(ScoringTest, DeclarersSideDecidesVulnerability) {
    // The braces fill the members in order, so reordering ScoreInputs would change this case.
    ScoreInputs in{10, 1, 0, 2, true, false, 10};  // West declares, only North-South vulnerable
    EXPECT_EQ(contract_score(in), 420);
}

TEST(ScoringTest, ImpScaleAndBoardAMatch) {
    struct Case {
        int diff, imps;
    } cases[] = {{0, 0}, {10, 0}, {20, 1}, {45, 0}, {50, 2}, {420, 9}, {430, 10}, {1990, 18}, {3990, 23}, {4000, 24},
                 {7600, 24}};
    // 45 falls between the bands for 1 and 2 IMPs and is expected to give 0; from 4000 up the
    // result stays at 24.
    for (const auto& c : cases) EXPECT_EQ(score_to_imps(c.diff, 0), c.imps) << c.diff;
    // With 1 as the second argument only the sign counts: 2 for a win, 1 for a tie, 0 for a loss.
    EXPECT_EQ(score_to_imps(10, 1), 2);
    EXPECT_EQ(score_to_imps(0, 1), 1);
    EXPECT_EQ(score_to_imps(-10, 1), 0);
}

TEST(ScoringTest, BoardVulnerabilityAndDealer) {
    struct Case {
        int board;
        bool ns, ew;
        int dealer;
    } cases[] = {{1, false, false, 3}, {2, true, false, 4}, {3, false, true, 1}, {4, true, true, 2},
                 {16, false, true, 2}, {17, false, false, 3}, {13, true, true, 3}};
    for (const auto& c : cases) {
        bool ns = false, ew = false;
        int dealer = 0;
        ASSERT_TRUE(board_vulnerability_and_dealer(c.board, ns, ew, dealer));
        EXPECT_EQ(ns, c.ns) << c.board;
        EXPECT_EQ(ew, c.ew) << c.board;
        EXPECT_EQ(dealer, c.dealer) << c.board;
    }
    bool ns = true, ew = true;
    // 9 is no seat, so finding it unchanged shows that a refused board leaves the dealer alone.
    int dealer = 9;
    EXPECT_FALSE(board_vulnerability_and_dealer(0, ns, ew, dealer));
    EXPECT_EQ(dealer, 9);
}

}  // namespace

#include "engine/auction.h"
#include "engine/play_state.h"
#include "support/program_fixture.h"
#include "engine/match_state.h"

namespace {

class RecordScoring : public ::testing::Test {
protected:
    void SetUp() override { reset_all_state(); }
    void TearDown() override { reset_all_state(); }
};

TEST_F(RecordScoring, ContractScoreReadsTheContractAndNorthSouthsTricks) {
    g_contract.tricks_needed = 10;
    g_contract.trump = 1;
    g_contract.declarer = 4;
    g_contract.ew_vulnerable = 1;
    // The score takes this count as declarer's tricks even though East declares: 10 of 10 needed,
    // vulnerable, gives 120 + 500 = 620.
    g_play.ns_tricks = 10;
    EXPECT_EQ(compute_contract_score(), 620);
    g_contract.doubled = 2;
    g_play.ns_tricks = 6;
    EXPECT_EQ(compute_contract_score(), -1100);
    g_contract.tricks_needed = 0;
    EXPECT_EQ(compute_contract_score(), 0);
}

TEST_F(RecordScoring, BoardVulnerabilityFollowsTheBoardShownOrItsRealNumber) {
    g_match.board = 16;
    set_board_vul_dealer();
    EXPECT_EQ(g_contract.ns_vulnerable, 0);
    EXPECT_EQ(g_contract.ew_vulnerable, 1);
    EXPECT_EQ(g_contract.dealer, 2);
    // Board 0 changes nothing.
    g_match.board = 0;
    // Board 16 left dealer 2, so a different value is set to make an unwanted write visible.
    g_contract.dealer = 3;
    set_board_vul_dealer();
    EXPECT_EQ(g_contract.dealer, 3);
    // A loaded match uses the real number of the board's slot.
    g_match.match_document = true;
    g_match.first_board = 1;
    g_match.last_board = 4;
    // Slots count from first_board, so board 2 uses slot 2 - 1 = 1 and takes board 4's values:
    // both sides vulnerable, West dealer.
    g_match.real_board[1] = 4;
    g_match.board = 2;
    set_board_vul_dealer();
    EXPECT_EQ(g_contract.ns_vulnerable, 1);
    EXPECT_EQ(g_contract.ew_vulnerable, 1);
    EXPECT_EQ(g_contract.dealer, 2);
    // Without a loaded match file the map is not used.
    g_match.match_document = false;
    set_board_vul_dealer();
    EXPECT_EQ(g_contract.ns_vulnerable, 1);
    EXPECT_EQ(g_contract.ew_vulnerable, 0);
    EXPECT_EQ(g_contract.dealer, 4);
}

}  // namespace
