#include "team_matches/match_state.h"

MatchPlayers g_player_names;
MatchState g_match;

void reset_match_state() {
    g_player_names = MatchPlayers{};
    g_match = MatchState{};
}

void close_document_check() {}
