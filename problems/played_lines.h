#pragma once
// Loads the user's played line of the open training problem.
void load_played_line();
