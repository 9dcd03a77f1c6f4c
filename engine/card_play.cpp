/*
 * Runs the play of the cards: it commits a card to the trick, finds the winner, gathers the trick,
 * hands the turn on and can take cards back. play_selected_card and play_computer_card both write
 * suit and rank into the current record entry and call commit_card; after_commit then decides what
 * follows and may play further cards before the first call returns. Progress is held in g_play,
 * where position 5 means a complete trick still on the table and trick 14 a finished hand. A
 * complete trick may wait for its pause, which finish_trick_pause ends. reset_card_play has to run
 * on the dealt holders first.
 */
#include "engine/card_play.h"

#include <algorithm>

#include "base/language.h"
#include "base/main_window.h"
#include "base/table_geometry.h"
#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/book_state.h"
#include "engine/deal_types.h"
#include "engine/defenders.h"
#include "engine/document_state.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/movie_table.h"
#include "engine/navigation_state.h"
#include "engine/play_hooks.h"
#include "engine/play_state.h"
#include "engine/play_texts.h"
#include "engine/question_state.h"
#include "engine/toolbar_requests.h"

bool document_is_problem() { return g_document.mode == DOC_PROBLEM; }
bool document_is_lin_record() { return g_document.mode == DOC_LIN; }
bool document_is_text() { return g_document.mode == DOC_TEXT; }
// A narrower case of document_is_lin_record: both are true for a single deal, so code testing for
// either kind has to mind the order.
bool document_is_single_deal() { return g_document.mode == DOC_LIN && g_document.lin_document; }
bool in_free_play() { return g_movie_table.play_flow != 0; }
bool replay_running() { return g_navigation.silent_replay || g_movie_flags.fast_forward_state == FAST_FORWARD_RUNNING; }

void end_of_hand_hook() {}
void trick_collected_hook() {}
void announce_sound_hook() {}
void after_card_hook() {}
void init_hook() {}
void question_hook() {}

namespace {

// Null when no card can be entered: the trick is complete (position 5) or all thirteen are
// gathered (trick 14). Callers either test for this or have ruled both out beforehand.
PlayRecordEntry* current_entry() {
    int t = g_play.trick_number, p = g_play.trick_position;
    if (t < 1 || t > 13 || p < 1 || p > 4) return nullptr;
    return &g_play_record.entry[t][p];
}

void start_trick_pause() {
    // A positive counter means a pause is running; finish_trick_pause does nothing without it.
    g_trick_pause.counter = 1;
    start_trick_pause_timer();
}

void settle_contract_flags() {
    if (g_contract.tricks_needed <= 0) return;  // no contract: nothing to make or defeat
    if (g_play.ns_tricks >= g_contract.tricks_needed) g_play.contract_made = 1;
    // The defence wins as soon as the tricks left to North and South cannot reach the target. With
    // 9 needed, four lost tricks leave 13 - 4 = 9 and nothing is decided; a fifth leaves 8 and
    // sets the flag.
    if (13 - g_play.ew_tricks < g_contract.tricks_needed) g_play.contract_defeated = 1;
}

// The trick at position 5 goes to the quitted tricks; the winner leads the next one.
void gather_complete_trick() {
    if (!g_navigation.back_step_rerun) g_trick_pause.counter = 0;
    invalidate_deal_window(0);
    int finished = g_play.trick_number;
    // 14 marks a hand with every trick gathered. There is no record entry for it, so the next
    // leader is filled in for tricks up to 13 and no further.
    g_play.trick_number = std::min(finished + 1, 14);
    g_play.trick_position = 1;
    // The trick goes to the strip; a decided problem then starts its end-of-hand pause.
    if (deal_window_exists()) animate_trick_gather(1);
    trick_collected_hook();
    int t = g_play.trick_number;
    if (t <= 13) {
        int winner = g_play.trick_winner[finished];
        g_play.trick_leader[t] = winner;
        PlayRecordEntry& first = g_play_record.entry[t][1];
        first.seat = winner;
        // -1 means that no winner is known yet. It replaces whatever an earlier line of play left
        // in this entry.
        first.win_seat = -1;
        first.ns_tricks_before = g_play.ns_tricks;
    }
}

// Looks at the holders themselves, not at suit_length. Played cards are stored as the negative
// seat and do not match.
bool seat_holds_a_card(int seat) {
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
            if (g_deal.card_owner[suit][rank] == seat) return true;
    return false;
}

}  // namespace

