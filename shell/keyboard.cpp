// Keys of the deal window: the card cursor, card play and hand entry, the lesson-page keys, Esc.
#include "shell/keyboard.h"

#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/card_play.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"
#include "lessons/answer_button.h"
#include "lessons/navigation.h"
#include "lessons/questions.h"
#include "lessons/typed_cards.h"
#include "platform/messages.h"
#include "problems/problem_files.h"
#include "problems/text_stops.h"
#include "shell/commands.h"
#include "table/deal_window.h"

using namespace platform;

namespace {

// What the keys of one key-down work on.
struct KeyContext {
    // Taken once per key. Tab, Return and a played card may change g_play.seat_on_play afterwards,
    // while this stays the seat the key was meant for.
    int seat = 0;
    bool entry = false;        // the user enters cards into a hand
    bool must_follow = false;  // the seat must follow the suit led
    bool pictures = false;     // hands are drawn as card pictures
    bool dummy_columns = false;  // the seat is the dummy drawn as pictures, one suit per column
};

bool decided_problem() {
    return g_document.mode == DOC_PROBLEM && (g_play.contract_made || g_play.contract_defeated);
}

// Owner 0 means the card is dealt to nobody, so it matches no seat.
bool holds(int seat, int suit, int rank) { return g_deal.card_owner[suit][rank] == seat; }

// The range test keeps the index valid after the last trick, when the number can be 14. The 0
// returned then is not a suit, and callers test for that.
int suit_led() {
    int t = g_play.trick_number;
    return t >= 1 && t <= 13 ? g_play.trick_suit_led[t] : 0;
}

// The next rank above (+1) or below (-1) `from` that the seat holds in the suit; 0 when none.
int next_held_rank(int seat, int suit, int from, int direction) {
    // Starts one step away from `from`, so the card under the cursor is never its own answer.
    for (int rank = from + direction; is_rank(rank); rank += direction)
        if (holds(seat, suit, rank)) return rank;
    return 0;
}

// Starting from 1 makes 2 the first rank tried; starting from 15, as below, makes it 14.
int lowest_held(int seat, int suit) { return next_held_rank(seat, suit, 1, 1); }
int highest_held(int seat, int suit) { return next_held_rank(seat, suit, 15, -1); }

// The seat can be moved to this suit: it holds cards of it, or cards of it are still to be dealt.
bool suit_reachable(int seat, int suit) {
    // The second half can be true only during blank deal entry with bidding along; otherwise a
    // void suit is not reachable.
    return g_deal.suit_length[seat][suit] > 0 || suit_has_undealt_cards(suit) == 1;
}

// The suit before (-1) or after (+1) the given one in the seat's display order (pictures) or from
// spades to clubs (diagrams).
int step_suit(int seat, int suit, int direction, bool display_order) {
    if (!display_order) {
        // Wraps at both ends: 4 + 1 gives 1, and 1 - 1 gives 4.
        int next = suit + direction;
        if (next < 1) next = 4;
        if (next > 4) next = 1;
        return next;
    }
    // Stays 0 if the suit is not in the seat's order; a step then enters at slot 1 going up or
    // slot 4 going down.
    int slot = 0;
    for (int s = 1; s <= 4; ++s)
        if (g_suit_order.suit[seat][s] == suit) slot = s;
    // Slots without a suit are passed over. Four tries visit each slot once, and if none holds a
    // suit the given one is returned.
    for (int tries = 0; tries < 4; ++tries) {
        slot += direction;
        if (slot < 1) slot = 4;
        if (slot > 4) slot = 1;
        if (is_suit(g_suit_order.suit[seat][slot])) return g_suit_order.suit[seat][slot];
    }
    return suit;
}

// Moves the cursor to the next suit the seat can play, at most five tries.
int move_suit(const KeyContext& k, int suit, int direction, bool display_order, bool keep_stepping) {
    // Without keep_stepping the neighbour is taken even when the seat is void in it, which card
    // entry needs to reach suits still empty. Otherwise unreachable suits are skipped; in diagram
    // order the fourth step is back at the start, so a seat with no other reachable suit stays
    // put.
    int s = suit;
    for (int tries = 0; tries < 5; ++tries) {
        s = step_suit(k.seat, s, direction, display_order);
        if (!keep_stepping || suit_reachable(k.seat, s)) break;
    }
    return s;
}

// Above the highest card the cursor does one of three things. In pictures it goes on to the lowest
// card of the previous suit shown, unless the seat must follow suit or is the dummy in columns. In
// card entry it selects no rank. Otherwise it wraps: with 5 and 9 held, it goes from 9 to 5.
void higher_card(const KeyContext& k) {
    int suit = g_play.selected_suit;
    if (g_deal.suit_length[k.seat][suit] == 0) return;
    int rank = next_held_rank(k.seat, suit, g_play.selected_rank, 1);
    if (rank) {
        g_play.selected_rank = rank;
    } else if (k.pictures && !k.dummy_columns && !k.must_follow) {
        int s = move_suit(k, suit, -1, true, true);
        g_play.selected_suit = s;
        g_play.selected_rank = lowest_held(k.seat, s);
    } else if (k.entry) {
        g_play.selected_rank = NO_RANK;
    } else {
        g_play.selected_rank = lowest_held(k.seat, suit);
    }
}

void lower_card(const KeyContext& k) {
    int suit = g_play.selected_suit;
    if (g_deal.suit_length[k.seat][suit] == 0) return;
    int rank = next_held_rank(k.seat, suit, g_play.selected_rank, -1);
    if (rank) {
        g_play.selected_rank = rank;
        return;
    }
    if (k.pictures && !k.dummy_columns && !k.must_follow) {
        suit = move_suit(k, suit, 1, true, true);
        g_play.selected_suit = suit;
    }
    // This also follows a change of suit above, so during entry the new suit starts with no rank
    // selected instead of its highest card.
    g_play.selected_rank = k.entry ? NO_RANK : highest_held(k.seat, suit);
}

void change_suit(const KeyContext& k, int direction) {
    if (k.must_follow) return;
    int before = g_play.selected_suit;
    int suit = move_suit(k, before, direction, k.dummy_columns, !k.entry);
    // Coming back to the same suit must not throw the selected rank away.
    if (suit == before) return;
    g_play.selected_suit = suit;
    g_play.selected_rank = lowest_held(k.seat, suit);
}

// Takes a card out of the hand being entered: it is dealt to nobody.
void take_out_card(int suit, int rank) {
    g_deal.card_owner[suit][rank] = 0;
    g_document.changed = true;
    // Suit lengths are a count kept beside the owners. The cursor and the follow-suit rule read
    // them, so they must be redone after each change of owner.
    recount_suit_lengths(1, 4, 1, 4);
}

// The lowest card of the first suit (the suit led or the selected one first) that is dealt to nobody
// goes to the seat on play and becomes the cursor.
void deal_lowest_undealt_card(int seat) {
    // The seat leading to a trick may choose its suit, as may a user filling a blank deal; any
    // other seat starts with the suit led.
    bool from_selected = g_play.trick_position == 1 || g_commands.blank_deal_entry;
    int first = from_selected ? g_play.selected_suit : suit_led();
    if (!is_suit(first)) first = 1;
    for (int i = 0; i < 4; ++i) {
        // Goes round all four suits from the first: 3 gives 3, 4, 1, 2. When every card has an
        // owner the loops end with nothing changed.
        int suit = (first - 1 + i) % 4 + 1;
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
            if (g_deal.card_owner[suit][rank] == 0) {
                g_deal.card_owner[suit][rank] = seat;
                g_play.selected_suit = suit;
                g_play.selected_rank = rank;
                recount_suit_lengths(1, 4, 1, 4);
                return;
            }
    }
}

// Home, End and Return when a card may be played now: select (and with Return play) a card.
void select_or_play(unsigned key, const KeyContext& k) {
    bool bid_along_after_auction = g_document.bid_along && auction_over();
    if (key == KEY_RETURN) {
        if (bid_along_after_auction) g_played_cards.recording = true;
        bool held = is_suit(g_play.selected_suit) && g_deal.suit_length[k.seat][g_play.selected_suit] > 0;
        // In ordinary play the search always runs, which is harmless with a full deal because no
        // card is free. During blank deal entry it runs only when no rank is selected and the seat
        // has no card of the selected suit, so a card the user chose is not replaced.
        bool search = !g_commands.blank_deal_entry || (!held && g_play.selected_rank == NO_RANK);
        if (search) deal_lowest_undealt_card(k.seat);
    }
    int suit = g_play.selected_suit;
    if (!is_suit(suit) || (g_deal.suit_length[k.seat][suit] == 0 && !g_commands.blank_deal_entry)) {
        select_playable_suit();
        suit = g_play.selected_suit;
    }
    if (!is_suit(suit)) return;
    if (key == KEY_END) g_play.selected_rank = lowest_held(k.seat, suit);
    if (key == KEY_HOME) g_play.selected_rank = highest_held(k.seat, suit);
    if (key == KEY_RETURN) {
        // Return with no rank selected plays the lowest card held in the suit.
        if (!is_rank(g_play.selected_rank)) g_play.selected_rank = lowest_held(k.seat, suit);
        play_selected_card();
    }
}

}  // namespace

