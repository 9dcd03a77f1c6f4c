/*
 * Drives a toolbar control inside a small parent window and checks its layout, clicks, tooltips
 * and painting. Mouse input is sent straight to the toolbar, which reports back to the parent's
 * window procedure; that procedure records commands and tooltip requests in vectors owned by the
 * fixture. Time comes from a manual clock, so the tooltip wait passes when a test advances the
 * clock and then empties the queue. The picture strip gives each button its own colour, so single
 * pixels tell which picture was drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/event_loop.h"
#include "platform/toolbar_control.h"
#include "platform/window.h"

using namespace platform;

namespace {

// The window procedure is a free function and reaches the running test's vectors through these
// pointers. They are null between tests, so it checks them before each use.
std::vector<unsigned>* g_clicks = nullptr;
std::vector<unsigned>* g_asked = nullptr;

std::intptr_t parent_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    if (msg == MSG_COMMAND && g_clicks) g_clicks->push_back(low_word(wp));
    if (msg == MSG_NOTIFY) {
        auto* req = reinterpret_cast<TooltipRequest*>(lp);
        // The code is checked before the rest of the request is used, so other notifications are
        // answered with 0 and left alone.
        if (req->header.code != NOTIFY_TOOLTIP_TEXT) return 0;
        if (g_asked) g_asked->push_back(req->header.id);
        // The request carries away a bare pointer to the characters, so the string must outlive
        // this call. It stays valid until the next tooltip request overwrites it.
        static std::string text;
        text = req->header.id == 30 ? "" : "Button " + std::to_string(req->header.id);
        // Command 30 stands for a button without a tooltip and is answered with a null pointer.
        req->text = text.empty() ? nullptr : text.c_str();
        return 0;
    }
    return default_window_proc(w, msg, wp, lp);
}

// Picture n of the strip: a 4 x 4 block of its own colour at (2, 2), the rest transparent.
Color colour_of(int n) { return rgb(static_cast<std::uint8_t>(40 * n), 0, 128); }
// Each picture takes a cell 10 wide and 8 high. Picture 2, for instance, has its block at x 22 to
// 25 and y 2 to 5.
Bitmap make_strip(int pictures) {
    Bitmap strip(pictures * 10, 8);
    strip.fill(TOOLBAR_TRANSPARENT);
    for (int n = 0; n < pictures; ++n)
        for (int y = 2; y < 6; ++y)
            for (int x = 2; x < 6; ++x) strip.set_pixel(n * 10 + x, y, colour_of(n));
    return strip;
}

class ToolbarControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_event_loop();
        unregister_all_classes();
        set_clock(&clock_);
        g_clicks = &clicks_;
        g_asked = &asked_;
        WindowClass cls;
        cls.name = "Parent";
        cls.proc = parent_proc;
        ASSERT_EQ(register_class(cls), 1);
        parent_ = create_window("Parent", "", STYLE_POPUP | STYLE_VISIBLE, 0, 0, 400, 200, nullptr, 0);
        ASSERT_NE(parent_, nullptr);
        // Each entry gives picture, command, enabled and separator. From left to right these are
        // button 10, a separator, 20, the disabled 30, and 40.
        std::vector<ToolbarButtonSpec> specs = {
            {0, 10, true, false}, {0, 0, true, true}, {1, 20, true, false}, {2, 30, false, false}, {3, 40, true, false}};
        tb_ = create_toolbar_control(parent_, 99, make_strip(4), 10, 8, specs);
        ASSERT_NE(tb_, nullptr);
    }
    void TearDown() override {
        // The parent goes while the recording vectors and the window classes still exist, since
        // its procedure may be called during destruction.
        destroy_window(parent_);
        g_clicks = nullptr;
        g_asked = nullptr;
        reset_event_loop();
        unregister_all_classes();
        set_clock(nullptr);
    }
    // Dispatching can queue further messages, so this goes on until the queue is empty. After an
    // advance of the clock it lets the waiting tooltip take effect.
    void drain() {
        Message m;
        while (peek_message(m, PEEK_REMOVE)) dispatch_message(m);
    }
    // The point is in the toolbar's own coordinates, as its mouse messages expect. It is worked
    // out anew each time because hiding a button moves those after it.
    Point centre(int command) {
        Rect r = toolbar_button_rect(tb_, command);
        return Point{r.left + r.width() / 2, r.top + r.height() / 2};
    }
    // The messages are sent, not queued, so the tests can look for the command directly afterwards
    // without draining.
    void click(int command) {
        Point p = centre(command);
        send_message(tb_, MSG_LBUTTONDOWN, MK_LBUTTON, pack_point(p.x, p.y));
        send_message(tb_, MSG_LBUTTONUP, 0, pack_point(p.x, p.y));
    }
    ManualClock clock_;
    std::vector<unsigned> clicks_;
    std::vector<unsigned> asked_;
    Window* parent_ = nullptr;
    Window* tb_ = nullptr;
};

TEST_F(ToolbarControlTest, LiesAlongTheParentsBottomEdgeWithButtonsLeftToRight) {
    EXPECT_EQ(parent_window(tb_), parent_);
    EXPECT_EQ(window_id(tb_), 99u);
    EXPECT_TRUE(is_visible(tb_));
    Rect client = client_rect(parent_);
    Rect r = window_rect(tb_);
    EXPECT_EQ(r.bottom, client.bottom);
    EXPECT_EQ(r.width(), client.width());
    // The picture height of 8 and the padding above and below make up the button; the bar adds 6
    // more.
    EXPECT_EQ(r.height(), 8 + 2 * TOOLBAR_BUTTON_PADDING_Y + 6);
    Rect a = toolbar_button_rect(tb_, 10), b = toolbar_button_rect(tb_, 20), c = toolbar_button_rect(tb_, 30);
    EXPECT_EQ(a.width(), 10 + 2 * TOOLBAR_BUTTON_PADDING_X);
    EXPECT_EQ(b.left, a.right + TOOLBAR_SEPARATOR_WIDTH) << "the separator takes its room";
    EXPECT_EQ(c.left, b.right);
    EXPECT_EQ(toolbar_button_at(tb_, centre(20)), 20);
    // Two pixels past button 10's right edge lies within the separator, and 0 means that no button
    // is there.
    EXPECT_EQ(toolbar_button_at(tb_, Point{a.right + 2, a.top + 3}), 0) << "a separator is no button";
}

TEST_F(ToolbarControlTest, AClickOnAShownEnabledButtonSendsItsCommand) {
    click(20);
    ASSERT_EQ(clicks_.size(), 1u);
    EXPECT_EQ(clicks_[0], 20u);
    click(30);  // disabled
    EXPECT_EQ(clicks_.size(), 1u);
    // A press released off the button is no click.
    Point p = centre(40);
    send_message(tb_, MSG_LBUTTONDOWN, MK_LBUTTON, pack_point(p.x, p.y));
    send_message(tb_, MSG_MOUSEMOVE, MK_LBUTTON, pack_point(p.x, p.y + 50));
    send_message(tb_, MSG_LBUTTONUP, 0, pack_point(p.x, p.y + 50));
    EXPECT_EQ(clicks_.size(), 1u);
    // The press takes the mouse capture so that the release off the button is still seen. The
    // capture must be given up even when no command results.
    EXPECT_EQ(capture_window(), nullptr);
    // A button disabled while it is held sends nothing when released.
    p = centre(10);
    send_message(tb_, MSG_LBUTTONDOWN, MK_LBUTTON, pack_point(p.x, p.y));
    toolbar_set_enabled(tb_, 10, false);
    send_message(tb_, MSG_LBUTTONUP, 0, pack_point(p.x, p.y));
    EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(ToolbarControlTest, AHiddenButtonTakesNoRoomAndAnswersNothing) {
    Rect before = toolbar_button_rect(tb_, 30);
    EXPECT_TRUE(toolbar_set_hidden(tb_, 20, true));
    EXPECT_TRUE(toolbar_is_hidden(tb_, 20));
    EXPECT_EQ(toolbar_button_rect(tb_, 20), Rect{});
    // Buttons 20 and 30 are equally wide, so with 20 hidden, 30 moves left by one button width
    // into its place.
    EXPECT_EQ(toolbar_button_rect(tb_, 30).left, before.left - before.width());
    EXPECT_EQ(toolbar_tooltip_text(tb_, 20), "");
    EXPECT_TRUE(asked_.empty()) << "the parent is not even asked";
    toolbar_set_hidden(tb_, 20, false);
    EXPECT_EQ(toolbar_button_rect(tb_, 30), before);
}

TEST_F(ToolbarControlTest, RequestsForACommandWithoutAButtonChangeNothing) {
    EXPECT_FALSE(toolbar_set_enabled(tb_, 77, true));
    EXPECT_FALSE(toolbar_set_hidden(tb_, 77, true));
    EXPECT_FALSE(toolbar_has_button(tb_, 77));
    EXPECT_FALSE(toolbar_has_button(tb_, 0)) << "separators are no buttons";
    EXPECT_FALSE(toolbar_is_enabled(tb_, 77));
    // A null toolbar is answered like a missing button.
    EXPECT_FALSE(toolbar_is_enabled(nullptr, 10));
    EXPECT_TRUE(toolbar_is_enabled(tb_, 10));
    EXPECT_FALSE(toolbar_is_enabled(tb_, 30));
    EXPECT_TRUE(toolbar_set_checked(tb_, 40, true));
    EXPECT_TRUE(toolbar_is_checked(tb_, 40));
}

TEST_F(ToolbarControlTest, TooltipsComeFromTheParentAfterTheMouseRests) {
    // Asking for the text directly involves no wait; the delay applies to showing it under a
    // resting mouse.
    EXPECT_EQ(toolbar_tooltip_text(tb_, 40), "Button 40");
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], 40u);
    EXPECT_EQ(toolbar_tooltip_text(tb_, 30), "") << "the parent has no text for it";
    asked_.clear();
    Point p = centre(20);
    send_message(tb_, MSG_MOUSEMOVE, 0, pack_point(p.x, p.y));
    // First 100 ms short of the delay, then 200 ms more, which ends 100 ms past it. The pair shows
    // that the tooltip comes neither early nor without the wait.
    clock_.advance(TOOLBAR_TOOLTIP_DELAY_MS - 100);
    drain();
    EXPECT_EQ(toolbar_shown_tooltip(tb_), "");
    clock_.advance(200);
    drain();
    EXPECT_EQ(toolbar_shown_tooltip(tb_), "Button 20");
    send_message(tb_, MSG_MOUSELEAVE);
    EXPECT_EQ(toolbar_shown_tooltip(tb_), "");
    // Moving on to another button starts the wait again; a press takes the tooltip away.
    send_message(tb_, MSG_MOUSEMOVE, 0, pack_point(centre(10).x, p.y));
    clock_.advance(TOOLBAR_TOOLTIP_DELAY_MS + 10);
    drain();
    EXPECT_EQ(toolbar_shown_tooltip(tb_), "Button 10");
    send_message(tb_, MSG_LBUTTONDOWN, MK_LBUTTON, pack_point(centre(10).x, p.y));
    EXPECT_EQ(toolbar_shown_tooltip(tb_), "");
}

TEST_F(ToolbarControlTest, ButtonsShowTheirPicturesAndADisabledOneIsGreyed) {
    // Pending painting must be done before the picture is taken, or the shot could miss the
    // buttons.
    update_window(tb_);
    Bitmap shot = grab_window(tb_);
    for (int command : {10, 20, 40}) {
        Rect r = toolbar_button_rect(tb_, command);
        int picture = command == 10 ? 0 : command == 20 ? 1 : 3;
        // The picture starts after the padding. Offset (3, 3) falls inside the coloured block,
        // which covers 2 to 5, while (8, 1) below falls in the transparent part.
        EXPECT_EQ(shot.pixel(r.left + TOOLBAR_BUTTON_PADDING_X + 3, r.top + TOOLBAR_BUTTON_PADDING_Y + 3),
                  colour_of(picture))
            << command;
        EXPECT_EQ(shot.pixel(r.left + TOOLBAR_BUTTON_PADDING_X + 8, r.top + TOOLBAR_BUTTON_PADDING_Y + 1),
                  TOOLBAR_FACE)
            << "the strip's transparent colour shows the face";
    }
    Rect d = toolbar_button_rect(tb_, 30);
    int x = d.left + TOOLBAR_BUTTON_PADDING_X, y = d.top + TOOLBAR_BUTTON_PADDING_Y;
    EXPECT_EQ(shot.pixel(x + 3, y + 3), rgb(128, 128, 128)) << "greyed";
    // The white shadow is the block moved one pixel right and down, covering 3 to 6. At (6, 6) it
    // shows beyond the grey block, which ends at 5.
    EXPECT_EQ(shot.pixel(x + 6, y + 6), rgb(255, 255, 255)) << "its etched shadow";
    toolbar_set_enabled(tb_, 30, true);
    update_window(tb_);
    EXPECT_EQ(grab_window(tb_).pixel(x + 3, y + 3), colour_of(2));
}

}  // namespace
