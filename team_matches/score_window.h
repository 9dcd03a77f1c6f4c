#pragma once
#include <cstdint>
#include <string>

#include "base/command_ids.h"
#include "platform/window.h"

// The score window ("New Score Window"): the match's boards, Up and Down to choose one, Enter to show
// it. Nothing in the program opens it.
std::intptr_t score_window_proc(platform::Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);
inline constexpr int SCORE_LIST_PAGE = 12;  // rows the list scrolls by

// Shows a board of a room of the loaded match: the movie goes to the board's deal record (id "o" or
// "c" and the board number), the other room's auction of the board is read into the other room's
// grid, and the totals count the boards before it. 0 when no match is loaded or the board is not in it.
int switch_match_board(int room, int board);
// The board's deal-record id: "o7" for board 7 of the open room, "c7" of the closed room.
std::string board_record_id(int room, int board);
// Reads the other room's calls of the board shown from the document's records into the other room's
// auction grid (from the dealer's column of row 1). 1 when the other room's deal record was found.
int read_other_room_auction(int room, int board);


