#pragma once
#include <string>

#include "platform/window.h"

// The score-window editors of the match's fields, each through the text input dialog; 1 when the
// field changed.
int edit_team_name(int team);
int edit_room_pair(int team, int room);
int edit_player_name(int room, int seat);
int edit_event_name();
int edit_segment_name();
int edit_board_range();
int edit_scoring_type();
int edit_board_matchpoints(int slot);
int edit_board_result(int room, int slot);
// The new-match command (1046): the match defaults and team flags, match mode 1 with IMP scoring,
// then the board range and the scoring type are asked for.
void start_new_match();
// A board's result as the Result editor reads and shows it: "P", or level, strain, declarer's initial
// in the current language, X or XX, and "=", "+n" or "-n". 1 read, 0 not a result.
int parse_result_entry(const std::string& text, struct RoomResult& out);
std::string format_result_entry(const struct RoomResult& r);
