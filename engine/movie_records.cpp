/*
 * Carries out the movie's deal, auction and play records by scanning their argument texts and
 * changing the shared deal, play, auction and movie-table state. In card and call lists unreadable
 * characters are skipped. Dealing has to come before playing, because a named card is played only
 * if the seat to play owns it. A seat request is merely stored; dealing or playing cards applies
 * it first. Silent steps borrow g_navigation.silent_replay and put its old value back.
 */
#include "engine/movie_records.h"

#include <algorithm>
#include <cctype>

#include "base/main_window.h"
#include "base/text_case.h"
#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/deal_types.h"
#include "engine/defenders.h"
#include "engine/end_of_play.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/movie_table.h"
#include "engine/navigation_state.h"
#include "engine/play_hooks.h"
#include "engine/play_state.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "platform/window.h"

MovieTableState g_movie_table;
void reset_movie_table_state() { g_movie_table = MovieTableState{}; }

int record_seat_letter(char c) {
    switch (upper_ascii(c)) {
        case 'S': return SOUTH;
        case 'W': return WEST;
        case 'N': return NORTH;
        case 'E': return EAST;
        default: return 0;
    }
}

int record_suit_letter(char c) {
    switch (upper_ascii(c)) {
        case 'S': return SPADES;
        case 'H': return HEARTS;
        case 'D': return DIAMONDS;
        case 'C': return CLUBS;
        default: return 0;
    }
}

// Ten is only 'T': in "10" neither digit is a rank. No rank letter is also a suit letter, so suits
// and ranks can run together, as in "SAKHQ".
int record_rank_letter(char c) {
    char u = upper_ascii(c);
    if (u >= '2' && u <= '9') return u - '0';
    switch (u) {
        case 'T': return 10;
        case 'J': return 11;
        case 'Q': return 12;
        case 'K': return 13;
        case 'A': return 14;
        default: return 0;
    }
}

namespace {

// The number at the start of an argument; large numbers are held at a million.
int leading_number(std::string_view arg) {
    // Text without a leading digit gives 0. Limiting the value at each step keeps n * 10 inside
    // int, however many digits follow.
    int n = 0;
    for (char c : arg) {
        if (c < '0' || c > '9') break;
        n = std::min(n * 10 + (c - '0'), 1000000);
    }
    return n;
}

// Play number of the last card on the table or quitted.
int cards_in_play() {
    // Position 5 is a complete trick still on the table, so trick 2 at position 5 and trick 3 at
    // position 1 both count 8 cards.
    int t = g_play.trick_number, p = std::min(g_play.trick_position, 5);
    return std::max(0, (t - 1) * 4 + p - 1);
}

// The entry of the last card played; null when none.

void give_card(int hand, int suit, int rank) {
    int owner = g_deal.card_owner[suit][rank];
    if (owner < 0 || owner == hand) return;  // a played card stays where it was played
    int dealt = 0;
    for (int s = 1; s <= 4; ++s) dealt += g_deal.dealt_suit_length[hand][s];
    if (dealt >= 13) return;
    g_deal.card_owner[suit][rank] = hand;
    ++g_deal.suit_length[hand][suit];
    ++g_deal.dealt_suit_length[hand][suit];
    // A card can move from another seat when cards are added to a standing deal; that seat's
    // counts drop so that lengths keep matching owners.
    if (is_seat(owner)) {
        if (g_deal.suit_length[owner][suit] > 0) --g_deal.suit_length[owner][suit];
        if (g_deal.dealt_suit_length[owner][suit] > 0) --g_deal.dealt_suit_length[owner][suit];
    }
}

int dealt_total(int seat) {
    int n = 0;
    for (int s = 1; s <= 4; ++s) n += g_deal.dealt_suit_length[seat][s];
    return n;
}

void play_record_card(int seat, int suit, int rank, bool silent) {
    // The entry is addressed by trick number and position, so a complete trick has to be settled
    // before the reference is taken.
    settle_complete_trick();
    PlayRecordEntry& e = g_play_record.entry[g_play.trick_number][g_play.trick_position];
    e.seat = seat;
    e.rank = rank;
    e.suit = suit;
    g_deal.card_mark[suit][rank] = silent ? 2 : 0;
    // A silent card raises the flag for itself alone; a replay that was already silent stays
    // silent afterwards.
    bool saved = g_navigation.silent_replay;
    if (silent) g_navigation.silent_replay = true;
    g_play.selected_suit = suit;
    g_play.selected_rank = rank;
    play_selected_card();
    bool has_window = platform::is_window(g_deal_window);
    if (has_window && !g_navigation.silent_replay && g_display_options.pictures_of_cards != 1 &&
        g_play_settings.animate_cards == 1 && g_play.trick_position != 5) {
        refresh_deal_window(1);
        platform::sleep_ms(500);
    }
    g_navigation.silent_replay = saved;
    refresh_deal_window(0);
    ++g_movie_table.cards_played_since_stop;
}

// Reads one call at arg[i] (pass, double, redouble, or a level digit with a strain letter); advances i.
bool read_call(std::string_view arg, std::size_t& i, int* level, int* kind) {
    char c = upper_ascii(arg[i]);
    ++i;
    switch (c) {
        case 'P': *level = 0; *kind = CALL_PASS; return true;
        case 'D':
        case 'X': *level = 0; *kind = CALL_DOUBLE; return true;
        case 'R': *level = 0; *kind = CALL_REDOUBLE; return true;
        default: break;
    }
    if (c >= '1' && c <= '7' && i < arg.size()) {
        // The index in this string is the strain number, so its order matters: "3H" gives level 3
        // and kind 2. After a level 'D' means diamonds; on its own it was taken above as a double.
        static const char STRAINS[] = "NSHDC";
        char s = upper_ascii(arg[i]);
        for (int k = 0; k < 5; ++k)
            if (STRAINS[k] == s) {
                ++i;
                *level = c - '0';
                *kind = k;
                return true;
            }
    }
    // The first character is passed even when nothing was read, which keeps the callers' loops
    // moving. In "3P" the 3 is dropped and P is then read as a pass.
    return false;
}

}  // namespace

