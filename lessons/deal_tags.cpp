/*
 * Carries out the table and card tags of a lesson's records and keeps the table in step when the
 * movie moves between stops. exec_deal_tag passes g_tag_argument to the engine routine for the
 * tag, and is_deal_tag answers for the same set of tags, so a new tag has to go into both. The
 * remaining functions work on the shared auction, contract, play and movie table state: they carry
 * values across a link, bring the auction box up to date, and undo the card moves made since a
 * stop.
 */
#include "lessons/deal_tags.h"

#include <string_view>

#include "engine/auction.h"
#include "engine/card_play.h"
#include "engine/lin_tags.h"
#include "engine/movie_records.h"
#include "engine/movie_state.h"
#include "engine/movie_table.h"
#include "engine/navigation_state.h"
#include "engine/play_state.h"
#include "engine/table_records.h"
#include "lessons/shell_requests.h"

bool is_deal_tag(int tag) {
    switch (tag) {
        case TAG_MD: case TAG_SV: case TAG_PC: case TAG_UP: case TAG_MB: case TAG_OB: case TAG_UB: case TAG_AN:
        case TAG_MC: case TAG_PF: case TAG_WT: case TAG_SK: case TAG_SD: case TAG_DO: case TAG_SB: case TAG_AH:
        case TAG_RH: case TAG_SA: case TAG_CM: case TAG_EM: case TAG_HC: case TAG_LC: case TAG_HS: case TAG_LS:
        case TAG_CC: case TAG_SC: case TAG_HA: case TAG_SR: case TAG_FA: case TAG_NL: case TAG_YW: case TAG_TC:
            return true;
        default:
            return false;
    }
}

void exec_deal_tag(int tag, bool on_target_page, int) {
    // Only a view of the global argument, so that string must not change while a routine is still
    // reading it.
    std::string_view arg = g_tag_argument;
    switch (tag) {
        case TAG_MD: deal_cards_from_record(arg); break;
        case TAG_SV: set_vulnerability_from_record(arg); break;
        case TAG_PC: play_cards_from_record(arg); break;
        case TAG_UP: take_back_cards_from_record(arg); break;
        case TAG_MB: make_calls_from_record(arg); break;
        case TAG_OB: make_other_room_calls_from_record(arg); break;
        case TAG_UB: take_back_calls_from_record(arg); break;
        case TAG_AN: set_call_note_from_record(arg); break;
        case TAG_MC: claim_from_record(arg); break;
        case TAG_PF: free_play_from_record(arg); break;
        case TAG_WT: set_turn_seat_from_record(arg); break;
        case TAG_SK: request_seat_selection_from_record(arg); break;
        // The one tag here that depends on the page: elsewhere its record is passed over.
        case TAG_SD: if (on_target_page) set_diagram_dealer_from_record(arg); break;
        case TAG_DO: set_danger_seat_from_record(arg); break;
        case TAG_SB: set_speech_balloon_from_record(arg); break;
        case TAG_AH: add_heading_from_record(arg); break;
        case TAG_RH: remove_headings_from_record(arg); break;
        case TAG_SA: request_auction_rows_from_record(arg); break;
        case TAG_CM: choose_view_mode_from_record(arg); break;
        case TAG_EM: set_board_result_from_record(arg); break;
        case TAG_TC: trick_handling_from_record(arg); break;
        case TAG_HC: highlight_cards_from_record(arg, true); break;
        case TAG_LC: highlight_cards_from_record(arg, false); break;
        case TAG_HS: mark_suits_from_record(arg, true); break;
        case TAG_LS: mark_suits_from_record(arg, false); break;
        case TAG_CC: colour_suits_from_record(arg); break;
        case TAG_SC: set_table_flag_from_record(FLAG_SHOW_AS_DEALT, arg); break;
        case TAG_HA: set_table_flag_from_record(FLAG_HIDE_AUCTION, arg); break;
        case TAG_SR: set_table_flag_from_record(FLAG_FIXED_SEATS, arg); break;
        case TAG_FA: set_table_flag_from_record(FLAG_VULNERABLE_BOXES, arg); break;
        case TAG_NL: set_table_flag_from_record(FLAG_DARK_AUCTION, arg); break;
        case TAG_YW: set_table_flag_from_record(FLAG_WINNING_CARD_MARKS, arg); break;
        default: break;
    }
}