// A seat on play without a card would be waited for for ever: the play ends where it stands. In a
// problem the tricks taken so far decide the contract; in a single deal nobody is on play any more.
bool end_play_if_seat_has_no_card() {
    const int seat = g_play.seat_on_play;
    if (!document_is_problem() && !document_is_single_deal()) return false;
    // With a complete trick on the table nobody is due to play yet, so the question waits until
    // the trick is gathered.
    if (g_play.trick_number > 13 || g_play.trick_position > 4) return false;
    if (!is_seat(seat) || seat_holds_a_card(seat)) return false;
    if (document_is_single_deal()) {
        g_play.seat_on_play = 0;
        g_play.turn_seat = 0;
        invalidate_deal_window(0);
        return true;
    }
    // Fewer tricks than needed counts as defeated here even if the remaining tricks could have
    // made up the difference, because no further trick can be played.
    if (g_play.ns_tricks >= g_contract.tricks_needed)
        g_play.contract_made = 1;
    else
        g_play.contract_defeated = 1;
    show_problem_verdict();
    invalidate_deal_window(0);
    return true;
}

namespace {

void disable_forward_buttons() {
    enable_nav_button(NAV_FORWARD, false);
    enable_nav_button(NAV_END, false);
}

bool play_to_end_running() { return g_navigation.saved_line_replay || g_navigation.auto_step; }

// Back buttons 0 and 1 come on with the user's play; a problem outside a book offers them only once
// two cards are down.
void enable_back_buttons_after_card() {
    bool bid_along_record = document_is_lin_record() && g_auction.bid_along;
    if (!(document_is_problem() || bid_along_record) || play_to_end_running()) return;
    if (document_is_problem() && !g_book.open && g_play.cards_played < 2) return;
    enable_nav_button(NAV_START, true);
    enable_nav_button(NAV_BACK, true);
}

void update_buttons_after_take_back() {
    bool bid_along_record = document_is_lin_record() && g_auction.bid_along;
    if (document_is_problem() || bid_along_record) {
        // With one card or none left on the table a problem has nothing to offer the back buttons.
        // The same limit of two cards applies when a card is played outside a book.
        bool on = !(document_is_problem() && g_play.cards_played <= 1);
        enable_nav_button(NAV_START, on);
        enable_nav_button(NAV_BACK, on);
    }
    if (document_is_problem()) {
        int t = g_play.trick_number, p = g_play.trick_position;
        // Passes the number, from 1 to 52, of the play that is due again: trick 3, position 2 is
        // (3 - 1) * 4 + 2 = 10.
        played_line_taken_back((t - 1) * 4 + p);
    }
    // Comes last because an open book turns these buttons on whatever the card count above
    // decided.
    if (g_book.open)
        for (int i : {NAV_START, NAV_BACK, NAV_FORWARD}) enable_nav_button(i, true);
}

// What follows every commit and every gathering: the verdict, the computer's turn, the cursor.
void after_commit() {
    // The verdict is tested first, so a decided problem stops here and neither the computer nor
    // the autoplay adds another card.
    if (document_is_problem() && (g_play.contract_made || g_play.contract_defeated)) {
        show_problem_verdict();
        return;
    }
    if (end_play_if_seat_has_no_card()) return;
    int seat = g_play.seat_on_play;
    // In a problem a face-down hand other than North's belongs to the computer. Turning a hand
    // face up therefore also hands its play to the user.
    if (document_is_problem() && g_play.trick_number < 14 && is_seat(seat) && g_hand_shown[seat] == HAND_FACE_DOWN &&
        seat != NORTH) {
        // If the turn is not taken over by message, the card is played inside this call. That runs
        // commit_card and after_commit again, one level deeper, until a seat is reached that the
        // computer does not play.
        if (!continue_play_by_message()) continue_computer_play();
        return;
    }
    if (g_play.trick_number < 14) select_playable_suit();
    enable_back_buttons_after_card();
    // May commit another card and come back here. Every round uses up a card, so the chain ends.
    if (g_play_settings.autoplay_singletons == 1) autoplay_forced_card();
}

void settle_declarer_after_lead();

bool trick_pause_skipped() {
    // Order decides between the settings: a trick_hold of 1 keeps the pause during a back step's
    // rerun, but a running fast forward skips it even then.
    if (g_navigation.back_step_rerun && g_movie_table.trick_hold != 1) return true;
    if (g_movie_flags.fast_forward_state == FAST_FORWARD_RUNNING) return true;
    return g_movie_table.trick_hold == -1;
}

// Commits the first call for a card. False when nothing follows now: the card was refused, or the
// trick is complete and its pause started.
bool commit_new_card() {
    // The caller has already put suit and rank into this entry. Trick and position are copied to t
    // and p below because g_play moves on before the function is done with this card.
    PlayRecordEntry* e = current_entry();
    int seat = g_play.seat_on_play;
    if (!e || !is_seat(seat) || !is_suit(e->suit) || !is_rank(e->rank)) return false;
    int suit = e->suit, rank = e->rank;
    if (g_deal.card_owner[suit][rank] != seat) return false;  // only the holder plays a card
    int t = g_play.trick_number, p = g_play.trick_position;
    e->seat = seat;
    // Clears the winner that an earlier line may have left in the following entry.
    if (p <= 3) g_play_record.entry[t][p + 1].win_seat = -1;

    int trump = is_suit(g_contract.trump) ? g_contract.trump : NOTRUMP;
    if (p == 1) {
        e->win_seat = seat;
        e->win_rank = rank;
        e->win_suit = suit;
        g_play.trick_suit_led[t] = suit;
        g_play.trick_leader[t] = seat;
    } else {
        const PlayRecordEntry& prev = g_play_record.entry[t][p - 1];
        // Each entry carries the best card so far, so comparing with the previous entry is enough.
        // Say hearts are led with the ten and spades are trumps: the heart queen beats it, then
        // the spade two wins as the first trump, and a heart ace after that matches neither test,
        // so the spade two is copied on.
        bool wins = (suit == prev.win_suit && rank > prev.win_rank) ||
                    (trump != NOTRUMP && suit == trump && prev.win_suit != trump);
        if (wins) {
            e->win_seat = seat;
            e->win_rank = rank;
            e->win_suit = suit;
        } else {
            e->win_seat = prev.win_seat;
            e->win_rank = prev.win_rank;
            e->win_suit = prev.win_suit;
        }
        int led = g_play.trick_suit_led[t];
        // Stores the number of the play that first showed the void, for example 10 for trick 3,
        // position 2. undo_last_card compares this number, so taking back a later discard does not
        // erase the void.
        if (is_suit(led) && suit != led && g_play.void_shown[seat][led] == 0) g_play.void_shown[seat][led] = (t - 1) * 4 + p;
    }

    // Has to be read before this card can complete the trick and raise the count.
    e->ns_tricks_before = g_play.ns_tricks;
    // The negative seat marks the card as played but keeps its owner, which is what taking back
    // and restarting rely on.
    g_deal.card_owner[suit][rank] = -seat;
    if (g_deal.suit_length[seat][suit] > 0) --g_deal.suit_length[seat][suit];
    g_play.last_card_rank = rank;
    g_play.last_card_suit = suit;
    g_play.card_announcement = card_code(suit, rank) + 100;
    if (!g_navigation.silent_replay) announce_sound_hook();
    played_line_card_committed((t - 1) * 4 + p, card_code(suit, rank));

    g_play.last_player = seat;
    if (g_played_cards.recording) {
        // next can stand at 53 after the last card, so it is brought back into the range of the 52
        // stored cards before it is used as an index.
        int next = std::clamp(g_played_cards.next, 1, 52);
        g_played_cards.next = next;
        int code = card_code(suit, rank);
        if (g_played_cards.card[next] == code) {
            g_played_cards.recording = false;  // the stored line is followed
        } else {
            g_play.tricks_claimed = -1;
            // Element 0 holds the length of the stored line, which now ends with this card. The
            // cards themselves start at element 1.
            g_played_cards.card[0] = next;
            g_played_cards.card[next] = code;
            if (next < 52) g_played_cards.card[next + 1] = 0;  // the rest of a stored line is cut off
            if (!g_book.open && !in_free_play()) disable_forward_buttons();
        }
        // The index moves on here just for a single deal with a bid-along auction, and
        // undo_last_card steps it back under the same condition. 53 means that the line is full.
        if (g_auction.bid_along && document_is_single_deal()) g_played_cards.next = std::min(next + 1, 53);
    }

    ++g_play.trick_position;
    ++g_play.cards_played;
    if (document_is_problem() && !g_book.open) played_line_update_forward_buttons();
    if (document_is_problem() && t == 1 && p == 1) reset_first_hand_boxes(true);

    const PlayRecordEntry& last = g_play_record.entry[t][4];
    // The fourth entry names the winner once the trick is complete. Before that its seat is
    // usually still unset; the fallback then stands in, and the value goes unused until position
    // 5.
    const int winner = is_seat(last.win_seat) ? last.win_seat : seat;
    if (deal_window_exists()) {
        // The card flies to the table with its seat shown on turn; a completed trick knows its
        // winner first.
        if (t == 1 && p == 1) settle_declarer_after_lead();
        if (g_play.trick_position == 5) g_play.trick_winner[t] = winner;
        g_play.turn_seat = seat;
        animate_played_card(1);
    }

    if (g_play.trick_position == 5) {
        g_play.trick_winner[t] = winner;
        g_play.seat_on_play = winner;
        // After the thirteenth trick nobody is on turn, though seat_on_play still names the
        // winner.
        g_play.turn_seat = t == 13 ? 0 : winner;
        invalidate_deal_window(0);
        if (winner == NORTH || winner == SOUTH) {
            ++g_play.ns_tricks;
        } else {
            ++g_play.ew_tricks;
            if (document_is_problem()) defenders_trick_won_by_defence();
        }
        // Must follow the trick counts above, since the flags are worked out from them.
        settle_contract_flags();
        if (g_display_options.annotate_cards == 1 && !document_is_text()) question_hook();
        format_trick_winner();
        if (!trick_pause_skipped()) {
            // Returning false keeps after_commit from running now. When the pause ends,
            // finish_trick_pause calls commit_card again through gather_trick; that gathers the
            // trick and then does what was put off.
            start_trick_pause();
            return false;
        }
        // Without a pause the trick is gathered at once, and true lets commit_card go on to the
        // next turn.
        gather_complete_trick();
        return true;
    }

    int following = next_seat(seat);
    g_play.seat_on_play = following;
    g_play.turn_seat = following;
    // Names the player of the next entry in advance; its winner was already reset above.
    g_play_record.entry[t][g_play.trick_position].seat = following;
    return true;
}

// After the opening lead the declarer and the dummy are known.
void settle_declarer_after_lead() {
    // Declarer is the one found to have bid the final strain first, who need not be the last
    // bidder. With no last bidder the contract keeps the declarer and dummy it has.
    if (is_seat(g_auction.last_bidder)) {
        int declarer = find_strain_first_bidder(g_auction.last_bidder, g_auction.last_bid_strain);
        if (is_seat(declarer)) {
            g_contract.declarer = declarer;
            g_contract.dummy = partner_of(declarer);
        }
    }
}

// With pictures of cards the lead's flight turns the dummy face up when it lands.
bool lead_flight_shows_dummy() { return deal_window_exists() && g_display_options.pictures_of_cards == 1; }

// Steps back one card without changing g_play: trick 3, position 1 gives trick 2, position 4, and
// trick 14, position 1 gives the last card of trick 13. False means that no card has been played,
// or that the position is not a usable one.
bool played_cards_before_current(int* trick, int* position) {
    int t = g_play.trick_number, p = g_play.trick_position;
    if (p == 1) {
        if (t <= 1) return false;
        --t;
        p = 4;
    } else {
        --p;
    }
    if (t > 13) return false;
    *trick = t;
    *position = p;
    return true;
}

}  // namespace

