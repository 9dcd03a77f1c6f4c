/*
 * Fills, clears and restarts the table's shared state: who holds each card, how long each suit is,
 * which hands are shown and where auction and play stand. The functions work directly on globals
 * such as g_deal, g_play, g_auction and g_hand_shown, which the card play code uses as well. Suit
 * lengths are derived from the holders in g_deal.card_owner, so code that changes holders has to
 * recount before a length is read. A positive holder is the seat with the card in hand, a negative
 * one the seat that has played it, and 0 means undealt.
 */
#include "engine/board_setup.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/main_window.h"
#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/deal_types.h"
#include "engine/document_requests.h"
#include "engine/document_state.h"
#include "engine/match_state.h"
#include "engine/play_state.h"
#include "engine/toolbar_requests.h"

BoardState g_board;
void reset_board_state() { g_board = BoardState{}; }

void scoreboard_hook() {}
void text_loaded_hook() {}
void status_hint_hook() {}
void suit_windows_toggled_hook() {}
void recount_card_hook() {}

void set_up_board_window() { create_deal_window(); }

// Contract, hand display and dealt_suit_length keep their values here. Holders and suit lengths
// are zeroed together, so the lengths still equal a count of the holders.
void clear_deal_and_auction() {
    for (int row = 1; row <= AUCTION_ROWS; ++row)
        for (int column = 1; column <= 4; ++column) {
            g_auction.grid.cell[row][column] = AuctionCell{};
            g_auction.call_notes[row][column].clear();
        }
    g_auction.rows_in_use = 0;
    g_document.changed = false;
    for (int suit = SPADES; suit <= CLUBS; ++suit) {
        for (int seat = SOUTH; seat <= EAST; ++seat) {
            g_deal.suit_length[seat][suit] = 0;
            g_marks.suit_mark[seat][suit] = 0;
        }
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) {
            g_deal.card_owner[suit][rank] = 0;
            g_deal.card_mark[suit][rank] = 0;
            g_marks.card_highlight[suit][rank] = 0;
        }
    }
    g_auction.row = 1;
    g_auction.column = 1;
    g_auction.dealer_column = COLUMN_WEST;
    g_play.trick_number = 1;
    g_play.trick_position = 1;
    g_play.ns_tricks = g_play.ew_tricks = 0;
    g_auction.bid_along = false;
}

namespace {

// One past the last byte read: holders fill bytes 4 to 55, hand display 56 to 71, suit marks 72 to
// 135 and highlights 136 to 187. One length test against this covers every read of the snapshot.
constexpr std::size_t SNAPSHOT_END = 188;

std::int32_t read_int32(const unsigned char* p) {
    // Joining bytes, lowest first, needs no alignment in the buffer and gives the same number on
    // any host.
    std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    return static_cast<std::int32_t>(v);
}

}  // namespace

int load_text_stop_deal(const unsigned char* stop, std::size_t length) {
    if (!stop || length < SNAPSHOT_END) return 0;
    for (int seat = SOUTH; seat <= EAST; ++seat) {
        int code = read_int32(stop + 56 + 4 * (seat - 1));
        g_hand_shown[seat] = code == 1   ? HAND_FACE_DOWN
                             : code == 4 ? HAND_HIDDEN
                             : code == 2 ? HAND_SPECIAL_VIEW
                                         : HAND_FACE_UP;
    }
    for (int seat = SOUTH; seat <= EAST; ++seat)
        for (int suit = SPADES; suit <= CLUBS; ++suit)
            g_marks.suit_mark[seat][suit] = read_int32(stop + 72 + 16 * (seat - 1) + 4 * (suit - 1));
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) {
            // Each suit takes 13 bytes: rank 14 of suit 2 has index 13 + 12 = 25, so its holder is
            // byte 29 and its highlight byte 161.
            std::size_t index = 13 * (suit - 1) + (rank - 2);
            g_marks.card_highlight[suit][rank] = stop[136 + index];
            // The sign matters: byte 0xFC must read as -4, a card seat 4 has played, and not as
            // 252.
            int holder = static_cast<signed char>(stop[4 + index]);
            // A holder that names no seat leaves the card undealt.
            g_deal.card_owner[suit][rank] = holder >= -4 && holder <= 4 ? holder : 0;
        }
    recount_suit_lengths(1, 4, 1, 4);
    return 1;
}

