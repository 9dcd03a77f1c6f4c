/*
 * Runs the user's own entry of calls by posing each one as an ordinary call question in slot 0 of
 * the question set. start_bid_along() switches the mode on and asks for the first call, and the
 * installed hook rewrites the prompt for the seat now on turn.
 */
#include "lessons/entry_questions.h"

#include "base/language.h"
#include "base/main_window.h"
#include "engine/auction.h"
#include "engine/card_play.h"
#include "engine/document_state.h"
#include "engine/movie_state.h"
#include "engine/play_state.h"
#include "lessons/questions.h"
#include "lessons/table_requests.h"
#include "platform/window.h"

std::string entry_bid_prompt(int seat) { return "Enter bid for " + seat_name(seat) + ":"; }

// The old question is closed and the set reset before slot 0 is filled; the other way round the
// reset would wipe the new question. The bidding box opens last, when the question is already
// active.
void pose_entry_bid_question() {
    QuestionState& st = g_question_state;
    close_question_in_lessons();
    reset_question_set_in_lessons();
    QuestionSlot& q = g_question_set.slot[0];
    q.kind = QUESTION_CALL;
    q.prompt = entry_bid_prompt(g_play.turn_seat);
    q.inline_flag = 1;
    g_question_set.current = 0;
    g_question_set.last = 0;
    g_auction.entry_level = g_auction.entry_strain = -1;
    st.active = 1;
    st.verdict = 0;
    st.explain = 0;
    st.feedback.clear();
    st.feedback_suit_codes = 0;
    ++st.generation;
    open_bidding_box();
    refresh_deal_window(1);
}

void start_bid_along() {
    g_document.bid_along = true;
    g_movie_stops.stop_count = 0;
    g_movie_stops.resume_offset = 0;
    g_play.seat_on_play = g_play.turn_seat;
    // A row below 1 also means that the auction is over, so both tests are needed before a call is
    // asked for.
    if (g_auction.row >= 1 && !auction_over()) pose_entry_bid_question();
}


void update_entry_bid_prompt_in_lessons() {
    if (!platform::is_window(g_question_box) || !document_is_single_deal()) return;
    if (g_auction.row < 1 || auction_over()) return;
    if (QuestionSlot* q = current_question_mut()) q->prompt = entry_bid_prompt(g_play.turn_seat);
}


void install_entry_question_hooks() {
    g_entry_question_hooks.update_entry_bid_prompt = update_entry_bid_prompt_in_lessons;
}
