/*
 * Steps an auction forward and back one call at a time, in g_auction, g_call_list and g_contract,
 * with the seat on turn kept in g_play. A step forward takes a code from the text stop or the call
 * list, writes it into the grid cell at row and column, updates the passes, the last bid and the
 * doubling, and at the third pass derives the contract and the opening leader. A step back empties
 * the last cell and rebuilds those running values from the grid, so the grid must hold the calls
 * in order from the dealer's column. The remaining functions set starting states for different
 * kinds of document.
 */
#include "engine/auction.h"

#include <algorithm>

#include "base/main_window.h"
#include "base/table_geometry.h"
#include "engine/bidding_box_state.h"
#include "engine/card_play.h"
#include "engine/deal_types.h"
#include "engine/end_of_play.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/play_hooks.h"
#include "engine/play_state.h"
#include "engine/question_state.h"
#include "engine/toolbar_requests.h"
#include "platform/window.h"

AuctionState g_auction;
CallList g_call_list;
ContractState g_contract;

void reset_auction_state() {
    g_auction = AuctionState{};
    g_call_list = CallList{};
    g_contract = ContractState{};
}

void fonts_changed_hook() {}
void contest_keydown_hook() {}

// Clears both rooms' grids and the notes, and puts the cursor in row 1 under the dealer. An
// invalid dealer becomes South. Stored call codes stay in the list, but with count and applied at
// 0 they no longer count as stored. Vulnerability is left as it was.
void reset_auction_for_deal(int dealer) {
    if (!is_seat(dealer)) dealer = SOUTH;
    for (int row = 1; row <= AUCTION_ROWS; ++row)
        for (int column = 1; column <= 4; ++column) {
            g_auction.grid.cell[row][column] = AuctionCell{};
            g_auction.other_room.cell[row][column] = AuctionCell{};
            g_auction.call_notes[row][column].clear();
        }
    g_auction.dealer_column = column_of_seat(dealer);
    g_auction.row = 1;
    g_auction.column = g_auction.dealer_column;
    // Starting at -1 lets one test, pass_count == 3, end both kinds of auction: four opening
    // passes count 0, 1, 2, 3, while a bid sets 0 and three passes then reach 3.
    g_auction.pass_count = -1;
    g_auction.last_bid_level = g_auction.last_bid_strain = g_auction.last_bidder = 0;
    g_auction.rows_in_use = 0;
    g_auction.other_row = 1;
    g_auction.other_column = g_auction.dealer_column;
    g_auction.other_rows = 0;
    g_layout.auction_first_row_shown = 1;
    g_auction.entry_level = g_auction.entry_strain = -1;
    g_call_list.count = g_call_list.applied = 0;
    g_contract.tricks_needed = 0;
    g_contract.trump = NOTRUMP;
    g_contract.doubled = UNDOUBLED;
    g_contract.declarer = 0;
    g_contract.dummy = 0;
    g_contract.dealer = dealer;
    g_play.turn_seat = dealer;
}

namespace {

// At least 1, so that the scrolling sum in next_auction_call still shows the row being written
// when the layout reports no visible rows.
int rows_shown() { return std::max(1, g_layout.auction_rows_visible); }

// The cell of the first call. Row 1 is empty to the left of it, so walks backwards through the
// grid must stop here.
bool dealer_first_cell(int row, int column) { return row == 1 && column == g_auction.dealer_column; }

// The next call, when there is one: its code, read from the text stop or the call list.
bool peek_next_call(int* code) {
    if (g_auction.row < 1 || g_auction.row > AUCTION_ROWS) return false;  // closed, or the grid is full
    if (g_auction.column < 1 || g_auction.column > 4) return false;
    if (document_is_text()) {
        // The text stop's index is 1-based, unlike the call list's, and must lie within both the
        // loaded count and the array.
        int index = g_auction.text_stop_call_index;
        if (index < 1 || index > g_auction.text_stop_call_count || index > TEXT_STOP_CALLS) return false;
        if (g_auction.pass_count >= 3) return false;
        *code = g_auction.text_stop_calls[index];
        return true;
    }
    // The number of calls applied is also the 0-based index of the next one: with 3 applied,
    // calls[3] is the fourth call.
    int applied = g_call_list.applied;
    if (applied < 0 || applied >= CALL_LIST_SIZE) return false;
    // A LIN record stops at the third pass or the end of the array, without consulting count;
    // other documents stop at count.
    if (document_is_lin_record()) {
        if (g_auction.pass_count >= 3) return false;
    } else if (applied >= g_call_list.count) {
        return false;
    }
    *code = g_call_list.calls[applied];
    return true;
}

// The card cursor of a single-deal record goes to the leader's lowest card of his first suit.
void cursor_to_leaders_first_suit(int leader) {
    // These values remain if the leader holds no card at all.
    g_play.selected_suit = SPADES;
    g_play.selected_rank = NO_RANK;
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
            if (g_deal.card_owner[suit][rank] == leader) {
                g_play.selected_suit = suit;
                g_play.selected_rank = rank;
                return;
            }
}

// Shared ending of next_auction_call, also when no call was entered. Recording is switched off in
// both cases, but the half-built call of the bidding box is dropped only after a call went in.
void tail(bool entered) {
    if (entered && document_is_single_deal()) refresh_page_text();
    if (document_is_single_deal() || in_free_play()) update_nav_buttons_state();
    if (entered && !replay_running()) announce_sound_hook();
    g_played_cards.recording = false;
    if (entered) g_auction.entry_level = g_auction.entry_strain = -1;
}

}  // namespace

