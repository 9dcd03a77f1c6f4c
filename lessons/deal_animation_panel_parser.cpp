// The play-line parser: a record argument as the author's play tree ("L" and a played line with
// variations) or as one defenders' rule row. Nothing calls it.
#include "lessons/deal_animation_panel_parser.h"

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "base/text_case.h"
#include "engine/auction.h"
#include "engine/deal_types.h"
#include "engine/defender_rules.h"
#include "engine/defenders.h"
#include "engine/movie_records.h"
#include "engine/movie_state.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"
#include "platform/system.h"

namespace {

// Serves two purposes: it fills the unused slots of a rule, and it is added to the seat value that
// starts a condition. A condition that names no seat therefore starts with plain 200.
constexpr int NO_VALUE = 200;
constexpr int HAND_CARDS = 13;

// A card written as a suit letter and a file rank letter at s[i]; i moves past it.
bool read_card(const std::string& s, std::size_t& i, int& suit, int& rank) {
    // On failure i, suit and rank are left untouched, so the caller can read the same character as
    // something else.
    if (i + 1 >= s.size()) return false;
    const int su = record_suit_letter(upper_ascii(s[i])), ra = record_rank_letter(upper_ascii(s[i + 1]));
    if (!su || !ra) return false;
    suit = su;
    rank = ra;
    i += 2;
    return true;
}

// Cards up to the closing character (at most max of them); i ends after it (or at the end).
std::vector<int> read_card_list(const std::string& s, std::size_t& i, char close, std::size_t max) {
    // Characters that start no card are stepped over one at a time, so separators are allowed.
    // Cards beyond max are still read but dropped, which leaves i in the right place. Without a
    // closing character the list runs to the end of the text.
    std::vector<int> cards;
    while (i < s.size() && s[i] != close) {
        int suit = 0, rank = 0;
        if (read_card(s, i, suit, rank)) {
            if (cards.size() < max) cards.push_back(card_code(suit, rank));
        } else {
            ++i;
        }
    }
    if (i < s.size()) ++i;
    return cards;
}

// --- The play tree ---------------------------------------------------------------------------

// The winner of the trick the node's card completes: the highest trump, else the highest card of
// the suit led, along the line that leads to the node.
int trick_winner(const PlayTreeNode* last) {
    const PlayTreeNode* cards[4] = {};
    const PlayTreeNode* n = last;
    // Fills from the back: slot 3 gets the given card and slot 0 the lead. If the line is too
    // short to reach slot 0 there is no full trick, and the turn simply passes to the next seat.
    for (int k = 3; k >= 0 && n; --k, n = n->parent) cards[k] = n;
    if (!cards[0]) return next_seat(last->seat);
    const int led = cards[0]->suit, trump = g_contract.trump;
    // The best card starts as the lead and gives way only to a first trump or to a higher card of
    // its own suit, so a discard cannot win. If a heart king is led and ruffed with the two of
    // trumps, a later heart ace no longer matches the best card's suit and loses.
    const PlayTreeNode* best = cards[0];
    for (const PlayTreeNode* c : cards) {
        if (!c) continue;
        const bool c_trump = is_suit(trump) && c->suit == trump, best_trump = is_suit(trump) && best->suit == trump;
        if (c_trump && !best_trump) best = c;
        else if (c->suit == best->suit && c->rank > best->rank && (c_trump || c->suit == led)) best = c;
    }
    return best->seat;
}

// The record has one place for each trick and position, while the tree may hold several cards
// there. A variation's card therefore replaces the one recorded earlier for the same play number.
void record_card(const PlayTreeNode* n) {
    const int t = trick_of_card(n->play_number), p = position_of_card(n->play_number);
    if (t < 1 || t > 13) return;
    PlayRecordEntry& e = g_play_record.entry[t][p];
    e.seat = n->seat;
    e.rank = n->rank;
    e.suit = n->suit;
}

// Returns the node the next card will hang from. The tree owns its nodes through d.root and the
// children arrays; the plain pointers handed round here are only borrowed and end with
// free_play_tree.
PlayTreeNode* add_line_node(PlayTreeNode* current, int suit, int rank) {
    DefenderState& d = g_defenders;
    auto node = std::make_unique<PlayTreeNode>();
    node->suit = suit;
    node->rank = rank;
    node->kind = NODE_BOUND;
    if (!current) {
        node->seat = WEST;
        node->play_number = 1;
        collect_west_cards(node.get());
        d.root = std::move(node);
        d.node = d.root.get();
        record_card(d.root.get());
        return d.root.get();
    }
    // last_child is the index of the newest child. When the children are full or 52 cards are
    // down, the card is dropped with a beep and current is returned, so the following cards are
    // tried at the same node.
    if (current->last_child + 1 >= MAX_NODE_CHILDREN || current->play_number >= 52) {
        platform::beep();
        return current;
    }
    node->play_number = current->play_number + 1;
    // After cards 4, 8, 12 and so on the trick is complete and its winner leads the next card;
    // otherwise the turn goes round.
    node->seat = current->play_number % 4 == 0 ? trick_winner(current) : next_seat(current->seat);
    // Each node starts with its parent's West hand; a later list in braces replaces it for that
    // node and the cards added under it afterwards.
    for (int k = 0; k < HAND_CARDS; ++k) node->west_hand[k] = current->west_hand[k];
    node->parent = current;
    node->sibling_index = current->last_child + 1;
    // Taken before the move, which leaves node empty.
    PlayTreeNode* raw = node.get();
    current->children[++current->last_child] = std::move(node);
    record_card(raw);
    return raw;
}

void parse_line(const std::string& s) {
    free_play_tree();
    PlayTreeNode* current = nullptr;
    std::vector<PlayTreeNode*> opened;  // the node each open variation returns to
    int skipped_depth = 0;              // a variation that has no card to stand beside is passed over
    // Starts at 1 to step over the L that parse_play_line_tree has already tested.
    std::size_t i = 1;
    while (i < s.size()) {
        const char c = s[i];
        // Nested brackets are counted so that skipping ends at the bracket that closes the skipped
        // variation, not at an inner one.
        if (skipped_depth > 0) {
            if (c == '(') ++skipped_depth;
            if (c == ')') --skipped_depth;
            ++i;
            continue;
        }
        int suit = 0, rank = 0;
        if (read_card(s, i, suit, rank)) {
            current = add_line_node(current, suit, rank);
            continue;
        }
        ++i;
        switch (c) {
            case '(':
                // A variation replaces the card just read, so reading goes on from that card's
                // parent. In card A, card B, (card C), card D, both B and C hang under A, and D
                // follows B because the closing bracket returns to it. The first card has no
                // parent, so a variation there is skipped.
                if (current && current->parent) {
                    opened.push_back(current);
                    current = current->parent;
                } else {
                    skipped_depth = 1;
                }
                break;
            case ')':
                if (!opened.empty()) {
                    current = opened.back();
                    opened.pop_back();
                }
                break;
            case '{': {
                // Read even when there is no node to receive it, so that its cards are not taken
                // for played ones.
                const std::vector<int> cards = read_card_list(s, i, '}', HAND_CARDS);
                if (!current) break;
                for (int k = 0; k < HAND_CARDS; ++k)
                    current->west_hand[k] = k < static_cast<int>(cards.size()) ? cards[k] : NO_CARD_CODE;
                break;
            }
            case '[': {
                // Cards before the comma go to list 0 and those after it to list 1, each filled
                // from slot 1. An exclamation mark adds 100 to the code of the next card only.
                int list = 0, slot = 1;
                bool marked = false;
                while (i < s.size() && s[i] != ']') {
                    if (s[i] == ',') {
                        list = 1;
                        slot = 1;
                        ++i;
                    } else if (s[i] == '!') {
                        marked = true;
                        ++i;
                    } else if (read_card(s, i, suit, rank)) {
                        if (current && list <= 1 && slot <= HAND_CARDS)
                            current->pitch_lists[list][slot++] = card_code(suit, rank) + (marked ? 100 : 0);
                        marked = false;
                    } else {
                        ++i;
                    }
                }
                if (i < s.size()) ++i;
                break;
            }
            case '*':
                if (current) current->kind = NODE_FREE;
                break;
            default:
                break;
        }
    }
}

// --- A defenders' rule row -------------------------------------------------------------------

void skip_spaces(const std::string& s, std::size_t& i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
}

// Gives -1 when no digit follows. Reading stops once the value reaches 1000, which rules out
// overflow: 12345 gives 1234 and leaves the 5 unread.
int read_number(const std::string& s, std::size_t& i) {
    skip_spaces(s, i);
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return -1;
    int n = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && n < 1000) n = n * 10 + (s[i++] - '0');
    return n;
}

