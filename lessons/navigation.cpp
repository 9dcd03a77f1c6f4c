// Playback navigation: forward, back, start and end through movies, single deals and problems, and
// the enabled state of the navigation buttons.
#include "lessons/navigation.h"

#include <algorithm>
#include <cctype>

#include "base/app_state.h"
#include "base/command_ids.h"
#include "base/command_state.h"
#include "base/main_window.h"
#include "base/text_case.h"
#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/book_state.h"
#include "engine/card_play.h"
#include "engine/document_state.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/page_state.h"
#include "engine/play_state.h"
#include "engine/question_state.h"
#include "engine/toolbar_requests.h"
#include "lessons/annotation.h"
#include "lessons/books.h"
#include "lessons/contents_layout.h"
#include "lessons/deal_tags.h"
#include "lessons/hotspot_tooltip.h"
#include "lessons/links.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"
#include "lessons/questions.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "problems/played_lines.h"
#include "problems/problem_files.h"
#include "problems/text_stops.h"
#include "problems/training.h"

// Each of forward, back, start and end first lets nav_seek_prepare reopen the book chapter, then
// turns the contents' list page if that is showing, and only then acts on the movie, single deal
// or problem. A movie goes back by running again: the wanted number of stops goes into
// pending_stops, stop_count is cleared and movie_run_page gets a negative page under silent
// replay. Loops that step a document compare Progress snapshots and end when nothing moved. The
// flags a command raises in the shared globals have to be lowered again before it ends, because
// the nested steps and the button update read them.
int replay_mode() {
    if (g_navigation.silent_replay) return REPLAY_SILENT;
    return g_navigation.fast_replay ? REPLAY_FAST : REPLAY_NORMAL;
}

// Raises at most one of the two flags; a mode other than silent or fast clears both, which
// replay_mode reads back as normal.
void set_replay_mode(int mode) {
    g_navigation.silent_replay = mode == REPLAY_SILENT;
    g_navigation.fast_replay = mode == REPLAY_FAST;
}

void variation_clear() {}

