#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/auction.h"
#include "platform/system.h"
#include "problems/analysis_stub.h"
#include "program_fixture.h"

namespace {

class AuctionHelpTest : public ProgramTest {
protected:
    // Calls from row 1, column 1 on, as {level, kind}; the cursor on the cell after the last.
    void set_calls(const std::vector<AuctionCell>& calls, int first_column = 1) {
        g_auction.grid = AuctionGrid{};
        int row = 1, column = first_column;
        for (const AuctionCell& c : calls) {
            g_auction.grid.cell[row][column] = c;
            if (++column > 4) {
                column = 1;
                ++row;
            }
        }
        g_auction.row = row;
        g_auction.column = column;
    }
};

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
    set_calls({{1, 4}, {1, 3}, {1, 2}, {1, 1}, {1, 0}, {2, 4}, {2, 3}, {2, 2}, {2, 1}, {2, 0}, {3, 4}});
    EXPECT_EQ(auction_help_topic(), "ABCDEFGHI");
}

TEST_F(AuctionHelpTest, APassUnderTheCursorAsksForTheDollarTopic) {
    set_calls({{1, 4}, {1, 3}, {0, 1}});
    g_auction.column = 3;  // back on the pass
    EXPECT_EQ(auction_help_topic(), "$");
    g_auction.row = -1;    // the auction is closed: no cursor
    EXPECT_EQ(auction_help_topic(), "");
}

TEST_F(AuctionHelpTest, TheTopicFileDecides) {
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
