#pragma once
#include "engine/deal_types.h"

// A contract and its result, as the score needs them.
struct ScoreInputs {
    int tricks_needed = 0;  // level + 6; below 7 there is no contract
    int trump = 0;          // strain: 0 (or 5) notrump, 1 spades, 2 hearts, 3 diamonds, 4 clubs
    int doubled = UNDOUBLED;  // or DOUBLED, REDOUBLED
    int declarer = 0;       // seat 1..4
    bool ns_vulnerable = false;
    bool ew_vulnerable = false;
    int declarer_tricks = 0;
};

// The duplicate score for declarer's side: positive made, negative defeated, 0 without a contract.
int contract_score(const ScoreInputs& in);
// IMPs of an absolute score difference, or for board-a-match (scoring type 1) 2, 1 or 0 points.
int score_to_imps(int difference, int scoring_type);
// Vulnerability and dealer of a board number (board 0 changes nothing and returns false).
bool board_vulnerability_and_dealer(int board, bool& ns_vulnerable, bool& ew_vulnerable, int& dealer);

// The same over the program's records: the contract in g_contract, declarer's tricks in g_play.ns_tricks.
int compute_contract_score();
// The number that gives a board its vulnerability and dealer: the match's real board number of its
// slot when a match file is loaded and gives one, else the board itself.
int vulnerability_board(int board);
// Vulnerability and dealer of the board shown (g_match.board), by its vulnerability_board. Board 0
// changes nothing.
void set_board_vul_dealer();