namespace {

// Steps of a loop that drives the movie are counted; a loop ends when a step moves nothing, so that
// a movie that cannot reach its target never hangs the program.
constexpr int STEP_LIMIT = 1000000;

// A document is a movie or a single deal, never both. A book document with lin_document set is
// neither, so a test for one kind can't stand in for the negation of the other.
bool is_movie() {
    return (g_document.mode == DOC_LIN || g_document.mode == DOC_BOOK) && !g_document.lin_document;
}
bool is_single_deal() { return g_document.mode == DOC_LIN && g_document.lin_document; }
bool user_entry() { return g_commands.user_entry_mode != 0; }
bool on_list_page() { return g_deal_window_state.page == 1; }

// Everything a step can move; two equal snapshots mean the step did nothing.
struct Progress {
    unsigned generation = 0;
    int page = 0;
    int stops = 0;
    std::size_t resume = 0;
    int fast_forward = 0;
    int calls = 0;
    int cards = 0;
    int trick = 0;
    int position = 0;
    int mode = 0;
    int chapter = 0;
    bool operator==(const Progress&) const = default;
};

// A field that a step can change must be listed here. If the only thing a step changed were left
// out, the loops would take that step for a standstill and end early.
Progress progress() {
    return Progress{g_movie_generation,       g_movie_stops.current_page, g_movie_stops.stop_count,
                    g_movie_stops.resume_offset, g_movie_flags.fast_forward_state, g_call_list.applied,
                    g_play.cards_played,      g_play.trick_number,        g_play.trick_position,
                    g_document.mode,          g_book.current_entry};
}

// Ends a trick pause even while a TC record holds it.
void end_trick_pause_for_step() {
    // The hold is lowered just for the call and then put back, so the record's hold is still in
    // force for what follows the step.
    bool held = g_movie_flags.trick_display_held;
    g_movie_flags.trick_display_held = false;
    finish_trick_pause();
    g_movie_flags.trick_display_held = held;
}

// The book contents' list page moves to another page: -1 the previous one, +1 the next, 0 the first,
// 2 the last.
void turn_list_page(int how) {
    ContentsPageLayout& l = g_contents_layout;
    int page = l.current_list_page;
    switch (how) {
        case -1: page = page - 1; break;
        case 1: page = page + 1; break;
        case 0: page = 0; break;
        default: page = l.list_page_count; break;
    }
    // The count serves as the highest page index: with a count of 3 the pages run from 0 to 3, and
    // a step back from 0 stays on 0. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp requires.
    l.current_list_page = std::clamp(page, 0, std::max(0, l.list_page_count));
    refresh_deal_window(1);
}

bool auction_at_start() { return auction_at_first_call(); }

// The single deal is back where it began.
bool single_deal_at_start() {
    return !question_set_past_first() && g_play.trick_number == 1 && g_play.trick_position == 1 &&
           g_movie_stops.stop_count <= 1 && auction_at_start();
}

// A page number outside the table gives 0, so the button update sees no further stop instead of
// reading past the array.
int page_stop_max() {
    int page = g_movie_stops.current_page;
    if (page < 0 || page >= MOVIE_PAGE_COUNT) return 0;
    return g_movie_stops.page_stop_max[page];
}

// The characters before the next bar after the resume point are "QX": the movie rests just before a
// board marker.
bool resume_point_before_board_marker() {
    std::size_t offset = g_movie_stops.resume_offset;
    const char* text = g_document_text();
    if (offset == 0 || !text) return false;
    std::size_t end = std::min(g_document.length, DOCUMENT_TEXT_SIZE);
    // The stored offset is one more than the index where the scan starts, as 0 means that no
    // resume point is set. With offset 11 the scan starts at index 10; for "QX|" there the bar is
    // found at 12, which just meets the minimum of two characters after the start. A bar at 11 is
    // rejected, because one of the two letters would lie before the resume point.
    std::size_t at = offset - 1;
    while (at < end && text[at] != '|' && text[at] != '\0') ++at;
    if (at >= end || text[at] != '|' || at < offset - 1 + 2) return false;
    return upper_ascii(text[at - 2]) == 'Q' &&
           upper_ascii(text[at - 1]) == 'X';
}

bool calls_left() { return g_call_list.applied < g_call_list.count; }

bool cards_left() {
    // Element 0 holds the number of cards and the cards count from 1. With 52 stored, next = 52
    // still leaves a card and 53 leaves none; the min stops a larger count from reaching further.
    int count = g_played_cards.card[0];
    return count > 0 && g_played_cards.next >= 1 && g_played_cards.next <= std::min(count, 52);
}

bool at_last_board() { return g_document.board_count > 0 && g_movie_board.board_cursor >= g_document.board_count; }

bool last_chapter() {
    // Entries count from 0, so with 5 chapters entry 4 is the last. An empty chapter list also
    // answers true for entry 0, and no following chapter is offered.
    int count = static_cast<int>(g_book.chapters.size());
    return g_book.current_entry >= count - 1;
}

// The movie re-run silently from its start up to the stop before the current one.
void rerun_to_previous_stop() {
    int board = g_movie_board.board_cursor;
    // One stop past the board's own count is that board's first stop, so the stop before it
    // belongs to the previous board. If board 3 begins after 7 stops and the movie is at stop 8,
    // the target is board 2 with 7 stops to pass.
    if (board > 0 && g_movie_stops.stop_count == board_stop_count(board) + 1) --board;
    g_movie_board.target_board = board;
    // Has to be computed before the next line clears the count it is taken from.
    g_movie_stops.pending_stops = g_movie_stops.stop_count - 1;
    g_movie_stops.stop_count = 0;
    set_replay_mode(REPLAY_SILENT);
    // Page 0 or below would change the meaning of the negated argument, so page 1 is run when no
    // page is current.
    int page = g_movie_stops.current_page > 0 ? g_movie_stops.current_page : 1;
    movie_run_page(-page);
    g_navigation.back_step_rerun = false;
    // -1 means that no board is being sought; a value left here would carry over into later runs.
    g_movie_board.target_board = -1;
    set_replay_mode(REPLAY_NORMAL);
    update_nav_buttons_state_in_lessons();
    refresh_deal_window(1);
}

// A problem's user plays on through the saved line, card by card.
void play_saved_line() {
    set_replay_mode(REPLAY_SILENT);
    g_navigation.saved_line_replay = true;
    int suit = 0, rank = 0;
    // The suit and rank found here only tell whether a saved card remains; nav_next looks the card
    // up again and plays it. The loop also ends when a card could not be played, which the
    // unchanged snapshot shows.
    for (int i = 0; i < STEP_LIMIT && saved_line_next_card(suit, rank); ++i) {
        Progress before = progress();
        nav_next();
        finish_trick_pause();
        if (progress() == before) break;
    }
    g_navigation.saved_line_replay = false;
    set_replay_mode(REPLAY_NORMAL);
}

// Makes the next stored calls (and cards) of a record until none is left.
void step_record_to_end() {
    for (int i = 0; i < STEP_LIMIT; ++i) {
        Progress before = progress();
        next_auction_call();
        if (progress() == before) break;
    }
}

}  // namespace

