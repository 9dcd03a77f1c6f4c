#pragma once
#include <memory>

#include "engine/trick_memo.h"
#include "engine/trick_search.h"

// The computer defenders of a declarer-play problem: the author's play tree, the trick search, the
// win-or-ruff heuristic and the discard lists.

enum NodeKind { NODE_BOUND = 0, NODE_DEAD = 1, NODE_FREE = 2 };
enum DefenderMode { DEFEND_TREE = 0, DEFEND_SEARCH = 1, DEFEND_RULES = 2 };
inline constexpr int MAX_NODE_CHILDREN = 6;
inline constexpr int NO_CARD_CODE = 200;  // an empty slot of a West hand taken from a rule

// The defender routines hand a card back as suit*30+rank, 0 for none (card codes elsewhere are
// suit*20+rank, see engine/deal_types.h).
inline int defender_card(int suit, int rank) { return suit * 30 + rank; }
inline int defender_card_suit(int card) { return card / 30; }
inline int defender_card_rank(int card) { return card % 30; }

// One card of a foreseen line of play.
struct PlayTreeNode {
    int rank = 0;            // 0 while the node names no card
    int suit = 0;
    int last_child = -1;     // -1 for a leaf
    int seat = 0;
    int sibling_index = 0;
    int play_number = 1;     // 1..52; the root is the opening lead
    int kind = NODE_BOUND;
    int west_hand[13] = {};  // card codes of West's 13 cards on this line (played ones included)
    int pitch_lists[2][14] = {};  // West's and East's discard lists, slots 1..13; above 100 highlighted
    PlayTreeNode* parent = nullptr;
    std::unique_ptr<PlayTreeNode> children[MAX_NODE_CHILDREN];

    PlayTreeNode* child(int i) const { return i >= 0 && i <= last_child && i < MAX_NODE_CHILDREN ? children[i].get() : nullptr; }
};

struct DefenderState {
    std::unique_ptr<PlayTreeNode> root;   // the opening lead
    PlayTreeNode* node = nullptr;         // node of the last card played
    int child = -1;                       // child of node the computer plays next; -1 none pending
    int mode = DEFEND_TREE;
    int pitch_lists[2][14] = {};          // West (0), East (1): card code, negative highlighted, +-100 used
    int pitch_level = 99;                 // play number of the Free node whose lists are loaded
    int pitch_level_saved = 99;           // kept after a take-back clears pitch_level
    int full_search = 0;                  // 1 the search counts every trick
    unsigned char rank_lists[5][5][15] = {};  // [seat][suit]: count, ranks high to low, 255
    int suit_led = 0;                     // set by set_node_level
    long search_steps = 0;                // cards tried by the running search
    long search_limit = 0;                // cards a search may try; 0 the defenders' own budget
    int search_runouts = 0;               // searches of this play that ran out of budget undecided
    TrickMemo memo;                       // what the search has proved on this deal
};

// A take-back of cards in progress: where the play tree stands as the cards go back.
struct TakeBackState {
    PlayTreeNode* at = nullptr;  // node of the last card not yet taken back
    int earliest_kind = -1;      // the kind of the earliest node left, -1 none
    int earliest_play = 0;       // play number of the earliest card taken back
};

extern DefenderState g_defenders;
extern TakeBackState g_take_back;
void reset_defender_state();
// The tree of the open problem goes (closing a document, a movie's free play).
void free_play_tree();
// A restarted problem keeps the author's tree: only the nodes added during play go.
void prune_play_tree();
// Frees a node's children (all of them, or in pruning mode only those added during play).
void free_node_tree(PlayTreeNode* node, bool pruning);

// New play of the problem: mode 0, no discard lists, the root as the current node.
void reset_defenders_for_play();

// Chooses the card of the computer defender on play and leaves it in the current play-record entry
// and the card cursor. Returns its card code (suit*20+rank), 0 when no card was chosen.
int choose_defender_card();
// The play tree follows the user's card (called before the card is committed).
void follow_play_tree(int seat, int rank, int suit);
// East-West won a trick: defenders following their rules go back to the trick search.
void defenders_trick_won_by_defence();

// Taking back in a problem: before the first card goes, the node of the last card is found; then
// once for each card taken back; then the tree settles on the node before the first card taken
// back (mode restored, West's hand applied).
void play_tree_begin_take_back();
void play_tree_card_taken_back(int seat, int suit, int rank, bool computer_seat);
void play_tree_end_take_back();

// Tree helpers.
int find_equivalent_branch(const PlayTreeNode* node, int seat, int rank, int suit, bool skip_pending);
int add_tree_branch(PlayTreeNode* node);
void apply_node_west_hand(const PlayTreeNode* node);
void set_node_level(const PlayTreeNode* node);
void collect_west_cards(PlayTreeNode* node);
inline int trick_of_card(int n) { return (n - 1) / 4 + 1; }
inline int position_of_card(int n) { return n % 4 == 0 ? 4 : n % 4; }

// A claim in a problem: 1 when the full search from the last card played finds that declarer still
// takes the tricks needed, 0 when he cannot, CLAIM_UNDECIDED when the search could not tell. The
// play record is left as it was.
inline constexpr int CLAIM_UNDECIDED = -1;
int claim_contract_makeable();
