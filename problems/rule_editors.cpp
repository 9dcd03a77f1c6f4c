/*
 * Edits the defenders' rules and the play tree from button ids and card clicks, with the selection
 * and any half-built condition kept in g_rule_editor. Ids go to rules_command or tree_command,
 * which change g_defender_rules or the tree under g_defenders.root and, for tree moves, play or
 * take back cards so that the table follows the selected node. When a card is needed, start_pick
 * hides the dialogs and sets a pick mode, editor_pick_card handles the clicks, and
 * editor_pick_done brings the dialogs back. The line functions turn rules and nodes into display
 * text. open_tree_editor has to select a node before the tree commands do anything.
 */
#include "problems/rule_editors.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/language.h"
#include "base/main_window.h"
#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/card_play.h"
#include "engine/deal_types.h"
#include "engine/defender_rules.h"
#include "engine/defenders.h"
#include "engine/play_state.h"
#include "platform/controls.h"
#include "platform/system.h"

using namespace platform;

RuleEditorState g_rule_editor;

// The button is destroyed first because the assignment below overwrites the pointer to it. The
// tree is untouched: the node held here is a plain pointer into the tree that g_defenders owns.
void reset_rule_editor_state() {
    if (is_window(g_rule_editor.done_button)) destroy_window(g_rule_editor.done_button);
    g_rule_editor = RuleEditorState{};
}

