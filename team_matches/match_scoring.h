#pragma once
#include <string>
#include "engine/play_hooks.h"

// Scores a board slot from both rooms' results (IMPs or board-a-match points for team 1, negative
// when team 2 gains), recomputes the totals, writes the result line when the slot is the board shown
// and its play has ended, and returns the board's result.
int score_board_result(int slot);
// The two teams' totals with their carry-overs, over the boards up to the board limit when one is set
// (the limit is then cleared), else up to the last board. Returns the boards counted.
int compute_match_totals();

// The duplicate score of one room of a slot for North-South (0 without a result).
int room_score_for_north_south(int room, int slot);

// Gives the folders below their answers to the requests of engine/play_hooks.h.
void install_match_scoring_hooks();
