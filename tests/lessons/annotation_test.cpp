/*
 * Plays cards, gives the annotation command and opens documents in a started program, then checks
 * what becomes of the page state: the seat shown alone, the hands shown, the balloons and the
 * danger seat. The tests plant that state in the program's globals first, so that a reset, or the
 * lack of one, can be seen. Further tests open LIN movies to check the page texts and the linear
 * box, whose timer is driven with advance. The program must be started, and a document opened,
 * before a test plants anything, since opening a document clears state of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/board_setup.h"
#include "engine/card_play.h"
#include "engine/deal_types.h"
#include "shell/document_opener.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"
#include "lessons/annotation.h"
#include "engine/movie_state.h"
#include "engine/page_state.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "base/app_state.h"
#include "base/command_ids.h"
#include "shell/commands.h"
#include "table/deal_window.h"
#include "table/layout.h"

using namespace platform;

namespace {

// Takes the length from g_commentary, so setting that to 0 empties the result whatever the buffer
// still holds.
std::string commentary() { return std::string(g_commentary_text(), g_commentary.length); }

class AnnotationTest : public ProgramTest {
protected:
    // The book is written before start() runs, and a start that fails ends the test here.
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
    }
    // A single-deal record with a whole deal on the table, North chosen to be shown alone, a speech
    // balloon and a danger seat as a movie's records would leave them.
    void open_single_deal() {
        // A deal file: its mark, the byte 128 and two more, then the 52 card owners; the deal itself is
        // then dealt as a movie's record would deal it.
        write_file("hands/B/DEAL.DLX", std::string("\xC9\x80\x00\x00", 4) + std::string(13, '\x01') + std::string(13, '\x02') +
                                             std::string(13, '\x03') + std::string(13, '\x04'));
        open_document_path("hands\\B\\DEAL.DLX");
        ASSERT_EQ(g_document.mode, DOC_LIN);
        ASSERT_TRUE(g_document.lin_document);
        ASSERT_TRUE(g_document.bid_along);
        // The second hand is West's and holds the spade jack, the card the tests lead.
        deal_cards_from_record("1SAKQHAKQDAKQCAKQJ,SJT98HJT9DJT9CT98,S765H8765D8765C76,S432H432D432C5432");
        // Here -1 marks a hand as shown and 1 as hidden. All four start shown, and choosing North
        // alone turns South's to 1, so a return to -1 proves a reset.
        for (int seat = 1; seat <= 4; ++seat) g_hand_shown[seat] = -1;
        toggle_seat(NORTH);
        ASSERT_EQ(g_board.selected_seat, NORTH);
        ASSERT_EQ(g_hand_shown[SOUTH], 1);
        g_movie_table.balloons[WEST] = "Hello";
        g_movie_table.danger_seat = EAST;
    }
    // Expects everything open_single_deal planted to be gone: no seat chosen, four hands shown, no
    // balloon, no danger seat.
    void expect_page_state_reset() {
        EXPECT_EQ(g_board.selected_seat, 0);
        for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(g_hand_shown[seat], -1) << seat;
        EXPECT_TRUE(g_movie_table.balloons[WEST].empty());
        EXPECT_EQ(g_movie_table.danger_seat, 0);
    }
    // Plays through the global selection; the tests take a result of 1 to mean that the card was
    // played.
    int play(int suit, int rank) {
        g_play.selected_suit = suit;
        g_play.selected_rank = rank;
        return play_selected_card();
    }
};

TEST_F(AnnotationTest, EachCardOfASingleDealResetsThePageState) {
    open_single_deal();
    ASSERT_EQ(play(SPADES, 11), 1);  // West leads the jack
    expect_page_state_reset();
}

TEST_F(AnnotationTest, TakingACardBackResetsThePageStateToo) {
    open_single_deal();
    ASSERT_EQ(play(SPADES, 11), 1);
    // The lead has already reset the page, so the state is planted again; otherwise the checks
    // after the undo would pass without the undo doing anything.
    toggle_seat(NORTH);
    g_movie_table.danger_seat = EAST;
    undo_last_card();
    EXPECT_EQ(g_deal.card_owner[SPADES][11], WEST);
    EXPECT_EQ(g_board.selected_seat, 0);
    EXPECT_EQ(g_movie_table.danger_seat, 0);
}

TEST_F(AnnotationTest, OnlyWhileBidAlongIsOn) {
    open_single_deal();
    // Turned off after the state is planted, so the flag is the one difference from the first
    // test; the same lead now leaves North and the danger seat alone.
    g_document.bid_along = false;
    ASSERT_EQ(play(SPADES, 11), 1);
    EXPECT_EQ(g_board.selected_seat, NORTH);
    EXPECT_EQ(g_movie_table.danger_seat, EAST);
}

TEST_F(AnnotationTest, OpeningTheEditorMakesNoWindowAndResetsThePageState) {
    open_single_deal();
    open_annotation_window();
    EXPECT_EQ(g_annotation_window, nullptr);
    expect_page_state_reset();
    // Even in the user-entry mode the window is refused, and the page is then left to the editor.
    g_commands.user_entry_mode = 1;
    // The first opening cleared the seat, so North is chosen again; that it stays chosen shows
    // that this opening resets nothing.
    toggle_seat(NORTH);
    open_annotation_window();
    EXPECT_EQ(g_annotation_window, nullptr);
    EXPECT_EQ(g_board.selected_seat, NORTH);
}

TEST_F(AnnotationTest, TheAnnotationCommandOpensNoWindow) {
    open_single_deal();
    // Goes through the command dispatcher and must end as the direct call to
    // open_annotation_window does.
    dispatch_command(g_deal_window, CMD_ANNOTATION);
    EXPECT_EQ(g_annotation_window, nullptr);
    expect_page_state_reset();
}

TEST_F(AnnotationTest, InALinRecordThePageIsAlwaysTheVariationMove) {
    write_file("hands/B/MOVIE.LIN", "nt|One|pg||nt|Two|pg||");
    open_document_path("hands\\B\\MOVIE.LIN");
    ASSERT_EQ(g_document.mode, DOC_LIN);
    // Emptied by hand, so that any page text the calls below produced would show up in
    // commentary().
    g_commentary.length = 0;
    g_movie_stops.resume_offset = 0;
    show_page_text(1);  // page 1 would run the movie again; the variation move runs no page
    show_page_text(-1);
    EXPECT_EQ(commentary(), "");
    store_page_text(1);  // no editor: nothing to write back
    EXPECT_FALSE(g_annotation.text_modified);
}

TEST_F(AnnotationTest, ClearingThePageOffsets) {
    g_movie_text.page_offset[1] = 4;
    g_movie_text.page_offset[2] = 90;
    // The table has one entry more than MOVIE_PAGE_COUNT; the last is filled as well, and the loop
    // below runs up to and including it.
    g_movie_text.page_offset[MOVIE_PAGE_COUNT] = 7;
    g_annotation.text_modified = true;
    clear_page_offsets();
    for (std::size_t k = 0; k <= MOVIE_PAGE_COUNT; ++k) EXPECT_EQ(g_movie_text.page_offset[k], 0u) << k;
    EXPECT_FALSE(g_annotation.text_modified);
    // Opening a document clears them too.
    g_annotation.text_modified = true;
    write_file("hands/B/NOTE.TXT", "text");
    open_document_path("hands\\B\\NOTE.TXT");
    EXPECT_FALSE(g_annotation.text_modified);
}

TEST_F(AnnotationTest, TheLinearBoxWouldStretchAcrossTheLowerArea) {
    write_file("hands/B/MOVIE.LIN", "nt|One|pg||nt|Two|pg||");
    open_document_path("hands\\B\\MOVIE.LIN");
    ASSERT_EQ(commentary(), "One");
    // Asks for a 10 by 10 box at the corner; the checks below show that the window ignores this
    // and takes its place from the layout.
    Window* box = create_window("Linear box", "", STYLE_CHILD | STYLE_VISIBLE, 0, 0, 10, 10, g_deal_window, 0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(g_linear_box.box, box);
    const Rect r = window_rect(box);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, g_layout.lower_area_top);
    EXPECT_EQ(r.width(), client_rect(g_deal_window).width());
    // The box ends above the toolbar, so its bottom is the client area's bottom less the toolbar
    // height.
    EXPECT_EQ(r.bottom, client_rect(g_deal_window).bottom - g_layout.toolbar_height);
    ASSERT_NE(g_linear_box.pane, nullptr);
    EXPECT_EQ(window_class_name(g_linear_box.pane), "Quest Innr");
    EXPECT_EQ(parent_window(g_linear_box.pane), box);
    EXPECT_EQ(window_data(g_linear_box.pane), 100);
    EXPECT_EQ(client_rect(g_linear_box.pane).width(), client_rect(box).width());

    // Its timer continues the movie after a pause.
    g_movie_flags.pause_pending = true;
    g_movie_flags.pause_ms = 2000;
    // The timer is set by hand to 100, so advance(100) just reaches it; the pause length of 2000
    // plays no part in the wait and is there to be seen cleared.
    set_timer(box, TIMER_LINEAR_CONTINUE, 100);
    advance(100);
    // The timer fires once: it stops itself, ends the pause and lets the movie run on.
    EXPECT_FALSE(timer_running(box, TIMER_LINEAR_CONTINUE));
    EXPECT_FALSE(g_movie_flags.pause_pending);
    EXPECT_EQ(g_movie_flags.pause_ms, 0u);
    EXPECT_EQ(commentary(), "Two");  // the movie went on past its stop

    // Both flags are set again so that destroying the box has something to clear. The global
    // pointers must become null with it, or later code would use windows that are gone.
    g_movie_flags.full_height_text = 1;
    g_movie_flags.pause_pending = true;
    destroy_window(box);
    EXPECT_EQ(g_linear_box.box, nullptr);
    EXPECT_EQ(g_linear_box.pane, nullptr);
    EXPECT_EQ(g_movie_flags.full_height_text, 0);
    EXPECT_FALSE(g_movie_flags.pause_pending);
}

}  // namespace