namespace {

// Serves two purposes in a rule: it fills unused cells, and it is added to the "who" in the first
// cell of a condition, so seat 2 is stored as 202.
constexpr int NO_VALUE = 200;
// Matches the four child buttons, 131 to 134, through which a child can be reached.
constexpr int MAX_EDITOR_CHILDREN = 4;
const char* const kSuitNames[5] = {"", "Spade", "Heart", "Diamond", "Club"};
const char* const kSuitPlurals[5] = {"", "Spades", "Hearts", "Diamonds", "Clubs"};
// The leading blank lets a suit number from 1 to 4 index the letters directly.
const char kSuitLetters[] = " SHDC";

// Integers a condition takes in a rule, by kind; 0 for a kind no condition has.
int condition_size(int kind) {
    switch (kind) {
        case COND_IS_TO_LEAD:
        case COND_IS_TO_PLAY:
        case COND_MUST_PITCH:
        case COND_IS_WINNING: return 2;
        case COND_HAS_CARD:
        case COND_LACKS_CARD:
        case COND_PLAYED_CARD: return 4;
        case COND_LED_SUIT:
        case COND_RANDOM: return 3;
        case COND_SUIT_LENGTH: return 5;
        default: return 0;
    }
}

// Where each condition of a rule starts, in order, as far as they can be read.
std::vector<int> condition_starts(const DefenderRule& r) {
    std::vector<int> starts;
    int at = 1;
    for (int c = 0; c <= r.value[0] && c < RULE_LAST_CONDITION; ++c) {
        // The kind cell has to lie inside the condition area before it is read.
        if (at + 1 > RULE_LAST_CONDITION) break;
        const int size = condition_size(r.value[at + 1]);
        // An unknown kind has no size, so nothing after it can be located and the walk ends there.
        if (size == 0 || at + size - 1 > RULE_LAST_CONDITION) break;
        starts.push_back(at);
        at += size;
    }
    return starts;
}

// The first cell after the last readable condition, which is where the next one goes. It is 1 for
// a rule without conditions.
int conditions_end(const DefenderRule& r) {
    const std::vector<int> starts = condition_starts(r);
    return starts.empty() ? 1 : starts.back() + condition_size(r.value[starts.back() + 1]);
}

// The pointer names a slot in the rule array, not a particular rule. Inserting or deleting a rule
// shifts the contents, so fetch it again afterwards.
DefenderRule* current_rule() {
    const int n = g_rule_editor.current_rule;
    return n >= 0 && n <= g_defender_rules.last && n < MAX_DEFENDER_RULES ? &g_defender_rules.rule[n] : nullptr;
}

// An empty rule: -1 in cell 0 means no conditions, and the action starts as a pitch.
DefenderRule new_rule() {
    DefenderRule r;
    for (int& v : r.value) v = NO_VALUE;
    r.value[0] = -1;
    r.value[RULE_ACTION] = ACTION_PITCH;
    return r;
}

// Any other value, such as the 0 of a random condition, gives an empty name.
std::string who_name(int who) {
    if (is_seat(who)) return seat_name(who);
    return who == WHO_EAST_WEST ? "E/W" : who == WHO_NORTH_SOUTH ? "N/S" : "";
}

// The format may use up to six %s and nothing else. Arguments it does not use are ignored by
// snprintf, and a line longer than 159 characters is cut.
std::string format(const char* f, const std::string& a, const std::string& b, const std::string& c = {},
                   const std::string& d = {}, const std::string& e = {}, const std::string& g = {}) {
    char line[160];
    std::snprintf(line, sizeof line, f, a.c_str(), b.c_str(), c.c_str(), d.c_str(), e.c_str(), g.c_str());
    return line;
}

std::string card_text(int suit, int rank) {
    if (!is_suit(suit) || !is_rank(rank)) return {};
    return std::string{kSuitLetters[suit], rank_letter(rank)};
}

// -1 marks who and value as not chosen, because 0 is a real entry for both: random conditions use
// who 0, and a number may be 0.
void clear_building() {
    RuleEditorState& e = g_rule_editor;
    e.building = false;
    e.who = -1;
    e.kind = 0;
    e.suit = 0;
    e.relation = 0;
    e.value = -1;
}

// The built condition as the rule stores it; empty when something it needs is missing.
std::vector<int> built_condition() {
    const RuleEditorState& e = g_rule_editor;
    const bool seat_who = is_seat(e.who) || e.who == WHO_EAST_WEST || e.who == WHO_NORTH_SOUTH;
    const bool number = e.value >= 0 && e.value <= 8;
    switch (e.kind) {
        case COND_RANDOM:
            if (!number) return {};
            return {0 + NO_VALUE, COND_RANDOM, e.value};
        case COND_IS_TO_LEAD:
        case COND_IS_TO_PLAY:
        case COND_MUST_PITCH:
        case COND_IS_WINNING:
            if (!seat_who) return {};
            return {e.who + NO_VALUE, e.kind};
        case COND_HAS_CARD:
        case COND_LACKS_CARD:
        case COND_PLAYED_CARD:
            if (!seat_who || !is_suit(e.suit) || !is_rank(e.value)) return {};
            return {e.who + NO_VALUE, e.kind, e.suit, e.value};
        case COND_LED_SUIT:
            if (!seat_who || !is_suit(e.suit)) return {};
            return {e.who + NO_VALUE, e.kind, e.suit};
        case COND_SUIT_LENGTH:
            // Relations 1, 2 and 3 are shown as <, = and >. Values 11 to 14 name seats 1 to 4
            // instead of a number.
            if (!seat_who || !is_suit(e.suit) || e.relation < 1 || e.relation > 3 ||
                !(number || (e.value >= 11 && e.value <= 14)))
                return {};
            return {e.who + NO_VALUE, e.kind, e.suit, e.relation, e.value};
        default: return {};
    }
}

// Appends the built condition to the current rule; a beep when it is incomplete or does not fit.
bool append_condition() {
    DefenderRule* r = current_rule();
    const std::vector<int> c = built_condition();
    if (!r || c.empty()) return false;
    // Counted from the conditions that can be read, not from cell 0. If the stored count claims
    // more, the new condition is written over the unreadable rest and the count is corrected.
    const int count = static_cast<int>(condition_starts(*r).size());
    const int at = conditions_end(*r);
    // Checked before anything is written, so a condition that does not fit leaves the rule as it
    // was.
    if (at + static_cast<int>(c.size()) - 1 > RULE_LAST_CONDITION) return false;
    for (std::size_t i = 0; i < c.size(); ++i) r->value[at + static_cast<int>(i)] = c[i];
    r->value[0] = count;  // the number of conditions minus 1, with the new one
    return true;
}

// Closes the gap by moving the later conditions down. With conditions at 1 (two cells) and 3 (four
// cells), deleting the first moves cells 3 to 6 to cells 1 to 4, refills cells 5 and 6 with
// NO_VALUE and sets cell 0 to 0.
void delete_condition(int index) {
    DefenderRule* r = current_rule();
    if (!r) return;
    const std::vector<int> starts = condition_starts(*r);
    if (index < 0 || index >= static_cast<int>(starts.size())) return;
    const int at = starts[index], size = condition_size(r->value[at + 1]);
    const int end = conditions_end(*r);
    for (int i = at; i + size < end; ++i) r->value[i] = r->value[i + size];
    for (int i = end - size; i < end; ++i) r->value[i] = NO_VALUE;
    r->value[0] = static_cast<int>(starts.size()) - 2;
    // The indexes of the later conditions have shifted, so the old selection would now name a
    // different one.
    g_rule_editor.selected_condition = -1;
}

// The pick mode stays on over any number of clicks until editor_pick_done. A second pick started
// before then keeps the button that is already there.
void start_pick(int pick) {
    RuleEditorState& e = g_rule_editor;
    e.pick = pick;
    for (Window* d : {e.rules_dialog, e.tree_dialog})
        if (is_window(d)) show_window(d, SHOW_HIDE);
    if (is_window(g_deal_window) && !is_window(e.done_button))
        e.done_button = create_button(g_deal_window, EDITOR_DONE_BUTTON_ID, "Done", 10, 10, 60, 24, STYLE_VISIBLE);
}

// The editor's node, its card on the table: it is the last card played while the node names one.
bool node_card_on_table(const PlayTreeNode* n) {
    // Play numbers count from 1, so the card of a node with play number 5 is out once five cards
    // have been played.
    return n && is_suit(n->suit) && is_rank(n->rank) && g_play.cards_played >= n->play_number;
}

// Playing goes through the play state's selected card, so suit and rank are set first. A card
// already on the table is not played a second time.
void play_node_card(const PlayTreeNode* n) {
    if (!n || !is_suit(n->suit) || !is_rank(n->rank) || node_card_on_table(n)) return;
    g_play.selected_suit = n->suit;
    g_play.selected_rank = n->rank;
    play_selected_card();
}

// Takes back exactly one card, so the node's card must be the latest one played.
void take_node_card_back(const PlayTreeNode* n) {
    if (node_card_on_table(n)) undo_last_card();
}

// last_child is an index, -1 when there are no children, so a leaf or a null node gives 0.
int child_count(const PlayTreeNode* n) { return n ? n->last_child + 1 : 0; }

// The wanted pointer is only compared and never dereferenced, so the question can be asked about a
// node that has just been destroyed.
bool in_tree(const PlayTreeNode* from, const PlayTreeNode* wanted) {
    if (!from) return false;
    if (from == wanted) return true;
    for (int i = 0; i <= from->last_child; ++i)
        if (in_tree(from->child(i), wanted)) return true;
    return false;
}

// After nodes went, the play's own node must still be one of the tree.
void settle_engine_node() {
    // The editor's node is the fallback, so callers must have moved it to a surviving node before
    // they come here.
    if (in_tree(g_defenders.root.get(), g_defenders.node)) return;
    g_defenders.node = g_rule_editor.node;
    g_defenders.child = -1;
}

// Moves the later siblings down one slot and renumbers them, which destroys the removed node and
// its subtree. Removing index 1 of four moves 2 to 1 and 3 to 2, empties slot 3 and leaves
// last_child at 2.
void remove_child_of(PlayTreeNode* parent, int index) {
    if (!parent || index < 0 || index > parent->last_child) return;
    for (int i = index; i < parent->last_child; ++i) {
        parent->children[i] = std::move(parent->children[i + 1]);
        if (parent->children[i]) parent->children[i]->sibling_index = i;
    }
    parent->children[parent->last_child].reset();
    --parent->last_child;
}

// West gets the rule's bound cards; every other unplayed card of the defenders goes to East.
void show_bound_cards(const DefenderRule& r) {
    // West's cards all go to East first, so that cards bound by the rule shown before do not stay
    // with West. Cards with a negative owner match neither pass and keep it.
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank)
            if (g_deal.card_owner[suit][rank] == WEST) g_deal.card_owner[suit][rank] = EAST;
    for (int i = RULE_FIRST_BOUND; i < RULE_VALUES; ++i) {
        const int code = r.value[i];
        const int suit = card_code_suit(code), rank = card_code_rank(code);
        if (code == NO_VALUE || !is_suit(suit) || !is_rank(rank)) continue;
        if (g_deal.card_owner[suit][rank] == EAST) g_deal.card_owner[suit][rank] = WEST;
    }
    // The owners were written straight into the deal, so the suit lengths are recounted before the
    // window is redrawn.
    recount_suit_lengths(1, 4, 1, 4);
    refresh_deal_window(0);
}

}  // namespace