// At trick 3, position 1, the last card is entry [2][4]; at trick 1, position 1, the trick falls
// to 0 and the result is null.
PlayRecordEntry* last_played_entry() {
    int t = g_play.trick_number, p = g_play.trick_position;
    if (p == 5) {
        p = 4;
    } else if (p <= 1) {
        --t;
        p = 4;
    } else {
        --p;
    }
    if (t < 1 || t > 13) return nullptr;
    return &g_play_record.entry[t][p];
}

// A dealer outside the seats becomes South. Every card ends without an owner, so cards have to be
// dealt after this call, not before.
void reset_deal_state_for_new_deal(int dealer) {
    if (!is_seat(dealer)) dealer = SOUTH;
    g_play.ns_tricks = g_play.ew_tricks = 0;
    g_play.trick_number = 1;
    g_play.trick_position = 1;
    g_play.cards_played = 0;
    g_match.result_text.clear();
    int dummy = g_contract.dummy;
    if (is_seat(dummy) && dummy != g_board.selected_seat) g_hand_shown[dummy] = HAND_FACE_DOWN;
    g_play.selected_suit = 0;
    g_trick_pause.end_state = 0;
    g_play.status_text.clear();
    g_contract.ns_vulnerable = g_contract.ew_vulnerable = 0;
    reset_auction_for_deal(dealer);
    g_movie_table.diagram_dealer_seat = dealer;
    g_movie_table.auction_rows_request = 1;
    g_movie_table.auction_rounds_shown = 1;
    g_movie_table.call_marker = 0;
    for (auto& b : g_movie_table.balloons) b.clear();
    for (int suit = SPADES; suit <= CLUBS; ++suit) {
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) {
            g_deal.card_owner[suit][rank] = 0;
            g_deal.card_mark[suit][rank] = 0;
        }
        for (int seat = SOUTH; seat <= EAST; ++seat) {
            g_deal.suit_length[seat][suit] = 0;
            g_deal.dealt_suit_length[seat][suit] = 0;
            g_play.void_shown[seat][suit] = 0;
        }
    }
    for (int seat = SOUTH; seat <= EAST; ++seat) g_play.seat_last_suit[seat] = SPADES;
    g_play_record = PlayRecord{};
}

namespace {

void clear_trick_settings() {
    g_movie_table.trick_hold = 0;
    g_movie_table.narration_forced = 0;
    g_movie_table.tricks_heading = 0;
    g_movie_flags.trick_display_held = false;
}

}  // namespace