void show_problem_hands_at_start() {
    g_hand_shown[SOUTH] = HAND_FACE_UP;
    g_hand_shown[WEST] = g_hand_shown[NORTH] = g_hand_shown[EAST] = HAND_FACE_DOWN;
}

// Works on any state of the deal, since played cards get their owner back before the suits are
// counted. turn_seat and the hand display are left to the caller.
void reset_card_play() {
    g_layout.auction_first_row_shown = 1;
    g_play.trick_number = 1;
    g_play.trick_position = 1;
    g_play.ns_tricks = g_play.ew_tricks = 0;
    g_play.contract_made = g_play.contract_defeated = 0;
    g_play.selected_suit = 0;
    g_play.selected_rank = 0;
    g_play.seat_on_play = 0;
    g_play.cards_played = 0;
    for (int seat = SOUTH; seat <= EAST; ++seat) {
        g_play.seat_last_suit[seat] = SPADES;
        for (int suit = SPADES; suit <= CLUBS; ++suit) {
            g_play.void_shown[seat][suit] = 0;
            g_marks.suit_mark[seat][suit] = 0;
            g_deal.suit_length[seat][suit] = 0;
            g_deal.dealt_suit_length[seat][suit] = 0;
        }
    }
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) {
            // A card West has played is stored as the negative of West's number and belongs to
            // West again after this. Anything that is no seat becomes 0, undealt.
            int owner = std::abs(g_deal.card_owner[suit][rank]);
            if (!is_seat(owner)) owner = 0;
            g_deal.card_owner[suit][rank] = owner;
            g_deal.card_mark[suit][rank] = 0;
            g_marks.card_highlight[suit][rank] = 0;
            if (owner) {
                ++g_deal.suit_length[owner][suit];
                ++g_deal.dealt_suit_length[owner][suit];
            }
        }
    recount_suit_lengths(1, 4, 1, 4);
    reset_defenders_for_play();
    played_line_play_reset();
    // West leads unless the caller says otherwise. The first record entry is given the same seat
    // so that the two agree.
    g_play.seat_on_play = WEST;
    g_play_record.entry[1][1].seat = WEST;
    g_play_record.entry[1][1].win_seat = -1;
}