void show_rules_dialog() {
    // The "Rules" template is not among the program's resources: no dialog comes up.
    g_rule_editor.current_rule = g_defender_rules.last >= 0 ? 0 : -1;
    // A condition left half built earlier is dropped.
    clear_building();
}

// Builds a root only when there is no tree yet: West's lead, play number 1, with no card chosen.
// An existing tree is kept, and the editor starts at its root either way.
void open_tree_editor() {
    DefenderState& d = g_defenders;
    if (!d.root) {
        d.root = std::make_unique<PlayTreeNode>();
        d.root->seat = WEST;
        d.root->play_number = 1;
        d.root->kind = NODE_BOUND;
        collect_west_cards(d.root.get());
        d.node = d.root.get();
        d.child = -1;
    }
    // No tricks needed is taken to mean that no contract has been set; 13 tricks at notrump are
    // filled in.
    if (g_contract.tricks_needed == 0) {
        g_contract.tricks_needed = 13;
        g_contract.trump = NOTRUMP;
    }
    g_play.seat_on_play = WEST;
    g_rule_editor.node = d.root.get();
    // The "LRT" template is not among the program's resources either.
}

// Also called without a preceding pick; dialogs that do not exist are skipped.
void show_editor_dialogs() {
    for (Window* d : {g_rule_editor.rules_dialog, g_rule_editor.tree_dialog}) {
        if (!is_window(d)) continue;
        show_window(d, SHOW_NORMAL);
        enable_window(d, true);
    }
}

