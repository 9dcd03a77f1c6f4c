#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"
#include "engine/play_hooks.h"
#include "engine/book_state.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/question_state.h"
#include "lessons/questions.h"
#include "lessons/answer_checking.h"
#include "platform/event_loop.h"
#include "platform/toolbar_control.h"
#include "platform/window.h"
#include "base/command_ids.h"
#include "shell/commands.h"
#include "support/movie_support.h"
#include "support/program_fixture.h"
#include "table/deal_window.h"
#include "table/hands_view.h"
#include "table/toolbar.h"
#include "lessons/books.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"
#include "lessons/navigation.h"
#include "problems/problem_files.h"
#include "lessons/links.h"

using namespace platform;

namespace {

std::string courseware_file(const std::string& relative) {
    std::ifstream in(std::string(DEALCRAFT_COURSEWARE) + "/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What a page shows: its text, and the deal, auction and play on the table.
struct Page {
    std::string commentary;
    int stops = 0;
    std::string table;
    bool operator==(const Page&) const = default;
};

Page page_now() {
    Page p;
    p.commentary = commentary();
    p.stops = g_movie_stops.stop_count;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) p.table += std::to_string(g_deal.card_owner[suit][rank]) + ",";
    for (int row = 1; row <= 10; ++row)
        for (int col = 1; col <= 4; ++col)
            p.table += std::to_string(g_auction.grid.cell[row][col].level) + std::to_string(g_auction.grid.cell[row][col].kind);
    // A trick reached going forward waits on the table for its pause; a silent re-run gathers it.
    int played = (g_play.trick_number - 1) * 4 + std::min(g_play.trick_position, 5) - 1;
    p.table += " played " + std::to_string(played) + " tricks " + std::to_string(g_play.ns_tricks) + "-" +
               std::to_string(g_play.ew_tricks) + " contract " + std::to_string(g_contract.tricks_needed) + " by " +
               std::to_string(g_contract.declarer) + " shown";
    for (int seat = 1; seat <= 4; ++seat) p.table += " " + std::to_string(g_hand_shown[seat]);
    return p;
}

// The hold-up lesson of the bundled book, opened on its own as the start document.
class DemoLesson : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_file("BOOKS/BOOK.LIN", courseware_file("hands/STARTER/HOLDUP.LIN"));
        ASSERT_EQ(start(), 1);
        ASSERT_TRUE(is_window(g_deal_window));
        ASSERT_TRUE(boxes.empty());
    }
    void key(unsigned k) { press_key(k); }
    // A click on a toolbar button as the user makes it.
    void click(unsigned command) {
        Window* tb = toolbar_window();
        ASSERT_NE(tb, nullptr);
        Rect r = toolbar_button_rect(tb, static_cast<int>(command));
        ASSERT_FALSE(r.width() == 0) << command;
        for (unsigned id : {MSG_LBUTTONDOWN, MSG_LBUTTONUP}) {
            Message m;
            m.window = tb;
            m.id = id;
            m.lparam = pack_point(r.left + r.width() / 2, r.top + r.height() / 2);
            queue_input(m);
        }
        pump();
    }
    std::vector<Page> forward_pages() {
        std::vector<Page> pages{page_now()};
        for (int i = 0; i < 30 && toolbar_button_enabled(CMD_STEP_FORWARD); ++i) {
            key(KEY_RIGHT);
            pages.push_back(page_now());
        }
        return pages;
    }
};

// A stop reached by a silent re-run (a step back, a restored position) shows the hands in the order
// the first arrival showed them, though nothing was painted on the way.
class SuitOrderOnReturn : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_file("BOOKS/BOOK.LIN",
                   "st||md|1SAK5HA64DA872CJ93,SJ97HQJT95DJT4CA6,SQ83HK72D653CKQT4,ST642H83DKQ9C8752|sv|o|sk|SN|"
                   "mb|1N|mb|P|mb|3N|mb|P|mb|P|mb|P|pg||pc|HQ|pc|H2|pc|H3|pc|HA|pg||pc|CJ|pc|CA|pc|C4|pc|C2|pg||"
                   "pc|HJ|pc|HK|pc|H8|pc|H4|pg||");
        ASSERT_EQ(start(), 1);
    }
    void key(unsigned k) {
        press_key(k);
        refresh_deal_window(1);
        pump();
    }
    static std::string orders() {
        std::string o;
        for (int seat = 1; seat <= 4; ++seat) {
            for (int slot = 1; slot <= 4; ++slot) o += std::to_string(g_suit_order.suit[seat][slot]);
            o += ' ';
        }
        return o;
    }
};