bool card_has_been_played() { return g_play.trick_number > 1 || g_play.trick_position > 1; }

void settle_complete_trick() {
    if (g_play.trick_position != 5) return;
    // Stops the timer before gathering, so that the pause does not end a second time on a trick
    // that is already gone.
    stop_trick_pause_timer();
    g_trick_pause.counter = 0;
    gather_complete_trick();
}

// Plays the card under the cursor for whoever holds it. Returns 1 once the card has been handed to
// commit_card, and 0 when the cursor is on no held card or the hand is over; a played card has a
// negative holder and is refused too.
int play_selected_card() {
    int suit = g_play.selected_suit, rank = g_play.selected_rank;
    int holder = is_suit(suit) && is_rank(rank) ? g_deal.card_owner[suit][rank] : 0;
    bool no_trick_left = g_play.trick_number > 13 || (g_play.trick_number == 13 && g_play.trick_position == 5);
    if (!is_seat(holder) || no_trick_left) {
        refuse_input();
        return 0;
    }
    // An earlier verdict is dropped here. settle_contract_flags sets it again when a trick is
    // completed with the contract still decided.
    g_play.contract_made = g_play.contract_defeated = 0;
    if (g_play.trick_position == 5) {
        // The waiting trick has to go first, because position 5 has no record entry to write the
        // new card into.
        settle_complete_trick();
    } else {
        g_trick_pause.counter = 0;
        stop_trick_pause_timer();
    }
    // Remembered now, because commit_card moves trick and position on, possibly by several cards.
    bool opening_lead = g_play.trick_number == 1 && g_play.trick_position == 1;
    g_play.seat_last_suit[holder] = suit;
    PlayRecordEntry* e = current_entry();
    e->rank = rank;
    e->suit = suit;
    // The holder of the card becomes the seat on play. commit_new_card checks the card against
    // this seat, so it has to be set before the commit.
    g_play.seat_on_play = holder;
    if (document_is_problem()) follow_play_tree(holder, rank, suit);
    // Must be read before the commit, which can switch recording off when the card follows the
    // stored line.
    if (g_played_cards.recording && !in_free_play()) g_document.changed = true;
    commit_card();
    if (document_is_lin_record() && g_document.bid_along) refresh_page_text();
    if (!replay_running()) invalidate_deal_window(0);
    g_played_cards.recording = false;
    if (opening_lead) {
        settle_declarer_after_lead();
        if (!lead_flight_shows_dummy()) show_dummy_after_opening_lead();
    }
    // The last card of a recorded board settles it in a loaded match.
    bool last_card = g_play.trick_number >= 14 || (g_play.trick_number == 13 && g_play.trick_position == 5);
    if (document_is_lin_record() && last_card) rescore_board_shown();
    after_card_hook();
    return 1;
}

