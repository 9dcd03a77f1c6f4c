#pragma once

// Reads the hand-series list "HTYPES.".
void read_hand_series_list();
// Opens the start document and puts the reader back where the saved position says.
void restore_last_position();
// Writes the match-entry form of the saved position.
void write_match_position();
