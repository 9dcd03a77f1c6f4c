/*
 * Chooses the computer defender's card and keeps a position in the author's play tree in step with
 * the play. choose_defender_card starts from the tree; where that has no answer, leave_tree
 * switches g_defenders.mode to the search or the rules. follow_play_tree moves the position for a
 * card it is given, and cards beyond the tree are appended as nodes. A take-back needs its begin
 * call, then one call per card, then its end call. prune_play_tree has to run before
 * reset_defenders_for_play, which overwrites the level that pruning reads.
 */
#include "engine/defenders.h"

#include <algorithm>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/deal_types.h"
#include "engine/defender_rules.h"
#include "engine/document_state.h"
#include "engine/play_state.h"

DefenderState g_defenders;
TakeBackState g_take_back;
void reset_defender_state() {
    // root owns the tree, so this assignment frees it. g_take_back may point at one of its nodes
    // and is cleared with it.
    g_defenders = DefenderState{};
    g_take_back = TakeBackState{};
}

namespace {

bool north_south(int seat) { return seat == SOUTH || seat == NORTH; }
bool valid_card(int suit, int rank) { return is_suit(suit) && is_rank(rank); }
// A zero suit or rank counts as not held, so a cleared entry needs no test of its own.
bool holds(int seat, int suit, int rank) { return valid_card(suit, rank) && g_deal.card_owner[suit][rank] == seat; }

PlayRecordEntry* current_entry() {
    int t = g_play.trick_number, p = g_play.trick_position;
    return t >= 1 && t <= 13 && p >= 1 && p <= 4 ? &g_play_record.entry[t][p] : nullptr;
}
int current_play_number() { return (g_play.trick_number - 1) * 4 + g_play.trick_position; }

// Removes child i of a node and closes the gap, so that children stay 0..last.
void remove_child(PlayTreeNode* parent, int i) {
    if (!parent || i < 0 || i > parent->last_child) return;
    // Removing child 1 of 0..3 moves 2 and 3 down to 1 and 2. sibling_index must follow, because a
    // take-back removes nodes by it.
    for (int k = i; k < parent->last_child; ++k) {
        parent->children[k] = std::move(parent->children[k + 1]);
        if (parent->children[k]) parent->children[k]->sibling_index = k;
    }
    parent->children[parent->last_child].reset();
    --parent->last_child;
}

void load_pitch_lists(const PlayTreeNode* node) {
    // Level 99 means that no lists are loaded. Nodes with a play number above pitch_level_saved
    // are treated as added during play.
    g_defenders.pitch_level = g_defenders.pitch_level_saved = node->play_number;
    for (int list = 0; list < 2; ++list)
        for (int slot = 0; slot < 14; ++slot) {
            // In a node a value over 100 carries a mark, while during play over 100 means used. So
            // 134 is loaded as -34, still unused, and becomes -134 once thrown.
            int v = node->pitch_lists[list][slot];
            g_defenders.pitch_lists[list][slot] = v > 100 ? -(v - 100) : v;
        }
}

// The author's tree has no card for this point: the defenders go on by searching, or by their rules
// when the line stopped at a Free node.
void leave_tree() {
    PlayTreeNode* at = g_defenders.node;
    g_defenders.child = -1;
    if (at && at->kind == NODE_FREE) {
        g_defenders.mode = DEFEND_RULES;
        // Loading the lists a second time would make discards already thrown available again.
        if (g_defenders.pitch_level == 99) load_pitch_lists(at);
        return;
    }
    g_defenders.mode = DEFEND_SEARCH;
    int level = at ? at->play_number : std::max(1, current_play_number() - 1);
    g_defenders.pitch_level = g_defenders.pitch_level_saved = level;
}

bool unused_pitch(int v) { return v != 0 && v < 100 && v > -100; }
int pitch_card(int v) { return v < 0 ? -v : v; }
int used_pitch(int v) { return v < 0 ? v - 100 : v + 100; }

// The card of a pitch-list slot if the seat may throw it now; 0 otherwise.
int usable_pitch(int v, int seat, int led) {
    if (!unused_pitch(v)) return 0;
    int code = pitch_card(v);
    int suit = card_code_suit(code), rank = card_code_rank(code);
    if (suit == led || !holds(seat, suit, rank)) return 0;
    return code;
}

// A card when neither the rules nor the heuristic name one.
bool fallback_card(int seat, bool on_lead, int led, PlayRecordEntry& e) {
    if (!on_lead && is_suit(led)) {
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
            if (holds(seat, led, rank)) {
                e.suit = led;
                e.rank = rank;
                return true;
            }
        const int own = seat == WEST ? 0 : 1;
        // The lists are read side by side: own slot 1, the partner's slot 1, own slot 2. A
        // partner's entry counts when this seat holds the card.
        for (int slot = 1; slot <= 13; ++slot)
            for (int list : {own, 1 - own}) {
                int& v = g_defenders.pitch_lists[list][slot];
                if (int code = usable_pitch(v, seat, led)) {
                    v = used_pitch(v);
                    e.suit = card_code_suit(code);
                    e.rank = card_code_rank(code);
                    return true;
                }
            }
    }
    // The last resort, also on lead; false means that the seat holds no card at all.
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
            if (holds(seat, suit, rank)) {
                e.suit = suit;
                e.rank = rank;
                return true;
            }
    return false;
}

// Once the search ran, the entries after the card being chosen hold the line it looked at; they are
// no cards of the play.
void clear_search_line(int t, int p) {
    // For trick 3, position 2 this starts at card 11, the third of that trick; the entry at t, p
    // itself stays.
    for (int n = (t - 1) * 4 + p + 1; n <= 52; ++n) g_play_record.entry[trick_of_card(n)][position_of_card(n)].win_seat = -1;
}

}  // namespace

