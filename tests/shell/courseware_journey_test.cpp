// Journeys through the bundled courseware as a reader makes them: the real courseware folder, the
// program started as dealcraft starts it, and only keys and clicks at the places where the program
// draws what is clicked. Each journey is a table of steps and what each step shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/document_state.h"
#include "engine/play_state.h"
#include "engine/deal_types.h"
#include "engine/book_state.h"
#include "engine/hotspots.h"
#include "engine/movie_state.h"
#include "engine/page_state.h"
#include "engine/question_state.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "program_records.h"
#include "user_view.h"
#include "base/app_state.h"
#include "base/command_ids.h"
#include "base/path_resolver.h"
#include "table/contents_screen.h"
#include "table/deal_window.h"
#include "table/toolbar.h"
#include "engine/match_state.h"
#include "shell/program_state.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

const char* const BOOK = "First Steps in Card Play";

class Journey : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        fs::copy(fs::path(DEALCRAFT_COURSEWARE), folder, fs::copy_options::recursive);
        ASSERT_EQ(start(), 1);
        ASSERT_TRUE(is_window(g_deal_window));
    }
    void restart() {
        reset_all_state();
        set_working_folder(folder);
        ASSERT_EQ(start(), 1);
    }
    std::string title() const { return window_text(g_deal_window); }
    std::string text() const { return std::string(g_commentary_text(), g_commentary.length); }
    bool forward_on() const { return toolbar_button_enabled(CMD_STEP_FORWARD); }

    // A click on chapter line `entry` of the contents page, where the window shows it.
    void click_chapter(int entry) {
        ASSERT_EQ(g_deal_window_state.page, 1);
        ASSERT_TRUE(user_view::click_shown(user_view::chapter_line(entry))) << "chapter " << entry << " is not shown";
    }
    // Right until the chapter changes or nothing follows; the number of steps taken.
    int forward_through_chapter() {
        const int entry = g_book.current_entry;
        int steps = 0;
        while (steps < 60 && forward_on() && g_book.current_entry == entry && g_book.open) {
            press_key(KEY_RIGHT);
            ++steps;
        }
        return steps;
    }
    // The link of the page to `target` (a file or a deal record), clicked at its centre where the
    // window shows it.
    bool click_link(const std::string& target) { return user_view::click_link(target); }
    void click_choice(int index) {
        ASSERT_LE(index, g_question_hits.last_choice);
        ASSERT_TRUE(user_view::click_shown(g_question_hits.choice[index])) << "choice " << index << " is not shown";
    }
    // Types the cards of a declarer-play line: for the seat on play the first listed card it holds
    // and may play, by its suit and rank letters and Return; a finished trick is cleared by a click.
    void play_line(const std::vector<std::string>& south, const std::vector<std::string>& north) {
        auto owner = [](const std::string& c) {
            const int suit = static_cast<int>(std::string(" SHDC").find(c[0]));
            const int rank = static_cast<int>(std::string("  23456789TJQKA").find(c[1]));
            return std::pair<int, int>(suit, g_deal.card_owner[suit][rank]);
        };
        for (int guard = 0; guard < 120; ++guard) {
            if (g_play.trick_position == 5) {
                click_at(300, 200);
                continue;
            }
            if (g_play.contract_made || g_play.contract_defeated) return;
            const int seat = g_play.seat_on_play;
            ASSERT_TRUE(seat == SOUTH || seat == NORTH) << "the computer left its card unplayed";
            const int led = g_play.trick_position > 1 ? g_play.trick_suit_led[g_play.trick_number] : 0;
            std::string chosen;
            for (const std::string& c : seat == SOUTH ? south : north) {
                const auto [suit, who] = owner(c);
                if (who != seat || (led && suit != led && g_deal.suit_length[seat][led] > 0)) continue;
                chosen = c;
                break;
            }
            ASSERT_FALSE(chosen.empty()) << "no card listed for seat " << seat;
            const int played = g_play.cards_played;
            type_char(static_cast<char>(chosen[0] + 32));
            type_char(chosen[1]);
            press_key(KEY_RETURN);
            ASSERT_GT(g_play.cards_played, played) << chosen;
        }
        FAIL() << "the play did not end";
    }
};

