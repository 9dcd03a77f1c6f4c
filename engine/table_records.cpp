/*
 * Applies movie records to the table: each handler parses its argument text, stores the result in
 * shared state such as g_movie_table, g_movie_flags, g_marks or g_match, and in most cases asks
 * for a repaint of the deal window. Letters are decoded by the record_..._letter helpers, whose 0
 * means no match. Arguments come from movie data, so handlers check for empty text before
 * indexing, and text is cut to its fixed maximum length.
 */
#include "engine/table_records.h"

#include <cctype>

#include "base/main_window.h"
#include "base/text_case.h"
#include "engine/card_play.h"
#include "engine/match_state.h"
#include "engine/movie_records.h"
#include "engine/movie_state.h"
#include "engine/movie_table.h"
#include "engine/navigation_state.h"
#include "engine/play_state.h"
#include "engine/toolbar_requests.h"

namespace {

bool starts_with_yes(std::string_view arg) { return !arg.empty() && upper_ascii(arg[0]) == 'Y'; }

// While a back step reruns records, the repaint is left out here; other handlers call
// refresh_deal_window directly and do not look at the flag.
void invalidate_unless_back_step() {
    if (!g_navigation.back_step_rerun) refresh_deal_window(0);
}

// Pairs of a seat letter and a suit letter; anything else between them is passed over.
template <typename F>
void for_each_seat_suit(std::string_view arg, F f) {
    for (std::size_t i = 0; i < arg.size();) {
        int seat = record_seat_letter(arg[i]);
        // A seat letter at the very end has no partner, so suit becomes 0 and the pair is dropped.
        int suit = i + 1 < arg.size() ? record_suit_letter(arg[i + 1]) : 0;
        if (seat && suit) {
            f(seat, suit);
            i += 2;
        } else {
            // Moving on by one only lets the character just tried as a suit still start the next
            // pair; a matched pair moves on by two.
            ++i;
        }
    }
}

}  // namespace

void set_diagram_dealer_from_record(std::string_view arg) {
    if (arg.empty()) {
        g_movie_table.diagram_dealer_line = 0;
        return;
    }
    // An unknown letter keeps the earlier dealer line; only an empty argument removes it.
    if (int seat = record_seat_letter(arg[0])) {
        g_movie_table.diagram_dealer_line = 1;
        g_movie_table.diagram_dealer_seat = seat;
    }
}

void set_danger_seat_from_record(std::string_view arg) {
    // Both an empty argument and an unknown letter give 0, which clears the danger seat.
    int seat = arg.empty() ? 0 : record_seat_letter(arg[0]);
    if (seat == g_movie_table.danger_seat) return;
    g_movie_table.danger_seat = seat;
    refresh_deal_window(0);
}

void set_speech_balloon_from_record(std::string_view arg) {
    int seat = arg.empty() ? 0 : record_seat_letter(arg[0]);
    if (!seat) return;
    // The seat letter was found at index 0, so substr(1) is within range; a record with the letter
    // alone empties that seat's balloon.
    g_movie_table.balloons[seat] = std::string(arg.substr(1, BALLOON_CHARS));
    refresh_deal_window(0);
}

void add_heading_from_record(std::string_view arg) {
    // Once all lines are taken, further headings are dropped until remove_headings_from_record
    // resets the count.
    if (g_movie_table.heading_count >= HEADING_LINES) return;
    g_movie_table.headings[g_movie_table.heading_count++] = std::string(arg.substr(0, HEADING_CHARS));
    refresh_deal_window(0);
}

void remove_headings_from_record(std::string_view) {
    for (auto& h : g_movie_table.headings) h.clear();
    g_movie_table.heading_count = 0;
    refresh_deal_window(0);
}

void request_auction_rows_from_record(std::string_view arg) {
    // Only the first character counts, so "12" requests 1; without a leading digit the earlier
    // request stands.
    if (!arg.empty() && arg[0] >= '0' && arg[0] <= '9') g_movie_table.auction_rows_request = arg[0] - '0';
}

void choose_view_mode_from_record(std::string_view arg) { toggle_view_mode(arg.empty() ? 0 : arg[0]); }