void free_node_tree(PlayTreeNode* node, bool pruning) {
    if (!node) return;
    // Runs from the last child down, since remove_child shifts the children behind the one it
    // removes.
    for (int i = node->last_child; i >= 0; --i) {
        PlayTreeNode* c = node->child(i);
        if (!c) continue;
        free_node_tree(c, pruning);
        // Pruning removes nodes beyond the saved level that hang below a Dead or Free node. At
        // level 99 no added node qualifies, as their play numbers stop at 52.
        const bool added = c->play_number > g_defenders.pitch_level_saved &&
                           (node->kind == NODE_DEAD || node->kind == NODE_FREE);
        if (!pruning || added) remove_child(node, i);
    }
}

void free_play_tree() { reset_defender_state(); }

void prune_play_tree() {
    free_node_tree(g_defenders.root.get(), true);
    g_defenders.node = g_defenders.root.get();
    g_defenders.child = -1;
}

void reset_defenders_for_play() {
    // The tree itself is kept. Empty lists and level 99 make the next Free node load its discards
    // afresh.
    g_defenders.mode = DEFEND_TREE;
    g_defenders.pitch_level = g_defenders.pitch_level_saved = 99;
    for (auto& list : g_defenders.pitch_lists)
        for (int& slot : list) slot = 0;
    g_defenders.node = g_defenders.root.get();
    g_defenders.child = -1;
    g_defenders.full_search = 0;
    g_defenders.suit_led = 0;
    g_defenders.search_runouts = 0;
}

// Gives the first child that names the same card or an equal one, -1 for none. Cards are equal
// when no other seat still holds one between them: with the J played, a branch for the Q also
// answers the 10.
int find_equivalent_branch(const PlayTreeNode* node, int seat, int rank, int suit, bool skip_pending) {
    if (!node) return -1;
    for (int i = 0; i <= node->last_child; ++i) {
        if (skip_pending && i == g_defenders.child) continue;
        const PlayTreeNode* c = node->child(i);
        if (!c || c->suit != suit || !valid_card(c->suit, c->rank)) continue;
        if (c->rank == rank) return i;
        int lo = std::min(rank, c->rank), hi = std::max(rank, c->rank);
        bool between = false;
        for (int r = lo + 1; r < hi && !between; ++r) {
            int owner = g_deal.card_owner[suit][r];
            between = owner > 0 && owner != seat;
        }
        if (!between) return i;
    }
    return -1;
}