// Besides selecting, this changes the deal: the defenders' unplayed cards are divided again to
// match the rule.
void choose_rule(int index) {
    if (index < 0 || index > g_defender_rules.last) return;
    g_rule_editor.current_rule = index;
    g_rule_editor.selected_condition = -1;
    show_bound_cards(g_defender_rules.rule[index]);
}

void choose_condition(int index) {
    const DefenderRule* r = current_rule();
    if (r && index >= 0 && index < static_cast<int>(condition_starts(*r).size()))
        g_rule_editor.selected_condition = index;
}

// Suit 0 means pitch. Otherwise rank 0 is the low card, 14 the high card, and 1 to 13 stand for
// ranks 2 to 14, so 1 becomes 2. Out-of-range arguments become 0, which turns a bad suit into a
// pitch and a bad rank into the low card. The choice is remembered even when no rule is selected.
void set_rule_action(int defender, int suit, int rank) {
    RuleEditorState& e = g_rule_editor;
    e.action_defender = defender == 1 ? 1 : 0;
    e.action_suit = suit >= 0 && suit <= 4 ? suit : 0;
    e.action_rank = rank >= 0 && rank <= 14 ? rank : 0;
    DefenderRule* r = current_rule();
    if (!r) return;
    if (e.action_suit == 0) {
        r->value[RULE_ACTION] = ACTION_PITCH;
        return;
    }
    const int card_rank = e.action_rank == 0 ? RANK_LOW : e.action_rank == 14 ? RANK_HIGH : e.action_rank + 1;
    r->value[RULE_ACTION] = card_code(e.action_suit, card_rank) + (e.action_defender ? ACTION_EAST_MARK : 0);
}

