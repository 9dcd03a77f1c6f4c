#pragma once

// Clears the board and creates or resets the deal window for a newly opened document or board.
void set_up_board_window();

// Empties the deal and the auction before a new document is read.
void clear_deal_and_auction();
// The seat chosen to be shown alone (0 none).
int selected_seat();
// Brings the bidding box or the auction window up to date for a newly loaded deal.
void refresh_auction_display();
