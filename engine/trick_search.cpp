// The defenders' look-ahead: the search over the remaining tricks and the win-or-ruff heuristic.
#include <algorithm>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/deal_types.h"
#include "engine/defenders.h"
#include "engine/play_state.h"

namespace {

// A search that has tried this many cards stops and counts the contract as makeable, so that the
// defenders fall back on their rules rather than keep the program busy.
constexpr long SEARCH_CARD_LIMIT = 1'000'000;

bool north_south(int seat) { return seat == SOUTH || seat == NORTH; }
int trump_suit() { return is_suit(g_contract.trump) ? g_contract.trump : NOTRUMP; }

// A higher card of the winning suit beats the winner, and so does a trump on a side suit. With
// spades as trumps the spade two beats the heart ace, never the other way round.
bool beats(int suit, int rank, int win_suit, int win_rank) {
    int trump = trump_suit();
    return (suit == win_suit && rank > win_rank) || (trump != NOTRUMP && suit == trump && win_suit != trump);
}

bool holds(int seat, int suit, int rank) { return g_deal.card_owner[suit][rank] == seat; }

// Carries the trick's winner forward: entry p records its own card or copies the winner of entry p
// - 1. The cards of a trick must therefore be settled in order, beginning with the lead.
void settle_winner(int t, int p) {
    PlayRecordEntry& e = g_play_record.entry[t][p];
    if (p == 1) {
        e.win_seat = e.seat;
        e.win_rank = e.rank;
        e.win_suit = e.suit;
        return;
    }
    const PlayRecordEntry& prev = g_play_record.entry[t][p - 1];
    if (beats(e.suit, e.rank, prev.win_suit, prev.win_rank)) {
        e.win_seat = e.seat;
        e.win_rank = e.rank;
        e.win_suit = e.suit;
    } else {
        e.win_seat = prev.win_seat;
        e.win_rank = prev.win_rank;
        e.win_suit = prev.win_suit;
    }
}

}  // namespace

// Each list holds its length, then the ranks from the top down, then 255: ace, queen and five give
// 3, 14, 12, 5, 255. A 13-card suit fills 15 places. solve_tricks walks these lists without
// rebuilding them, so they must be taken from the deal before a search starts.
void build_suit_lists() {
    for (int seat = SOUTH; seat <= EAST; ++seat)
        for (int suit = SPADES; suit <= CLUBS; ++suit) {
            unsigned char* list = g_defenders.rank_lists[seat][suit];
            int n = 0;
            for (int rank = RANK_ACE; rank >= RANK_TWO; --rank)
                if (holds(seat, suit, rank)) list[1 + n++] = static_cast<unsigned char>(rank);
            list[0] = static_cast<unsigned char>(n);
            list[1 + n] = 255;
        }
}

