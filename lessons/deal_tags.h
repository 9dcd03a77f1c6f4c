#pragma once

// The deal, auction, play and table tags of a movie (MD, SV, PC, UP, MB, OB, UB, AN, MC, PF, WT, SK,
// SD, DO, SB, AH, RH, SA, CM, EM, HC, LC, HS, LS, CC, SC, HA, SR, FA, NL, YW, TC), and the table state
// that the movie run resets and asks about.

// Runs one of the tags above with g_tag_argument.
void exec_deal_tag(int tag, bool on_target_page, int text_shown);

// The movie reset's part: free play off, no defender rule, SR, FA, SC, TC, the '?' call marker, the
// back-step counters, the selected seat, DO. Unless keep_link_settings (an LM inside a book): also the
// no-vulnerability flag, the heading lines, the TC heading setting, HA -1 and NL.
void deal_tags_movie_reset(bool keep_link_settings);
// The table's part of reset_for_new_deal: tricks, auction, card owners and marks, balloons, SD seat.
void deal_tags_reset_for_new_deal(int dealer);
// The re-run's reset: balloons, DO, TC, FA, SR, free play, HA -1; with full (a re-run from the start
// outside a single deal) also the no-vulnerability flag, the heading lines and YW.
void deal_tags_reset_for_rerun(bool full);
// A fresh run of page 1: suit marks, suit colours and card highlights cleared, the SD seat the dealer,
// SC off.
void deal_tags_fresh_page_start();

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

// The deal and auction cleared before a linked movie is opened.
void clear_deal_for_linked_file();

// After the page: the seat-selection request of SK (always applied on a re-run of page 1) and the
// auction-rows request of SA.
void apply_seat_selection_request(bool rerun_of_page_one);
void apply_auction_rows_request();

// The back step's own work on the cards: those played by PC since the stop are taken back, those
// UP took back are played again.
void undo_cards_since_stop();
// Free play (PF) has moved on from where it began.
bool free_play_moved_on();