bool auction_has_call() {
    if (g_auction.row == -1) return true;
    // Any row past the first implies a call: with the dealer in column 4, the first call already
    // moves the cursor to row 2, column 1.
    if (g_auction.row > 1) return true;
    return g_auction.row == 1 && g_auction.column > g_auction.dealer_column;
}

void next_auction_call() {
    finish_trick_pause();
    bidding_box_off();
    g_auction.last_key_selected_suit = false;
    if (document_is_single_deal()) g_movie_stops.stop_count = 0;

    int code = 0;
    if (!peek_next_call(&code)) {
        tail(false);
        return;
    }
    // The tens digit is the level and the units digit the kind: 30 is level 3 with strain 0,
    // notrump, and 2 is level 0, kind 2, a double.
    int level = code / 10, kind = code % 10;
    // A call no auction can hold is not entered; the stepping stays where it is.
    if (code < 0 || !is_valid_call(level, kind)) {
        tail(false);
        return;
    }
    // Counted only once the code has proved valid, so a refused code remains the next one. A text
    // stop's index moves further down.
    if (!document_is_text()) ++g_call_list.applied;

    int row = g_auction.row, column = g_auction.column;
    g_auction.grid.cell[row][column] = AuctionCell{level, kind};
    g_auction.call_notes[row][column].clear();
    g_auction.rows_in_use = std::max(g_auction.rows_in_use, row);
    int shown = rows_shown();
    // Scrolls just far enough to make the row the last one shown: with 4 rows visible from row 1,
    // a call in row 5 makes row 2 the first.
    if (row < g_layout.auction_first_row_shown || row >= g_layout.auction_first_row_shown + shown)
        g_layout.auction_first_row_shown = std::max(1, row - shown + 1);
    g_play.card_announcement = 0;

    if (level == 0 && kind == CALL_PASS) {
        ++g_auction.pass_count;
    } else if (level == 0 && kind == CALL_DOUBLE) {
        g_auction.pass_count = 0;
        g_contract.doubled = DOUBLED;
    } else if (level == 0 && kind == CALL_REDOUBLE) {
        g_auction.pass_count = 0;
        g_contract.doubled = REDOUBLED;
    } else {
        g_auction.pass_count = 0;
        // A new bid cancels any double or redouble of the bid before it.
        g_contract.doubled = UNDOUBLED;
        g_auction.last_bid_level = level;
        g_auction.last_bid_strain = kind;
        g_auction.last_bidder = seat_of_column(column);
    }

    bool just_ended = g_auction.pass_count == 3;
    int leader = 0;
    if (just_ended) {
        g_layout.auction_first_row_shown = 1;
        // A last bid at level 3 needs 9 tricks. With no bid the level is 0, and the result 0 marks
        // a passed-out deal.
        g_contract.tricks_needed = g_auction.last_bid_level + 6 > 6 ? g_auction.last_bid_level + 6 : 0;
        g_contract.trump = g_auction.last_bid_strain;
        g_play.trick_number = 1;
        g_play.trick_position = 1;
        g_play.ns_tricks = g_play.ew_tricks = 0;
        // The auction is over: a question box asking for a call has nothing left to ask.
        if (platform::is_window(g_question_box)) platform::destroy_window(g_question_box);
        if (g_contract.tricks_needed > 0) {
            // The declarer is whoever of the last bidder's side named the strain first, which may
            // be the partner. The search reads the grid, so the call must have been stored before
            // this point.
            g_contract.declarer = find_strain_first_bidder(g_auction.last_bidder, g_contract.trump);
            leader = next_seat(g_contract.declarer);
            g_play.seat_on_play = leader;
            g_play_record.entry[1][1].seat = leader;
            g_play_record.entry[1][1].win_seat = -1;
            g_play.turn_seat = leader;
            if (document_is_single_deal() && g_played_cards.card[0] == 0) cursor_to_leaders_first_suit(leader);
        } else {
            // Nobody is on turn after a passed-out auction. A LIN record also leaves early here,
            // with the cursor still on the last pass; pass_count at 3 keeps further calls out.
            g_play.turn_seat = 0;
            if (document_is_lin_record()) {
                announce_play_result();
                // A passed-out board of a loaded match scores as one (outside a pairs event).
                rescore_board_shown();
                refresh_deal_window(1);
                tail(true);
                return;
            }
        }
    }

    if (document_is_text()) ++g_auction.text_stop_call_index;
    g_auction.column = column + 1;
    // Row -1 closes the auction: peek_next_call refuses it, and auction_has_call still reports a
    // call to take back.
    if (just_ended && (document_is_single_deal() || document_is_text())) g_auction.row = -1;

    if (just_ended && document_is_text())
        g_play.turn_seat = g_contract.tricks_needed > 0 ? leader : 0;
    else if (!(just_ended && g_contract.tricks_needed == 0))
        g_play.turn_seat = next_seat(g_play.turn_seat);

    if (g_auction.column > 4) {
        g_auction.column = 1;
        // After row 10 this gives 11, which peek_next_call refuses as a full grid.
        if (g_auction.row != -1) ++g_auction.row;
    }
    if (g_auction.row >= 1 && g_auction.row <= AUCTION_ROWS) g_auction.grid.cell[g_auction.row][g_auction.column] = AuctionCell{};
    update_entry_bid_prompt();

    bool goes_on = document_is_text() || (document_is_lin_record() && g_auction.pass_count < 3) ||
                   (!document_is_single_deal() && g_call_list.applied < g_call_list.count);
    // Also closes an auction whose stored calls run out before three passes, if a contract and
    // declarer are already set. Forcing pass_count to 3 makes auction_over true in that case too.
    if (!goes_on && g_contract.tricks_needed > 0 && is_seat(g_contract.declarer)) {
        int opening_leader = next_seat(g_contract.declarer);
        g_play.turn_seat = opening_leader;
        g_play.seat_on_play = opening_leader;
        g_auction.row = -1;
        g_auction.pass_count = 3;
    }
    // A deal that gives the opening leader no card has no play.
    if (just_ended && g_contract.tricks_needed > 0 && document_is_single_deal()) end_play_if_seat_has_no_card();
    refresh_deal_window(1);
    tail(true);
}