// Searches on from the card already entered at trick t, position p. It returns the needed count
// when the contract is made, 0 when it is beaten and -1 when too few tricks are left. North or
// South stop at the first card that makes it, a defender at the first that beats it. search_steps
// is only added to here, so the card limit counts from the value the caller left.
int solve_tricks(int t, int p) {
    const int needed = g_contract.tricks_needed;
    if (t < 1 || t > 13 || p < 1 || p > 4) return 0;
    if (g_defenders.search_steps > SEARCH_CARD_LIMIT) return needed;
    settle_winner(t, p);
    const PlayRecordEntry& e = g_play_record.entry[t][p];
    int count = e.ns_tricks_before;
    int next_t = t, next_p = p + 1, seat = next_seat(e.seat);
    if (p == 4) {
        if (north_south(e.win_seat)) {
            ++count;
            // Without full_search a single trick won by North or South settles the line for
            // declarer; the full search goes on until the count is reached.
            if (!g_defenders.full_search || count >= needed) return needed;
        }
        if (t == 13) return count >= needed ? needed : 0;
        // Counts all remaining tricks as won: with 9 needed, 5 made and trick 10 just finished, 3
        // + 5 is 8, so the line is given up early.
        if ((13 - t) + count < needed) return -1;
        next_t = t + 1;
        next_p = 1;
        seat = e.win_seat;
    }
    if (!is_seat(seat)) return 0;

    const int led = next_p == 1 ? 0 : g_play.trick_suit_led[next_t];
    const bool holds_led = is_suit(led) && g_deal.suit_length[seat][led] > 0;

    PlayRecordEntry& next = g_play_record.entry[next_t][next_p];
    const PlayRecordEntry saved_next = next;
    const int saved_leader = g_play.trick_leader[next_t], saved_led = g_play.trick_suit_led[next_t];
    int result = 0;
    bool tried = false;
    // Both searches try every card that can matter, declarer's discards and ruffs included: a search
    // that left some out would see defences that are not there.
    for (int suit = SPADES; suit <= CLUBS; ++suit) {
        if (holds_led && suit != led) continue;
        const unsigned char* list = g_defenders.rank_lists[seat][suit];
        int previous_rank = 0;
        for (int i = 1; i <= list[0] && list[i] != 255; ++i) {
            const int rank = list[i];
            if (!holds(seat, suit, rank)) continue;  // in use further up this line
            // Touching cards count once.
            const bool touching = previous_rank != 0 && rank == previous_rank - 1;
            // Updated for skipped cards too, so a whole run counts as one: from king, queen, jack
            // and nine only the king and the nine are tried.
            previous_rank = rank;
            if (touching) continue;
            ++g_defenders.search_steps;
            // The negated owner makes holds() fail for this card deeper in the search. Owner, suit
            // length, leader and suit led are all put back after the call, or the next card would
            // be tried in a changed deal.
            g_deal.card_owner[suit][rank] = -seat;
            --g_deal.suit_length[seat][suit];
            next.seat = seat;
            next.rank = rank;
            next.suit = suit;
            next.ns_tricks_before = count;
            if (next_p == 1) {
                g_play.trick_leader[next_t] = seat;
                g_play.trick_suit_led[next_t] = suit;
            }
            const int r = solve_tricks(next_t, next_p);
            g_deal.card_owner[suit][rank] = seat;
            ++g_deal.suit_length[seat][suit];
            if (next_p == 1) {
                g_play.trick_leader[next_t] = saved_leader;
                g_play.trick_suit_led[next_t] = saved_led;
            }
            tried = true;
            result = r;
            // The line the search looked at last stays in the entry.
            next.seat = seat;
            next.rank = rank;
            next.suit = suit;
            if (r == -1 && north_south(e.seat)) return -1;
            if (r == 0 && !north_south(seat)) return 0;
            if (r == needed && north_south(seat)) return needed;
        }
    }
    if (!tried) {
        next = saved_next;
        return 0;
    }
    // Reached when no card cut the search short: the last card's result stands, and a -1 goes up
    // as an ordinary defeat.
    return result == -1 ? 0 : result;
}