// Has two uses: on a complete trick it gathers and takes no new card, otherwise it commits the
// card in the current entry. The result is 0 on every path, so it does not tell whether a card was
// accepted.
int commit_card() {
    if (g_play.trick_position == 5) {
        gather_complete_trick();
        after_commit();
        return 0;
    }
    if (!commit_new_card()) return 0;
    after_commit();
    return 0;
}

int gather_trick() {
    if (g_play.trick_position != 5) return 0;
    return commit_card();
}

void play_computer_card() {
    if (g_play.contract_made || g_play.contract_defeated) return;
    if (g_play.trick_number > 13 || g_play.trick_position > 4) return;
    int seat = g_play.seat_on_play;
    if (!is_seat(seat) || end_play_if_seat_has_no_card()) return;
    int code = choose_defender_card();
    if (code == 0) return;
    PlayRecordEntry* e = current_entry();
    int suit = card_code_suit(code), rank = card_code_rank(code);
    // The chosen card is played only if the seat on play really holds it; otherwise the turn stays
    // where it is.
    if (!is_suit(suit) || !is_rank(rank) || g_deal.card_owner[suit][rank] != seat) return;
    e->suit = suit;
    e->rank = rank;
    g_play.selected_suit = suit;
    g_play.selected_rank = rank;
    bool opening_lead = g_play.trick_number == 1 && g_play.trick_position == 1;
    if (opening_lead) {
        // While this is set invalidate_deal_window does nothing, so the table is not redrawn
        // through it until the declarer and dummy are settled.
        g_play.lead_in_progress = true;
        commit_card();
        g_play.lead_in_progress = false;
        settle_declarer_after_lead();
        if (!lead_flight_shows_dummy()) show_dummy_after_opening_lead();
    } else {
        commit_card();
        invalidate_deal_window(1);
    }
    after_card_hook();
}

