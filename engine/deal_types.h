#pragma once
#include "base/card_ids.h"

// Notrump is 0 in calls the program makes, 5 in problem files and the auctions read from them.
enum : int { NOTRUMP = 0, NOTRUMP_FILE = 5 };

inline bool is_notrump(int strain) { return strain == NOTRUMP || strain == NOTRUMP_FILE; }
inline bool is_north_south(int seat) { return seat == SOUTH || seat == NORTH; }

// The next seat clockwise; East is followed by South.
inline int next_seat(int seat) { return seat >= EAST ? SOUTH : seat + 1; }
// 3 for 1, 4 for 2, 1 for 3, 2 for 4; -1 for anything that is no seat.
inline int partner_of(int seat) { return is_seat(seat) ? (seat + 1) % 4 + 1 : -1; }

// How a seat's hand is shown: face up or down; a text stop's snapshot can also give a special view or
// hide the hand.
enum HandShown : int { HAND_FACE_UP = -1, HAND_FACE_DOWN = 1, HAND_SPECIAL_VIEW = -2, HAND_HIDDEN = -99 };

// Card codes: suit*20+rank.
// The byte-coded files (problems, played lines, book indexes, contests) store a value plus 30.
inline constexpr int FILE_BYTE_BIAS = 30;
inline int card_code(int suit, int rank) { return suit * 20 + rank; }
inline int card_code_suit(int code) { return code / 20; }
inline int card_code_rank(int code) { return code % 20; }

// Call codes: level*10+kind; at level 0 kind 1 pass, 2 double, 3 redouble.
enum : int { CALL_PASS = 1, CALL_DOUBLE = 2, CALL_REDOUBLE = 3 };
// The doubled state of a contract; doubled and redoubled are also the multipliers of its trick score.
enum : int { UNDOUBLED = 0, DOUBLED = 2, REDOUBLED = 4 };
inline int call_code(int level, int kind) { return level * 10 + kind; }
// A call that an auction can hold: pass, double, redouble, or a bid of level 1..7 in strain 0..5.
inline bool is_valid_call(int level, int kind) {
    if (level == 0) return kind >= CALL_PASS && kind <= CALL_REDOUBLE;
    return level >= 1 && level <= 7 && kind >= 0 && kind <= 5;
}

// Auction columns: 1 West, 2 North, 3 East, 4 South; column c holds the calls of seat c%4+1.
enum AuctionColumn { COLUMN_WEST = 1, COLUMN_NORTH = 2, COLUMN_EAST = 3, COLUMN_SOUTH = 4 };
inline int seat_of_column(int column) { return column % 4 + 1; }
inline int column_of_seat(int seat) { return seat == SOUTH ? COLUMN_SOUTH : seat - 1; }

// Vulnerability and dealer by board number.
bool board_ns_vulnerable(int board);
bool board_ew_vulnerable(int board);
int board_dealer(int board);