void collect_west_cards(PlayTreeNode* node) {
    if (!node) return;
    int n = 0;
    // The absolute owner includes West's played cards, so the node records his full hand of 13.
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
            if (std::abs(g_deal.card_owner[suit][rank]) == WEST && n < 13) node->west_hand[n++] = card_code(suit, rank);
    while (n < 13) node->west_hand[n++] = NO_CARD_CODE;
}

int add_tree_branch(PlayTreeNode* node) {
    if (!node) return 0;
    const int t = g_play.trick_number, p = g_play.trick_position;
    // The child stands for the card after node's. Play number 8 closes trick 2, so card 9 belongs
    // to the current trick's leader; otherwise the next seat clockwise plays.
    int seat = node->play_number % 4 == 0 && t >= 1 && t <= 13 ? g_play.trick_leader[t] : next_seat(node->seat);
    if (!is_seat(seat)) seat = g_play.seat_on_play;
    const bool in_progress = t >= 1 && t <= 13 && p >= 2 && p <= 4;
    const int led = in_progress ? g_play.trick_suit_led[t] : 0;
    int named_suit = 0, named_rank = 0;
    // The holding in the suit led is split into groups of equal cards, each known by its lowest.
    // With Q J 5 held, the 10 in another hand and a branch for the 5, one group is left and the
    // child is named J.
    if (north_south(seat) && in_progress && is_suit(led) && g_deal.suit_length[seat][led] > 0) {
        int counted = 0, previous = 0, group_card = 0;
        auto close_group = [&] {
            if (group_card && find_equivalent_branch(node, seat, group_card, led, false) < 0) {
                ++counted;
                named_rank = group_card;
            }
        };
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) {
            if (!holds(seat, led, rank)) continue;
            bool separated = previous == 0;
            for (int r = previous + 1; r < rank && !separated; ++r) {
                int owner = g_deal.card_owner[led][r];
                separated = owner > 0 && owner != seat;
            }
            if (separated) {
                close_group();
                group_card = rank;
            }
            previous = rank;
        }
        close_group();
        // No child is needed when each group has its branch. With two or more groups open the
        // child stays blank until a card is known.
        if (counted == 0) return 0;
        if (counted == 1) named_suit = led;
        else named_rank = 0;
    }
    // North and South may get several branches, a defender just one reply.
    const bool add = north_south(seat) ? node->last_child + 1 < MAX_NODE_CHILDREN : node->last_child < 0;
    if (!add) return 0;
    auto child = std::make_unique<PlayTreeNode>();
    const int index = node->last_child + 1;
    child->suit = named_suit;
    child->rank = named_suit ? named_rank : 0;
    child->seat = seat;
    child->sibling_index = index;
    child->parent = node;
    child->play_number = std::min(52, node->play_number + 1);
    // The mode is kept as the node's kind, from which play_tree_end_take_back restores it.
    child->kind = g_defenders.mode;
    collect_west_cards(child.get());
    node->children[index] = std::move(child);
    node->last_child = index;
    g_defenders.child = index;
    return named_suit ? 0 : 1;
}

void apply_node_west_hand(const PlayTreeNode* node) {
    if (!node) return;
    // Nothing moves when the list is empty or its cards are all West's already, played ones
    // included.
    bool all_west = true, any = false;
    for (int code : node->west_hand) {
        int suit = card_code_suit(code), rank = card_code_rank(code);
        if (code == NO_CARD_CODE || !valid_card(suit, rank)) continue;
        any = true;
        if (std::abs(g_deal.card_owner[suit][rank]) != WEST) all_west = false;
    }
    if (!any || all_west) return;
    // West's unplayed cards go to East, then the listed ones come back. Played cards have negative
    // owners and stay put.
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) {
            int& owner = g_deal.card_owner[suit][rank];
            if (owner == WEST || owner == 0) owner = EAST;
        }
    // Only the hidden hands change: a listed card of South's or North's stays where it is.
    for (int code : node->west_hand) {
        int suit = card_code_suit(code), rank = card_code_rank(code);
        if (code != NO_CARD_CODE && valid_card(suit, rank) && g_deal.card_owner[suit][rank] == EAST)
            g_deal.card_owner[suit][rank] = WEST;
    }
    if (g_document.mode == DOC_PROBLEM) recount_suit_lengths(1, 4, 1, 4);
}

