/*
 * Leaves the start values to the contest's own reset function.
 */
#include "team_matches/team_matches_state.h"

void reset_team_matches_state() { reset_contest_state(); }
