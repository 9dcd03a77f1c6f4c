#include "team_matches/match_state.h"
#include "team_matches/match_records.h"

MatchPlayers g_player_names;
MatchState g_match;

void reset_match_state() {
    g_player_names = MatchPlayers{};
    g_match = MatchState{};
}

void close_document_check() {}

// Parsed with the team-match records' own work; until then they leave the match as it is.
void parse_lin_vg() {}
void parse_lin_pn() {}
void parse_lin_rs() {}
void parse_lin_mp() {}
void parse_lin_bn() {}
void parse_lin_pw() {}
void new_match() {}
