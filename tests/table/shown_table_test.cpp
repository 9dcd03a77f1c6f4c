// The card table as the user sees it on screen: the picture Qt presents after the program's own loop
// has run, for input sent as the desktop sends it.
#include <gtest/gtest.h>

#include <string>

#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "platform/event_loop.h"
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
#include "base/command_ids.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/hotspots.h"
#include "platform/toolbar_control.h"
#include "table/toolbar.h"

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
        ASSERT_EQ(open_document_path("hands\\STARTER\\DRAW1.P01"), 1);
        presented::settle();
    }
    static Rect table_area() {
        const Rect c = client_rect(g_deal_window);
        return Rect{0, 0, c.right, offscreen_picture().height()};
    }
    // The window as shown against the program's last whole frame: every pixel the user sees should be
    // the frame's.
    int stale_pixels() {
        const Bitmap shown = presented::deal_window_picture();
        return presented::differing_pixels(shown, offscreen_picture(), table_area());
    }
    static Point centre(const Rect& r) { return presented::centre(r); }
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
    static void click(Point p) { presented::click(p); }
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

// On the framed table, and with "Big deal" filling the window.
class ShownGather : public ShownProblem, public ::testing::WithParamInterface<bool> {};

TEST_P(ShownGather, AGatheredTrickNeverShowsOverTheContractPanel) {
    if (GetParam()) {
        // "Big deal" as the options dialog applies it.
        send_message(g_deal_window, MSG_COMMAND, CMD_BIG_DEAL, 0);
        presented::settle();
        ASSERT_EQ(g_display_options.big_deal, 1);
    }
    // The user plays the dummy's and the declarer's cards to the first trick by clicks.
    for (int guard = 0; guard < 4 && g_play.trick_position != 5; ++guard) {
        ASSERT_TRUE(g_play.seat_on_play == NORTH || g_play.seat_on_play == SOUTH);
        click(playable_card());
    }
    ASSERT_EQ(g_play.trick_position, 5);
    const Rect panel = g_table_panels.tricks_panel_rect;
    ASSERT_FALSE(panel.empty());
    const Bitmap before = presented::deal_window_picture();
    StepWatch watch;
    watch.now = manual_clock.now_ms();
    int steps = 0, worst = 0;
    watch.on_step = [&] {
        ++steps;
        // What the desktop shows while the flight holds the loop, once Qt has shown the step.
        const Bitmap now = Bitmap::from_image(user_view::presented());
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

INSTANTIATE_TEST_SUITE_P(Tables, ShownGather, ::testing::Bool());

// A recorded match of one board played in both rooms, with different players in each.
class ShownMatch : public ProgramTest {
protected:
    // The match is the start document, so the window opens on it.
    void SetUp() override {
        ProgramTest::SetUp();
        const std::string deal = "md|3SAQT963HK8DK54CA3,S52H643D987CJT952,SKJ4HA752DQ63C874,S87HQJT9DAJT2CKQ6|sv|0|";
        write_file("BOOKS/BOOK.LIN",
                   "vg|Cup,Final,I,1,1,Lions,0,Tigers,0|\r\npn|Ann,Walt,Ned,Ed,Sue,Wes,Nat,Eve|\r\n"
                   "rs|4SS+1,4SS=|\r\nst||nt|The match: ^*Go1,open room^*N.|pg||\r\n"
                   "qx|o1,Open|st||" + deal + "nt|Open room, ^*Gc1,to the closed room^*N.|pg||\r\n"
                   "qx|c1,Closed|st||" + deal + "nt|Closed room, ^*Go1,to the open room^*N.|pg||\r\n");
        ASSERT_EQ(start(), 1);
        presented::settle();
        ASSERT_TRUE(g_match.match_document);
    }
    static Bitmap part(const Bitmap& b, const Rect& r) {
        Bitmap out(r.width(), r.height());
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) out.set_pixel(x, y, b.pixel(r.left + x, r.top + y));
        return out;
    }
    // A click on the page's one link to a board, which goes to the room it names.
    void follow_link() {
        int link = -1;
        for (int i = 0; i <= g_hotspots.last_index; ++i)
            if (g_hotspots.kind[i] == 'G') link = i;
        ASSERT_GE(link, 0);
        presented::click(presented::centre(g_hotspots.line_rect[link][0]));
    }
};

TEST_F(ShownMatch, TheClosedRoomsPageShowsItsOwnRoomAndPlayers) {
    follow_link();
    ASSERT_EQ(g_match.room, ROOM_OPEN);
    const Rect title = g_table_panels.title_box_rect;
    const Rect south = g_hands_view.name_strip_rect[1], west = g_hands_view.name_strip_rect[2];
    ASSERT_FALSE(title.empty());
    ASSERT_FALSE(south.empty());
    const Bitmap open = presented::deal_window_picture();
    follow_link();
    ASSERT_EQ(g_match.room, ROOM_CLOSED);
    const Bitmap closed = presented::deal_window_picture();
    // The title box's room line and the seats' names are the closed room's: they differ from the
    // open room's page, where the same board is shown.
    const Rect title_now = g_table_panels.title_box_rect;
    EXPECT_GT(presented::differing_pixels(part(closed, title_now), part(open, title), Rect{0, 0, title.width(), title.height()}), 20)
        << "the room line of the title box";
    EXPECT_GT(presented::differing_pixels(closed, open, south), 20) << "South's name";
    EXPECT_GT(presented::differing_pixels(closed, open, west), 20) << "West's name";
    EXPECT_EQ(presented::differing_pixels(closed, offscreen_picture(), Rect{0, 0, closed.width(), offscreen_picture().height()}), 0);
}

// How many pixels of the area are dark, as text is.
int dark_pixels(const Bitmap& b, const Rect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const Color c = b.pixel(x, y);
            if (c.r < 80 && c.g < 80 && c.b < 80) ++n;
        }
    return n;
}

class ShownClaim : public ProgramTest {};

TEST_F(ShownClaim, AClaimShowsItsLineInTheMessagePanel) {
    // A movie that plays two cards and claims nine tricks.
    write_file("BOOKS/BOOK.LIN",
               "md|3SAQT963HK8DK54CA3,S52H643D987CJT952,SKJ4HA752DQ63C874,S87HQJT9DAJT2CKQ6|sv|0|"
               "mb|P|mb|1S|mb|P|mb|4S|mb|P|mb|P|mb|P|pc|D9|pc|D3|mc|9|pg||\r\n");
    ASSERT_EQ(start(), 1);
    const Bitmap shown = presented::deal_window_picture();
    const Rect panel = g_table_panels.message_panel_rect;
    ASSERT_FALSE(panel.empty()) << "the claim holds the message panel up";
    // Inside the crawling border: the one text line.
    const Rect inside{panel.left + 12, panel.top + 12, panel.right - 12, panel.bottom - 12};
    EXPECT_GT(dark_pixels(shown, inside), 60) << "the claim line";
}

}  // namespace