// One condition "(who code operands)": appended to the rule, or the action for code A.
void parse_condition(const std::string& s, std::size_t& i, DefenderRule& r) {
    const std::size_t end = s.find(')', i);
    const std::string body = s.substr(i, end == std::string::npos ? std::string::npos : end - i);
    // Moves past the whole condition before its body is examined, so one that cannot be read is
    // dropped without disturbing the next.
    i = end == std::string::npos ? s.size() : end + 1;
    std::size_t k = 0;
    skip_spaces(body, k);
    int who = 0;
    // The seat is tried before the code, so a letter that could be either counts as a seat, unless
    // it is the only character left. Two partners written together stand for their side.
    if (k + 1 < body.size() && record_seat_letter(upper_ascii(body[k]))) {
        who = record_seat_letter(upper_ascii(body[k++]));
        skip_spaces(body, k);
        if (k < body.size() && record_seat_letter(upper_ascii(body[k])) == partner_of(who) && k + 1 < body.size()) {
            who = who == WEST || who == EAST ? WHO_EAST_WEST : WHO_NORTH_SOUTH;
            ++k;
        }
    }
    skip_spaces(body, k);
    // Moves k only when the whole code matches, so a failed try leaves the text for the next one.
    auto starts = [&](const char* code) {
        std::size_t n = std::char_traits<char>::length(code);
        if (k + n > body.size()) return false;
        for (std::size_t j = 0; j < n; ++j)
            if (upper_ascii(body[k + j]) != code[j]) return false;
        k += n;
        return true;
    };
    std::vector<int> cond;
    auto card_operands = [&](int kind) {
        skip_spaces(body, k);
        int suit = 0, rank = 0;
        if (read_card(body, k, suit, rank)) cond = {who + NO_VALUE, kind, suit, rank};
    };
    // The two-letter codes must be tried before the single letters they begin with; otherwise LD
    // would be taken as L and its suit ignored.
    if (starts("LD")) {
        skip_spaces(body, k);
        if (k < body.size() && record_suit_letter(upper_ascii(body[k]))) cond = {who + NO_VALUE, COND_LED_SUIT, record_suit_letter(upper_ascii(body[k]))};
    } else if (starts("PD")) {
        card_operands(COND_PLAYED_CARD);
    } else if (starts("HN")) {
        card_operands(COND_LACKS_CARD);
    } else if (starts("L")) {
        cond = {who + NO_VALUE, COND_IS_TO_LEAD};
    } else if (starts("P")) {
        cond = {who + NO_VALUE, COND_IS_TO_PLAY};
    } else if (starts("D")) {
        cond = {who + NO_VALUE, COND_MUST_PITCH};
    } else if (starts("W")) {
        cond = {who + NO_VALUE, COND_IS_WINNING};
    } else if (starts("H")) {
        card_operands(COND_HAS_CARD);
    } else if (starts("R")) {
        const int n = read_number(body, k);
        if (n >= 0) cond = {NO_VALUE, COND_RANDOM, n};
    } else if (starts("#")) {
        skip_spaces(body, k);
        const int suit = k < body.size() ? record_suit_letter(upper_ascii(body[k])) : 0;
        if (suit) ++k;
        skip_spaces(body, k);
        const char rel = k < body.size() ? body[k++] : 0;
        const int relation = rel == '<' ? 1 : rel == '=' ? 2 : rel == '>' ? 3 : 0;
        skip_spaces(body, k);
        int n = -1;
        // The length may be compared with another seat instead of a number; that seat is stored as
        // 10 plus its value.
        if (k < body.size() && record_seat_letter(upper_ascii(body[k]))) n = 10 + record_seat_letter(upper_ascii(body[k++]));
        else n = read_number(body, k);
        if (suit && relation && n >= 0) cond = {who + NO_VALUE, COND_SUIT_LENGTH, suit, relation, n};
    } else if (starts("A")) {
        // The action: P a discard, or a suit with a rank letter, L the lowest or H the highest.
        skip_spaces(body, k);
        if (k < body.size() && upper_ascii(body[k]) == 'P') {
            r.value[RULE_ACTION] = ACTION_PITCH;
        } else if (k + 1 < body.size() && record_suit_letter(upper_ascii(body[k]))) {
            const int suit = record_suit_letter(upper_ascii(body[k]));
            const char rc = upper_ascii(body[k + 1]);
            const int rank = rc == 'L' ? RANK_LOW : rc == 'H' ? RANK_HIGH : record_rank_letter(rc);
            // The letter L is accepted by itself, so the lowest-card action does not depend on
            // RANK_LOW being nonzero.
            if (rank || rc == 'L') r.value[RULE_ACTION] = card_code(suit, rank);
        }
        // An action has its own slot, so it is neither packed nor counted among the conditions.
        return;
    }
    if (cond.empty()) return;
    // Packed after the conditions already there, within the rule's room.
    int at = 1;
    // value[0] is the index of the last condition, -1 for none, and the conditions follow one
    // another from slot 1. Their sizes must match the lists built above. A led-suit condition (3
    // values) and a to-lead condition (2 values) move at from 1 to 4 to 6.
    for (int c = 0; c <= r.value[0]; ++c) {
        const int kind = r.value[at + 1];
        const int size = kind == COND_SUIT_LENGTH ? 5
                         : kind == COND_HAS_CARD || kind == COND_LACKS_CARD || kind == COND_PLAYED_CARD ? 4
                         : kind == COND_LED_SUIT || kind == COND_RANDOM ? 3
                                                                        : 2;
        at += size;
    }
    // The last slot to be written is tested beforehand, so a condition goes in whole or not at
    // all.
    if (at + static_cast<int>(cond.size()) - 1 > RULE_LAST_CONDITION) {
        platform::beep();
        return;
    }
    for (std::size_t j = 0; j < cond.size(); ++j) r.value[at + static_cast<int>(j)] = cond[j];
    ++r.value[0];
}

