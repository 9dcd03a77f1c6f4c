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
int nav_seek_prepare(int) { return 0; }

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

void nav_back() {
    clear_hotspot_hover();
    if (nav_seek_prepare(1)) return;
    g_movie_flags.back_step = true;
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
        g_movie_flags.replay_mode = 2;
        int page = g_movie_stops.current_page > 0 ? g_movie_stops.current_page : 1;
        movie_run_page(-page);
        g_movie_flags.back_step = false;
        g_movie_board.target_board = -1;
        g_movie_flags.replay_mode = 0;
        update_nav_buttons_state();
        refresh_deal_window(1);
    }
    g_movie_stops.next_page_suppressed = false;
    g_movie_flags.back_step = false;
}