// Returns 1 for an id that belongs to the rules dialog, even if it had no effect, and 0 for any
// other id.
int rules_command(unsigned id) {
    RuleEditorState& e = g_rule_editor;
    DefenderRules& rules = g_defender_rules;
    switch (id) {
        case 103: {
            if (rules.last + 1 >= MAX_DEFENDER_RULES) {
                beep();
                return 1;
            }
            // The new rule goes right after the current one, or to index 0 when none is selected.
            const int at = e.current_rule + 1;
            // Runs from the end so that each rule is copied before its slot is overwritten. With
            // last 3 and at 2, rule 3 moves to 4, then rule 2 to 3.
            for (int i = rules.last; i >= at; --i) rules.rule[i + 1] = rules.rule[i];
            rules.rule[at] = new_rule();
            ++rules.last;
            e.current_rule = at;
            e.selected_condition = -1;
            return 1;
        }
        case 104: {
            if (!current_rule()) return 1;
            for (int i = e.current_rule; i < rules.last; ++i) rules.rule[i] = rules.rule[i + 1];
            rules.rule[rules.last] = DefenderRule{};
            --rules.last;
            // The rule that followed takes over the selection. After the last in the list is
            // deleted the one before it is selected, and after the only one both indexes are -1.
            if (e.current_rule > rules.last) e.current_rule = rules.last;
            e.selected_condition = -1;
            return 1;
        }
        case 105:
            // One button both starts and finishes a condition. If the finished condition is
            // refused, building stays on and the choices are kept, so they can be completed and
            // the button pressed again.
            if (!e.building) {
                if (!current_rule()) {
                    beep();
                    return 1;
                }
                clear_building();
                e.building = true;
            } else if (append_condition()) {
                clear_building();
            } else {
                beep();
            }
            return 1;
        case 106:
            delete_condition(e.selected_condition);
            return 1;
        case 162:
            if (current_rule()) start_pick(PICK_BOUND_CARDS);
            return 1;
        default:
            break;
    }
    if (id < 107 || id > 158) return 0;
    if (!e.building) return 1;  // the condition buttons are enabled only while a condition is built
    // The ids are tested in ascending order, and each <= relies on the tests above it having taken
    // the lower ids. Ids 107 to 110 give seats 1 to 4. Numbers, seats and ranks share one value
    // field, so the last click wins: 133 to 136 give 11 to 14, 137 to 145 give 0 to 8, and 146 to
    // 158 give 2 to 14.
    if (id <= 110) e.who = static_cast<int>(id - 106);
    else if (id == 111) e.who = WHO_NORTH_SOUTH;
    else if (id == 112) e.who = WHO_EAST_WEST;
    else if (id == 113) {
        e.who = 0;
        e.kind = COND_RANDOM;
    } else if (id == 114) e.kind = COND_IS_TO_PLAY;
    else if (id == 115) e.kind = COND_IS_TO_LEAD;
    else if (id <= 119) {
        // One click sets both kind and suit: ids 116 to 119 give suits 1 to 4.
        e.kind = COND_SUIT_LENGTH;
        e.suit = static_cast<int>(id - 115);
    } else if (id == 120) e.kind = COND_IS_WINNING;
    else if (id == 121) e.kind = COND_HAS_CARD;
    else if (id == 122) e.kind = COND_LACKS_CARD;
    else if (id == 123) e.kind = COND_LED_SUIT;
    else if (id == 124) e.kind = COND_MUST_PITCH;
    else if (id == 125) e.kind = COND_PLAYED_CARD;
    else if (id == 126) e.relation = 2;
    else if (id == 127) e.relation = 3;
    else if (id == 128) e.relation = 1;
    else if (id <= 132) e.suit = static_cast<int>(id - 128);
    else if (id <= 136) e.value = static_cast<int>(id - 133) + 11;
    else if (id <= 145) e.value = static_cast<int>(id - 137);
    else e.value = static_cast<int>(id - 146) + 2;
    return 1;
}

