#pragma once
#include <string>

struct MatchPlayers {
    std::string room_seat[2][5];  // per room (0 open, 1 closed) and seat 1..4
};

struct MatchState {
    bool match_document = false;  // the document's match records have been read
    std::string result_text;      // the current board's result text
    bool pairs_event = false;
    int it_state = -1;            // 1 once the board's IT text has begun (the open room's text)
    int room_viewed = -1;         // 0 open, 1 closed, -1 none since the last switch
    int room = 0;                 // the room of the board the movie has reached (its QX record)
    int board = 1;                // the board the movie has reached
};

extern MatchPlayers g_player_names;
extern MatchState g_match;
void reset_match_state();
// Offers to save a changed record ("Save changes?") before the document is closed.
void close_document_check();
