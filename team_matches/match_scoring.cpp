/*
 * Turns the two rooms' results of a board into one figure for the match and keeps the totals in
 * step with it. A room's contract score is first put on the North-South side, then the closed
 * room's is taken from the open room's, and the sign of the difference says which team gains.
 * Everything is read from and written to the shared g_match, so both results must be stored there
 * before a board is scored.
 */
#include "team_matches/match_scoring.h"

#include <cstdio>
#include <cstdlib>

#include "engine/auction.h"
#include "engine/match_state.h"
#include "engine/play_state.h"
#include "engine/scoring.h"

namespace {

// The declaring side's score of a room's result on a board.
int declarer_score(const RoomResult& r, int board) {
    ScoreInputs in;
    in.doubled = r.doubling;
    in.tricks_needed = r.tricks_needed;
    in.declarer = r.declarer;
    in.trump = r.strain;
    in.declarer_tricks = r.tricks_made;
    // Board 0 has no vulnerability of its own: the contract shown keeps its.
    in.ns_vulnerable = g_contract.ns_vulnerable != 0;
    in.ew_vulnerable = g_contract.ew_vulnerable != 0;
    int dealer = 0;
    board_vulnerability_and_dealer(vulnerability_board(board), in.ns_vulnerable, in.ew_vulnerable, dealer);
    return contract_score(in);
}

std::string board_result_text(int result) {
    const MatchState& m = g_match;
    if (m.scoring_type == SCORING_MATCHPOINTS) return std::string();
    if (result == 0) return "Push Board";
    const std::string& winner = m.team[result > 0 ? 0 : 1];
    char text[128];
    if (m.scoring_type == SCORING_BOARD_A_MATCH)
        std::snprintf(text, sizeof text, "%s wins board", winner.c_str());
    else
        std::snprintf(text, sizeof text, "%i IMP%c to %s", std::abs(result), std::abs(result) == 1 ? ' ' : 's',
                      winner.c_str());
    // A long team name is cut twice: snprintf stops at 127 characters, then the line is held to
    // the length the match keeps.
    return std::string(text).substr(0, MATCH_RESULT_TEXT_CHARS);
}

}  // namespace

int room_score_for_north_south(int room, int slot) {
    if (room < 0 || room > 1 || slot < 0 || slot >= MATCH_BOARD_SLOTS) return 0;
    const RoomResult& r = g_match.result[room][slot];
    if (r.tricks_made < 0) return 0;
    const int score = declarer_score(r, g_match.first_board + slot);
    // Both rooms must be seen from one side to be compared, so 420 made by East or West counts as
    // -420 here.
    return is_north_south(r.declarer) ? score : -score;
}

int score_board_result(int slot, int board_limit) {
    MatchState& m = g_match;
    if (slot < 0 || slot >= match_board_count()) return 0;
    if (m.result[ROOM_OPEN][slot].tricks_made < 0 || m.result[ROOM_CLOSED][slot].tricks_made < 0) {
        // Clearing the slot before the totals are recomputed takes out any points the board gave
        // while both results stood.
        m.board_result[slot] = 0;
        compute_match_totals(board_limit);
        return 0;
    }
    // With 420 in the open room and 170 in the closed one the net is 250, a gain for team 1; the
    // other way round it is -250 and the result turns negative below.
    const int net = room_score_for_north_south(ROOM_OPEN, slot) - room_score_for_north_south(ROOM_CLOSED, slot);
    int result = 0;
    if (m.scoring_type == SCORING_BOARD_A_MATCH)
        result = net != 0 ? 1 : 0;
    else if (m.scoring_type == SCORING_IMPS)
        result = score_to_imps(std::abs(net), SCORING_IMPS);
    if (net < 0) result = -result;
    m.board_result[slot] = result;
    compute_match_totals(board_limit);
    if (slot == match_shown_slot() && !m.pairs_event && g_trick_pause.end_state < 0)
        m.result_text = board_result_text(result);
    return result;
}

int compute_match_totals(int board_limit) {
    MatchState& m = g_match;
    const int last = board_limit != -1 ? board_limit : m.last_board;
    if (m.scoring_type == SCORING_MATCHPOINTS) return 0;
    // Counts from the first board: first board 17 and limit 20 give 4, slots 0 to 3. The wider
    // type keeps the subtraction from overflowing, and a limit before the first board ends as 0.
    long long counted = static_cast<long long>(last) - m.first_board + 1;
    if (counted > match_board_count()) counted = match_board_count();
    if (counted < 0) counted = 0;
    m.total[0] = m.carry_over[0];
    m.total[1] = m.carry_over[1];
    m.pushes_played = 0;
    for (int slot = 0; slot < counted; ++slot) {
        const int r = m.board_result[slot];
        if (r > 0) m.total[0] += r;
        if (r < 0) m.total[1] -= r;
        // A stored 0 also stands for a board not yet played in both rooms, so a push needs both
        // results.
        if (m.scoring_type == SCORING_BOARD_A_MATCH && r == 0 && m.result[ROOM_OPEN][slot].tricks_made >= 0 &&
            m.result[ROOM_CLOSED][slot].tricks_made >= 0)
            ++m.pushes_played;
    }
    return static_cast<int>(counted);
}


int rescore_board_shown_in_matches() {
    if (!g_match.match_document || g_match.pairs_event) return 0;
    const int slot = match_shown_slot();
    if (slot < 0) return 0;
    return score_board_result(slot, g_match.board);
}


void install_match_scoring_hooks() {
    g_match_scoring_hooks.rescore_board_shown = rescore_board_shown_in_matches;
}