std::vector<std::string> rule_list_lines() {
    std::vector<std::string> lines;
    for (int i = 0; i <= g_defender_rules.last && i < MAX_DEFENDER_RULES; ++i) {
        char line[16];
        // Rules are numbered from 1 for display, so index 0 appears as "Rule 1".
        std::snprintf(line, sizeof line, "Rule %i", i + 1);
        lines.push_back(line);
    }
    return lines;
}

// Yields one line per readable condition in the same order, so a line's position is the index that
// choose_condition expects.
std::vector<std::string> condition_lines(int rule) {
    std::vector<std::string> lines;
    if (rule < 0 || rule > g_defender_rules.last || rule >= MAX_DEFENDER_RULES) return lines;
    const DefenderRule& r = g_defender_rules.rule[rule];
    const std::vector<int> starts = condition_starts(r);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const int* v = &r.value[starts[i]];
        const std::string lead = i == 0 ? "If " : "   ";
        // Every line but the last ends in AND, as the conditions are joined.
        const std::string joint = i + 1 < starts.size() ? "AND" : "";
        const std::string who = who_name(v[0] - NO_VALUE);
        const int kind = v[1];
        auto suit_of = [](int s, const char* const* names) { return std::string(is_suit(s) ? names[s] : "?"); };
        auto rank_of = [](int rank) { return std::string(1, is_rank(rank) ? rank_letter(rank) : '?'); };
        switch (kind) {
            case COND_IS_TO_LEAD: lines.push_back(format("%s %s is to lead %s", lead, who, joint)); break;
            case COND_IS_TO_PLAY: lines.push_back(format("%s %s is to play %s", lead, who, joint)); break;
            case COND_MUST_PITCH: lines.push_back(format("%s %s much pitch %s", lead, who, joint)); break;
            case COND_IS_WINNING: lines.push_back(format("%s %s is winning %s", lead, who, joint)); break;
            case COND_HAS_CARD:
                lines.push_back(format("%s %s has the %s %s %s", lead, who, suit_of(v[2], kSuitNames), rank_of(v[3]), joint));
                break;
            case COND_LACKS_CARD:
                lines.push_back(
                    format("%s %s hasn't the %s %s %s", lead, who, suit_of(v[2], kSuitNames), rank_of(v[3]), joint));
                break;
            case COND_PLAYED_CARD:
                lines.push_back(
                    format("%s %s played the %s %s %s", lead, who, suit_of(v[2], kSuitNames), rank_of(v[3]), joint));
                break;
            case COND_LED_SUIT: lines.push_back(format("%s %s led a %s %s", lead, who, suit_of(v[2], kSuitNames), joint)); break;
            case COND_RANDOM: lines.push_back(format("%s Random %s %s", lead, std::to_string(v[2]), joint)); break;
            case COND_SUIT_LENGTH: {
                const char* relation = v[3] == 1 ? "<" : v[3] == 2 ? "=" : v[3] == 3 ? ">" : "?";
                // Undoes the seat coding of a suit length: 12 is shown as the name of seat 2,
                // while 4 stays a number.
                const std::string value = v[4] >= 11 && v[4] <= 14 ? seat_name(v[4] - 10) : std::to_string(v[4]);
                lines.push_back(format("%s %s %s %s %s %s", lead, who, suit_of(v[2], kSuitPlurals), relation, value, joint));
                break;
            }
            default: break;
        }
    }
    return lines;
}