void set_node_level(const PlayTreeNode* node) {
    const int t = g_play.trick_number, p = g_play.trick_position;
    if (t < 1 || t > 13) {
        g_defenders.suit_led = 0;
    } else if (p >= 2 && p <= 5) {
        g_defenders.suit_led = g_play.trick_suit_led[t];
    } else {
        g_defenders.suit_led = node && is_suit(node->suit) ? node->suit : 0;
    }
}

int claim_contract_makeable() {
    const int needed = g_contract.tricks_needed;
    const int t = g_play.trick_number, p = g_play.trick_position;
    if (needed <= 0) return 0;
    if (t > 13) return g_play.ns_tricks >= needed ? 1 : 0;
    if (t == 1 && p == 1) return 0;  // no card to search from
    // The search starts from the last card played: at trick 4, position 1 that is card 4 of trick
    // 3, at position 5 card 4 of the current trick.
    const int last_t = p > 1 ? t : t - 1, last_p = p > 1 ? std::min(p - 1, 4) : 4;
    const bool pending = p <= 4;
    const PlayRecordEntry kept = pending ? g_play_record.entry[t][p] : PlayRecordEntry{};
    g_defenders.full_search = 1;
    build_suit_lists();
    g_defenders.search_steps = 0;
    // The user waits for a claim's verdict: it gets a larger budget than a defender's card.
    g_defenders.search_limit = CLAIM_CARD_LIMIT;
    const int result = solve_tricks(last_t, last_p);
    g_defenders.search_limit = 0;
    clear_search_line(last_t, last_p);
    // Must follow the clearing, which covers the entry on turn as well.
    if (pending) g_play_record.entry[t][p] = kept;
    g_defenders.full_search = 0;
    if (result == SEARCH_UNDECIDED) return CLAIM_UNDECIDED;
    return result >= needed ? 1 : 0;
}

