/*
 * Tests whether one author's rule fits the card a defender has to play now, and which card it then
 * names. test_defender_rule checks the conditions against the current deal, lets the bound cards
 * rewrite the West and East owners in g_deal, and turns the action into a card the seat holds.
 * Results travel through shared state: the play-record entry takes the card, a pitch list marks a
 * used discard, and a rearranged layout stays in force. A rule refused by its conditions changes
 * none of these.
 */
#include "engine/defender_rules.h"

#include <cstring>

#include "base/random.h"
#include "engine/board_setup.h"
#include "engine/deal_types.h"
#include "engine/defenders.h"
#include "engine/play_state.h"

DefenderRules g_defender_rules;
void reset_defender_rules() { g_defender_rules = DefenderRules{}; }

namespace {

// The card being decided: who plays it and whether it leads its trick.
struct Decision {
    int seat = 0;
    bool first_of_trick = false;
};

Decision decision_for(const PlayTreeNode* node) {
    Decision d;
    // Play numbers count the cards of the deal from 1, so 1, 5, 9 and so on lead a trick (5 % 4 is
    // 1). Without a node the current play answers.
    if (node) {
        d.seat = node->seat;
        d.first_of_trick = node->play_number % 4 == 1;
    } else {
        d.seat = g_play.seat_on_play;
        d.first_of_trick = g_play.trick_position == 1;
    }
    return d;
}

int current_trick() { return g_play.trick_number >= 1 && g_play.trick_number <= 13 ? g_play.trick_number : 0; }
// Cards of the trick in progress already on the table.
int cards_on_table() {
    // The position is that of the next card: 3 means two cards on the table, 5 a complete trick of
    // four not yet gathered.
    int p = g_play.trick_position;
    return current_trick() && p >= 2 && p <= 5 ? p - 1 : 0;
}
int suit_led_now() { return cards_on_table() ? g_play.trick_suit_led[current_trick()] : 0; }

bool holds_unplayed(int seat, int suit, int rank) {
    // A positive owner still holds the card; a played card carries its seat's negative number and
    // fails here.
    return is_suit(suit) && is_rank(rank) && g_deal.card_owner[suit][rank] == seat;
}

bool played_to_trick(int seat, int suit, int rank) {
    int t = current_trick();
    for (int p = 1; p <= cards_on_table(); ++p) {
        const PlayRecordEntry& e = g_play_record.entry[t][p];
        if (e.seat == seat && e.suit == suit && e.rank == rank) return true;
    }
    return false;
}

// One condition for one seat.
bool passes_for(int who, int kind, const int* operand, const Decision& d) {
    const int t = current_trick();
    switch (kind) {
        case COND_IS_TO_LEAD: return who == d.seat && d.first_of_trick;
        case COND_IS_TO_PLAY: return who == d.seat && !d.first_of_trick;
        case COND_HAS_CARD: return holds_unplayed(who, operand[0], operand[1]);
        case COND_LACKS_CARD: return !holds_unplayed(who, operand[0], operand[1]);
        case COND_SUIT_LENGTH: {
            int suit = operand[0], relation = operand[1], n = operand[2];
            if (!is_suit(suit)) return false;
            // Lengths 11..14 name a seat instead: 13 compares with seat 3's length in the same
            // suit. Relation 1 is shorter, 2 equal, 3 longer.
            if (n >= 11 && n <= 14) n = g_deal.suit_length[n - 10][suit];
            int length = g_deal.suit_length[who][suit];
            return relation == 1 ? length < n : relation == 2 ? length == n : relation == 3 ? length > n : false;
        }
        case COND_LED_SUIT:
            return cards_on_table() > 0 && g_play.trick_leader[t] == who && g_play.trick_suit_led[t] == operand[0];
        case COND_MUST_PITCH: {
            int led = suit_led_now();
            return who == d.seat && !d.first_of_trick && is_suit(led) && g_deal.suit_length[d.seat][led] == 0;
        }
        case COND_PLAYED_CARD:
            return !holds_unplayed(who, operand[0], operand[1]) && played_to_trick(who, operand[0], operand[1]);
        case COND_IS_WINNING: {
            int on_table = cards_on_table();
            return on_table > 0 && g_play_record.entry[t][on_table].win_seat == who;
        }
        default: return false;
    }
}

int operand_count(int kind) {
    switch (kind) {
        case COND_HAS_CARD:
        case COND_LACKS_CARD:
        case COND_PLAYED_CARD: return 2;
        case COND_SUIT_LENGTH: return 3;
        case COND_LED_SUIT:
        case COND_RANDOM: return 1;
        case COND_IS_TO_LEAD:
        case COND_IS_TO_PLAY:
        case COND_MUST_PITCH:
        case COND_IS_WINNING: return 0;
        // Without an operand count the next condition could not be found, so -1 makes
        // conditions_pass refuse the whole rule.
        default: return -1;
    }
}

// The conditions of a rule, in order; a condition that does not fit the rule's room fails it.
bool conditions_pass(const DefenderRule& rule, const Decision& d) {
    // value[0] holds the count less one: 0 means a single condition.
    const int count = rule.value[0] + 1;
    if (count < 1) return false;
    int at = 1;
    // Who, kind and operands follow one another. 202, 2, 1, 14 says that West holds rank 14 of
    // suit 1; it fills indexes 1..4, so the next condition starts at 5.
    for (int c = 0; c < count; ++c) {
        if (at + 1 > RULE_LAST_CONDITION) return false;
        int who = rule.value[at] - 200, kind = rule.value[at + 1];
        int operands = operand_count(kind);
        if (operands < 0 || at + 1 + operands > RULE_LAST_CONDITION) return false;
        const int* operand = &rule.value[at + 2];
        at += 2 + operands;
        bool passes = false;
        // Random ignores who and comes first, because the seat checks would reject a who of 0.
        if (kind == COND_RANDOM) {
            passes = random_below(10) + 1 <= operand[0];
        } else if (is_seat(who)) {
            passes = passes_for(who, kind, operand, d);
        } else if (who == WHO_EAST_WEST || who == WHO_NORTH_SOUTH) {
            int first = who == WHO_EAST_WEST ? WEST : SOUTH;
            // For a pair it is enough that one partner passes.
            passes = passes_for(first, kind, operand, d) || passes_for(partner_of(first), kind, operand, d);
        }
        if (!passes) return false;
    }
    return true;
}

bool shown_out(int seat, int suit) { return g_play.void_shown[seat][suit] != 0; }

// After the bound cards moved, the layout must still be one the play so far allows.
bool layout_possible() {
    int west_cards = 0;
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) {
            int owner = g_deal.card_owner[suit][rank];
            if (owner > 0 && shown_out(owner, suit)) return false;
            if (owner == WEST || owner == -WEST) ++west_cards;
        }
    return west_cards == 13;
}

