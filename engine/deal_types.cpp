/*
 * Derives vulnerability and dealer from a board number; the patterns repeat every 16 and every 4
 * boards.
 */
#include "engine/deal_types.h"

namespace {
int positive_mod(int value, int m) { return ((value % m) + m) % m; }
}  // namespace

bool board_ns_vulnerable(int board) {
    switch (positive_mod(board, 16)) {
        case 2: case 4: case 5: case 7: case 10: case 12: case 13: case 15: return true;
        default: return false;
    }
}

bool board_ew_vulnerable(int board) {
    switch (positive_mod(board, 16)) {
        case 0: case 3: case 4: case 6: case 7: case 9: case 10: case 13: return true;
        default: return false;
    }
}

// Board 1 gives 1 + 2 = 3, North; board 3 gives 5, which wraps to 1, South.
int board_dealer(int board) {
    int d = positive_mod(board, 4) + 2;
    return d == 5 ? 1 : d;
}
