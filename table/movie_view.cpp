#include "table/movie_view.h"

#include "team_matches/match_state.h"

bool movie_full_height_text() { return false; }
bool movie_title_style_made() { return false; }
bool movie_current_colour(platform::Color*) { return false; }
bool movie_colour_slot(int, platform::Color*) { return false; }

bool question_answered_right() { return false; }
void reset_question_choice() {}
void clear_question_feedback() {}

MatchTitle match_title() { return MatchTitle{}; }
bool match_player_names_in_force() { return g_match.match_document; }
