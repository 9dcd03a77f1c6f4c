/*
 * Gives the card-play engine plain functions to call and forwards each call to a function pointer
 * held in a global struct, so a caller needs no knowledge of the code that answers. A call tests
 * its pointer first and does nothing while it is null; arguments go through unchanged. Slots are
 * tested one by one, so a struct may be filled in part.
 */
#include "engine/play_hooks.h"

// The null defaults are constants, so the struct is set before any start-up code runs and cannot
// wipe a pointer installed early.
PageTextHooks g_page_text_hooks;

void refresh_page_text() {
    if (g_page_text_hooks.refresh_page_text) g_page_text_hooks.refresh_page_text();
}

QuestionHooks g_question_hooks;

// The struct member is the installed function; storing this wrapper itself there would make it
// call itself without end.
void close_question() {
    if (g_question_hooks.close_question) g_question_hooks.close_question();
}

void close_question_box() {
    if (g_question_hooks.close_question_box) g_question_hooks.close_question_box();
}

void reset_question_set() {
    if (g_question_hooks.reset_question_set) g_question_hooks.reset_question_set();
}

QuestionFocusHooks g_question_focus_hooks;

void focus_question_control() {
    if (g_question_focus_hooks.focus_question_control) g_question_focus_hooks.focus_question_control();
}

EntryQuestionHooks g_entry_question_hooks;

void update_entry_bid_prompt() {
    if (g_entry_question_hooks.update_entry_bid_prompt) g_entry_question_hooks.update_entry_bid_prompt();
}

PlayedLineHooks g_played_line_hooks;

void played_line_card_committed(int play_number, int code) {
    if (g_played_line_hooks.played_line_card_committed) g_played_line_hooks.played_line_card_committed(play_number, code);
}

void played_line_play_reset() {
    if (g_played_line_hooks.played_line_play_reset) g_played_line_hooks.played_line_play_reset();
}

void played_line_taken_back(int next_play_number) {
    if (g_played_line_hooks.played_line_taken_back) g_played_line_hooks.played_line_taken_back(next_play_number);
}

void played_line_update_forward_buttons() {
    if (g_played_line_hooks.played_line_update_forward_buttons) g_played_line_hooks.played_line_update_forward_buttons();
}

CardAnimationHooks g_card_animation_hooks;

void animate_played_card(int play) {
    if (g_card_animation_hooks.animate_played_card) g_card_animation_hooks.animate_played_card(play);
}

void animate_trick_gather(int kind) {
    if (g_card_animation_hooks.animate_trick_gather) g_card_animation_hooks.animate_trick_gather(kind);
}

MatchScoringHooks g_match_scoring_hooks;

// With no function installed the result is int{}, that is 0, which a caller cannot tell from a
// real result of 0.
int rescore_board_shown() {
    return g_match_scoring_hooks.rescore_board_shown ? g_match_scoring_hooks.rescore_board_shown() : int{};
}

HandConstraintHooks g_hand_constraint_hooks;

void reset_first_hand_boxes(bool after_opening_lead) {
    if (g_hand_constraint_hooks.reset_first_hand_boxes) g_hand_constraint_hooks.reset_first_hand_boxes(after_opening_lead);
}