TEST_F(SuitOrderOnReturn, AStopReachedSilentlyLooksAsOnFirstArrival) {
    std::vector<std::string> first;
    refresh_deal_window(1);
    pump();
    first.push_back(orders());
    for (int i = 0; i < 4; ++i) {
        key(KEY_RIGHT);
        first.push_back(orders());
    }
    ASSERT_EQ(first[2].substr(0, 5), "1243 ") << "South alternates colours, black first";
    for (std::size_t stop = first.size() - 1; stop > 1; --stop) {
        // The suit orders as the program starts, then the stop before this one by a silent re-run.
        g_suit_order = HandSuitOrder{};
        reset_hands_view_state();
        key(KEY_LEFT);
        EXPECT_EQ(orders(), first[stop - 1]) << "stop " << stop - 1;
    }
}

TEST_F(DemoLesson, OpensAtItsTitlePage) {
    EXPECT_EQ(g_document.mode, DOC_LIN);
    EXPECT_EQ(g_movie_stops.stop_count, 1);
    EXPECT_NE(commentary().find("The Hold-Up Play"), std::string::npos);
    EXPECT_EQ(g_movie_flags.full_height_text, 1);
    EXPECT_TRUE(is_visible(g_deal_window));
}

TEST_F(DemoLesson, RightStepsThroughEveryPageAndLeftBackWithTheSamePages) {
    std::vector<Page> pages = forward_pages();
    ASSERT_GE(pages.size(), 6u);
    ASSERT_LE(pages.size(), 12u);  // ten pages and the one that leads on to the next chapter
    for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i].stops, static_cast<int>(i) + 1);
    EXPECT_FALSE(toolbar_button_enabled(CMD_STEP_FORWARD)) << "nothing follows the last page";
    key(KEY_RIGHT);
    EXPECT_EQ(page_now(), pages.back()) << "Right on the last page does nothing";
    for (std::size_t i = pages.size() - 1; i-- > 0;) {
        key(KEY_LEFT);
        EXPECT_EQ(page_now(), pages[i]) << "page " << i + 1;
    }
    key(KEY_LEFT);
    EXPECT_EQ(page_now(), pages.front()) << "Left on the first page does nothing";
}

TEST_F(DemoLesson, TheTableFollowsARightDeal) {
    key(KEY_RIGHT);
    // Every hand holds thirteen cards, every card is dealt once.
    for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(count_cards_held(seat), 13) << seat;
    EXPECT_EQ(g_contract.dealer, 1);
    auto call = [](int row, int col) { return g_auction.grid.cell[row][col].level * 10 + g_auction.grid.cell[row][col].kind; };
    EXPECT_EQ(call(1, 4), 10) << "South opens 1NT";
    EXPECT_EQ(call(2, 1), 1) << "West passes";
    key(KEY_RIGHT);
    EXPECT_EQ(call(2, 2), 30) << "North raises to 3NT";
    EXPECT_TRUE(auction_over());
    EXPECT_EQ(g_contract.tricks_needed, 9);
    EXPECT_EQ(g_contract.declarer, 1);
    for (int i = 0; i < 10 && toolbar_button_enabled(CMD_STEP_FORWARD); ++i) key(KEY_RIGHT);
    // Two spades ducked, the third won, the diamond ace knocked out.
    EXPECT_EQ(g_play.ns_tricks, 1);
    EXPECT_EQ(g_play.ew_tricks, 3);
    EXPECT_EQ(g_deal.card_owner[1][14], -1) << "South's spade ace is played";
    EXPECT_EQ(g_deal.card_owner[3][14], -4) << "East's diamond ace is played";
    for (int rank = 2; rank <= 14; ++rank) EXPECT_NE(g_deal.card_owner[1][rank], 4) << "East has no spade left";
}

TEST_F(DemoLesson, ButtonsAtTheFirstAndTheLastPage) {
    // The start document is no chapter of a book: nothing is before its first page.
    EXPECT_TRUE(g_book.open);
    EXPECT_EQ(g_book.current_entry, -1);
    EXPECT_FALSE(toolbar_button_enabled(CMD_STEP_BACK));
    EXPECT_FALSE(toolbar_button_enabled(CMD_START_OF_DEAL));
    EXPECT_FALSE(toolbar_button_enabled(CMD_FIRST_PAGE_OF_CHAPTER));
    EXPECT_TRUE(toolbar_button_enabled(CMD_STEP_FORWARD));
    EXPECT_TRUE(toolbar_button_enabled(CMD_GO_TO_END));
    key(KEY_LEFT);
    key(KEY_HOME);
    EXPECT_EQ(g_movie_stops.stop_count, 1);
    forward_pages();
    EXPECT_TRUE(toolbar_button_enabled(CMD_STEP_BACK));
    EXPECT_TRUE(toolbar_button_enabled(CMD_FIRST_PAGE_OF_CHAPTER));
    EXPECT_FALSE(toolbar_button_enabled(CMD_STEP_FORWARD));
    EXPECT_FALSE(toolbar_button_enabled(CMD_GO_TO_END));
    EXPECT_FALSE(toolbar_button_enabled(CMD_START_OF_DEAL)) << "in a book a movie without boards starts with 1143";
}

