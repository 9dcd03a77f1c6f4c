// Calls entered into a single deal with the deal window up: the entry prompt, the buttons, the text.
#include <gtest/gtest.h>

#include <string>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/movie_records.h"
#include "engine/play_state.h"
#include "engine/book_state.h"
#include "lessons/entry_questions.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/question_state.h"
#include "platform/window.h"
#include "base/command_ids.h"
#include "support/movie_support.h"
#include "support/program_fixture.h"
#include "table/deal_window.h"
#include "table/toolbar.h"
#include "engine/match_state.h"
#include "lessons/books.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"
#include "lessons/navigation.h"

namespace {

// Runs the whole program with its deal window and leaves South as dealer and first to call. The
// expected seats in the tests depend on that, so SetUp asserts it, and a failure there skips the
// test body.
class CallEntry : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        // Starting can leave the book open; the tests need a single deal outside book mode.
        if (g_book.open) leave_book_mode(false);
        // South deals a single deal.
        load_movie("md|1SAKJ54HK3DA72CQ86,S86HQJT9DQJT8CAJ5,SQT3HA874DK95CK32,|pg||");
        // Loading alone is not enough: running the page is what deals the cards and gives South
        // the turn.
        movie_run_page(1);
        g_document.lin_document = true;
        ASSERT_EQ(g_contract.dealer, SOUTH);
        ASSERT_EQ(g_play.turn_seat, SOUTH);
    }
    // Takes one or more calls in a row, made by the seats in turn: "1SP" is 1S by South and a pass
    // by West.
    static void call(const char* calls) { make_calls_from_record(calls); }
};

TEST_F(CallEntry, TheQuestionBoxPromptNamesTheSeatOnTurn) {
    pose_entry_bid_question();
    // The question must be posed first, as the box being created shows the current one. Creating
    // it also sets g_question_box, which the checks use.
    ASSERT_NE(platform::create_window("Question box", "", platform::STYLE_CHILD, 0, 0, 10, 10, g_deal_window, 0),
              nullptr);
    ASSERT_TRUE(platform::is_window(g_question_box));
    EXPECT_EQ(current_question()->prompt, "Enter bid for South:");
    // The seat after the caller: once South has bid 1S the prompt names West.
    const char* const after[] = {"Enter bid for West:", "Enter bid for North:", "Enter bid for East:"};
    const char* const calls[] = {"1S", "P", "2S"};
    for (int i = 0; i < 3; ++i) {
        call(calls[i]);
        EXPECT_EQ(current_question()->prompt, after[i]) << i;
    }
    // East and South pass; West's pass ends the auction and the box with it.
    call("PP");
    EXPECT_EQ(current_question()->prompt, "Enter bid for West:");
    EXPECT_TRUE(platform::is_window(g_question_box));
    // The third pass in a row after North's 2S, which ends the auction.
    call("P");
    EXPECT_TRUE(auction_over());
    EXPECT_FALSE(platform::is_window(g_question_box));
    EXPECT_FALSE(g_question_state.active);
}

TEST_F(CallEntry, TakingBackToTheDealersCellDisablesBackAndStart) {
    call("1SP");
    // Both buttons are switched on by hand, so finding them off later shows that taking back the
    // call did it.
    enable_nav_button(NAV_BACK, true);
    enable_nav_button(NAV_START, true);
    undo_last_call();
    EXPECT_TRUE(toolbar_button_enabled(CMD_STEP_BACK));  // one call is still there
    undo_last_call();
    // -1 marks an auction without any call, the same value a newly started board has.
    EXPECT_EQ(g_auction.pass_count, -1);
    EXPECT_FALSE(toolbar_button_enabled(CMD_STEP_BACK));
    EXPECT_FALSE(toolbar_button_enabled(CMD_START_OF_DEAL));
}

TEST_F(CallEntry, EachCallOfASingleDealUpdatesTheButtons) {
    for (int i : {NAV_START, NAV_BACK, NAV_FORWARD, NAV_END}) enable_nav_button(i, false);
    call("1S");
    // A call is there to take back.
    EXPECT_TRUE(toolbar_button_enabled(CMD_STEP_BACK));
}

TEST_F(CallEntry, StartingTheBoardAgainKeepsTheCardsAndTakesDealerAndVulnerabilityFromItsNumber) {
    // Leaves a bid and a pass behind, so that the first restart has something to clear.
    call("1SP");
    // Card 14 is the ace, which the movie gives to South; the loop checks it again to show that
    // restarting does not deal anew.
    ASSERT_EQ(g_deal.card_owner[SPADES][14], SOUTH);
    struct Case {
        // A real_board of 0 means the slot's own number counts. In the last row slot 1 is mapped
        // to 4, so West deals instead of board 1's dealer.
        int board, real_board, dealer, ns, ew;
    } cases[] = {
        {2, 0, EAST, 1, 0},   // board 2: East deals, North-South vulnerable
        {3, 0, SOUTH, 0, 1},  // board 3: South deals, East-West vulnerable
        {1, 4, WEST, 1, 1},   // the match maps its slot to board 4: West deals, both vulnerable
    };
    for (const Case& c : cases) {
        g_match.first_board = 1;
        g_match.last_board = 4;
        g_match.board = c.board;
        // Boards count from 1 and the array from 0.
        g_match.real_board[c.board - 1] = c.real_board;
        start_board();
        EXPECT_EQ(g_contract.dealer, c.dealer) << c.board;
        EXPECT_EQ(g_contract.ns_vulnerable, c.ns) << c.board;
        EXPECT_EQ(g_contract.ew_vulnerable, c.ew) << c.board;
        EXPECT_EQ(g_auction.row, 1);
        // The first call goes in the dealer's column, so the expected column changes with the
        // board.
        EXPECT_EQ(g_auction.column, column_of_seat(c.dealer));
        EXPECT_EQ(g_play.turn_seat, c.dealer);
        EXPECT_EQ(g_auction.pass_count, -1);
        EXPECT_EQ(g_auction.last_bid_level, 0);
        EXPECT_EQ(g_deal.card_owner[SPADES][14], SOUTH) << "the dealt cards stay";
        EXPECT_EQ(g_play.trick_number, 1);
        EXPECT_TRUE(g_document.lin_document);
    }
}

}  // namespace
