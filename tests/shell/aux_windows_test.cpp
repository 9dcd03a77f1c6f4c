/*
 * Exercises the windows around the deal window, such as the auction box, picture panel and count
 * window, along with the small calculations behind the auction cells, card columns, digit
 * indicator and playable cards. The tests act through the program's commands and functions, then
 * look at the shared globals, chiefly g_aux, where a window's pointer must go back to null once
 * the window is destroyed. Window tests run on a started program, which needs its book written
 * first; those that need a hand in play open the demo problem as well.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include "base/app_state.h"
#include "base/command_ids.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "engine/file_pack.h"
#include "engine/play_state.h"
#include "engine/deal_types.h"
#include "platform/system.h"
#include "platform/window_internal.h"
#include "shell/commands.h"
#include "shell/document_opener.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "shell/aux_windows.h"
#include "base/user_profile.h"
#include "table/deal_window.h"
#include "base/command_state.h"
#include "engine/movie_table.h"
#include "lessons/books.h"
#include "lessons/movie_engine.h"
#include "engine/document_requests.h"
#include "engine/document_state.h"

using namespace platform;

namespace {

class AuxWindowsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
    }
};

// The same with the bundled problems in the folder from the start (the hand-series list is read then).
class AuxWindowsProblemTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        copy_demo_problem();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        // The tests of this fixture need a hand under way: after the pump a heart has been led to
        // trick 1 and North is to play.
        ASSERT_EQ(open_document_path("hands\\STARTER\\DRAW1.P01"), 1);
        pump();
    }
};

TEST_F(AuxWindowsTest, PicturesOfCardsToggleTwiceRestoresAndRepaintsEachTime) {
    int start_value = g_display_options.pictures_of_cards;
    // Clears what is still waiting to be painted, so an invalid area found after the toggle could
    // come just from the toggle itself.
    validate(g_deal_window);
    toggle_pictures_of_cards();
    // The option keeps its state in its sign, so switching it means negating it, and twice brings
    // back the first value.
    EXPECT_EQ(g_display_options.pictures_of_cards, -start_value);
    EXPECT_FALSE(has_invalid_area(g_deal_window)) << "repainted at once";
    toggle_pictures_of_cards();
    EXPECT_EQ(g_display_options.pictures_of_cards, start_value);
}

TEST_F(AuxWindowsTest, ClosingADocumentKeepsTheDealWindowOnlyInABook) {
    g_book.open = true;
    // The same call is made twice with nothing changed but the book flag, which alone decides
    // whether the deal window survives.
    destroy_aux_windows();
    EXPECT_TRUE(is_window(g_deal_window));
    g_book.open = false;
    destroy_aux_windows();
    EXPECT_FALSE(is_window(g_deal_window));
}

TEST_F(AuxWindowsTest, AnnotationWindowsCannotBeMade) {
    EXPECT_EQ(create_window("Annotation", "", STYLE_POPUP, 0, 0, 10, 10, nullptr, 0), nullptr);
    Window* box = create_window("Auct Dialog", "", STYLE_POPUP, 0, 0, 50, 20, nullptr, 0);
    ASSERT_NE(box, nullptr);
    // The test stores the pointer itself, to show that destroying the window is what clears it.
    g_aux.auction_box = box;
    destroy_window(box);
    EXPECT_EQ(g_aux.auction_box, nullptr);
}

// The last digit is the seat and the digits before it are the round, so 101 is round 10, seat 1.
// Ids above 1000 first lose 1000: 1014 counts as 14, round 1, seat 4. The id 1000 itself is not
// reduced and gives round 100, seat 0.
TEST_F(AuxWindowsTest, AuctionCellsReadTheirPlaceFromTheirId) {
    struct Case {
        unsigned id;
        int round, seat;
    } cases[] = {{23, 2, 3}, {101, 10, 1}, {1014, 1, 4}, {1000, 100, 0}, {1001, 0, 1}};
    for (const Case& c : cases) {
        int round = -1, seat = -1;
        auction_cell_place(c.id, &round, &seat);
        EXPECT_EQ(round, c.round) << c.id;
        EXPECT_EQ(seat, c.seat) << c.id;
    }
}

// The step is the width left after one card, shared among the gaps and rounded down: 284 - 71 =
// 213, over 12 gaps 17, so the thirteenth card stands at 12 * 17 = 204. With one card or none
// there is no gap to divide by, and the step is 0.
TEST_F(AuxWindowsTest, CardColumnsSpreadTheCardsOverTheHand) {
    struct Case {
        int width, card, cards, step, last;
    } cases[] = {
        {284, 71, 13, 17, 204}, {284, 71, 2, 213, 213}, {284, 71, 1, 0, 0}, {284, 71, 0, 0, 0},
        {284, 71, 20, 17, 204},  // never more than 13 columns
        {50, 71, 13, 0, 0},      // a hand narrower than a card stacks them
    };
    for (const Case& c : cases) {
        int offsets[13];
        EXPECT_EQ(compute_card_layout(c.width, c.card, c.cards, offsets), c.step) << c.cards;
        const int shown = std::min(c.cards, 13);
        EXPECT_EQ(offsets[0], 0) << c.cards;
        // With no cards there is no last offset, and the index would be -1.
        if (shown > 0) {
            EXPECT_EQ(offsets[shown - 1], c.last) << c.cards;
        }
        // The function must fill the whole array, so the places past the last card are 0 and not
        // left over.
        for (int i = shown; i < 13; ++i) EXPECT_EQ(offsets[i], 0) << c.cards << " " << i;
    }
}

// The byte counts only if the document reaches it: index 104 needs a length of at least 105, so a
// 5 with length 104 gives 0, as does a character that is no digit. The indicator starts at -1, so
// a 0 must really have been written.
TEST_F(AuxWindowsTest, TheDigitIndicatorReadsByte104OfTheDeal) {
    struct Case {
        char byte;
        std::size_t length;
        int digit;
    } cases[] = {{'7', 200, 7}, {'0', 105, 0}, {'9', 105, 9}, {'x', 200, 0}, {'5', 104, 0}};
    for (const Case& c : cases) {
        g_aux.digit_indicator = -1;
        g_document_text()[104] = c.byte;
        g_document.length = c.length;
        update_digit_indicator();
        EXPECT_EQ(g_aux.digit_indicator, c.digit) << c.byte << " " << c.length;
    }
}

TEST_F(AuxWindowsProblemTest, OnlyACardOfTheSeatOnPlayThatFollowsSuitMayBePlayed) {
    ASSERT_EQ(g_play.seat_on_play, NORTH);
    ASSERT_EQ(g_play.trick_suit_led[1], HEARTS);
    struct Case {
        int suit, rank, allowed;
    } cases[] = {
        {HEARTS, 7, 1}, {HEARTS, 5, 1},
        {CLUBS, 8, 0},    // North holds hearts: it must follow
        {SPADES, 14, 0},  // South's card
        {HEARTS, 15, 0}, {0, 7, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(is_card_button_allowed(c.suit, c.rank), c.allowed) << c.suit << c.rank;
}

TEST_F(AuxWindowsTest, ThePicturePanelStandsWhereItsCodeSaysShowsItsPictureAndTakesItAlong) {
    // A fixed screen makes the expected places computable: the right-hand panels stand at 1280 -
    // 80 - 40 = 1160 and the lower ones at 1024 - 128 - 30 = 866. The lower places are measured
    // from the full height of 1024, not from the 1000 of the second rectangle.
    set_screen_override(Size{1280, 1024}, Rect{0, 0, 1280, 1000});
    struct Case {
        const char* code;
        bool made;
        int left, top;
    } cases[] = {
        {"TL", true, 80, 64},
        {"tr", true, 1280 - 80 - 40, 64},
        {"BL", true, 80, 1024 - 128 - 30},
        {"BR", true, 1280 - 80 - 40, 1024 - 128 - 30},
        {"XL", false, 0, 0},
        {"T", false, 0, 0},
    };
    for (const Case& c : cases) {
        Bitmap picture(40, 30);
        Canvas(picture).fill_rect(Rect{0, 0, 40, 30}, rgb(10, 200, 30));
        // The panel takes its picture and its size from this slot, so the slot must be filled
        // before the panel is made, and again in each round because destroying the panel empties
        // it.
        g_bitmap_slots.general = picture;
        Window* panel = create_picture_window(c.code);
        ASSERT_EQ(panel != nullptr, c.made) << c.code;
        if (!panel) continue;
        const Rect r = window_rect(panel);
        EXPECT_EQ(r.left, c.left) << c.code;
        EXPECT_EQ(r.top, c.top) << c.code;
        EXPECT_EQ(r.width(), 40) << c.code;
        pump();
        EXPECT_EQ(window_surface(panel).pixel(20, 15), rgb(10, 200, 30)) << c.code;
        // The window manager cannot move it: it goes back to its place.
        ASSERT_NE(panel->widget, nullptr);
        // Moves the native window behind the platform layer's back, as a window manager would.
        // Afterwards the layer's own rectangle and Qt's position must both be back at the starting
        // place.
        panel->widget->windowHandle()->setFramePosition(QPoint(c.left + 100, c.top + 50));
        pump();
        EXPECT_EQ(window_rect(panel).left, c.left) << c.code;
        EXPECT_EQ(window_rect(panel).top, c.top) << c.code;
        EXPECT_EQ(panel->widget->pos(), QPoint(c.left, c.top)) << c.code;
        destroy_window(panel);
        EXPECT_EQ(g_aux.picture_panel, nullptr) << c.code;
        EXPECT_FALSE(g_bitmap_slots.general.valid()) << c.code << ": the picture went with the panel";
    }
}

TEST_F(AuxWindowsProblemTest, SideWindowsAreShownAndHiddenTogetherAndDestroyedTogether) {
    // The command switches the option, so starting from -1 it turns the count window on.
    g_display_options.count_window = -1;
    dispatch_command(g_deal_window, CMD_COUNT_WINDOW);
    ASSERT_TRUE(is_window(g_aux.count_window));
    g_bitmap_slots.general = Bitmap(20, 20);
    ASSERT_NE(create_picture_window("TL"), nullptr);
    toggle_side_windows();
    EXPECT_FALSE(is_visible(g_aux.count_window));
    EXPECT_FALSE(is_visible(g_aux.picture_panel));
    toggle_side_windows();
    EXPECT_TRUE(is_visible(g_aux.count_window));
    EXPECT_TRUE(is_visible(g_aux.picture_panel));
    // Both pointers must be cleared, while the deal window is not counted among the side windows
    // and stays.
    destroy_side_windows();
    EXPECT_EQ(g_aux.count_window, nullptr);
    EXPECT_EQ(g_aux.picture_panel, nullptr);
    EXPECT_TRUE(is_window(g_deal_window));
}

}  // namespace

namespace {

// The SA record's request, applied after the page, becomes the auction rounds shown; the contest's
// auction box is made again for a changed count, and left alone when the count stays.
TEST_F(AuxWindowsTest, AnAuctionRoundsRequestRebuildsTheAuctionBox) {
    // The started program may have a book open, and the test wants the file below opened outside
    // book mode.
    if (g_book.open) leave_book_mode(false);
    g_commands.contest_mode = true;
    create_auction_box();
    // A mark on the box tells the one made again (which may take the same address) from the old.
    set_window_text(g_aux.auction_box, "old");
    // Three pages asking for 3, 3 and 5 rounds. Opening shows the first, and each movie_continue()
    // goes one page on, so the first step repeats the count and the second changes it.
    write_file("hands/B/SA.LIN", "sa|3|pg||sa|3|pg||sa|5|pg||");
    open_document_path("hands\\B\\SA.LIN");
    ASSERT_EQ(g_document.mode, DOC_LIN);
    EXPECT_EQ(g_movie_table.auction_rounds_shown, 3);
    ASSERT_TRUE(is_window(g_aux.auction_box));
    EXPECT_EQ(window_text(g_aux.auction_box), "");
    // The new box has no text, so it is marked again before the step that must leave it alone.
    set_window_text(g_aux.auction_box, "old");
    movie_continue();
    EXPECT_EQ(g_movie_table.auction_rounds_shown, 3);
    EXPECT_EQ(window_text(g_aux.auction_box), "old") << "an unchanged count keeps the box";
    movie_continue();
    EXPECT_EQ(g_movie_table.auction_rounds_shown, 5);
    ASSERT_TRUE(is_window(g_aux.auction_box));
    EXPECT_EQ(window_text(g_aux.auction_box), "");
    // The flag is global, so it is put back for whatever runs next.
    g_commands.contest_mode = false;
}

}  // namespace