int lowest_of(int seat, int suit) {
    for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
        if (holds_unplayed(seat, suit, rank)) return rank;
    return 0;
}
int highest_of(int seat, int suit) {
    for (int rank = RANK_ACE; rank >= RANK_TWO; --rank)
        if (holds_unplayed(seat, suit, rank)) return rank;
    return 0;
}

// The rule's bound cards fix West's hand. False when the rule cannot be used with them.
bool place_bound_cards(const DefenderRule& rule, bool& moved, int saved[5][15]) {
    moved = false;
    int bound[13];
    int n = 0;
    for (int i = RULE_FIRST_BOUND; i < RULE_VALUES; ++i) bound[n++] = rule.value[i];
    // A bound card East has already played cannot be West's, so the rule is refused before
    // anything moves. A code of rank 0, such as 40, names no single card and passes.
    for (int i = 0; i < 13 && bound[i] != NO_CARD_CODE; ++i) {
        int suit = card_code_suit(bound[i]), rank = card_code_rank(bound[i]);
        if (is_suit(suit) && is_rank(rank) && g_deal.card_owner[suit][rank] == -EAST) return false;
    }
    bool any = false;
    for (int code : bound)
        if (code != NO_CARD_CODE) any = true;
    if (!any) return true;
    std::memcpy(saved, g_deal.card_owner, sizeof g_deal.card_owner);
    moved = true;
    // West's unplayed cards first all go to East, so that the list builds his hand afresh; played
    // cards keep their negative owners.
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
            if (g_deal.card_owner[suit][rank] == WEST) g_deal.card_owner[suit][rank] = EAST;
    bool taken[5][15] = {};
    for (int i = 12; i >= 0; --i) {
        int code = bound[i];
        if (code == NO_CARD_CODE) continue;
        int suit = card_code_suit(code), rank = card_code_rank(code);
        if (!is_suit(suit)) continue;
        // Take two entries of 40 when West's one played card of suit 2 is the 9: the first entry
        // claims the 9, the second East's highest. taken stops a played card from serving twice.
        if (rank == 0) {
            // Any card of the suit: one West has played, else East's highest.
            for (int r = RANK_ACE; r >= RANK_TWO && rank == 0; --r)
                if (g_deal.card_owner[suit][r] == -WEST && !taken[suit][r]) rank = r;
            if (rank == 0) rank = highest_of(EAST, suit);
            if (rank == 0) continue;
        }
        if (!is_rank(rank)) continue;
        taken[suit][rank] = true;
        // Only the hidden hands change: a card of South's or North's stays where it is.
        if (g_deal.card_owner[suit][rank] == EAST) g_deal.card_owner[suit][rank] = WEST;
    }
    return true;
}

