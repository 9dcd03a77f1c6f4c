/*
 * Checks how an auction becomes the name of a help topic, and what an analysis run returns,
 * reports and leaves behind. The auction tests fill g_auction and read the topic back. The
 * analysis tests load a full deal, set trump and target by hand, and then look at the return
 * value, the message boxes and the records the run wrote. All of this lives in program-wide
 * globals, so a test sets the state it depends on before it calls. Suit lists have to be built
 * again after card_owner changes and before card values are asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/auction.h"
#include "engine/card_play.h"
#include "engine/deal_types.h"
#include "engine/defenders.h"
#include "engine/movie_table.h"
#include "engine/movie_records.h"
#include "engine/play_state.h"
#include "platform/system.h"
#include "problems/analysis_stub.h"
#include "program_fixture.h"

namespace {

class AuctionHelpTest : public ProgramTest {
protected:
    // Calls from row 1, column 1 on, as {level, kind}; the cursor on the cell after the last.
    void set_calls(const std::vector<AuctionCell>& calls, int first_column = 1) {
        // One test sets several auctions in turn, so the grid is cleared first to keep longer
        // earlier ones out of the topic.
        g_auction.grid = AuctionGrid{};
        int row = 1, column = first_column;
        for (const AuctionCell& c : calls) {
            g_auction.grid.cell[row][column] = c;
            // A row has four columns: three calls from column 3 fill columns 3 and 4 of row 1 and
            // column 1 of row 2, and the cursor ends on column 2.
            if (++column > 4) {
                column = 1;
                ++row;
            }
        }
        g_auction.row = row;
        g_auction.column = column;
    }
};

// The expected letters follow 5 * (level - 1) plus 0 for clubs up to 4 for notrump, counted
// through A to Z and then 0 to 9. 7NT is 30 + 4 = 34, which is 8 past the 26 letters, hence "8".
// Level 0 holds the calls that are not bids, and these give signs instead.
TEST_F(AuctionHelpTest, EachCallIsOneLetter) {
    struct Case {
        std::vector<AuctionCell> calls;
        const char* topic;
    } cases[] = {
        {{{1, 4}}, "A"},                             // 1C
        {{{1, 3}, {1, 2}, {1, 1}, {1, 0}}, "BCDE"},  // 1D 1H 1S 1NT
        {{{1, 5}}, "E"},                             // notrump as a problem file stores it
        {{{7, 0}}, "8"},
        {{{7, 4}}, "4"},
        {{{0, 1}, {0, 2}, {0, 3}, {2, 4}}, "${}F"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        set_calls(c.calls);
        EXPECT_EQ(auction_help_topic(), c.topic);
    }
}

TEST_F(AuctionHelpTest, EmptyCellsBeforeTheDealerAreSkippedAndNineLettersAtMost) {
    set_calls({{1, 4}, {0, 1}, {1, 3}}, 3);  // the dealer sits in column 3
    EXPECT_EQ(auction_help_topic(), "A$B");
    // Eleven calls would run on to K; the topic keeps the first nine and drops the rest.
    set_calls({{1, 4}, {1, 3}, {1, 2}, {1, 1}, {1, 0}, {2, 4}, {2, 3}, {2, 2}, {2, 1}, {2, 0}, {3, 4}});
    EXPECT_EQ(auction_help_topic(), "ABCDEFGHI");
}

TEST_F(AuctionHelpTest, APassUnderTheCursorAsksForTheDollarTopic) {
    set_calls({{1, 4}, {1, 3}, {0, 1}});
    // On the pass itself the earlier bids no longer count: the topic is "$" alone, not "AB$".
    g_auction.column = 3;  // back on the pass
    EXPECT_EQ(auction_help_topic(), "$");
    g_auction.row = -1;    // the auction is closed: no cursor
    EXPECT_EQ(auction_help_topic(), "");
}

TEST_F(AuctionHelpTest, TheTopicFileDecides) {
    // The topic is the file's name under help, and an empty file is enough. 1C 1NT gives AE, which
    // is there; 1C 1S gives AD, which is not, and that costs a beep.
    write_file("help/AE", "");
    set_calls({{1, 4}, {1, 0}});
    const int beeps = platform::beep_count();
    EXPECT_EQ(auction_help_exists(), 1);
    EXPECT_EQ(platform::beep_count(), beeps);
    set_calls({{1, 4}, {1, 1}});
    EXPECT_EQ(auction_help_exists(), 0);
    EXPECT_EQ(platform::beep_count(), beeps + 1);
    set_calls({});
    EXPECT_EQ(auction_help_exists(), 0);
}

}  // namespace

namespace {

class DdAnalysisTest : public ProgramTest {
protected:
    void deal_and_contract() {
        // The hands stand in the order South, West, North, East, so the ranks expected below can
        // be read off the string.
        deal_cards_from_record("1SAKQHAKQDAKQCAKQJ,SJT98HJT9DJT9CT98,S765H8765D8765C76,S432H432D432C5432");
        g_contract.tricks_needed = 10;
        g_contract.trump = HEARTS;
        reset_card_play();
    }
};

TEST_F(DdAnalysisTest, TheReportingRunNeedsAWindowAContractAndPlayLeft) {
    deal_and_contract();
    // A refused run returns -1 and leaves the target and full_search as they were; the accepted
    // run below changes both.
    EXPECT_EQ(dd_analyse(1), -1);  // no deal window yet
    EXPECT_EQ(g_contract.tricks_needed, 10);
    EXPECT_EQ(g_defenders.full_search, 0);
    EXPECT_TRUE(boxes.empty());

    write_minimal_book();
    ASSERT_EQ(start(), 1);
    deal_and_contract();
    g_play.ns_tricks = 4;
    g_play.trick_number = 6;
    g_play.trick_position = 1;
    const int beeps = platform::beep_count();
    EXPECT_EQ(dd_analyse(1), 0);
    EXPECT_EQ(platform::beep_count(), beeps + 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Message");
    EXPECT_EQ(boxes[0].text, "Result: 0  Nodes: 0  Time: 0.000000");
    // The mask keeps just the icon bits, so the check does not depend on which buttons the box
    // has.
    EXPECT_EQ(boxes[0].flags & 0xF0u, static_cast<unsigned>(platform::BOX_ICON_WARNING));
    EXPECT_EQ(g_contract.tricks_needed, 13);
    EXPECT_EQ(g_defenders.full_search, 1);
    EXPECT_EQ(g_play_record.entry[5][4].ns_tricks_before, 4);  // a lead: the trick before's last card
    EXPECT_EQ(g_dd_analysis.histogram[0], 1);
    // Element 0 is the length of the list: South holds ace, king and queen of spades.
    EXPECT_EQ(g_defenders.rank_lists[SOUTH][SPADES][0], 3);  // the solver's lists were built

    // The window is open by now, so each refusal has one cause: first no target, then a play
    // already past trick 13. Neither adds a box.
    g_contract.tricks_needed = 0;
    EXPECT_EQ(dd_analyse(1), -1);
    g_contract.tricks_needed = 10;
    g_play.trick_number = 14;
    EXPECT_EQ(dd_analyse(1), -1);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(DdAnalysisTest, TheSilentRunWritesOneByte) {
    deal_and_contract();
    g_play.trick_number = 2;
    g_play.trick_position = 3;
    g_play.ns_tricks = 1;
    EXPECT_EQ(dd_analyse(0), 0);
    EXPECT_EQ(dd_analyse(0), 0);
    // Each run appends one zero byte. The expected string is built by count because a literal
    // would end at its first zero.
    EXPECT_EQ(g_dd_analysis.output, std::string(2, '\0'));
    EXPECT_EQ(g_dd_analysis.histogram[0], 2);
    EXPECT_EQ(g_contract.tricks_needed, 3);
    // In the middle of a trick the count goes into the entry of the current trick and position,
    // not into the trick before as for a lead.
    EXPECT_EQ(g_play_record.entry[2][3].ns_tricks_before, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DdAnalysisTest, TopCardValuesAndTheTrickGuess) {
    deal_cards_from_record("1SAKQJHAKQDAKQCAKQ,ST98HJT9DJT9CJT98,S765H8765D8765C76,S432H432D432C5432");
    g_contract.trump = HEARTS;
    build_suit_lists();
    EXPECT_EQ(top_card_value(SOUTH, SPADES), 14);
    EXPECT_EQ(top_card_value(WEST, SPADES), 10);
    EXPECT_EQ(top_card_value(NORTH, CLUBS), 7);
    // A seat void in a side suit that holds trumps ruffs: 14 plus its highest trump.
    g_deal.card_owner[CLUBS][5] = g_deal.card_owner[CLUBS][4] = g_deal.card_owner[CLUBS][3] =
        g_deal.card_owner[CLUBS][2] = SOUTH;
    // East's club void shows only once the lists are rebuilt; its highest heart is the 4, hence
    // 18.
    build_suit_lists();
    EXPECT_EQ(top_card_value(EAST, CLUBS), 14 + 4);
    g_contract.trump = 0;  // in notrump a void counts nothing
    EXPECT_EQ(top_card_value(EAST, CLUBS), 0);
    EXPECT_EQ(top_card_value(0, SPADES), 0);

    // Nothing sets the leader, so the guess is always East-West's.
    EXPECT_EQ(guess_trick_winner(), 0);
    // Led from West's singleton diamond (the others moved to North), South's ace would win.
    g_contract.trump = HEARTS;
    // West keeps only the nine. Nobody is void in diamonds, so no ruff beats South's 14, and 1
    // means a trick for North-South.
    g_deal.card_owner[DIAMONDS][11] = g_deal.card_owner[DIAMONDS][10] = NORTH;
    build_suit_lists();
    g_dd_analysis.leader = WEST;
    EXPECT_EQ(guess_trick_winner(), 1);
    EXPECT_EQ(parse_dialog_lines().size(), 52u);
    EXPECT_EQ(parse_dialog_lines().front(), "Trick: 1  Nodes: 0");
    EXPECT_EQ(dd_solve(1, 1, 11), 0);
    EXPECT_EQ(dd_zero_routine(), 0);
}

}  // namespace
