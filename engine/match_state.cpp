/*
 * Holds the match tables and maps board numbers to slots counted from first_board.
 */
#include "engine/match_state.h"

#include <algorithm>

MatchPlayers g_player_names;
MatchState g_match;

void reset_match_state() {
    g_player_names = MatchPlayers{};
    g_match = MatchState{};
}

int match_board_count() {
    long long count = static_cast<long long>(g_match.last_board) - g_match.first_board + 1;
    return static_cast<int>(std::clamp<long long>(count, 0, MATCH_BOARD_SLOTS));
}

int match_slot_of_board(int board) {
    // With boards 17 to 32, board 20 uses slot 3; widening keeps the difference from overflowing.
    long long slot = static_cast<long long>(board) - g_match.first_board;
    return slot >= 0 && slot < match_board_count() ? static_cast<int>(slot) : -1;
}
