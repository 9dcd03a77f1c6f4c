#pragma once
#include <string>

// Builds and shows the end-of-play line ("Passed out", tricks taken or claimed).
void announce_play_result();
// The end-of-play line for a language, the count and whether the play is over (no contract gives
// "Passed out"), in the language's code page.
std::string end_of_play_text(int language, bool passed_out, bool play_over, int count);
// The tricks made of the current match room and board; -1 while the match tables hold none.
int match_board_tricks_made();
// A new display language: the trick line, the end-of-play line and the verdict on the table are
// written again in it.
void rewrite_play_texts_in_engine();