void continue_computer_play() { play_computer_card(); }

// Clears the lead flag first, as the redraw at the end would otherwise be suppressed. Declarer and
// dummy are worked out even without a deal window, but a hand is turned up only with one.
void show_dummy_after_opening_lead() {
    g_play.lead_in_progress = false;
    settle_declarer_after_lead();
    if (!deal_window_exists()) return;
    int dummy = g_contract.dummy;
    // A problem's dummy is North.
    if (!is_seat(dummy) && document_is_problem()) dummy = NORTH;
    if (is_seat(dummy)) {
        g_hand_shown[dummy] = HAND_FACE_UP;
        g_play.turn_seat = dummy;
    }
    invalidate_deal_window(1);
}

void play_computer_turn_if_due() {
    if (!document_is_problem() || g_play.trick_number >= 14) return;
    if (g_play.contract_made || g_play.contract_defeated) return;
    int seat = g_play.turn_seat;
    // The same test for a computer hand as in after_commit, but asked of turn_seat instead of
    // seat_on_play.
    if (is_seat(seat) && g_hand_shown[seat] == HAND_FACE_DOWN && seat != NORTH) play_computer_card();
}

void select_playable_suit() {
    int seat = g_play.seat_on_play;
    if (!is_seat(seat)) return;
    int t = g_play.trick_number, p = g_play.trick_position;
    int led = t >= 1 && t <= 13 ? g_play.trick_suit_led[t] : 0;
    // A seat that can follow suit gets the suit led, since suit_length counts the cards still in
    // hand.
    if (p >= 2 && p <= 4 && is_suit(led) && g_deal.suit_length[seat][led] > 0) {
        g_play.selected_suit = led;
    } else {
        int suit = is_suit(g_play.seat_last_suit[seat]) ? g_play.seat_last_suit[seat] : SPADES;
        // Starts from the suit this seat played last and moves on while it is empty. From suit 3
        // it tries 4, 1 and 2, so three steps reach all four suits.
        for (int tries = 0; tries < 3 && g_deal.suit_length[seat][suit] == 0; ++tries) suit = suit % 4 + 1;
        g_play.selected_suit = suit;
    }
    // Comes after the choice above and overrides it: a record outside free play shows no suit
    // cursor.
    if (document_is_lin_record() && !in_free_play()) g_play.selected_suit = 0;
    if (deal_window_exists()) g_play.selected_rank = NO_RANK;
}

// Two different empty answers: NO_RANK when this kind of document has no rank to offer, 0 when
// there is no valid seat or suit or the suit holds no card of that seat.
int find_lowest_rank_in_selected_suit() {
    if ((document_is_lin_record() && !g_auction.bid_along) || document_is_text()) return NO_RANK;
    int seat = g_play.seat_on_play, suit = g_play.selected_suit;
    if (!is_seat(seat) || !is_suit(suit)) return 0;
    for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
        if (g_deal.card_owner[suit][rank] == seat) return rank;
    return 0;
}

namespace {

void play_end_of_suit(bool highest) {
    int seat = g_play.seat_on_play;
    if (!is_seat(seat)) return;
    if (!is_suit(g_play.selected_suit) || g_deal.suit_length[seat][g_play.selected_suit] == 0) select_playable_suit();
    int suit = g_play.selected_suit;
    // select_playable_suit can leave the suit at 0, as it does in a record outside free play.
    // Nothing is played then.
    if (!is_suit(suit)) return;
    int found = 0;
    for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
        if (g_deal.card_owner[suit][rank] == seat) {
            // Ranks are visited upwards: the lowest is the first one kept, the highest the last
            // one written. With 4, 9 and king, the calls find 4 and 13.
            if (!found || highest) found = rank;
        }
    if (!found) return;
    // A singleton is the card whatever the cursor says.
    g_play.selected_rank = found;
    play_selected_card();
}

}  // namespace