// Steps back one call. The bid, doubling and passes cannot be reversed from the removed call
// alone, so they are recomputed from the calls still in the grid.
void undo_last_call() {
    if (!auction_has_call()) return;
    if (document_is_single_deal()) {
        if (g_call_list.applied > 0) {
            --g_call_list.applied;
            refresh_page_text();
        }
    } else if (g_call_list.applied > 0) {
        --g_call_list.applied;
    }

    int row = g_auction.row, column = g_auction.column;
    if (g_auction.pass_count == 3 || row < 1 || row > AUCTION_ROWS) {
        // The cursor may stand anywhere after a finished auction: find the last call made.
        row = AUCTION_ROWS;
        column = 4;
        for (;;) {
            // Scans back from the last cell to the first one that is not empty. A pass has level 0
            // but kind 1, so both fields must be tested.
            const AuctionCell& c = g_auction.grid.cell[row][column];
            if (c.level != 0 || c.kind != 0 || dealer_first_cell(row, column)) break;
            if (--column < 1) {
                column = 4;
                if (--row < 1) {
                    row = 1;
                    column = g_auction.dealer_column;
                    break;
                }
            }
        }
        if (document_is_text()) g_contract.dummy = -1;
    } else {
        if (--column < 1) {
            column = 4;
            --row;
        }
        if (row < 1) return;
        if (document_is_single_deal() && dealer_first_cell(row, column)) {
            enable_nav_button(NAV_BACK, false);
            enable_nav_button(NAV_START, false);
        }
    }
    g_auction.row = row;
    g_auction.column = column;
    g_auction.grid.cell[row][column] = AuctionCell{};
    g_auction.last_bid_level = g_auction.last_bid_strain = g_auction.last_bidder = 0;
    g_contract.doubled = UNDOUBLED;
    g_play.turn_seat = seat_of_column(column);

    // Walk back over the remaining calls to the last bid.
    g_auction.pass_count = 0;
    // Only passes after the latest bid or double count. With a bid, a double and two passes left,
    // the walk gives pass_count 2, the doubling restored and that bid as the last.
    bool doubling_met = false, bid_found = false;
    int r = row, c = column;
    while (!dealer_first_cell(r, c)) {
        if (--c < 1) {
            c = 4;
            if (--r < 1) break;
        }
        const AuctionCell& cell = g_auction.grid.cell[r][c];
        if (cell.level == 0 && cell.kind == CALL_PASS) {
            if (!doubling_met) ++g_auction.pass_count;
        } else if (cell.level == 0 && (cell.kind == CALL_DOUBLE || cell.kind == CALL_REDOUBLE)) {
            doubling_met = true;
            // The latest doubling call stands: an earlier double never overwrites a later redouble.
            if (g_contract.doubled == UNDOUBLED) g_contract.doubled = cell.kind == CALL_DOUBLE ? DOUBLED : REDOUBLED;
        } else if (cell.level > 0) {
            g_auction.last_bid_level = cell.level;
            g_auction.last_bid_strain = cell.kind;
            g_auction.last_bidder = seat_of_column(c);
            bid_found = true;
            break;
        }
    }
    // Without a bid the count starts from -1 again: taking back the fourth opening pass leaves
    // three, so pass_count becomes 2, and an empty auction gives -1.
    if (!bid_found) --g_auction.pass_count;
    bidding_box_off();
    refresh_deal_window(1);
}