void nav_next() {
    clear_hotspot_hover();
    if (nav_seek_prepare(NAV_SEEK_FORWARD)) return;
    if (on_list_page()) {
        turn_list_page(1);
        return;
    }
    finish_trick_pause();
    // An open question set uses up the step as long as it has another question, so the movie does
    // not move on until the last one has been shown.
    if (is_movie() && question_set_open() && question_set_has_next()) {
        question_box_command(CMD_QUESTION_NEXT);
        g_movie_stops.link_ahead = false;
        refresh_deal_window(1);
        update_nav_buttons_state_in_lessons();
        return;
    }
    close_question_box_in_lessons();
    // A nonzero resume offset means the movie rests at a stop and can go on. While the user is
    // making entries the step falls through to the cases below.
    if (g_movie_stops.resume_offset != 0 && !user_entry()) {
        movie_continue();
        update_nav_buttons_state_in_lessons();
        refresh_deal_window(1);
        return;
    }
    int suit = 0, rank = 0;
    // A problem reached through the contents replays its saved line one card for each step. A
    // face-up hand has the card selected and played directly; for a hidden hand the deal window is
    // asked to continue the play.
    if (document_is_problem() && g_contents_level > 0 && saved_line_next_card(suit, rank)) {
        int seat = g_play.seat_on_play;
        if (is_seat(seat) && g_hand_shown[seat] == HAND_FACE_UP) {
            g_play.selected_suit = suit;
            g_play.selected_rank = rank;
            play_selected_card();
        } else if (platform::is_window(g_deal_window)) {
            platform::send_message(g_deal_window, MSG_CONTINUE_PLAY);
        }
        return;
    }
    // A movie that gets here has no resume point, so there is nothing to run. If a fast-forward
    // had halted at a link, this step only clears that state and does not go on to a call.
    if (is_movie() || g_movie_flags.fast_forward_state == FAST_FORWARD_LINK_REACHED) {
        if (g_movie_flags.fast_forward_state == FAST_FORWARD_LINK_REACHED) g_movie_flags.fast_forward_state = FAST_FORWARD_OFF;
        return;
    }
    if (is_single_deal()) {
        // During automatic stepping nav_play has switched the buttons off, so Back must not come
        // on between calls.
        if (!g_navigation.auto_step) enable_nav_button(NAV_BACK, true);
        next_auction_call();
    }
}

