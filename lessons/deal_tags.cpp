#include "lessons/deal_tags.h"
#include "lessons/shell_requests.h"

#include <string_view>

#include "engine/auction.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"
#include "engine/lin_tags.h"
#include "engine/movie_state.h"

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

bool auction_at_first_call() { return g_auction.row == 1 && g_auction.column == g_auction.dealer_column; }
int auction_row() { return g_auction.row; }

LinkCarryOver save_link_carry_over() {
    return LinkCarryOver{g_contract.ns_vulnerable, g_contract.ew_vulnerable, g_movie_table.heading_count};
}

void restore_link_carry_over(const LinkCarryOver& kept) {
    g_contract.ns_vulnerable = kept.ns_vulnerable;
    g_contract.ew_vulnerable = kept.ew_vulnerable;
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

// The back step takes the stop's cards back one by one before its re-run; that comes with the
// navigation commands. The re-run from the start rebuilds the same table without it.
void undo_cards_since_stop() {}

bool free_play_moved_on() {
    const MovieTableState& m = g_movie_table;
    return m.play_flow != 0 && (g_play.trick_number != m.free_play_trick || g_play.trick_position != m.free_play_position);
}