int choose_defender_card() {
    const int t = g_play.trick_number, p = g_play.trick_position;
    const int seat = g_play.seat_on_play;
    PlayRecordEntry* entry = current_entry();
    if (!entry || !is_seat(seat)) return 0;
    PlayRecordEntry& e = *entry;
    e.suit = e.rank = 0;
    const bool on_lead = p == 1;
    const int led = on_lead ? 0 : g_play.trick_suit_led[t];
    const bool has_last = !(t == 1 && p == 1);
    const int last_t = p > 1 ? t : t - 1, last_p = p > 1 ? p - 1 : 4;
    const int needed = g_contract.tricks_needed;

    // The author's answer.
    if (g_defenders.mode == DEFEND_TREE) {
        PlayTreeNode* at = g_defenders.node;
        // A pending child is the card to play; without one the current node itself is tried.
        PlayTreeNode* node = at && g_defenders.child >= 0 ? at->child(g_defenders.child) : at;
        bool taken = false;
        if (node && node->seat == seat && valid_card(node->suit, node->rank)) {
            // The node's layout comes first, because it may be what gives the named card to this
            // seat.
            apply_node_west_hand(node);
            if (holds(seat, node->suit, node->rank)) {
                e.suit = node->suit;
                e.rank = node->rank;
                taken = true;
            }
        }
        if (!taken) leave_tree();
    }
    // Tested anew, since leave_tree may just have changed the mode. Child 0 is where the card
    // chosen below is stored.
    if (g_defenders.mode != DEFEND_TREE) {
        add_tree_branch(g_defenders.node);
        g_defenders.child = 0;
    }
    g_defenders.full_search = 0;

    // The search, after a Dead node and whenever the defender's hand is short.
    const int held = count_cards_held(seat);
    // Below five cards the search runs in every mode and is full at once. It is also full in
    // search mode for a trick's last seat holding exactly five.
    if (has_last && (g_defenders.mode == DEFEND_SEARCH || held < 5)) {
        g_defenders.full_search = held < 5 || (g_defenders.mode == DEFEND_SEARCH && p == 4 && held == 5) ? 1 : 0;
        const PlayRecordEntry kept = e;
        build_suit_lists();
        g_defenders.search_steps = 0;
        int result = solve_tricks(last_t, last_p);
        if (result == needed && !g_defenders.full_search) {
            // The quick search stops at declarer's first trick: that proves a defence when it never
            // comes in time, but not that the contract is made when it does. The full search
            // decides, within what is left of the budget.
            e = kept;
            // search_steps is not reset, so both runs share one budget.
            g_defenders.full_search = 1;
            result = solve_tricks(last_t, last_p);
        }
        clear_search_line(t, p);
        e.seat = seat;
        // A search that ran out of budget proved nothing: the defender keeps the card it was
        // looking at (never one it refuted) and goes on searching at the next card.
        if (result == needed) {
            g_defenders.mode = DEFEND_RULES;
            g_defenders.full_search = 0;
            e.suit = kept.suit;
            e.rank = kept.rank;
        } else if (holds(seat, e.suit, e.rank)) {
            if (PlayTreeNode* c = g_defenders.node ? g_defenders.node->child(0) : nullptr) {
                c->rank = e.rank;
                c->suit = e.suit;
                c->seat = seat;
            }
        } else {
            e.suit = kept.suit;
            e.rank = kept.rank;
        }
    }

    // The rules, the win-or-ruff heuristic and the discard lists.
    if (g_defenders.mode == DEFEND_RULES && !g_defenders.full_search) {
        PlayTreeNode* c = g_defenders.node ? g_defenders.node->child(0) : nullptr;
        bool ruled = false;
        // The first rule that applies wins. It writes its card into the record entry that e refers
        // to, so nothing is copied back.
        for (int n = 0; n <= g_defender_rules.last && !ruled; ++n) ruled = test_defender_rule(n, c) == 1;
        if (ruled && c) {
            c->rank = e.rank;
            c->suit = e.suit;
            c->seat = seat;
            collect_west_cards(c);
        }
        // With 10 tricks needed this is true once the defence has 3: one more beats the contract,
        // so a winner is preferred even to a ruled card.
        if (!ruled || g_play.ew_tricks == 13 - needed) {
            set_node_level(c);
            if (int w = pick_defender_winner(c)) {
                e.suit = defender_card_suit(w);
                e.rank = defender_card_rank(w);
                g_defenders.mode = DEFEND_SEARCH;
            } else if (!ruled) {
                fallback_card(seat, on_lead, led, e);
            }
        }
    }

    // A card the defender cannot play (a tree or a rule naming a card he does not hold, or one that
    // does not follow suit) gives way to his plain card.
    const bool revoke = is_suit(led) && e.suit != led && g_deal.suit_length[seat][led] > 0;
    if (!holds(seat, e.suit, e.rank) || revoke) {
        e.suit = e.rank = 0;
        if (!fallback_card(seat, on_lead, led, e)) return 0;
    }

    // The tree moves on to the card just chosen.
    PlayTreeNode* at = g_defenders.node;
    // With no child pending the node stays and its first child, if any, becomes pending. Otherwise
    // the position moves to the pending child, except at the root, where just the mark is cleared.
    if (g_defenders.child < 0) {
        if (at && at->last_child >= 0) g_defenders.child = 0;
    } else {
        if (at && at != g_defenders.root.get()) {
            if (PlayTreeNode* next = at->child(g_defenders.child)) g_defenders.node = next;
        }
        g_defenders.child = -1;
    }
    if (g_defenders.node && g_defenders.node->kind == NODE_FREE && g_defenders.mode != DEFEND_SEARCH) {
        g_defenders.mode = DEFEND_RULES;
        if (g_defenders.pitch_level == 99) load_pitch_lists(g_defenders.node);
    }
    g_play.selected_suit = e.suit;
    g_play.selected_rank = e.rank;
    return card_code(e.suit, e.rank);
}

