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

}  // namespace
