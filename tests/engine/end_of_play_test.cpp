/*
 * Checks the line that closes a deal: announce_play_result picks its wording and count from the
 * contract, play, match and language globals and puts it in g_play.status_text. With the deal
 * window open the line also goes to end_of_play_line and runs on the trick pause timer,
 * g_trick_pause.end_state telling whether it is still shown. After a change of g_language,
 * apply_language_strings rebuilds the line currently shown.
 */
#include "engine/end_of_play.h"
#include "engine_fixture.h"
#include "platform/event_loop.h"
#include "base/language.h"
#include "base/user_profile.h"
#include "table/deal_window.h"
#include "engine/match_state.h"

namespace {

TEST_F(EngineTest, EndOfPlayLinesByCase) {
    struct Case {
        const char* what;
        int language, tricks_needed, trick, position, claimed, ns;
        std::string line;
    };
    // The figures show what takes precedence: zero tricks_needed wins over a claim of 9, and trick
    // 14, or trick 13 at position 5, means play is over, so 3 claimed gives way to 10 taken.
    const Case cases[] = {
        {"passed out whatever the count", LANG_ENGLISH, 0, 5, 1, 9, 3, "Passed out"},
        {"passed out in Italian", LANG_ITALIAN, 0, 1, 1, 0, 0, "Tutti Passano"},
        {"a claim of one", LANG_ENGLISH, 10, 5, 1, 1, 0, "1 Trick claimed"},
        {"a claim of nine", LANG_ENGLISH, 10, 5, 1, 9, 0, "9 Tricks claimed"},
        {"a claim in Danish keeps its space", LANG_DANISH, 10, 5, 1, 9, 0, "G\xf8r krav p\xe5 9 stik "},
        {"a claim in Polish is English", LANG_POLISH, 10, 5, 1, 9, 0, "9 Tricks claimed"},
        {"the end of play counts declarer's side", LANG_ENGLISH, 10, 14, 1, 3, 10, "10 Tricks taken"},
        {"the last card on the table", LANG_SWEDISH, 10, 13, 5, 3, 10, "Spelf\xf6raren tog 10 stick"},
        {"one trick taken", LANG_ENGLISH, 7, 14, 1, 3, 1, "1 Trick taken"},
        {"Dutch takes no singular", LANG_DUTCH, 7, 14, 1, 3, 1, "1 slagen gewonnen"},
    };
    for (const Case& c : cases) {
        g_language = c.language;
        g_contract.tricks_needed = c.tricks_needed;
        g_contract.declarer = SOUTH;
        g_play.trick_number = c.trick;
        g_play.trick_position = c.position;
        g_play.tricks_claimed = c.claimed;
        g_play.ns_tricks = c.ns;
        g_play.ew_tricks = 13 - c.ns;
        announce_play_result();
        EXPECT_EQ(g_play.status_text, c.line) << c.what;
        EXPECT_EQ(g_trick_pause.end_state, 0) << "without the deal window no line stays up";
    }
    g_contract.declarer = EAST;
    g_language = LANG_ENGLISH;
    // tricks_needed is still 7 from the last case, so this deal does not count as passed out.
    g_play.trick_number = 14;
    g_play.ns_tricks = 3;
    g_play.ew_tricks = 10;
    announce_play_result();
    EXPECT_EQ(g_play.status_text, "10 Tricks taken") << "East declares: East-West's count";
}

TEST_F(EngineTest, ASingleDealAnnouncesTheTricksMadeOfTheMatchBoard) {
    g_match.first_board = 1;
    g_match.last_board = 4;
    g_match.board = 2;
    g_match.room = ROOM_CLOSED;
    // Board 2 has its result at index 1. The two rooms and the claim hold 8, 11 and 9, so the
    // number announced tells which source was used.
    g_match.result[ROOM_CLOSED][1].tricks_made = 8;
    g_match.result[ROOM_OPEN][1].tricks_made = 11;
    g_contract.tricks_needed = 10;
    g_contract.declarer = SOUTH;
    g_play.trick_number = 5;
    g_play.tricks_claimed = 9;
    EXPECT_EQ(match_board_tricks_made(), 8);
    g_document.mode = DOC_LIN;
    g_document.lin_document = true;
    announce_play_result();
    EXPECT_EQ(g_play.status_text, "8 Tricks claimed");
    // Bid-along plays the board afresh: the claim counts.
    g_document.bid_along = true;
    announce_play_result();
    EXPECT_EQ(g_play.status_text, "9 Tricks claimed");
    // A board the match does not hold has no result.
    g_match.board = 9;
    EXPECT_EQ(match_board_tricks_made(), -1);
}

class EndOfPlayOnTable : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        // A fatal assertion in SetUp keeps the test body from running, so the tests below can
        // count on a deal window.
        ASSERT_EQ(start(), 1);
        ASSERT_TRUE(platform::is_window(g_deal_window));
        g_display_options.confirm_end_of_trick = -1;
    }
};

TEST_F(EndOfPlayOnTable, TheLineBlinksLikeATrickPauseAndASwitchOfLanguageRewritesIt) {
    g_contract.tricks_needed = 10;
    g_play.trick_number = 6;
    g_play.trick_position = 1;
    g_play.tricks_claimed = 9;
    announce_play_result();
    EXPECT_EQ(g_play.end_of_play_line, "9 Tricks claimed");
    EXPECT_EQ(g_trick_pause.end_state, -1);
    EXPECT_EQ(g_trick_pause.counter, 1);
    EXPECT_TRUE(platform::timer_running(g_deal_window, TIMER_TRICK_PAUSE));
    g_language = LANG_GERMAN;
    apply_language_strings();
    EXPECT_EQ(g_play.end_of_play_line, "9 Stiche beansprucht");
    EXPECT_EQ(g_trick_pause.end_state, -1);
    // Expiry resets end_state and the counter and stops the timer, but leaves the text in
    // end_of_play_line.
    advance(4000, 400);  // nine ticks and the line goes
    EXPECT_EQ(g_trick_pause.end_state, 0);
    EXPECT_EQ(g_trick_pause.counter, 0);
    EXPECT_FALSE(platform::timer_running(g_deal_window, TIMER_TRICK_PAUSE));
    g_language = LANG_ENGLISH;
    apply_language_strings();
    EXPECT_EQ(g_play.end_of_play_line, "9 Stiche beansprucht") << "a line no longer shown is not rebuilt";
}

TEST_F(EndOfPlayOnTable, ASwitchOfLanguageRewritesTheTrickLineAndTheVerdict) {
    g_document.mode = DOC_PROBLEM;
    g_play.trick_number = 3;
    // Position 5 means four cards are down and not yet gathered; until then the trick line is
    // shown, even with the contract already defeated.
    g_play.trick_position = 5;
    g_play.trick_winner[3] = WEST;
    g_play.contract_defeated = 1;
    format_trick_winner();
    g_language = LANG_FRENCH;
    apply_language_strings();
    // The literal is split because e is a hex digit: joined up, it would be read as part of the
    // escape before it.
    EXPECT_EQ(g_play.status_text, "Ouest fait lev\xe9" "e 3") << "the verdict waits for the gathering";
    // Trick 4 at position 1 stands for the gathering, after which the same call gives the verdict.
    g_play.trick_number = 4;
    g_play.trick_position = 1;
    g_language = LANG_GERMAN;
    apply_language_strings();
    EXPECT_EQ(g_play.status_text, "Falsch");
    g_play.contract_defeated = 0;
    g_play.contract_made = 1;
    g_language = LANG_ITALIAN;
    apply_language_strings();
    EXPECT_EQ(g_play.status_text, "Bene!");
}

}  // namespace
