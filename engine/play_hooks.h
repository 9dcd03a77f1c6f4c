#pragma once

#include "platform/window.h"

// What the card-play engine tells the folders above it: the page text to refresh, the question to
// close, the played line to follow, the card to fly, the match board to score again. Each folder
// installs its own answers at start-up; before that the notices go nowhere.

struct PageTextHooks {
    void (*refresh_page_text)() = nullptr;
};
extern PageTextHooks g_page_text_hooks;

// A single deal's step (a card, a call, a take-back): the page text is stored and shown again.
void refresh_page_text();

struct QuestionHooks {
    void (*close_question)() = nullptr;
    void (*close_question_box)() = nullptr;
    void (*reset_question_set)() = nullptr;
};
extern QuestionHooks g_question_hooks;

// Ends the question (and destroys the question box window when there is one).
void close_question();

// Ends an inline question before a navigation step.
void close_question_box();

// All five slots empty, no current question.
void reset_question_set();

struct QuestionFocusHooks {
    void (*focus_question_control)() = nullptr;
};
extern QuestionFocusHooks g_question_focus_hooks;

// The keyboard focus back where the questions want it.
void focus_question_control();

struct EntryQuestionHooks {
    void (*update_entry_bid_prompt)() = nullptr;
};
extern EntryQuestionHooks g_entry_question_hooks;

// While the question box of a single-deal record stands and the auction is open, its prompt names
// the seat now on turn.
void update_entry_bid_prompt();

struct PlayedLineHooks {
    void (*played_line_card_committed)(int play_number, int code) = nullptr;
    void (*played_line_play_reset)() = nullptr;
    void (*played_line_taken_back)(int next_play_number) = nullptr;
    void (*played_line_update_forward_buttons)() = nullptr;
};
extern PlayedLineHooks g_played_line_hooks;

// A card was committed at this play number: a card other than the saved one leaves the line.
void played_line_card_committed(int play_number, int code);

// The card-play engine's calls. A new play: the line is followed again unless it holds fewer than two
// cards.
void played_line_play_reset();

// After a card was taken back, the next play number is the one given.
void played_line_taken_back(int next_play_number);

// Forward buttons 3 and 4: enabled exactly while the saved line continues from here.
void played_line_update_forward_buttons();

struct CardAnimationHooks {
    void (*animate_played_card)(int play) = nullptr;
    void (*animate_trick_gather)(int kind) = nullptr;
};
extern CardAnimationHooks g_card_animation_hooks;

// play 1: the card just played flies to the trick; play 0: the card about to be taken back flies home.
void animate_played_card(int play);

// kind 1: the trick just completed goes to the strip; kind 2: the previous trick comes back from it.
void animate_trick_gather(int kind);

struct MatchScoringHooks {
    int (*rescore_board_shown)() = nullptr;
};
extern MatchScoringHooks g_match_scoring_hooks;

// The end of the play or auction of the board shown, or a claim: in a loaded match that is no pairs
// event the board is rescored, with the totals counted up to it. Returns the board's result.
int rescore_board_shown();

// The hand generator's boxes (problems/): the play resets the first box of the seats after a
// problem's opening lead (those whose hands are generated) and of every seat when a card is taken
// back. Nothing reads the boxes in play.
struct HandConstraintHooks {
    void (*reset_first_hand_boxes)(bool after_opening_lead) = nullptr;
};
extern HandConstraintHooks g_hand_constraint_hooks;
void reset_first_hand_boxes(bool after_opening_lead);
