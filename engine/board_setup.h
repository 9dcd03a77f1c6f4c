#pragma once
#include <cstddef>

// Putting a deal on the table and keeping the per-seat deal state consistent.

struct BoardState {
    int selected_seat = 0;  // while set, only its hand and the dummy's are shown
};

extern BoardState g_board;
void reset_board_state();

// Creates or resets the deal window for a newly opened document or board.
void set_up_board_window();

// Empties the deal and the auction before a new document is read.
void clear_deal_and_auction();
// The seat chosen to be shown alone (0 none).
int selected_seat();
// Brings the bidding box or the auction window up to date for a newly loaded deal.
void refresh_auction_display();
// Clears deal and auction before a new document is read.
void clear_deal_and_auction();
// Applies a text stop's deal snapshot (hand display, marks, card holders). A stop too short for the
// snapshot changes nothing and returns 0.
int load_text_stop_deal(const unsigned char* stop, std::size_t length);
// Current suit lengths from the card holders, for the seats and suits in the ranges.
void recount_suit_lengths(int first_seat, int last_seat, int first_suit, int last_suit);
int count_cards_held(int seat);
// Moves the card cursor to the next (+1) or previous (-1) suit the seat on play holds, in display order.
void cycle_suit(int direction);
// Selects the seat (only its hand and the dummy's shown) or, when selected, deselects it.
void toggle_seat(int seat);
// The "Show played cards" switch.
void toggle_show_played_cards();

// Restarts the current board: the document is read again keeping the dealt cards, the play starts
// over, and vulnerability and dealer follow the board number (the match's own number when it maps it).
void start_board();

void scoreboard_hook();
void text_loaded_hook();
void status_hint_hook();
void suit_windows_toggled_hook();
void recount_card_hook();