TEST_F(DemoLesson, ToolbarButtonsAndKeysReachTheSameSteps) {
    std::vector<Page> by_keys = forward_pages();
    // Back to the first page with the first-page button, then through by clicks.
    click(CMD_FIRST_PAGE_OF_CHAPTER);
    EXPECT_EQ(page_now(), by_keys.front());
    for (std::size_t i = 1; i < by_keys.size(); ++i) {
        click(CMD_STEP_FORWARD);
        EXPECT_EQ(page_now(), by_keys[i]) << "page " << i + 1;
    }
    click(CMD_STEP_BACK);
    EXPECT_EQ(page_now(), by_keys[by_keys.size() - 2]);
    // End runs to the last page; the key and the button alike.
    key(KEY_HOME);  // Start is disabled in a book: nothing
    EXPECT_EQ(page_now(), by_keys[by_keys.size() - 2]);
    click(CMD_FIRST_PAGE_OF_CHAPTER);
    key(KEY_END);
    EXPECT_EQ(page_now(), by_keys.back());
    click(CMD_FIRST_PAGE_OF_CHAPTER);
    click(CMD_GO_TO_END);
    EXPECT_EQ(page_now(), by_keys.back());
    // The posted key commands go the same way.
    dispatch_command(g_deal_window, CMD_NAV_BACK);
    EXPECT_EQ(page_now(), by_keys[by_keys.size() - 2]);
    dispatch_command(g_deal_window, CMD_NAV_FORWARD);
    EXPECT_EQ(page_now(), by_keys.back());
}

// Outside a book, on movies of the test's own.
class Navigation : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        g_book.open = false;
        g_navigation.restoring_position = false;
    }
    void run(const std::string& text) {
        load_movie(text);
        movie_run_page(1);
        update_nav_buttons_state();
        pump();
    }
};

TEST_F(Navigation, EndRestsOnTheStopBeforeAFileLink) {
    run("nt|one|pg||nt|two|pg||nt|three|pg||lf|NOWHERE.LIN|nt|four|pg||");
    nav_play();
    EXPECT_EQ(g_movie_stops.stop_count, 3);
    EXPECT_EQ(commentary(), "three");
    EXPECT_EQ(g_movie_flags.fast_forward_state, 0);
    EXPECT_FALSE(g_navigation.silent_replay);
}

TEST_F(Navigation, EndWithoutAFileLinkRunsToTheEnd) {
    run("nt|one|pg||nt|two|pg||nt|three|");
    nav_play();
    EXPECT_EQ(g_movie_stops.stop_count, 3);
    EXPECT_EQ(commentary(), "three");
    EXPECT_FALSE(toolbar_button_enabled(CMD_STEP_FORWARD));
}

// End leaves the movie's last stop as a step forward would reach it: a question there is posed.
TEST_F(Navigation, EndOnAQuestionAtTheLastStopLeavesItPosed) {
    struct Case {
        const char* movie;
        int stops;
    } cases[] = {
        {"nt|one|pg||nt|Last?|lb|*YRight?^^Y|", 2},
        {"nt|one|pg||nt|two|pg||nt|Last?|lb|*MWhich?^A~B~C^2|", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movie);
        run(c.movie);
        nav_play();
        EXPECT_EQ(g_movie_stops.stop_count, c.stops) << "the question's stop";
        EXPECT_EQ(g_question_state.active, 1);
        EXPECT_EQ(g_question_state.verdict, 0);
        ASSERT_EQ(g_question_set.current, 0);
        EXPECT_NE(g_question_set.slot[0].kind, 0);
    }
    // And it can be answered.
    check_choice_answer(1);
    EXPECT_EQ(g_question_state.verdict, 1);
}