void nav_back() {
    clear_hotspot_hover();
    if (nav_seek_prepare(NAV_SEEK_BACK)) return;
    if (on_list_page()) {
        turn_list_page(-1);
        return;
    }
    g_navigation.back_step_rerun = true;
    end_trick_pause_for_step();
    // The computer's turn that is due is played first, so that the step back starts from a settled
    // position. At trick position 5 this is left out.
    if (g_play.trick_position != 5) play_computer_turn_if_due();
    // Taking back a card from a decided problem reopens it, so the result is cleared and the
    // window redrawn before the undo.
    if (document_is_problem() && (g_play.contract_made || g_play.contract_defeated)) {
        g_play.contract_made = g_play.contract_defeated = 0;
        refresh_deal_window(1);
    }
    // Within the rewind of a single deal movie_busy is set, and the step then leaves the
    // suppression alone.
    if (!g_movie_flags.movie_busy) g_movie_stops.next_page_suppressed = true;

    // Every exit below this point calls it, because back_step_rerun and next_page_suppressed must
    // not outlive the step. The two returns above come before either flag is set and need no
    // cleanup.
    auto finish = [] {
        set_question_box_focus();
        g_movie_stops.next_page_suppressed = false;
        g_navigation.back_step_rerun = false;
    };
    if (is_movie() && question_set_open() && question_set_past_first()) {
        question_box_command(CMD_NAV_BACK);
        finish();
        return;
    }
    close_question_box_in_lessons();
    undo_cards_since_stop();

    bool auction_ok = !g_movie_flags.movie_busy || auction_at_start();
    // At least two stops must have been passed, since the re-run aims for one fewer: from stop 2
    // it passes 1 stop. With one stop or none the chapter case below may apply.
    if (is_movie() && g_movie_stops.stop_count >= 2 && !user_entry() && !free_play_moved_on() && auction_ok) {
        rerun_to_previous_stop();
        finish();
        return;
    }
    // At the first stop of a chapter the previous chapter is shown at its end. The start file of the
    // book is no chapter: with none current there is none before it.
    if (g_book.open && is_movie() && g_movie_stops.stop_count < 2 && !free_play_moved_on() && auction_ok &&
        g_book.current_entry > 0) {
        g_navigation.title_forced = true;
        g_navigation.title_forced_back = true;
        // The generation is compared after the call to find out whether another movie was really
        // loaded.
        unsigned generation = g_movie_generation;
        previous_chapter();
        // Only a chapter that was opened is run to its end (one that cannot be opened leaves the book
        // contents, or the movie as it was).
        if (g_movie_generation != generation && is_movie()) movie_fast_forward();
        g_navigation.title_forced = false;
        g_navigation.title_forced_back = false;
        finish();
        return;
    }
    if (is_single_deal()) {
        // With one seat selected, a step back hides the other hands again, apart from dummy.
        int alone = selected_seat();
        if (is_seat(alone))
            for (int seat = SOUTH; seat <= EAST; ++seat)
                if (seat != alone && seat != g_contract.dummy) g_hand_shown[seat] = HAND_FACE_DOWN;
        enable_nav_button(NAV_FORWARD, true);
        enable_nav_button(NAV_END, true);
    }
    // Problems, single deals and free play take back their own last card or call.
    if (document_is_problem() || is_single_deal() || in_free_play()) {
        if (!g_movie_flags.movie_busy) g_movie_stops.back_step_defer = 1;
        // At trick 1, position 1 no card has been played, so the last call is what a single deal
        // takes back.
        if (is_single_deal() && g_play.trick_number == 1 && g_play.trick_position == 1) {
            undo_last_call();
        } else {
            // A single deal can take back its very first card, at position 2 of trick 1. A problem
            // needs position 3 there, so its first card stays on the table; from trick 2 on both
            // undo freely.
            int first_card_to_undo = is_single_deal() ? 2 : 3;
            if (in_free_play() || g_play.trick_number > 1 || g_play.trick_position >= first_card_to_undo)
                undo_last_card();
        }
        g_movie_stops.back_step_defer = 0;
        if (is_movie()) update_nav_buttons_state_in_lessons();
    }
    finish();
}

