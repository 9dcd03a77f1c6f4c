/*
 * Works out duplicate bridge scores, turns score differences into IMPs or board-a-match points,
 * and derives vulnerability and dealer from a board number. The three calculations take what they
 * need as arguments, while the wrappers at the end feed them from the program's records.
 * compute_contract_score reads the vulnerability that set_board_vul_dealer stores in g_contract,
 * so a change to one affects the other.
 */
#include "engine/scoring.h"

#include <algorithm>

#include "engine/auction.h"
#include "engine/match_state.h"
#include "engine/play_state.h"

int contract_score(const ScoreInputs& in) {
    if (in.tricks_needed < 7) return 0;
    int level = in.tricks_needed - 6;
    int tricks = std::clamp(in.declarer_tricks, 0, 13);
    bool vul = is_north_south(in.declarer) ? in.ns_vulnerable : in.ew_vulnerable;
    bool notrump = is_notrump(in.trump);
    bool minor = in.trump == DIAMONDS || in.trump == CLUBS;
    int factor = in.doubled == REDOUBLED ? REDOUBLED : in.doubled == DOUBLED ? DOUBLED : 1;
    if (tricks < in.tricks_needed) {
        int down = in.tricks_needed - tricks;
        int penalty = 0;
        if (factor == 1) {
            penalty = down * (vul ? 100 : 50);
        } else {
            // Doubled undertricks grow dearer, so they are added one by one: three down costs 100
            // + 200 + 200 = 500, or 200 + 300 + 300 = 800 vulnerable.
            for (int i = 1; i <= down; ++i) {
                if (vul) penalty += i == 1 ? 200 : 300;
                else penalty += i == 1 ? 100 : i <= 3 ? 200 : 300;
            }
            if (factor == 4) penalty *= 2;
        }
        return -penalty;
    }
    int trick_score = level * (minor ? 20 : 30) + (notrump ? 10 : 0);
    // The factor must be applied before the game test: two spades doubled is 60 * 2 = 120 and
    // earns the game bonus, undoubled only the 50.
    trick_score *= factor;
    int score = trick_score;
    score += trick_score >= 100 ? (vul ? 500 : 300) : 50;
    if (factor == 2) score += 50;
    if (factor == 4) score += 100;
    if (level >= 6) score += vul ? 750 : 500;
    // A level 7 contract has passed the test for 6 as well, so its bonus totals 1000, or 1500
    // vulnerable.
    if (level == 7) score += vul ? 750 : 500;
    int over = tricks - in.tricks_needed;
    if (factor == 1) score += over * (minor ? 20 : 30);
    else score += over * (vul ? 200 : 100) * (factor / 2);
    return score;
}

int score_to_imps(int difference, int scoring_type) {
    if (scoring_type == 1) return difference > 0 ? 2 : difference == 0 ? 1 : 0;
    struct Band {
        int low, high, imps;
    };
    static const Band kScale[] = {
        {20, 40, 1},      {50, 80, 2},      {90, 120, 3},     {130, 160, 4},    {170, 210, 5},
        {220, 260, 6},    {270, 310, 7},    {320, 360, 8},    {370, 420, 9},    {430, 490, 10},
        {500, 590, 11},   {600, 740, 12},   {750, 890, 13},   {900, 1090, 14},  {1100, 1290, 15},
        {1300, 1490, 16}, {1500, 1740, 17}, {1750, 1990, 18}, {2000, 2240, 19}, {2250, 2490, 20},
        {2500, 2990, 21}, {3000, 3490, 22}, {3500, 3990, 23},
    };
    if (difference >= 4000) return 24;
    // Scores from contract_score are multiples of 10, so their differences miss the gaps between
    // bands, such as 41 to 49. Differences below 20 earn nothing.
    for (const Band& b : kScale)
        if (difference >= b.low && difference <= b.high) return b.imps;
    return 0;
}

bool board_vulnerability_and_dealer(int board, bool& ns_vulnerable, bool& ew_vulnerable, int& dealer) {
    if (board == 0) return false;
    // Adding 16 keeps the index in 0 to 15 for negative numbers too: -1 gives 15, and board 16
    // gives 0.
    int n = ((board % 16) + 16) % 16;
    static const bool kNs[16] = {false, false, true, false, true, true, false, true,
                                 false, false, true, false, true, true, false, true};
    static const bool kEw[16] = {true, false, false, true, true, false, true, true,
                                 false, true, true, false, false, true, false, false};
    ns_vulnerable = kNs[n];
    ew_vulnerable = kEw[n];
    // Board 1 gives seat 3 and board 4 seat 2; board 3 gives 5, past the last seat, and wraps to
    // SOUTH.
    dealer = ((board % 4) + 4) % 4 + 2;
    if (dealer == 5) dealer = SOUTH;
    return true;
}

int compute_contract_score() {
    ScoreInputs in;
    in.tricks_needed = g_contract.tricks_needed;
    in.trump = g_contract.trump;
    in.doubled = g_contract.doubled;
    in.declarer = g_contract.declarer;
    in.ns_vulnerable = g_contract.ns_vulnerable != 0;
    in.ew_vulnerable = g_contract.ew_vulnerable != 0;
    in.declarer_tricks = g_play.ns_tricks;
    return contract_score(in);
}

int vulnerability_board(int board) {
    if (g_match.match_document) {
        const int slot = match_slot_of_board(board);
        if (slot >= 0 && g_match.real_board[slot] > 0) return g_match.real_board[slot];
    }
    return board;
}

void set_board_vul_dealer() {
    const int board = vulnerability_board(g_match.board);
    bool ns = false, ew = false;
    int dealer = 0;
    // Results go to locals first, so board 0 leaves g_contract untouched.
    if (!board_vulnerability_and_dealer(board, ns, ew, dealer)) return;
    g_contract.ns_vulnerable = ns ? 1 : 0;
    g_contract.ew_vulnerable = ew ? 1 : 0;
    g_contract.dealer = dealer;
}