void set_board_result_from_record(std::string_view arg) {
    g_match.result_text = std::string(arg.substr(0, BOARD_RESULT_CHARS));
    refresh_deal_window(0);
}

void trick_handling_from_record(std::string_view arg) {
    if (arg.empty()) return;
    switch (upper_ascii(arg[0])) {
        case 'H':
            g_movie_table.trick_hold = 1;
            g_movie_flags.trick_display_held = true;
            break;
        case 'C':
            g_movie_table.trick_hold = -1;
            g_movie_flags.trick_display_held = false;
            break;
        case 'R': {
            g_movie_table.trick_hold = 0;
            g_movie_flags.trick_display_held = false;
            // finish_trick_pause must run with the rerun flag off, even during a back step. The
            // old value is put back afterwards because later records of the same rerun still test
            // it.
            bool saved = g_navigation.back_step_rerun;
            g_navigation.back_step_rerun = false;
            finish_trick_pause();
            g_navigation.back_step_rerun = saved;
            break;
        }
        case 'S': g_movie_table.narration_forced = 1; break;
        case 'N': g_movie_table.narration_forced = 0; break;
        case 'W': g_movie_table.tricks_heading = 1; break;
        case 'T': g_movie_table.tricks_heading = 2; break;
        case 'D': g_movie_table.tricks_heading = 0; break;
        // An unknown letter changes nothing, so it also skips the repaint below.
        default: return;
    }
    refresh_deal_window(0);
}

void highlight_cards_from_record(std::string_view arg, bool on) {
    int suit = 0;
    for (char c : arg) {
        if (int s = record_suit_letter(c)) {
            // The suit stays in force for the ranks that follow, so one suit letter can serve
            // several cards; ranks before the first suit letter are ignored. Suit is tested first,
            // so a character known as a suit is never taken as a rank.
            suit = s;
        } else if (int r = record_rank_letter(c)) {
            if (suit) g_marks.card_highlight[suit][r] = on ? 1 : 0;
        }
    }
    invalidate_unless_back_step();
}

void mark_suits_from_record(std::string_view arg, bool on) {
    for_each_seat_suit(arg, [on](int seat, int suit) { g_marks.suit_mark[seat][suit] = on ? 1 : 0; });
    refresh_deal_window(0);
}

void colour_suits_from_record(std::string_view arg) {
    // Without a leading digit the pairs get colour 0.
    int colour = 0;
    if (!arg.empty() && arg[0] >= '0' && arg[0] <= '9') {
        colour = arg[0] - '0';
        arg.remove_prefix(1);
    }
    for_each_seat_suit(arg, [colour](int seat, int suit) { g_marks.suit_colour[seat][suit] = colour; });
    refresh_deal_window(0);
}

// Arguments are read differently by flag: some need a leading Y in either case, others only test
// whether there is any text.
void set_table_flag_from_record(TableFlag flag, std::string_view arg) {
    switch (flag) {
        case FLAG_SHOW_AS_DEALT: g_movie_table.show_as_dealt = starts_with_yes(arg) ? 1 : 0; break;
        case FLAG_HIDE_AUCTION: {
            // The stored value is 1 or -1, never 0, so a first record may differ from a zero
            // setting and repaint even when its argument is empty.
            int value = arg.empty() ? -1 : 1;
            if (value == g_movie_table.hide_auction) return;
            g_movie_table.hide_auction = value;
            break;
        }
        case FLAG_FIXED_SEATS: g_movie_table.fixed_seats = arg.empty() ? 0 : 1; break;
        case FLAG_VULNERABLE_BOXES: g_movie_table.vulnerable_boxes = arg.empty() ? 0 : 1; break;
        case FLAG_DARK_AUCTION: g_movie_table.dark_auction = starts_with_yes(arg) ? 1 : 0; break;
        // The sense is reversed here: an empty argument turns the marks on and any text turns them
        // off.
        case FLAG_WINNING_CARD_MARKS: g_movie_table.winning_card_marks = arg.empty() ? 1 : 0; break;
    }
    refresh_deal_window(0);
}