// The contents first; a chapter by a click; Forward through every chapter into the next; the
// contents button from the last one.
TEST_F(Journey, ForwardReadsTheBookFromItsContentsToItsLastChapter) {
    EXPECT_EQ(g_deal_window_state.page, 1);
    EXPECT_EQ(title(), std::string(BOOK) + " - Table of Contents");
    ASSERT_EQ(g_book.chapters.size(), 7u);
    click_chapter(0);
    struct Step {
        int chapter;
        const char* title;
        const char* shows;  // a text of the chapter's first page
    } steps[] = {
        {0, "The hold-up play", "The Hold-Up Play"},
        {1, "Counting your winners", "Counting your winners"},
        {2, "The simple finesse", "The simple finesse"},
        {3, "Drawing trumps", "Drawing trumps"},
        {4, "Test yourself", "Test yourself"},
        {5, "Declarer-play problems", "Declarer-play problems"},
        {6, "The Dealcraft Demo Cup", "The Dealcraft Demo Cup"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.title);
        EXPECT_EQ(g_book.current_entry, s.chapter);
        EXPECT_EQ(g_deal_window_state.page, 0);
        EXPECT_EQ(title(), std::string(BOOK) + " - " + s.title);
        EXPECT_NE(text().find(s.shows), std::string::npos);
        EXPECT_EQ(g_movie_stops.stop_count, 1);
        const int steps_taken = forward_through_chapter();
        EXPECT_GE(steps_taken, 2);
    }
    // The last chapter ends on its last page, and the contents button leads back.
    EXPECT_EQ(g_book.current_entry, 6);
    EXPECT_FALSE(forward_on());
    EXPECT_NE(text().find("end of the book"), std::string::npos);
    ASSERT_TRUE(press_toolbar_button(CMD_TABLE_OF_CONTENTS));
    EXPECT_EQ(g_deal_window_state.page, 1);
    EXPECT_EQ(title(), std::string(BOOK) + " - Table of Contents");
}

// Back from the start of a chapter goes to the end of the one before; at the book's first page
// nothing comes before.
TEST_F(Journey, BackReadsTheBookBackToItsStart) {
    click_chapter(3);
    // End goes to the chapter's last page, the first-page button back to its first.
    press_key(KEY_END);
    EXPECT_EQ(g_book.current_entry, 3);
    EXPECT_NE(text().find("end of this chapter"), std::string::npos);
    ASSERT_TRUE(press_toolbar_button(CMD_FIRST_PAGE_OF_CHAPTER));
    EXPECT_EQ(g_book.current_entry, 3);
    EXPECT_EQ(g_movie_stops.stop_count, 1);
    struct Step {
        int chapter;
        bool at_first_stop;
    } steps[] = {{3, true}, {2, false}, {2, true}, {1, false}, {1, true}, {0, false}, {0, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.chapter);
        EXPECT_EQ(g_book.current_entry, s.chapter);
        EXPECT_EQ(g_movie_stops.stop_count == 1, s.at_first_stop);
        if (s.at_first_stop) {
            press_key(KEY_LEFT);
        } else {
            // From the chapter's end, Left page by page to its first stop.
            for (int i = 0; i < 60 && g_movie_stops.stop_count > 1; ++i) press_key(KEY_LEFT);
        }
    }
    // The book's first page: Left and the back button do nothing more.
    EXPECT_EQ(g_book.current_entry, 0);
    EXPECT_EQ(g_movie_stops.stop_count, 1);
    EXPECT_FALSE(toolbar_button_enabled(CMD_STEP_BACK));
    EXPECT_NE(text().find("The Hold-Up Play"), std::string::npos);
    // The contents button works from inside a chapter too.
    ASSERT_TRUE(press_toolbar_button(CMD_TABLE_OF_CONTENTS));
    EXPECT_EQ(g_deal_window_state.page, 1);
}

