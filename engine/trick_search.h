#pragma once
// The defenders' trick search: the full search from a card of the play, the exact trick count from
// a trick start, and the win-or-ruff heuristic.
#include <cstddef>

struct PlayTreeNode;

// Each seat's ranks of each suit still held, highest first, made again from the deal.
void build_suit_lists();

// The trick search from the card at (trick, position): the tricks needed when declarer can still
// make the contract, else 0; SEARCH_UNDECIDED when its budget ran out first. The entry after the
// card gets the card the search found for the seat to play next: one that decides the contract for
// that seat's side when there is one, else (undecided) the card not yet refuted that it was looking
// at.
inline constexpr int SEARCH_UNDECIDED = -2;
// The cards a search may try before it gives up: the defenders' budget, and the claim's, which
// the user waits for.
inline constexpr long SEARCH_CARD_LIMIT = 1'000'000;
inline constexpr long CLAIM_CARD_LIMIT = 20'000'000;
int solve_tricks(int trick, int position);
// The most tricks North-South take from the cards still held, every hand holding as many, with
// `leader` to lead to a new trick; -1 when the budget ran out first.
int declarer_side_tricks(int leader);
// The memory the search's memo holds, in bytes.
std::size_t trick_memo_bytes();
// The win-or-ruff heuristic for the defender of the node (or the seat on play): a defender card
// or 0.
int pick_defender_winner(PlayTreeNode* node);
