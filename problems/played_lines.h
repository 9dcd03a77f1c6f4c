#pragma once
#include <string>

#include "engine/play_hooks.h"

// The line of play a user last played in a training problem, kept per problem and user in a 58-byte
// file "LINES\<level>\<problem name>.<user id>". While the user repeats it card for card, the forward
// buttons replay it.

inline constexpr int PLAYED_LINE_FILE_SIZE = 58;

struct PlayedLineState {
    bool saved_line_found = false;  // a file was read
    bool line_diverged = true;      // no saved line, or the play has left it
    int line_divergence = 0;        // play number at which it was left; 0 none
};

extern PlayedLineState g_played_line;
void reset_played_line_state();

// The name of the open training problem's line file; empty when the problem did not come from the
// contents or no user is set.
std::string played_line_path();
// The 58 bytes that save_played_line writes for the present play.
std::string played_line_bytes();
// Writes the user's played line of the open training problem (nothing while at most the opening lead
// has been played; a file that cannot be created is skipped).
void save_played_line();
// Reads it into the played-card list. A missing, short, too long or impossible file is no line.
void load_played_line();
// The saved line is still followed and holds a card for the present position: its suit and rank.
bool saved_line_next_card(int& suit, int& rank);

// Gives the folders below their answers to the requests of engine/play_hooks.h.
void install_played_line_hooks();
// The answers it installs.
void played_line_play_reset_in_problems();
void played_line_card_committed_in_problems(int play_number, int code);
void played_line_taken_back_in_problems(int next_play_number);
void played_line_update_forward_buttons_in_problems();