TEST_F(Navigation, StartGoesToTheFirstStop) {
    run("nt|one|pg||nt|two|pg||nt|three|pg||");
    movie_continue();
    movie_continue();
    ASSERT_EQ(g_movie_stops.stop_count, 3);
    EXPECT_TRUE(toolbar_button_enabled(CMD_START_OF_DEAL)) << "outside a book Start is there past the first stop";
    dispatch_command(g_deal_window, CMD_START_OF_DEAL);
    EXPECT_EQ(g_movie_stops.stop_count, 1);
    EXPECT_EQ(commentary(), "one");
    EXPECT_FALSE(toolbar_button_enabled(CMD_START_OF_DEAL));
    EXPECT_FALSE(toolbar_button_enabled(CMD_STEP_BACK));
}

TEST_F(Navigation, ArrowKeysDoNothingWhileTheirButtonIsDisabled) {
    run("nt|one|pg||nt|two|pg||");
    ASSERT_FALSE(toolbar_button_enabled(CMD_STEP_BACK));
    Message m;
    m.window = g_deal_window;
    m.id = MSG_KEYDOWN;
    m.wparam = KEY_LEFT;
    queue_input(m);
    pump();
    EXPECT_EQ(commentary(), "one");
    set_toolbar_button_state(CMD_STEP_FORWARD, false);
    m.wparam = KEY_RIGHT;
    queue_input(m);
    pump();
    EXPECT_EQ(commentary(), "one") << "Right waits for its button";
    set_toolbar_button_state(CMD_STEP_FORWARD, true);
    queue_input(m);
    pump();
    EXPECT_EQ(commentary(), "two");
}

// Every loop that drives the movie ends when a step moves nothing.
TEST_F(Navigation, LoopsEndWhenAStepMakesNoProgress) {
    run("nt|one|pg||nt|two|pg||nt|three|pg||");
    // With the user's own entry on, forward steps do not continue the movie.
    g_commands.user_entry_mode = 2;
    movie_fast_forward();
    EXPECT_EQ(g_movie_stops.stop_count, 1);
    EXPECT_EQ(g_movie_flags.fast_forward_state, 0);
    g_commands.user_entry_mode = 0;
    // A single deal that can never come back to its start.
    g_document.lin_document = true;
    g_movie_stops.stop_count = 5;
    nav_rewind();
    EXPECT_FALSE(g_movie_flags.movie_busy);
    // End of a single deal with nothing left to make.
    nav_play();
    EXPECT_FALSE(g_navigation.auto_step);
    g_document.lin_document = false;
    // A problem beside a book chapter whose chapter cannot be opened again.
    g_book.open = true;
    g_document.mode = DOC_PROBLEM;
    g_movie_board.side_file_return_stops = 3;
    EXPECT_EQ(nav_seek_prepare(3), 1);
    EXPECT_FALSE(g_navigation.chapter_seek);
    EXPECT_FALSE(g_navigation.seeking_chapter);
}

TEST_F(Navigation, ChaptersBeforeTheFirstAndAfterTheLastAreNotOpened) {
    g_book.open = true;
    g_book.chapters = {BookChapter{"One", "ONE.LIN"}, BookChapter{"", "GAP.LIN"}, BookChapter{"Three", "THREE.LIN"}};
    g_book.current_entry = 0;
    previous_chapter();
    EXPECT_EQ(g_book.current_entry, 0);
    update_prev_next_deal_buttons();
    EXPECT_FALSE(toolbar_button_enabled(CMD_PREVIOUS_DEAL));
    EXPECT_TRUE(toolbar_button_enabled(CMD_NEXT_DEAL));
    next_chapter();
    EXPECT_EQ(g_book.current_entry, 2) << "the chapter without a title is passed over";
    next_chapter();
    EXPECT_EQ(g_book.current_entry, 2);
    update_prev_next_deal_buttons();
    EXPECT_TRUE(toolbar_button_enabled(CMD_PREVIOUS_DEAL));
    EXPECT_FALSE(toolbar_button_enabled(CMD_NEXT_DEAL));
    previous_chapter();
    EXPECT_EQ(g_book.current_entry, 0) << "chapter 0 is reached even past a placeholder";
    g_book.current_entry = -1;
    previous_chapter();
    EXPECT_EQ(g_book.current_entry, -1) << "nothing comes before the start file";
    update_prev_next_deal_buttons();
    EXPECT_FALSE(toolbar_button_enabled(CMD_PREVIOUS_DEAL));
}