// Rows count from 1, and the first call stands in the dealer's column, not necessarily the
// leftmost one.
bool auction_at_first_call() { return g_auction.row == 1 && g_auction.column == g_auction.dealer_column; }
int auction_row() { return g_auction.row; }

// To be paired with restore_link_carry_over. Only the number of headings is kept, not their text.
LinkCarryOver save_link_carry_over() {
    return LinkCarryOver{g_contract.ns_vulnerable, g_contract.ew_vulnerable, g_movie_table.heading_count};
}

void restore_link_carry_over(const LinkCarryOver& kept) {
    g_contract.ns_vulnerable = kept.ns_vulnerable;
    g_contract.ew_vulnerable = kept.ew_vulnerable;
    // A count outside 0 to HEADING_LINES is ignored and the present one stays, while the
    // vulnerability is restored in either case.
    if (kept.heading_count >= 0 && kept.heading_count <= HEADING_LINES) g_movie_table.heading_count = kept.heading_count;
}

// A changed request (SA, or MB as its calls fill rows) becomes the number of auction rounds shown,
// and the auction box, when one exists, is made again for it.
void apply_auction_rows_request() {
    MovieTableState& m = g_movie_table;
    if (m.auction_rows_request == m.auction_rounds_shown) return;
    m.auction_rounds_shown = m.auction_rows_request;
    rebuild_auction_box();
}

// Before the back step re-runs the movie silently, the user sees the moves since the stop undone:
// the cards PC played since it go back one by one, and the cards UP took back are played again,
// each silently when its replay mark says so.
void undo_cards_since_stop() {
    MovieTableState& m = g_movie_table;
    int played = m.cards_played_since_stop, taken_back = m.cards_taken_back_since_stop;
    // The counts are moved into locals and zeroed first, so a second call does not undo the same
    // moves again.
    m.cards_played_since_stop = m.cards_taken_back_since_stop = 0;
    const bool saved = g_navigation.silent_replay;
    for (; played > 0 && card_has_been_played(); --played) {
        const PlayRecordEntry* e = last_played_entry();
        // Mark 2 makes this one card silent. The suit and rank are checked before they index the
        // marks, and the saved setting comes back after each card, so one silent card does not
        // hush the next.
        g_navigation.silent_replay = saved || (e && is_suit(e->suit) && is_rank(e->rank) && g_deal.card_mark[e->suit][e->rank] == 2);
        undo_last_card();
        g_navigation.silent_replay = saved;
    }
    for (; taken_back > 0 && g_play.trick_number <= 13; --taken_back) {
        // Position 5 means that four cards lie on the table. The trick has to be finished first,
        // so that trick and position point at the next card's place in the record.
        if (g_play.trick_position == 5) finish_trick_pause();
        const PlayRecordEntry& e = g_play_record.entry[g_play.trick_number][g_play.trick_position];
        // The record still holds the card that was taken back. If its place is empty, or the seat
        // on play does not own the card, the replay stops there, since later cards would be out of
        // turn.
        if (!is_suit(e.suit) || !is_rank(e.rank) || g_deal.card_owner[e.suit][e.rank] != g_play.seat_on_play) break;
        g_navigation.silent_replay = saved || g_deal.card_mark[e.suit][e.rank] == 2;
        g_play.selected_suit = e.suit;
        g_play.selected_rank = e.rank;
        play_selected_card();
        g_navigation.silent_replay = saved;
        // Finishes a trick completed by this card, so the loop does not end with four cards still
        // waiting.
        if (g_play.trick_position == 5) finish_trick_pause();
    }
}

// Compares places, not moves: a card played and then taken back counts as not having moved on.
// With the play flow off the answer is false.
bool free_play_moved_on() {
    const MovieTableState& m = g_movie_table;
    return m.play_flow != 0 && (g_play.trick_number != m.free_play_trick || g_play.trick_position != m.free_play_position);
}
