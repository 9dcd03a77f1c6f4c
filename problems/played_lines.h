#pragma once
// Loads the user's played line of the open training problem.
void load_played_line();
// Saves the user's played line of the open training problem.
void save_played_line();
// The saved line is still followed and holds a card for the present position: its suit and rank.
bool saved_line_next_card(int& suit, int& rank);