// Each question of "Test yourself" answered wrong, then right; then one revealed with Tell me.
TEST_F(Journey, EveryKindOfQuestionAnsweredWrongThenRight) {
    click_chapter(4);
    press_key(KEY_RIGHT);
    enum How { TYPE, CHOICE, RIGHT_POINTS, WRONG_POINTS };
    struct Answer {
        How how;
        const char* typed;
        int choice;
    };
    struct Step {
        int kind;
        Answer wrong, right;
        const char* right_comment;  // words of the author's comments for a right answer
    } steps[] = {
        {QUESTION_CALL, {TYPE, "1s", 0}, {TYPE, "1n", 0}, "balanced"},
        {QUESTION_CARD, {CHOICE, "", 0}, {CHOICE, "", 2}, "the ace"},
        {QUESTION_POINTS, {WRONG_POINTS, "", 0}, {RIGHT_POINTS, "", 0}, "17"},
        {QUESTION_POINTS, {WRONG_POINTS, "", 0}, {RIGHT_POINTS, "", 0}, "one"},
        {QUESTION_POINTS, {WRONG_POINTS, "", 0}, {RIGHT_POINTS, "", 0}, "18"},
        {QUESTION_HAND, {CHOICE, "", 1}, {CHOICE, "", 0}, "hand"},
        {QUESTION_YES_NO, {CHOICE, "", 0}, {CHOICE, "", 1}, "hold up"},
        {QUESTION_CHOICE, {CHOICE, "", 0}, {CHOICE, "", 1}, "7 - 6"},
    };
    auto answer = [&](const Answer& a) {
        if (a.how == TYPE) {
            for (const char* c = a.typed; *c; ++c) type_char(*c);
        } else if (a.how == CHOICE) {
            click_choice(a.choice);
        } else {
            const int right = g_question_state.random_offset;
            click_choice(a.how == RIGHT_POINTS ? right : (right + 1) % 5);
        }
    };
    int question = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(question);
        ASSERT_EQ(g_question_state.active, 1);
        ASSERT_EQ(g_question_set.slot[0].kind, s.kind);
        EXPECT_EQ(g_question_state.verdict, 0);
        answer(s.wrong);
        EXPECT_EQ(g_question_state.verdict, -1);
        EXPECT_FALSE(g_question_state.feedback.empty());
        answer(s.right);
        EXPECT_EQ(g_question_state.verdict, 1);
        EXPECT_NE(g_question_state.feedback.find(s.right_comment), std::string::npos) << g_question_state.feedback;
        press_key(KEY_RIGHT);
        ++question;
    }
    EXPECT_EQ(g_question_state.active, 0);
    EXPECT_NE(text().find("end of this chapter"), std::string::npos);
    // Back to the first question: it is open again, and Tell me reveals its answer.
    for (int i = 0; i < 20 && !(g_question_state.active && g_question_set.slot[0].kind == QUESTION_CALL); ++i)
        press_key(KEY_LEFT);
    ASSERT_EQ(g_question_state.active, 1);
    ASSERT_EQ(g_question_state.verdict, 0);
    ASSERT_TRUE(user_view::click_shown(g_question_hits.tell_me)) << "Tell me is not shown";
    EXPECT_EQ(g_question_state.verdict, 1);
    EXPECT_EQ(g_question_state.feedback, "The correct call is 1NT.");
}