void nav_rewind(bool first_page) {
    clear_hotspot_hover();
    if (nav_seek_prepare(NAV_SEEK_START, first_page)) return;
    if (on_list_page()) {
        turn_list_page(0);
        return;
    }
    close_question_box_in_lessons();
    if (is_single_deal() || document_is_problem()) {
        // The flag is raised just while the pause ends and lowered again before the computer
        // plays, so that its turn does not run as part of a back step.
        g_navigation.back_step_rerun = true;
        finish_trick_pause();
        g_navigation.back_step_rerun = false;
        play_computer_turn_if_due();
    }
    if (is_single_deal()) {
        g_movie_flags.movie_busy = true;
        g_movie_flags.stop_request = false;
        // A single deal is rewound by repeated back steps. The loop ends at the starting position,
        // on a stop request, or when a step changes nothing.
        for (int i = 0; i < STEP_LIMIT && !g_movie_flags.stop_request && !single_deal_at_start(); ++i) {
            Progress before = progress();
            nav_back();
            if (progress() == before) break;
        }
        g_movie_flags.movie_busy = false;
        g_movie_flags.stop_request = false;
        g_movie_stops.pending_stops = 0;
        if (g_document.bid_along) open_annotation_window();
        update_nav_buttons_state_in_lessons();
        refresh_deal_window(1);
        return;
    }
    if (document_is_problem()) {
        bool from_contents = g_contents_level > 0 && !g_book.open && !g_app.user_id.empty();
        // The played line is saved before the play is reset and loaded again afterwards; in the
        // other order there would be nothing left to save.
        if (from_contents) save_played_line();
        g_play.trick_number = 1;
        g_play.trick_position = 1;
        show_problem_hands_at_start();
        close_question_box_in_lessons();
        destroy_question_box();
        reset_card_play();
        if (!g_book.open) update_command_states();
        if (from_contents) load_played_line();
        // A problem starts with West on play. Both seat fields are set before the deal window is
        // told to continue.
        g_play.seat_on_play = WEST;
        g_play.turn_seat = WEST;
        refresh_deal_window(1);
        if (platform::is_window(g_deal_window)) platform::send_message(g_deal_window, MSG_CONTINUE_PLAY);
        return;
    }
    if (!is_movie()) return;
    bool boards = g_document.board_count > 0;
    bool moved_back_to_first = false;
    // At the first stop of a board the rewind goes on to the board before, otherwise pressing
    // Start twice would stay on one board. If board 3 begins after 7 stops, stop 8 moves the
    // cursor to board 2, while stop 9 returns to the start of board 3.
    if (!first_page && boards && g_movie_board.board_cursor > 0 &&
        g_movie_stops.stop_count == board_stop_count(g_movie_board.board_cursor) + 1) {
        --g_movie_board.board_cursor;
        moved_back_to_first = g_movie_board.board_cursor == 1;
    }
    // Read after the cursor may have moved, because both the stops to pass and the check after the
    // run depend on the board finally aimed at.
    int target_board = g_movie_board.board_cursor;
    g_movie_stops.stop_count = 0;
    g_movie_stops.pending_stops = first_page ? 0 : board_stop_count(target_board);
    g_navigation.chapter_seek = true;
    g_navigation.rewind = true;
    set_replay_mode(REPLAY_SILENT);
    int page = g_movie_stops.current_page > 0 ? g_movie_stops.current_page : 1;
    movie_run_page(-page);
    g_navigation.chapter_seek = false;
    g_navigation.rewind = false;
    set_replay_mode(REPLAY_NORMAL);
    bool stop_passed = g_movie_stops.stop_count > 0;
    // The run passes the stops that come before the board, so one more step is needed to show its
    // first stop. For a board that begins after 4 stops, a run resting at stop 4 gives 3 against 4
    // and steps on; at stop 5 the two agree and nothing is added.
    if (boards && !first_page && (stop_passed || moved_back_to_first) &&
        g_movie_stops.stop_count - 1 != board_stop_count(target_board)) {
        bool missing = g_links.deal_record_missing;
        nav_next();
        // The step forward may have found the deal record that was missing before it; only that
        // change makes the match buttons need an update.
        if (g_match.match_document && missing && !g_links.deal_record_missing) update_match_buttons();
    }
    update_nav_buttons_state_in_lessons();
    refresh_deal_window(1);
}

