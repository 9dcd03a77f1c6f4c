/*
 * Runs the program's start-up and shutdown in the test process and checks what they leave behind:
 * return codes, message boxes, windows and the two text buffers. A run goes from start() through
 * the message queue to the close of the deal window and then app_finish(), which frees the
 * buffers. A result of 0 from start() means the program gave up early, while 1 means the message
 * loop may run, even if a quit is already waiting in it. State is global, so a test that starts
 * the program more than once calls reset_all_state() between the runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/event_loop.h"
#include "platform/system.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "shell/app_main.h"
#include "base/app_state.h"
#include "base/user_profile.h"
#include "table/deal_window.h"
#include "table/layout.h"

using namespace platform;

namespace {

class StartupTest : public ProgramTest {};

TEST_F(StartupTest, ScreenCheckPassesAtExactly800By600) {
    // The middle rows are one pixel short in one direction each, which shows that both sides are
    // checked and that exactly 800 x 600 is enough.
    struct Case {
        int width, height;
        bool passes;
    } cases[] = {{800, 600, true}, {799, 600, false}, {800, 599, false}, {1024, 768, true}};
    for (const auto& c : cases) {
        // Every round starts the program afresh in the same process. Without the reset and the
        // cleared list, windows, settings and boxes of the round before would count in this one.
        reset_all_state();
        boxes.clear();
        write_minimal_book();
        // The second rectangle is 40 shorter than the screen, 560 high for 800 x 600. That row
        // must still pass, so the check goes by the full screen size.
        set_screen_override(Size{c.width, c.height}, Rect{0, 0, c.width, c.height - 40});
        int r = start();
        EXPECT_EQ(r, c.passes ? 1 : 0) << c.width << "x" << c.height;
        if (c.passes) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_TRUE(is_window(g_deal_window));
            close_program();
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, "Error");
            // The box has no owner because the check comes before the deal window is made.
            EXPECT_EQ(boxes[0].owner, nullptr);
            // The mask keeps the icon bits of the flags, so the choice of buttons does not matter
            // to the comparison.
            EXPECT_EQ(boxes[0].flags & 0xF0u, static_cast<unsigned>(BOX_ICON_WARNING));
            // rfind() with position 0 can match only at the start, so this tests for a prefix; the
            // rest of the message is free.
            EXPECT_EQ(boxes[0].text.rfind("You must set your screen resolution to at least 800x600", 0), 0u);
            // Nothing was saved and nothing of the later start-up exists.
            EXPECT_TRUE(g_app.user_id.empty());
            EXPECT_FALSE(is_window(g_deal_window));
            EXPECT_EQ(g_document_text(), nullptr);
            // app_finish() must also cope with a start that failed before the buffers were made.
            EXPECT_EQ(app_finish(), 0);
        }
    }
}

TEST_F(StartupTest, DealWindowIs800By525AboveTheToolbarAndShown) {
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    ASSERT_TRUE(is_window(g_deal_window));
    EXPECT_TRUE(is_visible(g_deal_window));
    EXPECT_EQ(window_class_name(g_deal_window), "New Deal Window");
    Rect client = client_rect(g_deal_window);
    EXPECT_EQ(client.width(), 800);
    // The toolbar is added to the table area: 525 + 28 gives a client height of 553.
    EXPECT_EQ(client.height(), 525 + g_layout.toolbar_height);
    EXPECT_EQ(g_layout.toolbar_height, 28);
    // The table colour fills the area above the toolbar, the toolbar the strip below it.
    // The minimal start document declares no book, so its contents page is empty: the table shows
    // once that page is left.
    g_deal_window_state.page = 0;
    // The refresh has to be followed by a pump, so that outstanding paint messages are handled
    // before the window is grabbed.
    refresh_deal_window(1);
    pump();
    Bitmap shot = grab_window(g_deal_window);
    Color table = shot.pixel(150, 120);
    // Limits instead of exact values: the table need only be clearly green, with little red and
    // blue.
    EXPECT_LT(table.r, 16);
    EXPECT_GT(table.g, 150);
    EXPECT_LT(table.b, 16);
    // y is 539, the middle of the 28 high strip that begins at 525.
    Color strip = shot.pixel(400, 525 + 14);
    EXPECT_GT(strip.r, 180);
    EXPECT_GT(strip.b, 180);
    close_program();
}

TEST_F(StartupTest, BuffersAreMadeAtStartAndFreedOnlyAfterTheLoop) {
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    ASSERT_NE(g_document_text(), nullptr);
    ASSERT_NE(g_commentary_text(), nullptr);
    // A message queued behind the close still finds the buffers.
    bool buffers_seen = false;
    WindowClass probe;
    probe.name = "Late Reader";
    // The window procedure records whether both buffers exist at the moment the late message is
    // handled, not when it was posted.
    probe.proc = [&](Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) -> std::intptr_t {
        if (msg == MSG_USER + 50) buffers_seen = g_document_text() != nullptr && g_commentary_text() != nullptr;
        return default_window_proc(w, msg, wp, lp);
    };
    register_class(probe);
    // The window has no parent, so it outlives the deal window and can still receive the message.
    Window* late = create_window("Late Reader", "", STYLE_POPUP, 0, 0, 10, 10, nullptr, 0);
    // send_message() runs the close handling at once, while post_message() only queues. The order
    // of these two lines puts the probe's message behind whatever the close has queued.
    send_message(g_deal_window, MSG_CLOSE);
    post_message(late, MSG_USER + 50);
    pump();
    EXPECT_TRUE(buffers_seen);
    EXPECT_TRUE(quit_received());
    // Still there after the loop has ended; only the app_finish() call below frees the buffers.
    EXPECT_NE(g_document_text(), nullptr);
    app_finish();
    EXPECT_EQ(g_document_text(), nullptr);
    // Destroyed here because its procedure refers to a local variable of this test.
    destroy_window(late);
}

// Without either text buffer the program cannot run: it says so and ends as after a failed screen
// check, saving nothing.
TEST_F(StartupTest, ATextBufferThatCannotBeAllocatedIsReportedAndEndsStartUp) {
    // Each allocator refuses exactly one size and serves the rest, so one row fails on the
    // document buffer and the other on the commentary buffer. This tells the two apart only as
    // long as the two sizes differ.
    struct Case {
        const char* what;
        TextBufferAllocator allocate;
    } cases[] = {
        {"the document buffer", [](std::size_t n) -> char* { return n == DOCUMENT_TEXT_SIZE ? nullptr : new char[n]; }},
        {"the commentary buffer", [](std::size_t n) -> char* { return n == COMMENTARY_TEXT_SIZE ? nullptr : new char[n]; }},
    };
    for (const Case& c : cases) {
        reset_all_state();
        boxes.clear();
        write_minimal_book();
        // Installed in each round after the reset. The last start of this test installs none and
        // must succeed all the same.
        set_text_buffer_allocator(c.allocate);
        EXPECT_EQ(start(), 0) << c.what;
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0].caption, "Error");
        EXPECT_EQ(boxes[0].flags & 0xF0u, static_cast<unsigned>(BOX_ICON_ERROR));
        EXPECT_NE(boxes[0].text.find("not enough memory"), std::string::npos);
        EXPECT_TRUE(g_app.user_id.empty()) << "no profile is written";
        EXPECT_FALSE(exists("profiles/nprofile.QDM")) << c.what;
        EXPECT_FALSE(is_window(g_deal_window)) << c.what;
        // Both pointers must be null in both rows, so a buffer that could be allocated does not
        // stay behind when the other one fails.
        EXPECT_EQ(g_document_text(), nullptr);
        EXPECT_EQ(g_commentary_text(), nullptr);
        EXPECT_EQ(app_finish(), 0);
    }
    // The next start allocates as usual.
    reset_all_state();
    boxes.clear();
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    EXPECT_TRUE(boxes.empty());
    close_program();
}

TEST_F(StartupTest, MissingStartDocumentSaysSoAndEnds) {
    // No book is written, yet start() returns 1: the missing document is not reported through the
    // return value but by an error box and a quit message.
    ASSERT_EQ(start(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_NE(boxes[0].text.find("BOOKS\\BOOK.LIN"), std::string::npos);
    EXPECT_TRUE(quit_received()) << "no invisible process is left behind";
    EXPECT_FALSE(is_window(g_deal_window));
}

// apply_loop_rules() answers whether a message goes on to be dispatched: false drops it. The id of
// the Alt message is compared afterwards to show that it was not turned into another kind of
// message.
TEST_F(StartupTest, F1IsDroppedAndAltLetterIsLeftAlone) {
    Message f1;
    f1.id = MSG_KEYDOWN;
    f1.wparam = KEY_F1;
    EXPECT_FALSE(apply_loop_rules(f1));
    Message alt;
    alt.id = MSG_SYSKEYDOWN;
    alt.wparam = 'N';
    // No answer button: Alt+N stays a system key.
    EXPECT_TRUE(apply_loop_rules(alt));
    EXPECT_EQ(alt.id, static_cast<unsigned>(MSG_SYSKEYDOWN));
}

TEST_F(StartupTest, AStartDocumentWithoutChaptersOpensOnItsOwnPageAgainAfterARestart) {
    // Two pages and no chapter, so there is nothing to list on a contents page. Page 0 is then the
    // first page of the text.
    write_file("BOOKS/BOOK.LIN", "nt|First page|pg||nt|Second page|pg||\n");
    // The second run must open the same way after the first one has closed and the state in memory
    // has been reset.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(start(), 1) << run;
        EXPECT_EQ(g_deal_window_state.page, 0) << "run " << run << ": the page, not an empty contents page";
        EXPECT_NE(std::string(g_commentary_text()).find("First page"), std::string::npos) << run;
        close_program();
        reset_all_state();
    }
}

TEST_F(StartupTest, CloseSavesWithoutAskingWhenNothingChanged) {
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    close_program();
    // An empty list means that no question was put to the user on the way out.
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(quit_received());
    EXPECT_EQ(app_exit_code(), 0);
    EXPECT_FALSE(is_window(g_deal_window));
}

}  // namespace