// A problem opened from its link in the problems chapter, played on its right line and then, its
// cards taken back with the back button, on a wrong one; the end button then returns to the chapter.
TEST_F(Journey, AProblemFromItsLinkPlayedRightAndWrong) {
    click_chapter(5);
    press_key(KEY_RIGHT);
    ASSERT_NE(text().find("Draw trumps first"), std::string::npos);
    const int chapter_stop = g_movie_stops.stop_count;
    ASSERT_TRUE(click_link("DRAW1.P01"));
    ASSERT_EQ(g_document.mode, DOC_PROBLEM);
    EXPECT_TRUE(g_book.open);
    EXPECT_EQ(g_play.seat_on_play, NORTH) << "West has led";
    const std::vector<std::string> north = {"H5", "S4", "S6", "S8", "DA", "DK", "DQ", "DJ", "C2", "C6", "C7", "C8", "H7"};
    const std::vector<std::string> north_diamonds = {"H5", "DA", "DK", "DQ", "DJ", "S4", "S6", "S8", "C2", "C6", "C7", "C8", "H7"};
    struct Step {
        const char* line;
        std::vector<std::string> south, north;
        const char* verdict;
    } steps[] = {
        {"draw trumps first", {"HA", "SA", "SK", "SQ", "D5", "D3", "H6", "H3", "CA", "SJ", "ST", "C5", "C4"}, north,
         "Correct"},
        {"diamonds first", {"HA", "D5", "D3", "H6", "SA", "SK", "SQ", "SJ", "ST", "CA", "C5", "C4", "H3"},
         north_diamonds, "Incorrect"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        // The back button takes the cards back, down to West's lead (the arrow keys move the card
        // cursor in a problem).
        for (int i = 0; i < 60 && g_play.cards_played > 1 && press_toolbar_button(CMD_STEP_BACK); ++i) {
        }
        ASSERT_EQ(g_document.mode, DOC_PROBLEM);
        ASSERT_EQ(g_play.cards_played, 1);
        play_line(s.south, s.north);
        EXPECT_EQ(g_play.status_text, s.verdict);
    }
    // The end button leaves the problem for the chapter, at the problem's solution (two pages on,
    // past the hint).
    ASSERT_TRUE(press_toolbar_button(CMD_GO_TO_END));
    EXPECT_EQ(g_document.mode, DOC_LIN);
    EXPECT_EQ(g_book.current_entry, 5);
    EXPECT_EQ(g_movie_stops.stop_count, chapter_stop + 2);
    EXPECT_NE(text().find("The solution: Draw trumps first"), std::string::npos);
}

// What the problems chapter promises: after a verdict the end button, and after a take-back the
// forward button, bring the reader back to the page that explains the problem's solution; the back
// button at the opening lead returns to the problem's page.
TEST_F(Journey, AfterAProblemTheChapterShowsItsSolution) {
    click_chapter(5);
    const std::vector<std::string> south = {"HA", "SA", "SK", "SQ", "D5", "D3", "H6", "H3", "CA", "SJ", "ST", "C5", "C4"};
    const std::vector<std::string> north = {"H5", "S4", "S6", "S8", "DA", "DK", "DQ", "DJ", "C2", "C6", "C7", "C8", "H7"};
    struct Step {
        const char* what;
        bool played;       // the line played to its verdict before the button
        int take_backs;    // back-button presses after it
        unsigned button;
        int pages_on;      // where it lands: pages after the problem's page
        const char* shows;
    } steps[] = {
        {"end after the verdict", true, 0, CMD_GO_TO_END, 2, "The solution: Draw trumps first"},
        {"forward after a take-back", true, 3, CMD_STEP_FORWARD, 2, "The solution: Draw trumps first"},
        {"back at the opening lead", false, 0, CMD_STEP_BACK, 0, "Play the problem"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // From wherever the step before left the chapter, to the problem's page.
        for (int i = 0; i < 10 && text().find("You are South in 4@S") == std::string::npos; ++i)
            press_key(text().find("Declarer-play problems") != std::string::npos ? KEY_RIGHT : KEY_LEFT);
        const int page = g_movie_stops.stop_count;
        ASSERT_TRUE(click_link("DRAW1.P01"));
        ASSERT_EQ(g_document.mode, DOC_PROBLEM);
        if (s.played) {
            play_line(south, north);
            ASSERT_EQ(g_play.status_text, "Correct");
            EXPECT_FALSE(forward_on()) << "forward stays off in a problem until a card is taken back";
        }
        for (int i = 0; i < s.take_backs; ++i) ASSERT_TRUE(press_toolbar_button(CMD_STEP_BACK));
        ASSERT_TRUE(toolbar_button_enabled(s.button));
        ASSERT_TRUE(press_toolbar_button(s.button));
        EXPECT_EQ(g_document.mode, DOC_LIN);
        EXPECT_EQ(g_book.current_entry, 5);
        EXPECT_EQ(g_movie_stops.stop_count, page + s.pages_on);
        EXPECT_NE(text().find(s.shows), std::string::npos) << text();
    }
}

// The demo match from its chapter's link: every room of every board by the links of the pages, and
// at each room's end the board's result as the two rooms' scores give it.
TEST_F(Journey, EveryRoomOfTheMatchByItsLinksWithItsResult) {
    click_chapter(6);
    press_key(KEY_RIGHT);
    ASSERT_TRUE(click_link("DEMOCUP.LIN"));
    ASSERT_TRUE(g_match.match_document);
    EXPECT_FALSE(g_book.open) << "the match header closes the book";
    EXPECT_NE(text().find("Board 4:"), std::string::npos);
    // Scores for North-South in each room, worked out by hand, and the IMPs of their difference.
    struct Step {
        const char* link;  // clicked on the page shown
        int board, room;
        const char* result;
    } steps[] = {
        {"o1", 1, 0, "1 IMP  to Lions"},     // 4S+1 450, 4S= 420: 30
        {"c1", 1, 1, "1 IMP  to Lions"},
        {"o2", 2, 0, "12 IMPs to Lions"},   // 3NT+1 vulnerable 630, 4H-1 vulnerable -100: 730
        {"c2", 2, 1, "12 IMPs to Lions"},
        {"o3", 3, 0, "12 IMPs to Tigers"},  // 4H= by East vulnerable -620, 4H-1 by East +100: -720
        {"c3", 3, 1, "12 IMPs to Tigers"},
        {"o4", 4, 0, "13 IMPs to Lions"},   // 6S+1 vulnerable 1460, 4S+2 vulnerable 680: 780
        {"c4", 4, 1, "13 IMPs to Lions"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.link);
        ASSERT_TRUE(click_link(s.link));
        EXPECT_EQ(g_match.board, s.board);
        EXPECT_EQ(g_match.room, s.room);
        EXPECT_TRUE(g_match.result_text.empty()) << "no result before the play";
        // Through the room to its end: the auction, the first trick, the claim.
        for (int i = 0; i < 10 && forward_on() && g_match.result_text.empty(); ++i) press_key(KEY_RIGHT);
        EXPECT_EQ(g_match.result_text, s.result);
        // The room's links stay on its page: back to the other room of the board, in order.
        if (s.room == 0) continue;
        ASSERT_TRUE(click_link(std::string("o") + std::to_string(s.board)));
        EXPECT_EQ(g_match.room, 0);
        if (s.board < 4) {
            ASSERT_TRUE(click_link(std::string("c") + std::to_string(s.board)));
            ASSERT_EQ(g_match.room, 1);
        }
    }
    // The match closed the book: the next start shows the book's contents.
    close_program();
    restart();
    EXPECT_TRUE(g_book.open);
    EXPECT_EQ(g_deal_window_state.page, 1);
}

// Quit in the middle of a chapter and start again: the reader is back on the same page.
TEST_F(Journey, QuitAndRestartReturnToTheSavedPlace) {
    click_chapter(2);
    for (int i = 0; i < 3; ++i) press_key(KEY_RIGHT);
    const int stops = g_movie_stops.stop_count;
    const std::string there = text();
    ASSERT_EQ(stops, 4);
    close_program();
    EXPECT_TRUE(exists("lastfile"));
    restart();
    struct Check {
        const char* what;
        bool ok;
    } checks[] = {
        {"the same chapter", g_book.current_entry == 2},
        {"the same stop", g_movie_stops.stop_count == stops},
        {"the same page", text() == there},
        {"the chapter title", title() == std::string(BOOK) + " - The simple finesse"},
        {"the contents button", !toolbar_button_hidden(CMD_TABLE_OF_CONTENTS)},
    };
    for (const Check& c : checks) EXPECT_TRUE(c.ok) << c.what;
    // Quitting at the contents starts at the contents.
    ASSERT_TRUE(press_toolbar_button(CMD_TABLE_OF_CONTENTS));
    close_program();
    restart();
    EXPECT_EQ(g_deal_window_state.page, 1);
}

// A walk through a question, a problem and the match; the reset then brings every record of the
// program back to the value it had before start-up.
TEST_F(Journey, AfterAWalkTheResetBringsEveryRecordBack) {
    click_chapter(4);
    press_key(KEY_RIGHT);
    ASSERT_EQ(g_question_state.active, 1);
    for (const char* answer : {"1s", "1n"})
        for (const char* c = answer; *c; ++c) type_char(*c);
    EXPECT_EQ(g_question_state.verdict, 1);
    ASSERT_TRUE(press_toolbar_button(CMD_TABLE_OF_CONTENTS));
    click_chapter(5);
    press_key(KEY_RIGHT);
    ASSERT_TRUE(click_link("DRAW1.P01"));
    ASSERT_EQ(g_document.mode, DOC_PROBLEM);
    play_line({"HA", "D5", "D3", "H6", "SA", "SK", "SQ", "SJ", "ST", "CA", "C5", "C4", "H3"},
              {"H5", "DA", "DK", "DQ", "DJ", "S4", "S6", "S8", "C2", "C6", "C7", "C8", "H7"});
    // Two cards back: the play tree follows the take-back.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(press_toolbar_button(CMD_STEP_BACK));
    ASSERT_TRUE(press_toolbar_button(CMD_GO_TO_END));
    ASSERT_TRUE(press_toolbar_button(CMD_TABLE_OF_CONTENTS));
    click_chapter(6);
    press_key(KEY_RIGHT);
    ASSERT_TRUE(click_link("DEMOCUP.LIN"));
    ASSERT_TRUE(click_link("o1"));
    for (int i = 0; i < 3; ++i) press_key(KEY_RIGHT);
    EXPECT_TRUE(g_match.match_document);
    EXPECT_GT(records_not_fresh().size(), 20u) << "the walk changes the records";

    reset_program_state();
    for (const std::string& name : records_not_fresh()) ADD_FAILURE() << name << " is not back to its start value";
}

}  // namespace