void nav_play() {
    clear_hotspot_hover();
    if (nav_seek_prepare(NAV_SEEK_END)) return;
    if (on_list_page()) {
        turn_list_page(2);
        return;
    }
    finish_trick_pause();
    close_question_box_in_lessons();
    if (is_movie() && !user_entry()) {
        movie_fast_forward();
        // In a match the end is shown one step back from where the fast-forward came to rest. That
        // back step can switch Forward and End on, so they are disabled after it.
        if (g_match.match_document) {
            nav_back();
            enable_nav_button(NAV_FORWARD, false);
            enable_nav_button(NAV_END, false);
        }
    } else if (document_is_problem()) {
        if (g_text_pane.pane == 0) play_saved_line();
    } else if (!user_entry()) {
        for (int i : {NAV_START, NAV_BACK, NAV_FORWARD, NAV_END}) enable_nav_button(i, false);
        enable_nav_button(NAV_STOP, true);
        g_navigation.auto_step = true;
        close_question_box_in_lessons();
        next_auction_call();
        // The stepping would go on from a timer that nothing starts: the record is played on to its
        // end here, and the buttons come back.
        step_record_to_end();
        // Must be cleared before the update, which returns at once while auto_step is set and
        // would leave all the buttons as they were switched off above.
        g_navigation.auto_step = false;
        update_nav_buttons_state_in_lessons();
    } else {
        // Reached while the user is making entries: the rest of the record is stepped through in
        // fast mode, and the normal mode is restored afterwards.
        set_replay_mode(REPLAY_FAST);
        step_record_to_end();
        set_replay_mode(REPLAY_NORMAL);
        refresh_deal_window(1);
    }
    set_question_box_focus();
}

void nav_stop() {
    finish_trick_pause();
    enable_nav_button(NAV_STOP, false);
    enable_nav_button(NAV_FORWARD, true);
    enable_nav_button(NAV_END, true);
    // Start and Back only make sense once the auction holds a call; Forward and End are switched
    // on regardless.
    bool started = auction_has_call();
    enable_nav_button(NAV_START, started);
    enable_nav_button(NAV_BACK, started);
    g_navigation.auto_step = false;
}

void movie_fast_forward() {
    g_movie_flags.fast_forward_state = FAST_FORWARD_RUNNING;
    set_replay_mode(REPLAY_SILENT);
    g_movie_flags.stop_request = false;
    // With nothing left to run the loop is skipped, but the flags and the replay mode are still
    // restored below.
    bool something_left = g_movie_stops.resume_offset != 0 || (is_single_deal() && (calls_left() || cards_left()));
    // The last stop at which a question was posed, and the page text there.
    int question_stop = -1;
    std::string question_text;
    if (something_left) {
        // The steps run until something reached through nav_next changes the fast-forward state, a
        // stop is requested or a step moves nothing.
        for (int i = 0; i < STEP_LIMIT && g_movie_flags.fast_forward_state == FAST_FORWARD_RUNNING && !g_movie_flags.stop_request; ++i) {
            Progress before = progress();
            nav_next();
            if (g_question_state.active) {
                question_stop = g_movie_stops.stop_count;
                question_text.assign(g_commentary_text(), g_commentary.length);
            }
            if (progress() == before) break;
        }
    }
    // Kept in a local because the state must be off again before nav_back runs, while the choice
    // below still needs the value the loop ended with.
    int reached = g_movie_flags.fast_forward_state;
    g_movie_flags.fast_forward_state = FAST_FORWARD_OFF;
    set_replay_mode(REPLAY_NORMAL);
    if (reached == 2) {
        // The file link halts like a stop: the movie comes to rest on the stop before it, as a step
        // back from the link would leave it.
        ++g_movie_stops.stop_count;
        bool seek = g_navigation.chapter_seek;
        g_navigation.chapter_seek = true;
        nav_back();
        g_navigation.chapter_seek = seek;
    } else if (reached == 3 && question_stop >= 0 && question_stop == g_movie_stops.stop_count - 1 &&
               question_text == std::string(g_commentary_text(), g_commentary.length)) {
        // The movie ends with a question and nothing after it: the end is that question, posed and
        // answerable, not its page with the box closed.
        nav_back();
    }
    g_movie_flags.stop_request = false;
}