// The fifth line is empty until the node has a card.
std::vector<std::string> tree_node_lines() {
    const PlayTreeNode* n = g_rule_editor.node;
    if (!n) return {};
    char line[4][32];
    std::snprintf(line[0], sizeof line[0], "Who: %s", seat_name(n->seat).c_str());
    std::snprintf(line[1], sizeof line[1], "Level: %i", n->play_number);
    std::snprintf(line[2], sizeof line[2], "Trick: %i", trick_of_card(n->play_number));
    std::snprintf(line[3], sizeof line[3], "In trick: %i", position_of_card(n->play_number));
    return {line[0], line[1], line[2], line[3], card_text(n->suit, n->rank)};
}

bool tree_button_enabled(unsigned id) {
    const PlayTreeNode* n = g_rule_editor.node;
    if (!n) return false;
    const int children = child_count(n);
    // Button 131 needs one child, 132 two, and so on up to four for 134.
    if (id >= 131 && id <= 134) return children >= static_cast<int>(id - 130);
    switch (id) {
        // A child continues the play after this node's card, so the node must be bound and have a
        // card. The limit also keeps tree_command from adding a child that no button reaches.
        case 130: return children < MAX_EDITOR_CHILDREN && n->kind == NODE_BOUND && is_suit(n->suit) && is_rank(n->rank);
        case 135: return n->parent != nullptr;
        // The root, play number 1, cannot be deleted.
        case 136: return n->play_number > 1;
        // The card can be chosen only while nothing in the tree builds on it.
        case 177: return children == 0;
        case 176: return n->kind == NODE_FREE;
        case 175: return true;
        default: return false;
    }
}

int tree_command(unsigned id) {
    RuleEditorState& e = g_rule_editor;
    PlayTreeNode* n = e.node;
    if (!n) return 0;
    // A disabled button of this dialog still counts as handled; an unknown id does not.
    if (!tree_button_enabled(id)) return (id >= 130 && id <= 136) || (id >= 175 && id <= 177) ? 1 : 0;
    if (id >= 131 && id <= 134) {
        e.node = n->child(static_cast<int>(id - 131));
        // Stepping down plays the child's card, so the table shows the position at the selected
        // node.
        play_node_card(e.node);
        return 1;
    }
    switch (id) {
        case 130: {
            auto child = std::make_unique<PlayTreeNode>();
            // The seat comes from the play, which fits because the parent's card is on the table
            // at this point.
            child->seat = g_play.seat_on_play;
            child->play_number = n->play_number + 1;
            child->kind = NODE_BOUND;
            child->parent = n;
            child->sibling_index = n->last_child + 1;
            collect_west_cards(child.get());
            n->children[++n->last_child] = std::move(child);
            e.node = n->child(n->last_child);
            return 1;
        }
        case 135:
            // Must come before the selection moves up, while the node whose card is being undone
            // is still at hand.
            take_node_card_back(n);
            e.node = n->parent;
            return 1;
        // The order matters. The parent is noted and the card taken back while the node exists,
        // and the editor moves to the parent before remove_child_of destroys the node, because
        // settle_engine_node may fall back on the editor's node.
        case 136: {
            PlayTreeNode* parent = n->parent;
            take_node_card_back(n);
            free_node_tree(n, false);
            e.node = parent;
            remove_child_of(parent, n->sibling_index);
            settle_engine_node();
            return 1;
        }
        case 175:
            // Drops everything below the node but keeps the node itself, which the next lines
            // still use.
            free_node_tree(n, false);
            settle_engine_node();
            // Has to precede the clearing of suit and rank, since without them the card no longer
            // counts as on the table.
            take_node_card_back(n);
            n->rank = n->suit = 0;
            return 1;
        case 176: start_pick(PICK_PITCH_CARDS); return 1;
        case 177: start_pick(PICK_NODE_CARD); return 1;
        default: return 0;
    }
}

