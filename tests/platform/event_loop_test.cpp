/*
 * Checks in which order the message queue delivers and how timers, paints, quitting and modal
 * loops behave. A probe window writes the number of each message it receives into a list that the
 * fixture owns, and the tests compare that list with the expected sequence. Time comes from a
 * manual clock, so a timer falls due only when a test advances it. drain runs the queue the way a
 * program's main loop does, until it is empty or a quit message turns up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/window.h"

using namespace platform;

namespace {

struct Recorder {
    std::vector<unsigned> seen;
};
Recorder* g_rec = nullptr;

std::intptr_t recording_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    // Messages that creating, sizing and erasing bring along are left out, so the expected lists
    // name only what a test is about.
    if (g_rec && msg != MSG_CREATE && msg != MSG_SIZE && msg != MSG_ERASEBKGND) g_rec->seen.push_back(msg);
    // Replaces the entry just pushed by 1000 plus the timer id, so timer 7 shows as 1007 and
    // timers can be told apart.
    if (msg == MSG_TIMER) g_rec->seen.back() = 1000 + static_cast<unsigned>(wp);
    return default_window_proc(w, msg, wp, lp);
}

class EventLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_event_loop();
        unregister_all_classes();
        set_clock(&clock_);
        g_rec = &rec_;
        WindowClass cls;
        cls.name = "Probe";
        cls.proc = recording_proc;
        ASSERT_EQ(register_class(cls), 1);
        w_ = create_window("Probe", "", STYLE_POPUP, 0, 0, 100, 100, nullptr, 0);
        ASSERT_NE(w_, nullptr);
    }
    void TearDown() override {
        destroy_window(w_);
        g_rec = nullptr;
        // clock_ is a member of the fixture, so the platform must let go of it before the fixture
        // is destroyed.
        set_clock(nullptr);
        reset_event_loop();
        unregister_all_classes();
    }
    void drain() {
        Message m;
        while (peek_message(m, PEEK_REMOVE)) {
            if (m.id == MSG_QUIT) break;
            // Translating has to come before dispatching: this step turns a key press that carries
            // a character into a MSG_CHAR as well.
            translate_message(m);
            dispatch_message(m);
        }
    }
    ManualClock clock_;
    Recorder rec_;
    Window* w_ = nullptr;
};

TEST_F(EventLoopTest, SentMessagesRunAtOncePostedOnesWait) {
    post_message(w_, MSG_USER + 1);
    send_message(w_, MSG_USER + 2);
    ASSERT_EQ(rec_.seen, (std::vector<unsigned>{MSG_USER + 2}));
    drain();
    EXPECT_EQ(rec_.seen, (std::vector<unsigned>{MSG_USER + 2, MSG_USER + 1}));
}

TEST_F(EventLoopTest, OrderIsPostedThenInputThenPaintThenTimers) {
    show_window(w_, SHOW_NORMAL);
    set_timer(w_, 7, 100);
    // Makes the 100 ms timer due before anything else is queued. The timer, key, posted message
    // and paint are set up in this order, yet the posted message comes first and the timer last.
    clock_.advance(150);
    Message key;
    key.window = w_;
    key.id = MSG_KEYDOWN;
    key.wparam = 'A';
    queue_input(key);
    post_message(w_, MSG_USER + 9);
    invalidate(w_);
    drain();
    EXPECT_EQ(rec_.seen, (std::vector<unsigned>{MSG_USER + 9, MSG_KEYDOWN, MSG_PAINT, 1007}));
}

TEST_F(EventLoopTest, KeyDownIsFollowedByItsCharacterBeforeOtherInput) {
    Message a;
    a.window = w_;
    a.id = MSG_KEYDOWN;
    a.wparam = 'N';
    a.char_code = 'n';
    Message b = a;
    b.wparam = KEY_LEFT;
    // Without a character code the arrow key yields no MSG_CHAR. The only one recorded belongs to
    // the first key and comes before the second key press.
    b.char_code = 0;
    queue_input(a);
    queue_input(b);
    drain();
    EXPECT_EQ(rec_.seen, (std::vector<unsigned>{MSG_KEYDOWN, MSG_CHAR, MSG_KEYDOWN}));
}

TEST_F(EventLoopTest, PaintsAreCoalescedIntoOne) {
    show_window(w_, SHOW_NORMAL);
    // Showing the window causes a paint of its own, which is taken out of the way here.
    drain();
    rec_.seen.clear();
    Rect a{0, 0, 10, 10}, b{50, 50, 60, 60};
    invalidate(w_, &a);
    invalidate(w_, &b);
    // The pending area is one rectangle around both parts, not a list of them.
    EXPECT_EQ(invalid_area(w_), (Rect{0, 0, 60, 60}));
    drain();
    EXPECT_EQ(rec_.seen, (std::vector<unsigned>{MSG_PAINT}));
    EXPECT_FALSE(has_invalid_area(w_));
}

TEST_F(EventLoopTest, AKeptOutRectangleReachesThePaintUnlessItWasAlreadyInvalid) {
    const Rect hole{10, 10, 30, 30};
    struct Case {
        const char* what;
        bool before;      // the hole was invalid already
        bool after;       // a plain invalidation covers it afterwards
        bool kept;
    } cases[] = {
        {"alone", false, false, true},
        {"after a plain invalidation over it", true, false, false},
        {"followed by one over it", false, true, false},
    };
    for (const Case& c : cases) {
        validate(w_);
        if (c.before) invalidate(w_, &hole);
        // A null area means the whole window, here 100 by 100. The paint area stays that large in
        // each case, and only kept_out tells whether the hole may be skipped.
        invalidate_keeping_out(w_, nullptr, hole);
        if (c.after) invalidate(w_, nullptr);
        PaintContext pc;
        begin_paint(w_, pc);
        EXPECT_EQ(pc.area, (Rect{0, 0, 100, 100})) << c.what;
        EXPECT_EQ(pc.kept_out, c.kept ? hole : Rect{}) << c.what;
        end_paint(w_, pc);
    }
    // The same hole kept out twice stays out.
    invalidate_keeping_out(w_, nullptr, hole);
    invalidate_keeping_out(w_, nullptr, hole);
    PaintContext pc;
    begin_paint(w_, pc);
    EXPECT_EQ(pc.kept_out, hole);
    end_paint(w_, pc);
}

TEST_F(EventLoopTest, TimerTicksFollowTheClockAndCoalesce) {
    set_timer(w_, 5, 400);
    clock_.advance(399);
    drain();
    EXPECT_TRUE(rec_.seen.empty());
    // 399 + 1 reaches the period of 400 exactly, and that is enough for a tick.
    clock_.advance(1);
    drain();
    EXPECT_EQ(rec_.seen, (std::vector<unsigned>{1005}));
    // Several periods missed give one tick, as a timer does.
    clock_.advance(2000);
    drain();
    EXPECT_EQ(rec_.seen.size(), 2u);
    kill_timer(w_, 5);
    clock_.advance(2000);
    drain();
    EXPECT_EQ(rec_.seen.size(), 2u);
}

TEST_F(EventLoopTest, DestroyedWindowLosesItsMessagesAndTimers) {
    post_message(w_, MSG_USER + 1);
    set_timer(w_, 1, 10);
    Window* other = create_window("Probe", "", STYLE_POPUP, 0, 0, 10, 10, nullptr, 0);
    destroy_window(w_);
    // TearDown destroys w_, so it has to point to a window that still exists.
    w_ = other;
    // Drops whatever the destruction itself recorded, leaving only messages that arrive
    // afterwards.
    rec_.seen.clear();
    clock_.advance(100);
    drain();
    EXPECT_TRUE(rec_.seen.empty());
    EXPECT_FALSE(post_message(reinterpret_cast<Window*>(0x1234), MSG_USER));
}

TEST_F(EventLoopTest, QuitEndsGetMessageWithItsCode) {
    post_message(w_, MSG_USER + 1);
    post_quit_message(3);
    Message m;
    // The message posted before the quit is still delivered; only then does get_message return
    // false.
    ASSERT_TRUE(get_message(m));
    EXPECT_EQ(m.id, MSG_USER + 1u);
    EXPECT_FALSE(get_message(m));
    EXPECT_EQ(quit_code(), 3);
}

TEST_F(EventLoopTest, ModalLoopKeepsTimersAndHoldsOffOwnerInput) {
    set_timer(w_, 2, 100);
    Message key;
    key.window = w_;
    key.id = MSG_KEYDOWN;
    key.wparam = 'X';
    queue_input(key);
    int ticks_seen = 0;
    // The predicate ends the loop by returning true. It also moves the clock on by one period each
    // time it is not done, as nothing else does and no timer would fall due without it.
    run_modal_loop(w_, [&] {
        for (unsigned s : rec_.seen)
            if (s == 1002) ++ticks_seen;
        if (ticks_seen >= 2) return true;
        clock_.advance(100);
        return false;
    });
    // The key was queued for the owner before the loop began, so it must not have reached the
    // window while the loop ran.
    for (unsigned s : rec_.seen) EXPECT_NE(s, static_cast<unsigned>(MSG_KEYDOWN));
    EXPECT_GE(ticks_seen, 2);
}

}  // namespace