int find_strain_first_bidder(int seat, int strain) {
    if (!is_seat(seat)) return 0;
    int partner = partner_of(seat);
    // Row by row, left to right, is bidding order, so the first match is the earliest bid. Strains
    // are compared as stored.
    for (int row = 1; row <= AUCTION_ROWS; ++row)
        for (int column = 1; column <= 4; ++column) {
            const AuctionCell& c = g_auction.grid.cell[row][column];
            int caller = seat_of_column(column);
            if (c.level > 0 && c.kind == strain && (caller == seat || caller == partner)) return caller;
        }
    return 0;
}

void show_contract_when_auction_empty() {
    for (int column = 1; column <= 4; ++column) {
        const AuctionCell& c = g_auction.grid.cell[1][column];
        if (c.level != 0 || c.kind != 0) return;
    }
    // The inverse of the sum made at the end of an auction: 9 tricks needed gives level 3.
    g_auction.last_bid_level = g_contract.tricks_needed - 6;
}

void load_text_stop_calls(const unsigned char* stop, std::size_t length) {
    g_auction.text_stop_call_count = 0;
    g_auction.text_stop_call_index = 1;
    if (!stop || length <= 208) return;
    int count = std::min<int>(stop[208], TEXT_STOP_CALLS);
    // The calls start at byte 209, so a stop of 214 bytes holds at most 5, even if its count byte
    // says 9.
    count = std::min<int>(count, static_cast<int>(length - 209));
    for (int i = 1; i <= count; ++i) g_auction.text_stop_calls[i] = stop[208 + i];
    g_auction.text_stop_call_count = count;
}
void clear_auction_for_document() {
    g_contract.doubled = UNDOUBLED;
    g_call_list.applied = 0;
}

void set_problem_auction_complete() {
    // Makes auction_over true without any call in the grid.
    g_auction.pass_count = 3;
    g_play.turn_seat = WEST;
}

void set_problem_declarer() {
    g_contract.declarer = SOUTH;
    g_contract.dummy = NORTH;
}

void set_up_text_document_auction(int next_call_index) {
    g_play.seat_on_play = SOUTH;
    g_play.selected_suit = SPADES;
    g_play.selected_rank = NO_RANK;
    g_contract.dealer = SOUTH;
    g_auction.dealer_column = column_of_seat(SOUTH);
    g_auction.rows_in_use = 3;
    g_contract.ns_vulnerable = g_contract.ew_vulnerable = 0;
    g_auction.last_bid_level = g_auction.last_bid_strain = g_auction.last_bidder = 0;
    g_contract.doubled = UNDOUBLED;
    g_auction.text_stop_call_index = next_call_index;
}

void clear_call_count() { g_call_list.count = 0; }

// Rewinds the stepping to the dealer's first call without emptying the grid or the stored calls.
// If the dealer is not to be kept, or is no valid seat, West deals and card[0] is cleared.
int prepare_record_auction(int keep_dealer) {
    if (!(keep_dealer && is_seat(g_contract.dealer))) {
        g_contract.dealer = WEST;
        g_auction.dealer_column = column_of_seat(WEST);
        g_played_cards.card[0] = 0;
    }
    g_auction.dealer_column = column_of_seat(g_contract.dealer);
    g_play.turn_seat = g_contract.dealer;
    g_auction.last_bid_level = g_auction.last_bid_strain = g_auction.last_bidder = 0;
    g_contract.doubled = UNDOUBLED;
    g_auction.pass_count = -1;
    g_auction.bid_along = true;
    g_call_list.applied = 0;
    g_played_cards.next = 1;
    g_auction.row = 1;
    g_auction.column = g_auction.dealer_column;
    // applied was just set to 0, so this is 1 exactly when keep_dealer is set and count is above
    // 0.
    return keep_dealer && g_call_list.applied < g_call_list.count ? 1 : 0;
}
