#pragma once

// The card-play engine: every card of the program goes through here.

// New play of the current deal: played cards go back to their holders, West is on play.
void reset_card_play();
// A problem's hands at its start: South face up for the user, the computer's three face down.
void show_problem_hands_at_start();
// Plays the cursor card for the seat that holds it. 1 played, 0 refused (with a beep): a card
// nobody holds, or no trick left to play it to.
int play_selected_card();
// Lets the computer defender on play choose and play; nothing once a problem is decided.
void play_computer_card();
// MSG_CONTINUE_PLAY: the computer plays until it is the user's turn.
void continue_computer_play();
// Puts the card of the current play-record entry on the table, or gathers a complete trick.
int commit_card();
// Gathers the complete trick waiting for its pause (finish_trick_pause calls it). Returns 0.
int gather_trick();
// Ends a running trick pause: its timer is stopped and a complete trick gathered; 0 when none runs.
int finish_trick_pause();
// Gathers a complete trick at once, with its pause stopped (before a card is played on or taken back).
void settle_complete_trick();
// In a problem, before trick 14, plays the computer's card when the seat on turn is its own.
void play_computer_turn_if_due();

// Moves the cursor to the suit the seat on play should play.
void select_playable_suit();
// The lowest rank of the cursor suit held by the seat on play; 0 when none; 15 for a LIN record
// outside bid-along and for a text document.
int find_lowest_rank_in_selected_suit();
void play_highest_in_suit();
void play_lowest_in_suit();
// Plays a forced card (a singleton in the suit led, the last card) when the setting asks for it.
void autoplay_forced_card();

// After the opening lead, with the deal window: the dummy turns face up and is shown on turn, and the
// window is repainted (the lead's flight does this when it lands).
void show_dummy_after_opening_lead();

// Takes back the last card, and in a problem the computer's cards before it.
void undo_last_card();
// True while a card of the deal is on the table or quitted.
bool card_has_been_played();

// The status text: verdict words and the trick line, in the current language.
void show_problem_verdict();
void set_outcome_incorrect();
void set_outcome_correct();
void set_outcome_incomplete();
void format_trick_winner();

// Repaint request of the card play: nothing while a computer lead is committed or without a window.
void invalidate_deal_window(int update);

// Where the program is in its document, as the card play needs to know.
bool document_is_problem();
bool document_is_lin_record();
bool document_is_text();
bool document_is_single_deal();
bool in_free_play();
// A silent or fast replay, a movie play-through, a rewind or a fast-forward is running.
bool replay_running();

// Fixed points for later additions; empty.
void end_of_hand_hook();
// Runs at a trick's end with "Annotate cards" on, and when a trick is taken back past trick 1.
void question_hook();
void trick_collected_hook();
void announce_sound_hook();
void after_card_hook();
void init_hook();

// Ends the play of a problem or a single deal whose seat on play holds no card. True when it did.
bool end_play_if_seat_has_no_card();