void play_highest_in_suit() { play_end_of_suit(true); }
void play_lowest_in_suit() { play_end_of_suit(false); }

void autoplay_forced_card() {
    int seat = g_play.turn_seat;
    int t = g_play.trick_number, p = g_play.trick_position;
    if (!is_seat(seat) || t < 1 || t > 13 || p > 4) return;
    // The dummy's card to the first trick is left to the user, even when it is forced.
    if (t == 1 && seat == partner_of(g_contract.declarer)) return;
    if (g_play_settings.autoplay_singletons != 1) return;
    // Free play needs no further test. Elsewhere this is limited to an undecided problem and a
    // hand lying face up, so the computer's cards are not played from here.
    if (!in_free_play()) {
        if (!document_is_problem() || g_play.contract_made || g_play.contract_defeated) return;
        if (g_hand_shown[seat] != HAND_FACE_UP) return;
    }
    int suit = 0, rank = 0;
    // In the last trick each seat has a single card left, so whatever is found is forced, even as
    // the lead.
    if (t == 13) {
        for (int s = 1; s <= 4 && !suit; ++s)
            for (int r = RANK_ACE; r >= RANK_TWO; --r)
                if (g_deal.card_owner[s][r] == seat) {
                    suit = s;
                    rank = r;
                    break;
                }
    } else if (p >= 2) {
        // Before the last trick a card is forced only as the one card left in the suit led. Leads
        // and discards remain the user's choice.
        int led = g_play.trick_suit_led[t];
        if (is_suit(led) && g_deal.suit_length[seat][led] == 1)
            for (int r = RANK_ACE; r >= RANK_TWO; --r)
                if (g_deal.card_owner[led][r] == seat) {
                    suit = led;
                    rank = r;
                    break;
                }
    }
    if (!suit) return;
    g_play.seat_on_play = seat;
    g_play.selected_suit = suit;
    g_play.selected_rank = rank;
    // Uses the same path as a card chosen by the user, so the record, the play tree and the trick
    // pause are handled alike.
    play_selected_card();
}

void undo_last_card() {
    // A complete trick is gathered first, so the loop below meets it as a quitted trick and has
    // one case to handle instead of two.
    settle_complete_trick();
    if (!card_has_been_played() || g_play.trick_number > 14) return;
    if (document_is_problem()) play_tree_begin_take_back();
    if (PlayRecordEntry* e = current_entry()) e->win_seat = -1;
    int seat = 0, suit = 0, rank = 0;
    // Normally one card is taken back. In a problem the loop goes on over the computer's cards
    // until a card from another hand comes back or none is left: if West's hidden card followed
    // South's, both return and South is on play again.
    for (;;) {
        int t = 0, p = 0;
        if (!played_cards_before_current(&t, &p)) break;
        if (t < g_play.trick_number && deal_window_exists()) {
            // The last quitted trick comes back to the table, whole, before its fourth card goes home.
            animate_trick_gather(2);
            g_play.trick_number = t;
            // Position 5 makes the table show the whole former trick for a moment, before its last
            // card is lifted off.
            g_play.trick_position = 5;
            if (g_display_options.pictures_of_cards == 1) refresh_deal_window(1);
        }
        g_play.trick_number = t;
        g_play.trick_position = p;
        if (deal_window_exists()) animate_played_card(0);
        // Kept between 1 and the length of the stored line in element 0; the inner maximum keeps
        // that range valid when the line is empty.
        if (g_auction.bid_along && document_is_single_deal())
            g_played_cards.next = std::clamp(g_played_cards.next - 1, 1, std::max(1, g_played_cards.card[0]));
        if (g_document.bid_along && document_is_single_deal()) refresh_page_text();
        PlayRecordEntry& e = g_play_record.entry[t][p];
        seat = e.seat;
        suit = e.suit;
        rank = e.rank;
        // The card goes home only if the deal still marks it as played by this seat, so the suit
        // length cannot be raised twice for one card.
        if (is_suit(suit) && is_rank(rank) && is_seat(seat) && g_deal.card_owner[suit][rank] == -seat) {
            g_deal.card_owner[suit][rank] = seat;
            ++g_deal.suit_length[seat][suit];
        }
        if (g_play.cards_played > 0) --g_play.cards_played;
        int led = g_play.trick_suit_led[t];
        int play_number = (t - 1) * 4 + p;
        // The void is forgotten only when this very play revealed it. One shown by an earlier
        // discard stays known.
        if (is_seat(seat) && is_suit(led) && g_play.void_shown[seat][led] == play_number) g_play.void_shown[seat][led] = 0;
        // Taking back the fourth card undoes the trick, so its winner loses the trick that
        // commit_new_card counted.
        if (p == 4) {
            int winner = g_play.trick_winner[t];
            if (winner == NORTH || winner == SOUTH) {
                if (g_play.ns_tricks > 0) --g_play.ns_tricks;
            } else if (is_seat(winner)) {
                if (g_play.ew_tricks > 0) --g_play.ew_tricks;
            }
            if (t == 1)
                close_question_box();
            else
                question_hook();
        }
        e.win_seat = -1;
        bool computer_seat = is_seat(seat) && g_hand_shown[seat] == HAND_FACE_DOWN;
        if (document_is_problem()) play_tree_card_taken_back(seat, suit, rank, computer_seat);
        if (!(computer_seat && document_is_problem() && card_has_been_played())) break;
    }
    if (document_is_problem()) play_tree_end_take_back();
    reset_first_hand_boxes(false);
    // Leaves the cursor on the last card returned, so playing it again needs no new selection.
    if (is_suit(suit) && is_rank(rank)) {
        g_play.selected_suit = suit;
        g_play.selected_rank = rank;
    }
    if (is_seat(seat)) {
        g_play.seat_on_play = seat;
        g_play.turn_seat = seat;
    }
    if (!card_has_been_played()) {
        int dummy = g_contract.dummy;
        int face_up = 0;
        for (int s = 1; s <= 4; ++s) face_up += g_hand_shown[s] == HAND_FACE_UP;
        // Back before the lead, the dummy is covered again if exactly two hands are face up. With
        // three or four open the display is left alone.
        if (is_seat(dummy) && g_hand_shown[dummy] == HAND_FACE_UP && face_up == 2) g_hand_shown[dummy] = HAND_FACE_DOWN;
        // The next opening lead settles the dummy anew.
        g_contract.dummy = -1;
    }
    update_buttons_after_take_back();
    invalidate_deal_window(1);
}