void reset_movie_table_for_rerun(bool full) {
    MovieTableState& m = g_movie_table;
    for (auto& b : m.balloons) b.clear();
    m.seat_selection_request = 0;
    m.danger_seat = 0;
    clear_trick_settings();
    m.vulnerable_boxes = 0;
    m.fixed_seats = 0;
    m.play_flow = 0;
    m.hide_auction = -1;
    if (!full) return;
    m.no_vulnerability = 0;
    for (auto& h : m.headings) h.clear();
    m.heading_count = 0;
    m.winning_card_marks = 0;
}

void clear_movie_marks() {
    g_marks = CardMarks{};
    g_movie_table.show_as_dealt = 0;
}

void reset_movie_table_for_movie(bool keep_on_link_load) {
    MovieTableState& m = g_movie_table;
    m.fixed_seats = 0;
    m.vulnerable_boxes = 0;
    m.show_as_dealt = 0;
    m.play_flow = 0;
    m.call_marker = 0;
    m.danger_seat = 0;
    m.cards_played_since_stop = m.cards_taken_back_since_stop = 0;
    // clear_trick_settings zeroes the heading, so it is saved first and put back when the book's
    // settings are kept.
    int heading = m.tricks_heading;
    clear_trick_settings();
    g_board.selected_seat = 0;
    if (keep_on_link_load) {
        m.tricks_heading = heading;
        return;
    }
    m.no_vulnerability = 0;
    for (auto& h : m.headings) h.clear();
    m.heading_count = 0;
    m.hide_auction = -1;
    m.dark_auction = 0;
}

void apply_seat_selection_request(bool page_one_rerun) {
    int request = g_movie_table.seat_selection_request;
    if (request == g_board.selected_seat && !page_one_rerun) return;
    // With the seat unchanged, a forced run toggles it twice, here and again below.
    if (is_seat(request) && request == g_board.selected_seat) toggle_seat(request);
    // A request of 0 toggles the seat now selected: with seat 3 selected, toggle_seat(3) is called
    // once. With no seat selected either, nothing is toggled.
    int seat = request ? request : g_board.selected_seat;
    if (is_seat(seat)) toggle_seat(seat);
    if (is_seat(g_movie_table.seat_to_show)) g_hand_shown[g_movie_table.seat_to_show] = HAND_FACE_UP;
}

void deal_cards_from_record(std::string_view arg) {
    std::size_t i = 0;
    int dealer_digit = -1;
    // A first character from 0 to 4 is the dealer, never a rank. Without one dealer_digit stays -1
    // and a fresh deal starts with South; 0 adds cards to the deal that stands.
    if (!arg.empty() && arg[0] >= '0' && arg[0] <= '4') {
        dealer_digit = arg[0] - '0';
        i = 1;
    }
    // Goes before the reset, which turns the old dummy's hand face down unless that seat is the
    // selected one.
    apply_seat_selection_request(false);
    if (dealer_digit != 0) reset_deal_state_for_new_deal(dealer_digit > 0 ? dealer_digit : SOUTH);
    int hand = SOUTH, suit = SPADES;
    bool suit_named = false;
    // Hands come as South, West, North, East, and each starts in spades: "1AKH2,Q" gives South the
    // spade ace and king and the heart two, and West the spade queen.
    for (; i < arg.size(); ++i) {
        char c = arg[i];
        if (c == ',') {
            if (hand == EAST) break;  // nothing after the fourth hand
            ++hand;
            suit = SPADES;
            suit_named = false;
        } else if (int s = record_suit_letter(c)) {
            suit = s;
            suit_named = true;
        } else if (int r = record_rank_letter(c)) {
            // When adding to a standing deal, a rank counts only after a suit letter in the same
            // hand.
            if (dealer_digit == 0 && !suit_named) continue;
            give_card(hand, suit, r);
        }
    }
    int full = 0, short_hand = 0;
    for (int seat = SOUTH; seat <= EAST; ++seat) {
        if (dealt_total(seat) == 13)
            ++full;
        else
            short_hand = seat;
    }
    // Three full hands fix the fourth, so the record may leave it out: it receives the cards that
    // have no owner. With any other number of full hands nothing is filled in.
    if (full == 3 && short_hand)
        for (int s = 1; s <= 4; ++s)
            for (int r = RANK_TWO; r <= RANK_ACE; ++r)
                if (g_deal.card_owner[s][r] == 0) give_card(short_hand, s, r);
    refresh_deal_window(0);
}