void follow_play_tree(int seat, int rank, int suit) {
    if (g_document.mode != DOC_PROBLEM) return;
    PlayTreeNode* at = g_defenders.node;
    if (g_defenders.mode == DEFEND_TREE) {
        int i = find_equivalent_branch(at, seat, rank, suit, false);
        if (i < 0 && at) {
            // An unforeseen card follows the branch with the lowest card.
            for (int k = 0; k <= at->last_child; ++k) {
                const PlayTreeNode* c = at->child(k);
                // Ranks are compared across suits; on a tie the earlier child stays.
                if (c && (i < 0 || c->rank < at->child(i)->rank)) i = k;
            }
        }
        PlayTreeNode* next = at ? at->child(i) : nullptr;
        if (next) {
            g_defenders.child = 0;
            g_defenders.full_search = 0;
            g_defenders.node = next;
            if (next->last_child < 0) {
                // From a Dead end the search takes over, and nodes beyond this play number count
                // as added.
                if (next->kind == NODE_DEAD) {
                    g_defenders.mode = DEFEND_SEARCH;
                    g_defenders.pitch_level = g_defenders.pitch_level_saved = next->play_number;
                }
                if (next->kind != NODE_BOUND) g_defenders.child = -1;
            }
            return;
        }
        // The tree ended before this card.
        leave_tree();
    }
    add_tree_branch(at);
    g_defenders.child = 0;
    g_defenders.full_search = 0;
    PlayTreeNode* next = at ? at->child(0) : nullptr;
    if (!next) return;
    g_defenders.node = next;
    // A leaf takes the card just played; a node with children keeps the card it has.
    if (next->last_child < 0) {
        if (next->kind != NODE_BOUND) g_defenders.child = -1;
        next->rank = rank;
        next->suit = suit;
        next->seat = seat;
    }
}

void defenders_trick_won_by_defence() {
    // The rules hold until the defence wins a trick; tree mode is left alone.
    if (g_defenders.mode == DEFEND_RULES) g_defenders.mode = DEFEND_SEARCH;
}

void play_tree_begin_take_back() {
    PlayTreeNode* at = g_defenders.node;
    // Outside the tree a pending child is the latest node, so the walk back starts there.
    if (g_defenders.mode != DEFEND_TREE && at && g_defenders.child >= 0 && at->child(g_defenders.child))
        at = at->child(g_defenders.child);
    g_take_back = TakeBackState{at, -1, 0};
}

void play_tree_card_taken_back(int seat, int suit, int rank, bool computer_seat) {
    // A discard taken back is free again: 134 returns to 34, -134 to -34. One slot is freed per
    // card.
    if (computer_seat && valid_card(suit, rank)) {
        const int code = card_code(suit, rank);
        bool found = false;
        for (auto& list : g_defenders.pitch_lists)
            for (int slot = 1; slot <= 13 && !found; ++slot) {
                int& v = list[slot];
                if (v == code + 100 || v == -code - 100) {
                    v = v > 0 ? code : -code;
                    found = true;
                }
            }
    }
    (void)seat;
    // g_play must already stand at the card taken back. Each call overwrites the number, so the
    // last one leaves the earliest card.
    g_take_back.earliest_play = current_play_number();
    PlayTreeNode* leaving = g_take_back.at;
    if (!leaving) return;
    g_take_back.earliest_kind = leaving->kind;
    // Read before remove_child frees the node. g_defenders.node may still point at it, so the end
    // call must follow before the tree is used again.
    PlayTreeNode* parent = leaving->parent;
    g_take_back.at = parent;
    if (parent && leaving->play_number > g_defenders.pitch_level_saved) remove_child(parent, leaving->sibling_index);
}

void play_tree_end_take_back() {
    if (g_take_back.earliest_kind >= 0) g_defenders.mode = g_take_back.earliest_kind;
    const int q = g_take_back.earliest_play;
    // Going back past the level marks the lists as not loaded. With both levels at 10, taking back
    // card 9 gives 8 < 10 and the tree leads again; after card 11, 10 < 10 fails and the mode
    // stands.
    if (q > 0 && q - 1 < g_defenders.pitch_level) {
        g_defenders.pitch_level = 99;
        g_defenders.mode = q - 1 < g_defenders.pitch_level_saved ? DEFEND_TREE : DEFEND_RULES;
    }
    g_defenders.child = -1;
    // The root stands in when the walk back left no node.
    g_defenders.node = g_take_back.at ? g_take_back.at : g_defenders.root.get();
    g_take_back = TakeBackState{};
    apply_node_west_hand(g_defenders.node);
}