// Choosing the free kind goes straight on to picking the pitch cards. Any other kind clears both
// pitch lists, and switching back does not restore them.
void set_node_kind(int kind) {
    PlayTreeNode* n = g_rule_editor.node;
    if (!n || kind < NODE_BOUND || kind > NODE_FREE) return;
    n->kind = kind;
    if (kind == NODE_FREE) {
        start_pick(PICK_PITCH_CARDS);
        return;
    }
    for (auto& list : n->pitch_lists)
        for (int& cell : list) cell = 0;
}

// Adding 100 marks a card without losing it: a cell holding 35 becomes 135, and 35 again on the
// next call. Empty cells stay empty, and slot 0 is not used.
void toggle_pitch_cell(int list, int slot) {
    PlayTreeNode* n = g_rule_editor.node;
    if (!n || n->kind != NODE_FREE || list < 0 || list > 1 || slot < 1 || slot > 13) return;
    int& cell = n->pitch_lists[list][slot];
    if (cell == 0) return;
    cell = cell > 100 ? cell - 100 : cell + 100;
}

// Returns 1 when the click changed something and 0 when the card does not suit the current pick
// mode or no slot is free.
int editor_pick_card(int suit, int rank) {
    RuleEditorState& e = g_rule_editor;
    if (!is_suit(suit) || !is_rank(rank)) return 0;
    const int code = card_code(suit, rank);
    const int owner = g_deal.card_owner[suit][rank];
    switch (e.pick) {
        case PICK_BOUND_CARDS: {
            DefenderRule* r = current_rule();
            // The absolute value also admits defenders' cards whose owner is stored as negative.
            if (!r || (std::abs(owner) != WEST && std::abs(owner) != EAST)) return 0;
            int free_slot = -1;
            for (int i = RULE_FIRST_BOUND; i < RULE_VALUES; ++i) {
                if (r->value[i] == code) {
                    r->value[i] = NO_VALUE;  // a second click takes it off again
                    show_bound_cards(*r);
                    return 1;
                }
                // Only the first free slot is noted here. The whole list must be searched before
                // it is used, or a card bound further on would be entered twice.
                if (r->value[i] == NO_VALUE && free_slot < 0) free_slot = i;
            }
            if (free_slot < 0) return 0;
            r->value[free_slot] = code;
            show_bound_cards(*r);
            return 1;
        }
        case PICK_PITCH_CARDS: {
            PlayTreeNode* n = e.node;
            // West's cards go in list 0 and East's in list 1. Negative owners match neither, so
            // those cards are refused.
            const int list = owner == WEST ? 0 : owner == EAST ? 1 : -1;
            if (!n || n->kind != NODE_FREE || list < 0) return 0;
            int free_slot = -1;
            for (int slot = 1; slot <= 13; ++slot) {
                int& cell = n->pitch_lists[list][slot];
                // A marked card counts as the same card, so clicking it removes it together with
                // its mark.
                if (cell == code || cell == code + 100) {
                    cell = 0;
                    return 1;
                }
                if (cell == 0 && free_slot < 0) free_slot = slot;
            }
            if (free_slot < 0) return 0;
            n->pitch_lists[list][free_slot] = code;
            return 1;
        }
        case PICK_NODE_CARD: {
            PlayTreeNode* n = e.node;
            if (!n || child_count(n) > 0 || owner != n->seat) return 0;
            // The earlier card is taken back before its suit and rank are overwritten; then the
            // new one is played in its place.
            take_node_card_back(n);
            n->suit = suit;
            n->rank = rank;
            play_node_card(n);
            return 1;
        }
        default: return 0;
    }
}

void editor_pick_done() {
    RuleEditorState& e = g_rule_editor;
    e.pick = PICK_NONE;
    if (is_window(e.done_button)) destroy_window(e.done_button);
    // Cleared so that the next start_pick creates a new button.
    e.done_button = nullptr;
    show_editor_dialogs();
}
