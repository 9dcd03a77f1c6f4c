/*
 * Drives the real deal window through a started program and checks its two layouts, the profile
 * written at closing, the end-of-trick pause and the toolbar's tooltips. A test that needs the
 * window first calls start_on, which fixes the desktop size and then starts the program. It then
 * changes shared state such as g_play, g_trick_pause and g_layout, or sends messages, and lets
 * pump or advance carry the effects through. Tests that start the program more than once close it
 * and reset all state in between, so that no layout carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWindow>
#include <QWidget>

#include "engine/document_state.h"
#include "engine/play_state.h"
#include "engine/book_state.h"
#include "engine/movie_state.h"
#include "platform/event_loop.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/window_internal.h"
#include "program_fixture.h"
#include "base/app_state.h"
#include "base/language.h"
#include "base/user_profile.h"
#include "lessons/stop_tags.h"
#include "table/deal_window.h"
#include "table/layout.h"
#include "table/tooltips.h"

using namespace platform;

namespace {

class DealWindowTest : public ProgramTest {
protected:
    // The screen override has to come before start(), because the window takes its style and its
    // room to grow from the desktop it opens on. The work rectangle is the part of the screen the
    // window may fill, so it can be lower than the screen itself.
    void start_on(Size screen, Rect work) {
        set_screen_override(screen, work);
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        ASSERT_TRUE(is_window(g_deal_window));
    }
    // Builds by hand the state the program has when four cards lie in the trick: position 5,
    // counter at 1 and the timer running at 400 ms. No cards are played, so the tests see the
    // pause alone.
    void start_trick_pause() {
        g_play.trick_position = 5;
        g_trick_pause.counter = 1;
        set_timer(g_deal_window, TIMER_TRICK_PAUSE, 400);
    }
};

TEST_F(DealWindowTest, MaximiseBoxOnlyOnWideScreens) {
    start_on(Size{800, 600}, Rect{0, 0, 800, 600});
    EXPECT_EQ(window_style(g_deal_window) & STYLE_MAXIMIZE_BOX, 0u);
    // A second start is needed because the test reads the style of a newly opened window, once for
    // each screen.
    close_program();
    reset_all_state();
    start_on(Size{1024, 768}, Rect{0, 0, 1024, 740});
    EXPECT_NE(window_style(g_deal_window) & STYLE_MAXIMIZE_BOX, 0u);
}

TEST_F(DealWindowTest, GeometryOfTheTwoLayouts) {
    struct Case {
        int work_height;
        // The frame takes 23 pixels of the work height and the toolbar 28. With 1000 that leaves
        // 949, more than the 693 the large layout wants, so it gets 693.
        int large_client_height;
    } cases[] = {
        {1000, 693},  // room for the whole large layout
        {700, 700 - 23 - 28},  // cut to the work area
        {560, 525},   // never below 525
    };
    for (const auto& c : cases) {
        reset_all_state();
        start_on(Size{1280, 800}, Rect{0, 0, 1280, c.work_height});
        EXPECT_EQ(g_layout.client_width, 800);
        EXPECT_EQ(g_layout.client_height, 525);
        EXPECT_EQ(g_layout.side_panel_left, 551);
        EXPECT_EQ(g_layout.lower_area_top, 412);
        EXPECT_EQ(g_layout.line_height, 22);
        show_window(g_deal_window, SHOW_MAXIMIZED);
        pump();
        EXPECT_EQ(g_layout.large_layout, 1);
        // The large layout has a fixed width of 1024 and does not stretch to the 1280 of this
        // screen.
        EXPECT_EQ(g_layout.client_width, 1024);
        EXPECT_EQ(g_layout.client_height, c.large_client_height) << c.work_height;
        EXPECT_EQ(g_layout.side_panel_left, 1024 - 320);
        EXPECT_EQ(g_layout.lower_area_top, 519);
        EXPECT_EQ(client_rect(g_deal_window).width(), 1024);
        // The toolbar follows the bottom edge.
        show_window(g_deal_window, SHOW_RESTORE);
        pump();
        EXPECT_EQ(g_layout.large_layout, 0);
        EXPECT_EQ(g_layout.client_width, 800);
        // The layout's client_height leaves out the toolbar, while the window's client rectangle
        // includes it, hence the 28 on top of 525.
        EXPECT_EQ(client_rect(g_deal_window).height(), 525 + 28);
        close_program();
    }
}

// The profile's window edges as written: two bytes each from offset 10.
int saved_coordinate(const std::string& profile, std::size_t offset) {
    // Both bytes are stored with 50 added, and the first counts fifties: bytes 56 and 50 give (56
    // - 50) * 50 + 50 - 50 = 300. The casts keep bytes above 127 from turning negative where char
    // is signed.
    return (static_cast<unsigned char>(profile[offset]) - 50) * 50 + static_cast<unsigned char>(profile[offset + 1]) - 50;
}

TEST_F(DealWindowTest, TheWindowManagerCanMaximiseAndRestoreAndTheProfileKeepsTheLayoutInUse) {
    struct Case {
        const char* name;
        int maximise_clicks;  // the window manager's maximise button, which toggles
        int large, width, byte57;
    } cases[] = {
        {"left as it opened", 0, 0, 800, 100},
        {"maximised", 1, 1, 1024, 101},
        {"maximised and restored", 2, 0, 800, 100},
    };
    for (const Case& c : cases) {
        reset_all_state();
        start_on(Size{1280, 1024}, Rect{0, 0, 1280, 1000});
        // Puts a file into profiles so that the folder is there when the closing program saves its
        // profile.
        write_file("profiles/.keep", "");
        QWidget* top = g_deal_window->widget;
        ASSERT_NE(top, nullptr);
        // The size hints the window manager reads: room to grow to the large layout, so it offers to.
        EXPECT_EQ(top->minimumSize(), QSize(800, 525 + 28)) << c.name;
        EXPECT_EQ(top->maximumSize(), QSize(1024, 693 + 28)) << c.name;
        for (int i = 0; i < c.maximise_clicks; ++i) {
            // The same request is made on each pass. The third case expects the second one to
            // bring the small layout back, so a repeated maximise has to act as a restore.
            top->setWindowState(top->windowState() | Qt::WindowMaximized);  // as the window manager reports it
            pump();
        }
        EXPECT_EQ(g_layout.large_layout, c.large) << c.name;
        EXPECT_EQ(client_rect(g_deal_window).width(), c.width) << c.name;
        EXPECT_EQ(top->width(), c.width) << c.name;
        // The profile is read only after closing, since that is when the layout in use is saved.
        close_program();
        const std::string saved = read_file("profiles/nprofile.QDM");
        // Stops here on a short or absent file, before byte 57 is indexed.
        ASSERT_EQ(saved.size(), 61u) << c.name;
        EXPECT_EQ(static_cast<unsigned char>(saved[57]), c.byte57) << c.name;
    }
}

TEST_F(DealWindowTest, AWindowTheUserMovedIsSavedWhereItWasLeft) {
    start_on(Size{1280, 1024}, Rect{0, 0, 1280, 1000});
    write_file("profiles/.keep", "");
    QWidget* top = g_deal_window->widget;
    const Rect before = window_rect(g_deal_window);
    // The window manager moves the window, as a drag of its caption does: the desktop window goes
    // there and Qt tells the widget.
    ASSERT_NE(top->windowHandle(), nullptr);
    // Moves the frame, caption included, so the position compares directly with window_rect and
    // not with the client area.
    top->windowHandle()->setFramePosition(QPoint(300, 200));
    pump();
    const Rect after = window_rect(g_deal_window);
    EXPECT_EQ(after.left, 300);
    EXPECT_EQ(after.top, 200);
    EXPECT_EQ(after.width(), before.width());
    EXPECT_EQ(after.height(), before.height());
    close_program();
    const std::string saved = read_file("profiles/nprofile.QDM");
    ASSERT_EQ(saved.size(), 61u);
    EXPECT_EQ(saved_coordinate(saved, 10), 300);
    EXPECT_EQ(saved_coordinate(saved, 12), 200);
}

TEST_F(DealWindowTest, TrickPauseEndsAtTheNinthTick) {
    start_on(Size{1280, 1024}, Rect{0, 0, 1280, 1000});
    // The setting starts as 1, which would hold the pause for ever; -1 lets the ticks end it.
    g_display_options.confirm_end_of_trick = -1;
    start_trick_pause();
    // The counter starts at 1, so eight ticks bring it to 9 with the trick still lying there. The
    // ninth tick gathers it, 9 * 400 = 3600 ms after the start.
    advance(400 * 8);
    EXPECT_EQ(g_trick_pause.counter, 9);
    EXPECT_EQ(g_play.trick_position, 5);
    advance(400);
    EXPECT_EQ(g_trick_pause.counter, 0) << "3.6 seconds after it started";
    EXPECT_EQ(g_play.trick_position, 1) << "the trick was gathered";
    EXPECT_FALSE(timer_running(g_deal_window, TIMER_TRICK_PAUSE));
}

TEST_F(DealWindowTest, ConfirmEndOfTrickHoldsThePauseUntilAKeyOrClick) {
    start_on(Size{1280, 1024}, Rect{0, 0, 1280, 1000});
    ASSERT_EQ(g_display_options.confirm_end_of_trick, 1);
    start_trick_pause();
    // Twenty ticks are well past the nine that would end an unconfirmed pause.
    advance(400 * 20);
    EXPECT_GT(g_trick_pause.counter, 0);
    EXPECT_TRUE(timer_running(g_deal_window, TIMER_TRICK_PAUSE));
    EXPECT_EQ(g_play.trick_position, 5);
    finish_trick_pause();
    EXPECT_EQ(g_trick_pause.counter, 0);
    EXPECT_EQ(g_play.trick_position, 1);
}

TEST_F(DealWindowTest, HeldTrickDisplayIsNotEndedByAClickOrKey) {
    start_on(Size{1280, 1024}, Rect{0, 0, 1280, 1000});
    start_trick_pause();
    g_movie_flags.trick_display_held = true;
    // The result 0 means that nothing was ended; the counter keeps its value, and the same call
    // works once the flag is cleared.
    EXPECT_EQ(finish_trick_pause(), 0);
    EXPECT_EQ(g_trick_pause.counter, 1);
    g_movie_flags.trick_display_held = false;
    finish_trick_pause();
    EXPECT_EQ(g_trick_pause.counter, 0);
}

TEST_F(DealWindowTest, BlinkFollowsMessageAnimation) {
    start_on(Size{1280, 1024}, Rect{0, 0, 1280, 1000});
    start_trick_pause();
    int before = g_trick_pause.blink;
    advance(400);
    EXPECT_EQ(g_trick_pause.blink, -before);
    g_play_settings.animate_messages = 0;
    advance(400);
    // Still compared with the value before the first tick: with message animation off, the second
    // tick must leave the sign as the first one left it.
    EXPECT_EQ(g_trick_pause.blink, -before);
}

TEST_F(DealWindowTest, MoviePauseIsClampedNeverNegative) {
    EXPECT_EQ(movie_pause_period_ms(3), 3000u);
    EXPECT_EQ(movie_pause_period_ms(0), 0u);
    EXPECT_EQ(movie_pause_period_ms(-5), 0u);
    // Seconds become milliseconds: 5,000,000 s would be 5,000,000,000 ms, beyond the largest
    // signed 32-bit value, so the period stops at that limit. The next case needs the product
    // worked out in more than 32 bits.
    EXPECT_EQ(movie_pause_period_ms(5000000), 0x7FFFFFFFu);
    EXPECT_EQ(movie_pause_period_ms(9000000000000LL), 0x7FFFFFFFu);
}

TEST_F(DealWindowTest, DisplayChangeKeepsTheWindowOnScreen) {
    start_on(Size{1280, 1024}, Rect{0, 0, 1280, 1000});
    move_window(g_deal_window, -40, -10, 800, 525 + 23 + 28, false);
    // Sent, not posted, so the window has already been moved back when its rectangle is read on
    // the next line.
    send_message(g_deal_window, MSG_DISPLAYCHANGE);
    Rect r = window_rect(g_deal_window);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(g_app.placement.left, 0);
}

TEST_F(DealWindowTest, StartPlayShowsSouthAndHidesTheOthers) {
    start_on(Size{1280, 1024}, Rect{0, 0, 1280, 1000});
    post_message(g_deal_window, MSG_START_PLAY);
    pump();
    // Seat 1 is South; -1 marks a hand that is face up and 1 one that is face down.
    EXPECT_EQ(g_hand_shown[1], -1);
    EXPECT_EQ(g_hand_shown[2], 1);
    EXPECT_EQ(g_hand_shown[3], 1);
    EXPECT_EQ(g_hand_shown[4], 1);
}

TEST_F(DealWindowTest, TooltipRowsFollowTheState) {
    TooltipContext book;
    book.book_open = true;
    TooltipContext deal;
    TooltipContext problem;
    problem.problem = true;
    TooltipContext problem_played = problem;
    problem_played.two_cards_played = true;
    TooltipContext match;
    match.match_document = true;
    // Copied from match, so the two rows for command 1031 differ only in the problem flag, which
    // alone takes the text away.
    TooltipContext match_problem = match;
    match_problem.problem = true;
    struct Case {
        unsigned command;
        TooltipContext ctx;
        int language;
        const char* expected;
    } cases[] = {
        {1076, deal, LANG_ENGLISH, "Table of contents"},
        {1077, book, LANG_ENGLISH, "Previous chapter"},
        {1077, deal, LANG_ENGLISH, "Previous deal"},
        {1078, book, LANG_GERMAN, "Nächstes Kapitel"},
        {1078, book, LANG_FRENCH, "Next chapter"},  // French has no text of its own here
        {1031, problem_played, LANG_ENGLISH, "Replay deal"},
        {1031, problem, LANG_ENGLISH, "First page of previous topic"},
        {1031, match, LANG_ENGLISH, "Start of deal"},
        {1031, match_problem, LANG_ENGLISH, nullptr},
        {1065, match, LANG_ENGLISH, "End"},
        {1065, deal, LANG_ENGLISH, "First page of next topic"},
        {1065, problem, LANG_ENGLISH, "Last card in sequence"},
        {1065, problem, LANG_GERMAN, "Letzte Karte der Folge"},
        {1030, problem_played, LANG_ENGLISH, "Take back last play"},
        {1030, problem, LANG_ENGLISH, "Previous page"},
        {1064, problem, LANG_ENGLISH, "Next card in sequence"},
        {1064, deal, LANG_POLISH, "Następna strona"},
        {1142, deal, LANG_FRENCH, "Options"},
        {1081, deal, LANG_ENGLISH, "Hand diagram"},
        {1032, deal, LANG_ENGLISH, "Show played cards"},
        {1109, deal, LANG_ENGLISH, "Sound effects off"},
        {1095, deal, LANG_SPANISH, "Print"},
        {1146, deal, LANG_DANISH, "Start bridgefilm"},
        {1111, deal, LANG_ENGLISH, "Big deal"},
        {9999, deal, LANG_ENGLISH, nullptr},
    };
    for (const auto& c : cases) {
        const char* got = tooltip_text_utf8(c.command, c.ctx, c.language);
        // A null expectation means the command has no tooltip in that state, as for the unknown
        // command 9999; it is tested apart because the other branch needs a real string.
        if (!c.expected) {
            EXPECT_EQ(got, nullptr) << c.command;
        } else {
            ASSERT_NE(got, nullptr) << c.command;
            EXPECT_STREQ(got, c.expected) << c.command;
        }
    }
    // Past the topic's first page.
    TooltipContext later;
    // The one flag set here makes 1031 speak of this topic instead of the previous one.
    later.past_topic_start = true;
    EXPECT_STREQ(tooltip_text_utf8(1031, later, LANG_ENGLISH), "First page of this topic");
    // Document bytes are in the language's code page.
    EXPECT_EQ(tooltip_text(1078, book, LANG_GERMAN), "N\xE4" "chstes Kapitel");
}

TEST_F(DealWindowTest, TooltipAnswersTheToolbarsRequest) {
    start_on(Size{1280, 1024}, Rect{0, 0, 1280, 1000});
    TooltipRequest req;
    req.header.code = NOTIFY_TOOLTIP_TEXT;
    req.header.id = 1142;
    // The request travels as an address in the last parameter and the answer is written into it.
    // Sending returns only after the window has handled the message, so the local req is still
    // alive and filled in when it is checked.
    send_message(g_deal_window, MSG_NOTIFY, 0, reinterpret_cast<std::intptr_t>(&req));
    ASSERT_NE(req.text, nullptr);
    EXPECT_STREQ(req.text, "Options");
}

}  // namespace