// Played cards have a negative holder and drop out of the count. Bounds outside the table are
// clipped, and a range that ends before it starts changes nothing.
void recount_suit_lengths(int first_seat, int last_seat, int first_suit, int last_suit) {
    if (first_seat < SOUTH) first_seat = SOUTH;
    if (last_seat > EAST) last_seat = EAST;
    if (first_suit < SPADES) first_suit = SPADES;
    if (last_suit > CLUBS) last_suit = CLUBS;
    for (int seat = first_seat; seat <= last_seat; ++seat)
        for (int suit = first_suit; suit <= last_suit; ++suit) {
            int n = 0;
            for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
                if (g_deal.card_owner[suit][rank] == seat) {
                    ++n;
                    recount_card_hook();
                }
            g_deal.suit_length[seat][suit] = n;
        }
}

// Adds up the stored lengths instead of looking at the cards, so they must be current. A number
// that is no seat gives 0.
int count_cards_held(int seat) {
    if (!is_seat(seat)) return 0;
    int n = 0;
    for (int suit = SPADES; suit <= CLUBS; ++suit) n += g_deal.suit_length[seat][suit];
    return n;
}

void cycle_suit(int direction) {
    int seat = g_play.seat_on_play;
    if (!is_seat(seat)) return;
    // Slot 0 stands for no suit. It is also where the search starts when the selected suit is not
    // among the seat's slots.
    int slot_suit[5] = {0, 0, 0, 0, 0};
    int position = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        int s = g_suit_order.suit[seat][slot];
        slot_suit[slot] = is_suit(s) ? s : 0;
        if (slot_suit[slot] != 0 && slot_suit[slot] == g_play.selected_suit) position = slot;
    }
    auto holds = [&](int pos) { return slot_suit[pos] != 0 && g_deal.suit_length[seat][slot_suit[pos]] > 0; };
    // Five steps let a forward search pass slot 0 and come back to its start, so a seat with one
    // suit left finds that suit again. From slot 3 it tries 4, 0, 1, 2, 3. Backward goes from 1
    // straight to 4.
    for (int steps = 0; steps < 5; ++steps) {
        if (direction > 0)
            position = position >= 4 ? 0 : position + 1;
        else
            position = position <= 1 ? 4 : position - 1;
        if (holds(position)) break;
    }
    g_play.selected_suit = slot_suit[position];
    g_play.selected_rank = direction > 0 ? 14 : 2;
}

void toggle_seat(int seat) {
    if (!is_seat(seat)) return;
    bool selecting = g_board.selected_seat != seat;
    for (int i = 1; i <= 4; ++i) {
        if (i == g_contract.dummy) continue;
        if (selecting) {
            // Earlier displays are not remembered: deselecting turns each face-down hand except
            // the dummy's face up, whatever it showed before.
            if (i != seat && g_hand_shown[i] != HAND_FACE_DOWN) g_hand_shown[i] = HAND_FACE_DOWN;
            if (i == seat && g_hand_shown[i] == HAND_FACE_DOWN) g_hand_shown[i] = HAND_FACE_UP;
        } else if (g_hand_shown[i] == HAND_FACE_DOWN) {
            g_hand_shown[i] = HAND_FACE_UP;
        }
    }
    g_board.selected_seat = selecting ? seat : 0;
    status_hint_hook();
    refresh_deal_window(0);
}

void toggle_show_played_cards() {
    g_display_options.show_played_cards = g_display_options.show_played_cards == 1 ? -1 : 1;
    refresh_deal_window(1);
}
int selected_seat() { return g_board.selected_seat; }
// Calls are never typed into a record, and the auction box exists only in a mode that is never
// set: the auction is brought up to date on the table.
void refresh_auction_display() { refresh_deal_window(0); }

void start_board() {
    // The opener clears the table before it reads; a restarted board reads nothing, so its cards
    // are put back from what the table held (played ones return to their hands).
    const DealHands dealt = g_deal;
    reopen_document_for_board_restart();
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
            g_deal.card_owner[suit][rank] = std::abs(dealt.card_owner[suit][rank]);
    // Needs the holders just put back, because it counts the suit lengths from them. The dealer's
    // values are set afterwards, as this call puts West on play.
    reset_card_play();
    int board = g_match.board;
    const int slot = match_slot_of_board(board);
    // A board the match does not map, or maps to 0 or less, keeps its own number for vulnerability
    // and dealer.
    if (slot >= 0 && g_match.real_board[slot] > 0) board = g_match.real_board[slot];
    g_contract.ns_vulnerable = board_ns_vulnerable(board) ? 1 : 0;
    g_contract.ew_vulnerable = board_ew_vulnerable(board) ? 1 : 0;
    g_contract.dealer = board_dealer(board);
    g_auction.dealer_column = column_of_seat(g_contract.dealer);
    g_auction.row = 1;
    g_auction.column = g_auction.dealer_column;
    g_play.turn_seat = g_contract.dealer;
    g_auction.pass_count = -1;
    g_auction.last_bid_level = 0;
    update_nav_buttons_state();
    update_board_nav_buttons();
}