int nav_seek_prepare(int operation, bool first_page) {
    // A seek steps the reopened chapter with nav_next, which asks here again: once is enough.
    if (g_navigation.seeking_chapter || !g_book.open) return 0;
    // A problem opened from a chapter has a return position of 0 or more. Forward, End, the
    // explicit return and the first-page command leave it at any time. Back and Start leave only
    // in trick 1 before position 3, where nav_back has no card to take back; later they act within
    // the problem.
    bool side_problem = document_is_problem() && g_movie_board.side_file_return_stops >= 0 &&
                        ((g_play.trick_number == 1 && g_play.trick_position < 3) || operation == NAV_SEEK_FORWARD ||
                         operation == NAV_SEEK_END || operation == NAV_SEEK_SIDE_FILE_RETURN || first_page);
    bool hotspot_document = !document_is_problem() && g_links.file_hotspot_opened && operation == NAV_SEEK_BACK &&
                            g_movie_stops.stop_count <= 1;
    if (!side_problem && !hotspot_document) return 0;
    if (side_problem && operation == NAV_SEEK_SIDE_FILE_RETURN) operation = NAV_SEEK_BACK;
    // The return position is copied before the chapter is reopened, as the targets below and the
    // clearing further down work on the same shared fields.
    int saved_stops = g_movie_board.side_file_return_stops;
    int saved_board = g_movie_board.side_file_return_board;
    int target = 0;
    switch (operation) {
        case NAV_SEEK_START: target = board_stop_count(std::max(0, g_movie_board.board_cursor - 1)); break;
        // With a return position of 6, Forward steps the chapter to stop 8 and Back to stop 6. The
        // board for Back depends on whether a problem is open now, so it is settled before
        // open_chapter replaces the document.
        case NAV_SEEK_FORWARD: target = saved_stops + 2; g_movie_board.target_board = saved_board; break;
        case NAV_SEEK_BACK: target = saved_stops; g_movie_board.target_board = document_is_problem() ? saved_board - 1 : saved_board; break;
        default: break;
    }
    if (hotspot_document) g_movie_board.target_board = saved_board;
    if (first_page) target = 0;
    g_navigation.seeking_chapter = true;
    open_chapter(1);
    if (operation == NAV_SEEK_END) {
        g_navigation.title_forced = true;
        movie_fast_forward();
        g_navigation.title_forced = false;
        // If the fast-forward ended in another problem, the return position is kept so that one
        // can be left as well.
        if (!document_is_problem()) g_movie_board.side_file_return_stops = -1;
        g_navigation.seeking_chapter = false;
        return 1;
    }
    g_movie_board.side_file_return_stops = -1;
    g_navigation.chapter_seek = true;
    g_navigation.title_forced = true;
    set_replay_mode(REPLAY_SILENT);
    for (int i = 0; i < STEP_LIMIT && g_movie_stops.stop_count < target; ++i) {
        Progress before = progress();
        nav_next();
        if (progress() == before) break;
    }
    g_navigation.chapter_seek = false;
    g_navigation.title_forced = false;
    set_replay_mode(REPLAY_NORMAL);
    g_movie_board.target_board = -1;
    // The seek for Start ends after the stops counted for the target board; one normal step, with
    // the seek flags already lowered, shows what follows.
    if (operation == NAV_SEEK_START && !first_page) nav_next();
    g_navigation.seeking_chapter = false;
    return 1;
}