int suit_has_undealt_cards(int suit) {
    if (!g_document.bid_along || !g_commands.blank_deal_entry || !is_suit(suit)) return 0;
    for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
        if (g_deal.card_owner[suit][rank] == 0) return 1;
    return 0;
}

void dispatch_keydown(Window* w, unsigned key) {
    // The pause is ended before the old cursor values are read, so the comparison further down
    // starts from the state this key acts on.
    if (g_trick_pause.counter > 0) finish_trick_pause();
    const int old_seat = g_play.seat_on_play, old_suit = g_play.selected_suit, old_rank = g_play.selected_rank;
    const int mode = g_document.mode;
    if (mode == DOC_TEXT && key == KEY_RETURN) goto_text_stop(g_text_stop_table.current);

    KeyContext k;
    k.seat = g_play.seat_on_play;
    // A text page allows card entry except while it waits for a card as the answer to a question.
    bool text_entry = mode == DOC_TEXT && !card_question_pending();
    k.entry = !g_document.bid_along && (mode == DOC_LIN || text_entry);
    k.pictures = g_display_options.pictures_of_cards == 1;
    k.dummy_columns = k.pictures && is_seat(k.seat) && k.seat == g_contract.dummy;
    int led = suit_led();
    // The seat is free when it leads or is void in the suit led. In a LIN document the rule
    // applies only while bidding along, so cards can otherwise be entered in any suit.
    k.must_follow = is_seat(k.seat) && is_suit(led) && g_deal.suit_length[k.seat][led] > 0 &&
                    g_play.trick_position != 1 && !text_entry && (g_document.bid_along || mode != DOC_LIN);

    bool play_flow = g_movie_table.play_flow != 0;
    // The arrow and play keys need a valid seat, suit and rank. A LIN document must also be in an
    // entry mode or a play flow, with the auction over if the user bids along. A decided problem,
    // or a problem hand lying face down, takes none of these keys.
    bool cursor_keys = is_window(g_deal_window) && is_seat(k.seat) && is_suit(g_play.selected_suit) &&
                       g_play.selected_rank > 0 &&
                       (mode != DOC_LIN || g_commands.blank_deal_entry || g_commands.user_entry_mode == 2 || play_flow) &&
                       !(mode == DOC_LIN && g_document.bid_along && !auction_over()) && !decided_problem() &&
                       !(mode == DOC_PROBLEM && g_hand_shown[k.seat] == HAND_FACE_DOWN);
    if (cursor_keys) {
        bool table_page = g_deal_window_state.page == 0;
        switch (key) {
            case KEY_LEFT:
                // The dummy's suits stand in columns, so across changes suit and up or down
                // changes rank. For other hands across changes rank, and up or down changes suit
                // in diagrams only.
                if (k.dummy_columns) change_suit(k, -1);
                else higher_card(k);
                break;
            case KEY_RIGHT:
                if (k.dummy_columns) change_suit(k, 1);
                else lower_card(k);
                break;
            case KEY_UP:
                if (k.dummy_columns) higher_card(k);
                else if (!k.pictures) change_suit(k, -1);
                break;
            case KEY_DOWN:
                if (k.dummy_columns) lower_card(k);
                else if (!k.pictures) change_suit(k, 1);
                break;
            case KEY_TAB:
                if (k.entry) {
                    g_play.seat_on_play = next_seat(k.seat);
                    g_play.selected_rank = NO_RANK;
                }
                break;
            case KEY_BACK:
                if (k.entry && !play_flow) {
                    // Takes out the card just above the cursor, which stays where it is: with 9
                    // and 11 held and the cursor on 9, the 11 goes. With no rank selected the
                    // lowest card goes.
                    int suit = g_play.selected_suit;
                    int rank = is_rank(g_play.selected_rank) ? next_held_rank(k.seat, suit, g_play.selected_rank, 1)
                                                             : lowest_held(k.seat, suit);
                    if (rank) take_out_card(suit, rank);
                } else if (table_page) {
                    if (mode == DOC_LIN && (g_document.bid_along || play_flow) && auction_over())
                        g_played_cards.recording = true;
                    if (!decided_problem()) play_highest_in_suit();
                }
                break;
            case KEY_DELETE:
                if (k.entry && !play_flow && is_rank(g_play.selected_rank)) {
                    int suit = g_play.selected_suit, rank = g_play.selected_rank;
                    if (holds(k.seat, suit, rank)) {
                        take_out_card(suit, rank);
                        // The cursor moves on to the next lower card, so repeated presses clear
                        // the suit downwards.
                        int lower = next_held_rank(k.seat, suit, rank, -1);
                        if (lower) g_play.selected_rank = lower;
                        else if (!k.pictures) g_play.selected_rank = NO_RANK;
                    }
                }
                break;
            default:
                break;
        }
        if (key == KEY_RETURN && k.entry && !play_flow && !g_document.bid_along && !question_set_open()) {
            // The next suit to enter, after clubs the next seat's spades; nothing is played.
            if (g_play.selected_suit >= 4) {
                g_play.selected_suit = SPADES;
                g_play.seat_on_play = next_seat(k.seat);
            } else {
                ++g_play.selected_suit;
            }
            g_play.selected_rank = NO_RANK;
            // Keeps the Return handling below from playing a card, and lets the repaint test,
            // which leaves Return out, see the moved cursor. The switch is already past, so the
            // Tab case does not run as well.
            key = KEY_TAB;
        }
        // Worked out after the switch because Backspace may just have played a card and ended the
        // play.
        bool may_play_now = g_play.trick_number < 14 && g_play.trick_position < 5 && !decided_problem();
        bool playing = mode == DOC_PROBLEM || play_flow || (mode == DOC_TEXT && card_question_pending() && auction_over()) ||
                       (mode == DOC_LIN && g_document.bid_along && auction_over());
        if ((key == KEY_RETURN || key == KEY_HOME || key == KEY_END) && table_page && may_play_now && playing)
            select_or_play(key, k);
        // lowest_held gives 0 for an empty suit, and a rank of 0 would fail the cursor_keys test
        // at the next key.
        if (k.entry && g_play.selected_rank == 0) g_play.selected_rank = NO_RANK;
        bool moved = g_play.seat_on_play != old_seat || g_play.selected_suit != old_suit ||
                     g_play.selected_rank != old_rank;
        if (key != KEY_RETURN && moved) refresh_deal_window(1);
    } else if (mode == DOC_LIN && g_commands.user_entry_mode == 0 && !g_commands.blank_deal_entry) {
        // Page keys get through only when the cursor keys are off and the user is entering
        // nothing.
        movie_nav_key(key);
    }
    // Stands outside the cursor test, so Esc also works once the problem is decided or while the
    // hand is hidden.
    if (mode == DOC_PROBLEM && key == KEY_ESCAPE && is_window(w)) finish_turn_and_verdict();
}

void dispatch_char(Window*, unsigned ch) {
    // Above 1 the character only ends the pause and is not typed. This differs from
    // dispatch_keydown, which ends any pause and then still carries out the key.
    if (g_trick_pause.counter > 1) {
        finish_trick_pause();
        return;
    }
    handle_typed_char(ch);
}