// Picks a card that takes the trick from an opponent, or returns 0. It starts from the winner
// settled in the entry before, reckons with the hands still to play, then tries following suit,
// the highlighted cards and a ruff, in that order. It can change the deal, because a card may be
// exchanged with partner.
int pick_defender_winner(PlayTreeNode* node) {
    const int seat = node ? node->seat : g_play.seat_on_play;
    const int p = node ? position_of_card(node->play_number) : g_play.trick_position;
    const int t = g_play.trick_number;
    if (!is_seat(seat) || t < 1 || t > 13 || p < 2 || p > 4) return 0;  // on lead: nothing to beat
    const int led = g_play.trick_suit_led[t];
    if (!is_suit(led)) return 0;
    const int trump = trump_suit();
    const PlayRecordEntry& so_far = g_play_record.entry[t][p - 1];
    int win_seat = so_far.win_seat, win_suit = so_far.win_suit, win_rank = so_far.win_rank;

    // Who is likely to win the trick after this defender.
    const int looked_at = p == 2 ? 2 : p == 3 ? 1 : 0;
    int s = seat;
    for (int k = 0; k < looked_at; ++k) {
        s = next_seat(s);
        const bool not_ruffed = led == trump || win_suit != trump || trump == NOTRUMP;
        // A hand that can follow suit cannot win a trick already ruffed. Otherwise its top card
        // above the winner takes over: king and jack behind a winning ten move win_rank to 13.
        if (g_deal.suit_length[s][led] > 0) {
            if (!not_ruffed || win_suit != led) continue;
            for (int rank = RANK_ACE; rank > win_rank; --rank)
                if (holds(s, led, rank)) {
                    win_seat = s;
                    win_rank = rank;
                    break;
                }
        } else if (trump && g_deal.suit_length[s][trump] > 0) {
            for (int rank = RANK_ACE; rank >= RANK_TWO; --rank)
                if (holds(s, trump, rank)) {
                    if (beats(trump, rank, win_suit, win_rank)) {
                        win_seat = s;
                        win_suit = trump;
                        win_rank = rank;
                    }
                    break;
                }
        }
    }
    if (win_seat == partner_of(seat)) return 0;

    const int partner = partner_of(seat);
    // A defender with no card of the suit still counts as able to follow until the void has shown,
    // since the exchange below can give him one.
    const bool may_follow = g_deal.suit_length[seat][led] > 0 || g_play.void_shown[seat][led] == 0;
    if (may_follow && win_suit == led) {
        // Counting up from the winner finds the cheapest card: jack and king over a ten give the
        // jack.
        for (int rank = win_rank + 1; rank <= 14; ++rank)
            if (holds(seat, led, rank)) return defender_card(led, rank);
        if (p >= 3) {
            for (int list = 0; list < 2; ++list)
                for (int slot = 1; slot <= 13; ++slot) {
                    const int v = g_defenders.pitch_lists[list][slot];
                    if (v >= 0 || v <= -100) continue;  // not highlighted, or used
                    const int suit = card_code_suit(-v), rank = card_code_rank(-v);
                    if (suit != led || !is_rank(rank) || rank <= win_rank) continue;
                    const int owner = g_deal.card_owner[suit][rank];
                    if (owner == seat) return defender_card(suit, rank);
                    if (owner != partner) continue;
                    // Partner's winner comes across for a highlighted card of this defender's.
                    const int other = 1 - list;
                    for (int o = 1; o <= 13; ++o) {
                        const int w = g_defenders.pitch_lists[other][o];
                        if (w >= 0 || w <= -100) continue;
                        const int os = card_code_suit(-w), orank = card_code_rank(-w);
                        if (!is_suit(os) || !is_rank(orank)) continue;
                        // The exchange must fit the play so far: the card given is this defender's
                        // own, in a suit partner has not shown to be void in.
                        if (g_deal.card_owner[os][orank] != seat || g_play.void_shown[partner][os] != 0) continue;
                        g_deal.card_owner[os][orank] = partner;
                        g_deal.card_owner[suit][rank] = seat;
                        // One card goes each way, so both hands keep their size, but the suit
                        // lengths shift and have to be counted again.
                        recount_suit_lengths(1, 4, 1, 4);
                        if (node) collect_west_cards(node);
                        return defender_card(suit, rank);
                    }
                    goto no_card;
                }
        }
    }
no_card:
    if ((g_play.void_shown[seat][led] != 0 || g_deal.suit_length[seat][led] == 0) && led != trump && trump &&
        g_play.void_shown[seat][trump] == 0) {
        // Lowest trump first, so the ruff is as cheap as possible; if the seven has already
        // ruffed, a five is passed over and the nine played.
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
            if (holds(seat, trump, rank) && beats(trump, rank, win_suit, win_rank)) return defender_card(trump, rank);
    }
    return 0;
}
