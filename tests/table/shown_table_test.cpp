// The card table as the user sees it on screen: the picture Qt presents after the program's own loop
// has run, for input sent as the desktop sends it.
#include <gtest/gtest.h>

#include <string>

#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "platform/window.h"
#include "shell/document_opener.h"
#include "support/program_fixture.h"
#include "support/qt_input.h"
#include "table/deal_window.h"
#include "table/hands_view.h"
#include "table/painter.h"
#include "presented_picture.h"
#include "table/card_animation.h"
#include "table/table_panels.h"
#include "base/user_profile.h"

#include <QCoreApplication>
#include <functional>

using namespace platform;

namespace {

class ShownProblem : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        copy_demo_problem();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        ASSERT_EQ(open_document("hands\\STARTER\\DRAW1.P01"), 1);
        presented::settle();
    }
    static Rect table_area() {
        const Rect c = client_rect(g_deal_window);
        return Rect{0, 0, c.right, offscreen_picture().height()};
    }
    // The window as shown against the program's last whole frame: every pixel the user sees should be
    // the frame's.
    int stale_pixels() {
        const Bitmap shown = presented::picture_of(g_deal_window);
        return presented::differing_pixels(shown, offscreen_picture(), table_area());
    }
    static Point centre(const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // The seat on play's card as the user would pick it: its lowest of the suit led, else its lowest.
    static Point playable_card() {
        const int seat = g_play.seat_on_play;
        const int led = g_play.trick_position > 1 ? g_play.trick_suit_led[g_play.trick_number] : 0;
        for (int pass = 0; pass < 2; ++pass)
            for (int suit = 1; suit <= 4; ++suit) {
                if (pass == 0 && suit != led) continue;
                for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
                    if (g_deal.card_owner[suit][rank] == seat && !g_hands_view.card_rect[suit][rank].empty())
                        return centre(g_hands_view.card_rect[suit][rank]);
            }
        return Point{-1, -1};
    }
    void click(Point p) {
        qt_input::move(g_deal_window, p);
        presented::settle();
        qt_input::press(g_deal_window, p);
        presented::settle();
        qt_input::release(g_deal_window, p);
        presented::settle();
    }
};

// Looks at the screen at every step of a card flight, as the flight sleeps after it.
class StepWatch final : public Clock {
public:
    std::uint64_t now_ms() override { return now; }
    void sleep_ms(std::uint32_t ms) override {
        now += ms;
        if (g_card_flight.flying == 1 && on_step) on_step();
    }
    bool is_manual() const override { return true; }
    std::uint64_t now = 1000;
    std::function<void()> on_step;
};

TEST_F(ShownProblem, HoveringADummysCardAndMovingOffLeavesNoStaleStrip) {
    ASSERT_EQ(g_play.seat_on_play, NORTH) << "after West's lead the dummy is on turn";
    ASSERT_EQ(g_hand_shown[NORTH], HAND_FACE_UP);
    EXPECT_EQ(stale_pixels(), 0);
    // The dummy follows to the suit led.
    const int suit = g_play.trick_suit_led[g_play.trick_number];
    int rank = 0;
    for (int r = RANK_ACE; r >= RANK_TWO && !rank; --r)
        if (g_deal.card_owner[suit][r] == NORTH && !g_hands_view.card_rect[suit][r].empty()) rank = r;
    ASSERT_NE(rank, 0);
    const Rect card = g_hands_view.card_rect[suit][rank];
    qt_input::move(g_deal_window, centre(card));
    presented::settle();
    EXPECT_EQ(g_play.selected_rank, rank);
    EXPECT_EQ(stale_pixels(), 0) << "the lifted card";
    // Off the card onto the empty table left of the dummy's columns.
    qt_input::move(g_deal_window, Point{card.left - 40, card.top + 2});
    presented::settle();
    EXPECT_EQ(g_play.selected_rank, NO_RANK);
    EXPECT_EQ(stale_pixels(), 0) << "the card back in its column";
}

TEST_F(ShownProblem, AGatheredTrickNeverShowsOverTheContractPanel) {
    // The user plays the dummy's and the declarer's cards to the first trick by clicks.
    for (int guard = 0; guard < 4 && g_play.trick_position != 5; ++guard) {
        ASSERT_TRUE(g_play.seat_on_play == NORTH || g_play.seat_on_play == SOUTH);
        click(playable_card());
    }
    ASSERT_EQ(g_play.trick_position, 5);
    const Rect panel = g_table_panels.tricks_panel_rect;
    ASSERT_FALSE(panel.empty());
    const Bitmap before = presented::picture_of(g_deal_window);
    StepWatch watch;
    watch.now = manual_clock.now_ms();
    int steps = 0, worst = 0;
    watch.on_step = [&] {
        ++steps;
        QCoreApplication::processEvents();
        QWidget* top = g_deal_window->widget;
        const Bitmap now = Bitmap::from_image(top->screen()->grabWindow(top->winId()).toImage());
        const int d = presented::differing_pixels(now, before, panel);
        worst = std::max(worst, d);
    };
    set_clock(&watch);
    // A click on the empty table ends the trick pause: the trick is gathered into the strip.
    click(Point{5, 5});
    set_clock(&manual_clock);
    EXPECT_EQ(g_play.trick_number, 2);
    EXPECT_GT(steps, 5) << "the trick flew";
    EXPECT_EQ(worst, 0) << "pixels of the contract panel covered by the flying trick";
}

}  // namespace