void parse_rule(const std::string& s) {
    DefenderRule r;
    for (int& v : r.value) v = NO_VALUE;
    r.value[0] = -1;
    // A rule that names no action discards.
    r.value[RULE_ACTION] = ACTION_PITCH;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i++];
        if (c == '{') {
            const std::vector<int> cards = read_card_list(s, i, '}', HAND_CARDS);
            // From the last slot down.
            int slot = RULE_VALUES - 1;
            // Cards grow down from the end while conditions grow up from slot 1; read_card_list
            // limits each list to 13 cards.
            for (int code : cards) r.value[slot--] = code;
        } else if (c == '(') {
            parse_condition(s, i, r);
        }
    }
    // Relies on parse_play_line_tree having checked that there is room for one more rule.
    g_defender_rules.rule[++g_defender_rules.last] = r;
}

}  // namespace

int parse_play_line_tree() {
    const std::string& arg = g_tag_argument;
    if (arg.empty() || g_movie_table.play_flow == 0) {
        g_defender_rules.last = -1;
        return 0;
    }
    // Tested before the kind of argument is known, so a full rule table turns away a played line
    // as well.
    if (g_defender_rules.last + 1 >= MAX_DEFENDER_RULES) return 0;
    if (upper_ascii(arg[0]) == 'L') parse_line(arg);
    else parse_rule(arg);
    return 1;
}