void restore_owners(int saved[5][15]) {
    std::memcpy(g_deal.card_owner, saved, sizeof g_deal.card_owner);
    recount_suit_lengths(1, 4, 1, 4);
}

}  // namespace

int test_defender_rule(int n, PlayTreeNode* node) {
    if (n < 0 || n > g_defender_rules.last || n >= MAX_DEFENDER_RULES) return 0;
    const DefenderRule& rule = g_defender_rules.rule[n];
    if (node) set_node_level(node);
    const Decision d = decision_for(node);
    if (!is_seat(d.seat)) return 0;
    // Conditions see the layout as it was before the bound cards move.
    if (!conditions_pass(rule, d)) return 0;

    int saved[5][15];
    bool moved = false;
    if (!place_bound_cards(rule, moved, saved)) return 0;
    if (moved) {
        if (!layout_possible()) {
            restore_owners(saved);
            return 0;
        }
        recount_suit_lengths(1, 4, 1, 4);
    }

    const int seat = d.seat;
    const int led = d.first_of_trick ? 0 : suit_led_now();
    int action = rule.value[RULE_ACTION];
    int suit = 0, rank = 0;
    if (action == ACTION_PITCH) {
        // A pitch still follows suit with the lowest card; the discard list serves a seat that is
        // void or on lead.
        if (is_suit(led) && (rank = lowest_of(seat, led)) != 0) {
            suit = led;
        } else {
            int* list = g_defenders.pitch_lists[seat == WEST ? 0 : 1];
            // The first listed card still held outside the suit led is thrown. Its slot moves 100
            // away from zero, 34 to 134 or -34 to -134, and is skipped until the card is taken
            // back.
            for (int slot = 1; slot <= 13 && !suit; ++slot) {
                int v = list[slot];
                if (v == 0 || v >= 100 || v <= -100) continue;  // empty or used
                int code = v < 0 ? -v : v;
                int s = card_code_suit(code), r = card_code_rank(code);
                if (s == led || !holds_unplayed(seat, s, r)) continue;
                suit = s;
                rank = r;
                list[slot] = v < 0 ? v - 100 : v + 100;
            }
        }
        if (!suit) return 0;  // the rearranged layout stays
    } else {
        // 134 is 34 with East's mark: rank 14 of suit 1. Plain codes end at 95, below the mark.
        int code = action >= ACTION_EAST_MARK ? action - ACTION_EAST_MARK : action;
        suit = card_code_suit(code);
        rank = card_code_rank(code);
        if (!is_suit(suit) || code <= 0) {
            // No card named: the rule does not apply.
            if (moved) restore_owners(saved);
            return 0;
        }
        // 20 asks for the lowest card of suit 1, 35 for the highest, looked up after the bound
        // cards have moved.
        if (rank == RANK_LOW || rank == RANK_HIGH) {
            rank = rank == RANK_LOW ? lowest_of(seat, suit) : highest_of(seat, suit);
            if (rank == 0) return 0;  // the rearranged layout stays
        }
        // The layout goes back when the named card is not held, so that the next rule starts from
        // the same deal.
        if (!holds_unplayed(seat, suit, rank)) {
            if (moved) restore_owners(saved);
            return 0;
        }
    }
    // The caller reads the card from this entry; its seat is not written here.
    if (PlayRecordEntry* e = g_play.trick_number >= 1 && g_play.trick_number <= 13 && g_play.trick_position >= 1 &&
                                     g_play.trick_position <= 4
                                 ? &g_play_record.entry[g_play.trick_number][g_play.trick_position]
                                 : nullptr) {
        e->suit = suit;
        e->rank = rank;
    }
    // These are the raw bound codes, rank 0 included; choose_defender_card later replaces them by
    // West's actual cards.
    if (node)
        for (int i = 0; i < 13; ++i) node->west_hand[i] = rule.value[RULE_FIRST_BOUND + i];
    return 1;
}
