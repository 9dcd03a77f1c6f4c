#pragma once
#include <string>

// The tables of a recorded team match: its header, the contracts and results of both rooms, the
// boards' results and totals, and the players. The match records of a movie fill them; the table
// painters, the board set-up and the scoring read them.

inline constexpr int MATCH_BOARD_SLOTS = 64;  // board b uses slot b - first board
inline constexpr int ROOM_OPEN = 0, ROOM_CLOSED = 1;

// Field lengths of the match records.
inline constexpr int MATCH_EVENT_CHARS = 49;
inline constexpr int MATCH_SEGMENT_CHARS = 19;
inline constexpr int MATCH_TEAM_CHARS = 19;
inline constexpr int MATCH_ROOM_PLAYER_CHARS = 49;
inline constexpr int MATCH_BOARD_PLAYER_CHARS = 19;
inline constexpr int MATCH_SCORE_TEXT_CHARS = 9;
inline constexpr int MATCH_RESULT_TEXT_CHARS = 55;

// Scoring types.
inline constexpr int SCORING_IMPS = 0, SCORING_BOARD_A_MATCH = 1, SCORING_MATCHPOINTS = 2;

struct MatchHeader {
    std::string event = "Untitled match";      // a leading '!' marks a two-file match
    std::string segment = "Untitled segment";
    int scoring_type = SCORING_IMPS;
    bool pairs_event = false;
    int first_board = 1;
    int last_board = MATCH_BOARD_SLOTS;
    std::string team[2] = {"Team 1", "Team 2"};  // team 1 sits North-South in the open room
    int carry_over[2] = {0, 0};
    bool match_document = false;  // a VG record was read completely (the match file is loaded)
    int closed_room_load = 0;     // 1 a two-file match, 2 while the closed room's own file is read
    int match_mode = 0;           // 1 only through the new-match command
    int board = 1;                // the board shown; also the board number for vulnerability and dealer
    int room = ROOM_OPEN;         // the room shown, from the board marker's id
};

// One room's contract and result of a board.
struct RoomResult {
    int tricks_needed = -1;  // level + 6; 0 passed out; -1 no contract known
    int strain = 0;          // 0 notrump, 1 spades, 2 hearts, 3 diamonds, 4 clubs
    int declarer = 0;        // seat 1 South, 2 West, 3 North, 4 East
    int doubling = 0;        // 0, 2 doubled, 4 redoubled
    int tricks_made = -1;    // tricks taken by declarer; -1 no result
};

struct MatchRoomTables {
    RoomResult result[2][MATCH_BOARD_SLOTS];      // [room][slot]
    int real_board[MATCH_BOARD_SLOTS] = {};       // 0: the slot's own board number
    std::string ns_score[MATCH_BOARD_SLOTS];      // North-South's matchpoints text
    std::string ew_score[MATCH_BOARD_SLOTS];      // East-West's matchpoints text
};

struct MatchResults {
    int board_result[MATCH_BOARD_SLOTS] = {};  // for team 1: IMPs or points, negative when team 2 gains
    std::string result_text;                   // the line of the board shown, at most 55 characters
    int total[2] = {0, 0};                     // the two teams' running totals, carry-overs included
    int pushes_played = 0;                     // board-a-match: boards halved with both results known
};

// The score window's list of boards.
struct MatchListState {
    int first_line = 0;   // slot of the first visible row
    int chosen_line = 0;  // slot of the chosen board
};

// The match and the movie's match filter (the IT state and the room viewed, used by the page records).
struct MatchState : MatchHeader, MatchRoomTables, MatchResults, MatchListState {
    int it_state = -1;     // 1 once the board's IT text has begun (the open room's text)
    int room_viewed = -1;  // 0 open, 1 closed, -1 none since the last switch
};

struct MatchPlayers {
    std::string room_seat[2][5];                              // [room][seat 1..4], at most 49 characters
    std::string board_seat[2][MATCH_BOARD_SLOTS][5];          // [room][slot][seat], at most 19 characters
    bool names_given = false;                                 // the last PN record was not empty
    // The players of a pairs event whose flags are loaded; no record fills this list.
    std::string pair_player[MATCH_BOARD_SLOTS][5];
    std::string player_flag_name[50];                         // the names of the flags in the board-flag slots
    int player_flag_count = 0;
};

extern MatchPlayers g_player_names;
extern MatchState g_match;
void reset_match_state();

// Boards the tables hold: the first to the last board, at most 64 (none when the last lies below the
// first).
int match_board_count();
// The slot of a board number, or -1 when the match does not hold the board.
int match_slot_of_board(int board);
// The slot of the board shown, or -1.
inline int match_shown_slot() { return match_slot_of_board(g_match.board); }

