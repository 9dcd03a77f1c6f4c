#pragma once
// Where the team matches keep their state: the contest's record below, with its reset;
// reset_team_matches_state() brings it back to its start value. (The match itself is the engine's
// g_match and g_player_names.)
#include "team_matches/contest.h"  // g_contest

// Not state: g_deal_record_hooks, wiring that the lessons install once at start-up.

void reset_team_matches_state();