TEST_F(Navigation, BackAtTheFirstStopOfTheStartFileDoesNothing) {
    g_book.open = true;
    g_book.chapters = {BookChapter{"One", "ONE.LIN"}, BookChapter{"Two", "TWO.LIN"}};
    g_book.current_entry = -1;
    run("nt|one|pg||nt|two|pg||");
    EXPECT_FALSE(toolbar_button_enabled(CMD_STEP_BACK));
    nav_back();
    EXPECT_EQ(g_book.current_entry, -1);
    EXPECT_EQ(commentary(), "one");
    // In a chapter after the first, Back at the first stop is there for the previous chapter.
    g_book.current_entry = 1;
    update_nav_buttons_state();
    EXPECT_TRUE(toolbar_button_enabled(CMD_STEP_BACK));
}

}  // namespace

namespace {

// The flights the engine asks for: 0 a card taken back, 1 a card played.
std::vector<int> g_flights;
void record_flight(int play) { g_flights.push_back(play); }

// Before the back step re-runs the movie it takes back, one by one, the cards PC played since the
// stop, and plays again the cards UP took back; then the re-run rests on the stop before.
TEST_F(Navigation, BackTakesTheStopsCardsBackOneByOneBeforeItsReRun) {
    const auto real = g_card_animation_hooks.animate_played_card;
    g_card_animation_hooks.animate_played_card = record_flight;
    const std::string deal = "md|1S23456789TJQKA,HAKQJT98765432,DAKQJT98765432,|";
    struct Case {
        const char* what;
        std::string movie;
        int continues;                // steps forward to the stop Back leaves
        std::vector<int> flights;     // the flights of the back step: its own, then the re-run's
        int played_after;             // cards on the table at the stop Back lands on
    };
    const Case cases[] = {
        {"two cards played since the stop", deal + "pg||pc|S|pc|H|pg||nt|x|pg||", 1, {0, 0}, 0},
        {"a silent card goes back too", deal + "pg||pc|S|pc|!H|pg||nt|x|pg||", 1, {0, 0}, 0},
        {"two cards taken back by UP", deal + "pc|SHDC|pg||up||up||pg||nt|x|pg||", 1, {1, 1, 1, 1, 1, 1}, 4},
        {"cards UP took back silently stay for the re-run", deal + "pc|SHDC|pg||up|2|pg||nt|x|pg||", 1, {1, 1, 1, 1}, 4},
        {"no card moved since the stop", deal + "pc|S|pg||nt|y|pg||nt|x|pg||", 1, {1}, 1},
    };
    for (const Case& c : cases) {
        run(c.movie);
        for (int i = 0; i < c.continues; ++i) movie_continue();
        pump();
        g_flights.clear();
        dispatch_command(g_deal_window, CMD_STEP_BACK);
        pump();
        EXPECT_EQ(g_movie_stops.stop_count, c.continues) << c.what;
        const int played = (g_play.trick_number - 1) * 4 + std::min(g_play.trick_position, 5) - 1;
        EXPECT_EQ(played, c.played_after) << c.what;
        EXPECT_EQ(g_flights, c.flights) << c.what;
    }
    g_card_animation_hooks.animate_played_card = real;
}

}  // namespace

namespace {

// The solution-text stops of a problem: the stop button is on only for a problem a link opened,
// back is off at stop 1, forward and end at the last stop. The stop button is hidden on the
// toolbar, so it is shown for the look.
TEST_F(Navigation, TheTextStopButtonsFollowTheStopAndTheProblemsLink) {
    ASSERT_TRUE(toolbar_set_hidden(toolbar_window(), CMD_STOP, false));
    g_document.mode = DOC_PROBLEM;
    for (int i = 0; i < 3; ++i) g_text_stop_table.stops.push_back(std::make_unique<TextStop>());
    g_text_stop_table.last = 2;
    struct Case {
        int current;
        const char* link;
        bool stop, back, forward;
    };
    const Case cases[] = {
        {0, "", false, false, true}, {1, "", false, false, true}, {1, "DRAW1.P01", true, false, true},
        {2, "", false, true, false}, {2, "DRAW1.P01", true, true, false},
    };
    for (const Case& c : cases) {
        g_text_stop_table.current = c.current;
        g_links.problem_link_name = c.link;
        enable_nav_by_mode();
        const std::string what = std::to_string(c.current) + " " + c.link;
        EXPECT_EQ(toolbar_button_enabled(CMD_STOP), c.stop) << what;
        EXPECT_EQ(toolbar_button_enabled(CMD_STEP_BACK), c.back) << what;
        EXPECT_EQ(toolbar_button_enabled(CMD_STEP_FORWARD), c.forward) << what;
        EXPECT_EQ(toolbar_button_enabled(CMD_GO_TO_END), c.forward) << what;
        EXPECT_TRUE(toolbar_button_enabled(CMD_START_OF_DEAL)) << what;
    }
    g_links.problem_link_name.clear();
}

}  // namespace