void set_outcome_incorrect() { g_play.status_text = verdict_text(g_language, VERDICT_DEFEATED); }
void set_outcome_correct() { g_play.status_text = verdict_text(g_language, VERDICT_MADE); }
void set_outcome_incomplete() { g_play.status_text = verdict_text(g_language, VERDICT_INCOMPLETE); }

void show_problem_verdict() {
    if (question_box_open()) close_question();
    // Defeated is tested before made, so it wins should both flags be set.
    if (g_play.contract_defeated)
        set_outcome_incorrect();
    else if (g_play.contract_made)
        set_outcome_correct();
    else
        set_outcome_incomplete();
    end_of_hand_hook();
}

void format_trick_winner() {
    // Expects to be called before gathering, while trick_number still names the finished trick and
    // its winner has been stored.
    int t = std::clamp(g_play.trick_number, 1, 13);
    g_play.status_text = trick_line(g_language, seat_name(g_play.trick_winner[t]), t);
}

void invalidate_deal_window(int update) {
    if (g_play.lead_in_progress || !deal_window_exists()) return;
    refresh_deal_window(update);
}

int finish_trick_pause() {
    // Does nothing when no pause is running or while the trick display is held; the counter then
    // stays positive for a later call.
    if (g_trick_pause.counter <= 0 || g_movie_flags.trick_display_held) return 0;
    stop_trick_pause_timer();
    g_trick_pause.end_state = 0;
    g_match.result_text.clear();
    int suit = g_play.selected_suit, rank = g_play.selected_rank;
    // The negative value marks a pause being ended. Gathering can start the pause of another
    // trick, which sets the counter to 1, so the reset further down clears it only while it is
    // still negative.
    g_trick_pause.counter = -g_trick_pause.counter;
    int result = 0;
    if (g_play.trick_position == 5 && !g_navigation.back_step_rerun) result = gather_trick();
    // Gathering runs select_playable_suit, which may move the cursor. The old cursor returns
    // unless the rank now reads NO_RANK, in which case the newly chosen suit stands.
    if (g_play.selected_rank != NO_RANK) {
        g_play.selected_suit = suit;
        g_play.selected_rank = rank;
    }
    if (g_trick_pause.counter < 0) g_trick_pause.counter = 0;
    // During a back step's rerun the trick is neither gathered nor redrawn here; only the pause
    // itself is ended.
    if (!g_navigation.back_step_rerun) {
        bool immediate = !g_play.card_under_mouse_highlighted && g_movie_flags.fast_forward_state != FAST_FORWARD_RUNNING;
        refresh_deal_window(immediate ? 1 : 0);
    }
    return result;
}