void set_vulnerability_from_record(std::string_view arg) {
    g_contract.ns_vulnerable = g_contract.ew_vulnerable = 0;
    g_movie_table.no_vulnerability = 0;
    if (arg.empty()) {
        g_movie_table.no_vulnerability = 1;
    } else {
        // A letter other than N, E or B leaves both sides not vulnerable but, unlike an empty
        // argument, does not set the no-vulnerability flag.
        char c = upper_ascii(arg[0]);
        if (c == 'N' || c == 'B') g_contract.ns_vulnerable = 1;
        if (c == 'E' || c == 'B') g_contract.ew_vulnerable = 1;
    }
    refresh_deal_window(0);
}

void play_cards_from_record(std::string_view arg) {
    apply_seat_selection_request(false);
    std::size_t i = 0;
    while (i < arg.size()) {
        // '!' covers one card: in "!SASK" the ace is silent and the king is not.
        bool silent = false;
        if (arg[i] == '!') {
            silent = true;
            if (++i >= arg.size()) break;
        }
        int suit = record_suit_letter(arg[i]);
        ++i;
        if (!suit) continue;
        int named = i < arg.size() ? record_rank_letter(arg[i]) : 0;
        if (named) ++i;
        int seat = g_play.turn_seat;
        bool no_trick_left = g_play.trick_number > 13 || (g_play.trick_number == 13 && g_play.trick_position == 5);
        if (!is_seat(seat) || no_trick_left) {
            platform::beep();
            continue;
        }
        int rank = 0;
        if (named) {
            // A card the seat does not hold (already played, or another's) is not played.
            if (g_deal.card_owner[suit][named] != seat) {
                platform::beep();
                continue;
            }
            rank = named;
        } else {
            // A suit alone plays the seat's lowest card in it: holding the 4 and 9 of hearts, "H"
            // plays the 4. A seat with none is passed over without a beep.
            for (int r = RANK_TWO; r <= RANK_ACE && !rank; ++r)
                if (g_deal.card_owner[suit][r] == seat) rank = r;
            if (!rank) continue;
        }
        play_record_card(seat, suit, rank, silent);
    }
}

void take_back_cards_from_record(std::string_view arg) {
    g_movie_table.cards_played_since_stop = 0;
    // An empty argument takes back one card, and so does "0". Any argument, even "1", makes the
    // step silent and marks the cards.
    int n = std::max(1, leading_number(arg));
    bool marked = !arg.empty();
    bool saved = g_navigation.silent_replay;
    while (n > 0 && card_has_been_played()) {
        PlayRecordEntry* e = last_played_entry();
        if (e && is_suit(e->suit) && is_rank(e->rank)) g_deal.card_mark[e->suit][e->rank] = marked ? 2 : 0;
        if (marked)
            g_navigation.silent_replay = true;
        else
            ++g_movie_table.cards_taken_back_since_stop;
        int before = cards_in_play();
        undo_last_card();
        if (cards_in_play() >= before) break;
        --n;
    }
    g_navigation.silent_replay = saved;
}

void make_calls_from_record(std::string_view arg) {
    std::size_t i = 0;
    while (i < arg.size()) {
        if (arg[i] == '?') {
            // A call read later in the same argument clears the marker again: "1N?" leaves it set,
            // "?1N" does not.
            g_movie_table.call_marker = 1;
            refresh_deal_window(0);
            ++i;
            continue;
        }
        int level = 0, kind = 0;
        if (!read_call(arg, i, &level, &kind)) continue;
        int index = g_call_list.applied;
        if (index < 0 || index >= CALL_LIST_SIZE) continue;  // the list is full
        // Writing at the applied index and setting the count just behind it drops calls still
        // waiting in the list; next_auction_call then takes the new one.
        g_call_list.calls[index] = call_code(level, kind);
        g_call_list.count = index + 1;
        g_movie_table.call_marker = 0;
        next_auction_call();
        g_movie_table.auction_rows_request = std::max(1, g_auction.rows_in_use);
    }
    // "*9" sets the tricks needed to 9 once the auction is over and holds a bid. The loop above
    // made no call from it, since a digit needs a strain letter after it.
    if (!arg.empty() && arg[0] == '*' && auction_over() && g_auction.last_bid_level > 0) {
        int tricks = leading_number(arg.substr(1));
        if (arg.size() > 1 && arg[1] >= '0' && arg[1] <= '9' && tricks <= 13) g_contract.tricks_needed = tricks;
    }
}

