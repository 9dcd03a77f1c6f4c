#pragma once

// The end-of-trick pause, shared by the deal window and the card play.
struct TrickPauseState {
    int counter = 0;     // 0 none, 1..9 while the timer counts, negative while finishing
    int blink = 1;       // sign of the message panel's border
    int end_state = 0;   // -2 while a problem's rating is shown
};

struct PlayState {
    int trick_position = 1;  // 1..4 the next card of the trick, 5 a complete trick
    int cards_played = 0;    // cards of the deal played so far
    int selected_suit = 0;
    int selected_rank = 15;  // 15: no card selected
    int card_under_mouse_highlighted = 0;
};

extern TrickPauseState g_trick_pause;
extern PlayState g_play;
void reset_play_state();

// Gathers a complete trick; returns the card play's result.
int gather_trick();
// Starts the card play of a freshly loaded problem (West to lead).
void reset_card_play();
// Plays the program's cards until it is the user's turn.
void continue_computer_play();

// Per seat 1..4: -1 face up, 1 face down.
extern int g_hand_shown[5];
