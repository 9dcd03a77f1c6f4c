#pragma once

// The movie's deal, auction, play and table records (MD, SV, PC, UP, MB, OB, UB, AN, MC, PF, WT, SK,
// SD, DO, SB, AH, RH, SA, CM, EM, HC, LC, HS, LS, CC, SC, HA, SR, FA, NL, YW, TC) handed from the run
// to the engine's record actions (engine/movie_table.h), and what the run asks of the table.

// True for the tags above.
bool is_deal_tag(int tag);
// Runs one of them with g_tag_argument.
void exec_deal_tag(int tag, bool on_target_page, int text_shown);

// The auction as the rewind's stop rule asks about it: no call made yet (first row, dealer's column),
// and the auction row (below 1 once the auction is over).
bool auction_at_first_call();
int auction_row();

// Kept over the opening of a linked movie by LM.
struct LinkCarryOver {
    int ns_vulnerable = 0;
    int ew_vulnerable = 0;
    int heading_count = 0;
};
LinkCarryOver save_link_carry_over();
void restore_link_carry_over(const LinkCarryOver& kept);

// After the page: the auction-rows request of SA and MB.
void apply_auction_rows_request();

// The back step's own work on the cards: those played by PC since the stop are taken back, those
// UP took back are played again.
void undo_cards_since_stop();
// Free play (PF) has moved on from where it began.
bool free_play_moved_on();