void make_other_room_calls_from_record(std::string_view arg) {
    std::size_t i = 0;
    while (i < arg.size()) {
        int level = 0, kind = 0;
        if (!read_call(arg, i, &level, &kind)) continue;
        int row = g_auction.other_row, column = g_auction.other_column;
        if (row < 1 || row > AUCTION_ROWS || column < 1 || column > 4) continue;  // the grid is full
        g_auction.other_room.cell[row][column] = AuctionCell{level, kind};
        g_auction.other_rows = std::max(g_auction.other_rows, row);
        if (++column > 4) {
            column = 1;
            ++row;
        }
        g_auction.other_row = row;
        g_auction.other_column = column;
        // The cell after the newest call is blanked. Once the last row is full, row is
        // AUCTION_ROWS + 1 and has no such cell.
        if (row <= AUCTION_ROWS) g_auction.other_room.cell[row][column] = AuctionCell{};
    }
    refresh_deal_window(0);
}

void take_back_calls_from_record(std::string_view arg) {
    int n = std::max(1, leading_number(arg));
    g_movie_table.call_marker = 0;
    while (n > 0 && auction_has_call()) {
        undo_last_call();
        --n;
    }
}

void set_call_note_from_record(std::string_view arg) {
    int row = g_auction.row, column = g_auction.column;
    if (column < 1 || column > 4) return;
    int r = 0, c = 0;
    // The note goes to the cell before the current one: row 3, column 1 leads to row 2, column 4.
    // Row -1 names no row, so the last row in use stands in for it.
    if (row == -1) {
        r = g_auction.rows_in_use;
        c = column - 1;
        if (c < 1) c = 4;
    } else if (row >= 1 && row <= AUCTION_ROWS + 1) {
        r = column == 1 ? row - 1 : row;
        c = column == 1 ? 4 : column - 1;
    }
    if (r < 1 || r > AUCTION_ROWS) return;
    g_auction.call_notes[r][c] = std::string(arg.substr(0, CALL_NOTE_CHARS));
}

void claim_from_record(std::string_view arg) {
    g_play.tricks_claimed = leading_number(arg);
    announce_play_result();
    rescore_board_shown();
}

void free_play_from_record(std::string_view arg) {
    if (!arg.empty() && upper_ascii(arg[0]) == 'Y') {
        free_play_tree();
        g_movie_table.play_flow = 1;
        // The start is noted before autoplay_forced_card, so a card played there is also taken
        // back when free play ends.
        g_movie_table.free_play_trick = g_play.trick_number;
        g_movie_table.free_play_position = g_play.trick_position;
        select_playable_suit();
        if (g_play_settings.autoplay_singletons == 1) autoplay_forced_card();
        return;
    }
    if (!g_movie_table.play_flow) return;
    int t = g_movie_table.free_play_trick, p = std::min(g_movie_table.free_play_position, 5);
    // The same count as cards_in_play, for the stored start: trick 3, position 2 gives 9 cards.
    int target = std::max(0, (t - 1) * 4 + p - 1);
    bool saved = g_navigation.silent_replay;
    g_navigation.silent_replay = true;
    // Stops at the start of free play, or when nothing is left to take back.
    while (cards_in_play() > target && card_has_been_played()) {
        int before = cards_in_play();
        undo_last_card();
        // Without this check an undo that takes nothing back would keep the loop running for ever.
        if (cards_in_play() >= before) break;
    }
    g_navigation.silent_replay = saved;
    g_play.selected_suit = 0;
    g_movie_table.play_flow = 0;
}

void set_turn_seat_from_record(std::string_view arg) {
    // With seat 0 nobody is to play, and play_cards_from_record beeps instead of playing.
    g_play.turn_seat = arg.empty() ? 0 : record_seat_letter(arg[0]);
    refresh_deal_window(0);
}

void request_seat_selection_from_record(std::string_view arg) {
    // "SN" requests South and names North as the hand to show. "S" alone clears seat_to_show,
    // while an empty argument leaves it as it was.
    g_movie_table.seat_selection_request = arg.empty() ? 0 : record_seat_letter(arg[0]);
    if (!arg.empty()) g_movie_table.seat_to_show = arg.size() > 1 ? record_seat_letter(arg[1]) : 0;
}
