#include "lessons/navigation_state.h"

#include "engine/document_state.h"
#include "engine/play_state.h"
#include "lessons/deal_tags.h"
#include "lessons/links.h"
#include "lessons/movie_state.h"
#include "lessons/questions.h"
#include "table/deal_window.h"

NavigationState g_navigation;
void reset_navigation_state() { g_navigation = NavigationState{}; }

void update_nav_buttons_state() {}
void variation_clear() {}
void enable_nav_button(int, bool) {}
int nav_seek_prepare(int) { return 0; }

MoviePosition movie_position() {
    return MoviePosition{g_movie_stops.current_page, g_movie_stops.stop_count, -1};
}

namespace {

bool is_movie() {
    return (g_document.mode == DOC_LIN || g_document.mode == DOC_BOOK) && !g_document.lin_document;
}

// Ends a trick pause even while a TC record holds it.
void end_trick_pause_for_step() {
    bool held = g_movie_flags.trick_display_held;
    g_movie_flags.trick_display_held = false;
    finish_trick_pause();
    g_movie_flags.trick_display_held = held;
}

}  // namespace

// The movie's road of the forward step; problems, single deals and question sets join it later.
void nav_next() {
    clear_hotspot_hover();
    if (nav_seek_prepare(3)) return;
    finish_trick_pause();
    close_question_box();
    if (g_movie_stops.resume_offset != 0) {
        movie_continue();
        update_nav_buttons_state();
        refresh_deal_window(1);
        return;
    }
    if (is_movie() && g_movie_flags.fast_forward_state == 2) g_movie_flags.fast_forward_state = 0;
}

// The movie's road of the back step; problems, single deals and chapters join it later.
void nav_back() {
    clear_hotspot_hover();
    if (nav_seek_prepare(1)) return;
    g_navigation.back_step_rerun = true;
    end_trick_pause_for_step();
    if (!g_navigation.rewind) g_movie_stops.next_page_suppressed = true;
    close_question_box();
    undo_cards_since_stop();
    if (is_movie() && g_movie_stops.stop_count >= 2 && !free_play_moved_on()) {
        int board = g_movie_board.board_cursor;
        if (board > 0 && g_movie_stops.stop_count == board_stop_count(board) + 1) --board;
        g_movie_board.target_board = board;
        g_movie_stops.pending_stops = g_movie_stops.stop_count - 1;
        g_movie_stops.stop_count = 0;
        g_navigation.silent_replay = true;
        int page = g_movie_stops.current_page > 0 ? g_movie_stops.current_page : 1;
        movie_run_page(-page);
        g_navigation.back_step_rerun = false;
        g_movie_board.target_board = -1;
        g_navigation.silent_replay = false;
        update_nav_buttons_state();
        refresh_deal_window(1);
    }
    g_movie_stops.next_page_suppressed = false;
    g_navigation.back_step_rerun = false;
}