void update_nav_buttons_state_in_lessons() {
    // While stepping runs by itself the buttons belong to nav_play, and in a text document this
    // function leaves them alone.
    if (g_navigation.auto_step || g_document.mode == DOC_TEXT) return;
    enable_nav_button(NAV_STOP, false);
    const int stops = g_movie_stops.stop_count;
    const bool match = g_match.match_document;
    // In a match each board counts as its own start. If the current board begins after 4 stops,
    // stop 5 is still the start and stop 6 is not; other documents use the first stop of the page.
    bool at_start = match ? stops <= board_stop_count(g_movie_board.board_cursor) + 1 : stops < 2;
    if (is_single_deal() && auction_has_call()) at_start = false;
    if (question_set_open() && question_set_past_first()) at_start = false;
    if (at_start) {
        // At the start Back is still useful in a book, where it opens the previous chapter; entry
        // 0 has none before it.
        enable_nav_button(NAV_BACK, g_book.open && g_book.current_entry > 0);
        enable_nav_button(NAV_START, false);
        enable_nav_button(NAV_FIRST_PAGE, false);
    } else {
        enable_nav_button(NAV_BACK, true);
        enable_nav_button(NAV_FIRST_PAGE, true);
        bool first_board_first_stop = g_movie_board.board_cursor <= 1 && stops <= board_stop_count(1) + 1;
        // In a book Start stays off where there is no board to go back to: no boards, not a movie,
        // or still at the first stop of the first board.
        bool start_off = g_book.open && (g_document.board_count == 0 || !is_movie() || first_board_first_stop);
        enable_nav_button(NAV_START, !start_off);
    }
    bool follows_in_record = (is_single_deal() && (cards_left() || (auction_over() && g_contract.tricks_needed == 0))) ||
                             calls_left() || page_stop_max() > stops || g_movie_stops.resume_offset != 0;
    // Three independent reasons allow a step forward: more of the record with no block ahead,
    // another question in the open set, or calls, cards or stops left in a single deal. A match
    // resting before a board marker, a bid-along deal or a link ahead blocks only the first.
    bool follows = ((!match || !resume_point_before_board_marker()) && !(is_single_deal() && g_document.bid_along) &&
                    !g_movie_stops.link_ahead && follows_in_record) ||
                   (question_set_open() && question_set_has_next()) ||
                   (is_single_deal() && (calls_left() || cards_left() || page_stop_max() > stops));
    if (follows) {
        enable_nav_button(NAV_FORWARD, true);
        enable_nav_button(NAV_END, !((is_movie() || document_is_problem()) && !match && at_last_board()));
    } else {
        bool problem_in_book = g_book.open && document_is_problem();
        // With nothing left to step through, Forward is still offered in a problem opened within a
        // book, where nav_seek_prepare may lead back to the chapter, and at a link ahead when a
        // later chapter exists.
        enable_nav_button(NAV_FORWARD,
                          problem_in_book || (is_movie() && g_book.open && !last_chapter() && g_movie_stops.link_ahead));
        enable_nav_button(NAV_END, problem_in_book && g_movie_board.board_cursor < g_document.board_count);
    }
}

void enable_nav_by_mode() {
    int current = g_text_stop_table.current, last = g_text_stop_table.last;
    // Switches on everything from Start to End, Stop included; the tests below only switch off.
    // With current and last both 0 outside a problem, all but Stop end up disabled, and Stop
    // depends on the link.
    for (int i = NAV_START; i <= NAV_END; ++i) enable_nav_button(i, true);
    // Stepping can be stopped only in a problem that a link opened.
    if (g_links.problem_link_name.empty()) enable_nav_button(NAV_STOP, false);
    if (document_is_problem()) {
        // A problem's first text stop is 1, so Back goes off there while Start stays available.
        if (current <= 1) enable_nav_button(NAV_BACK, false);
    } else if (current <= 0) {
        enable_nav_button(NAV_START, false);
        enable_nav_button(NAV_BACK, false);
    }
    if (current >= last) {
        enable_nav_button(NAV_FORWARD, false);
        enable_nav_button(NAV_END, false);
    }
}

// The pause and the computer's turn come first, so that the verdict is given on the finished
// position. The selection is cleared so that no card remains chosen.
void finish_turn_and_verdict() {
    finish_trick_pause();
    play_computer_turn_if_due();
    g_play.selected_rank = NO_RANK;
    show_problem_verdict();
    refresh_deal_window(1);
    set_question_box_focus();
}

void install_nav_button_hooks() {
    g_nav_button_hooks.update_nav_buttons_state = update_nav_buttons_state_in_lessons;
}
