#pragma once
#include <string>

#include "engine/play_hooks.h"

// Scores a board slot from both rooms' results (IMPs or board-a-match points for team 1, negative
// when team 2 gains), recomputes the totals, writes the result line when the slot is the board shown
// and its play has ended, and returns the board's result.
// The totals count up to board_limit as compute_match_totals does.
int score_board_result(int slot, int board_limit = -1);
// The two teams' totals with their carry-overs, over the boards up to board_limit, or up to the last
// board when it is -1. Returns the boards counted.
int compute_match_totals(int board_limit = -1);

// The duplicate score of one room of a slot for North-South (0 without a result).
int room_score_for_north_south(int room, int slot);

// Gives the folders below their answers to the requests of engine/play_hooks.h.
void install_match_scoring_hooks();
// The answers it installs.
int rescore_board_shown_in_matches();
