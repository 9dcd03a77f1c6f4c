#pragma once
#include "platform/graphics.h"

// What the table's painters read from the lesson pages, the questions and the match tables. Each
// answer is taken here in one place; until those records exist the answers are those of a table
// with no lesson page, question or match on it.

// The commentary takes the whole window (BT).
bool movie_full_height_text();
// Book mode after a P1 record: the chapter title style has made its font.
bool movie_title_style_made();
// The colour of the current colour slot (CD); false when no slot is current.
bool movie_current_colour(platform::Color* out);
// The colour of colour slot 0..9; false when the slot is not set.
bool movie_colour_slot(int slot, platform::Color* out);


// The match shown: pairs event, room (0 open, 1 closed) and the real board number.
struct MatchTitle {
    bool pairs = false;
    int room = 0;
    int board = 1;
};
MatchTitle match_title();
// The player names of the match (or a PN record) are in force.
bool match_player_names_in_force();
