/*
 * Turns the auction up to the cursor into the name of a help file, and runs a double-dummy
 * analysis around a solver that answers 0 for any position. dd_analyse sets up the contract and
 * defender globals, calls dd_solve and leaves its figures in g_dd_analysis, whose node counts
 * parse_dialog_lines turns into text. The card-ranking functions read g_defenders.rank_lists, so
 * those lists must match the position before they are called.
 */
#include "problems/analysis_stub.h"

#include <cstdio>

#include "base/main_window.h"
#include "base/path_resolver.h"
#include "engine/auction.h"
#include "engine/deal_types.h"
#include "engine/defenders.h"
#include "engine/play_state.h"
#include "platform/clock.h"
#include "platform/system.h"

DdAnalysisState g_dd_analysis;

void reset_dd_analysis_state() { g_dd_analysis = DdAnalysisState{}; }

namespace {

constexpr char kTopicLetters[] = "${}ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t MAX_TOPIC_LETTERS = 9;

// The letter of a grid cell's call; 0 for an empty cell or one that holds no call.
char call_letter(const AuctionCell& c) {
    if (c.level == 0) return c.kind >= CALL_PASS && c.kind <= CALL_REDOUBLE ? kTopicLetters[c.kind - 1] : 0;
    if (c.level < 1 || c.level > 7) return 0;
    // Each level takes five letters from index 3 on, clubs up to notrump. With spades 1 to clubs
    // 4, 1C gives 5 - 2 + 0 = 3, "A"; 1S gives 6, "D"; 1NT gives 7, "E".
    if (is_notrump(c.kind)) return kTopicLetters[5 * c.level + 2];
    if (!is_suit(c.kind)) return 0;
    return kTopicLetters[5 * c.level - 2 + (4 - c.kind)];
}

}  // namespace

std::string auction_help_topic() {
    const int row = g_auction.row, column = g_auction.column;
    if (row < 1 || row > AUCTION_ROWS || column < 1 || column > 4) return {};
    const AuctionCell& at_cursor = g_auction.grid.cell[row][column];
    if (at_cursor.level == 0 && at_cursor.kind == CALL_PASS) return "$";
    std::string topic;
    for (int r = 1; r <= row; ++r) {
        for (int c = 1; c <= 4; ++c) {
            if (r == row && c > column) break;
            if (char letter = call_letter(g_auction.grid.cell[r][c])) topic += letter;
        }
    }
    // Auctions that agree in their first nine calls share a topic.
    if (topic.size() > MAX_TOPIC_LETTERS) topic.resize(MAX_TOPIC_LETTERS);
    return topic;
}

int auction_help_exists() {
    const std::string topic = auction_help_topic();
    if (!topic.empty() && file_exists("HELP\\" + topic)) return 1;
    platform::beep();
    return 0;
}

int dd_solve(int, int, int) { return 0; }

int dd_analyse(int mode) {
    DdAnalysisState& a = g_dd_analysis;
    if (mode == 1) {
        const bool play_over = g_play.trick_number > 13 || (g_play.trick_number == 13 && g_play.trick_position == 5);
        // The refusal comes before anything is written, so -1 leaves the globals and the histogram
        // as they were.
        if (!platform::is_window(g_deal_window) || g_contract.tricks_needed == 0 || play_over) return -1;
    }
    g_defenders.full_search = 1;
    g_contract.tricks_needed = mode == 1 ? 13 : 3;
    build_suit_lists();

    // North-South's tricks at the current position (for a lead, in the previous trick's last card).
    int t = g_play.trick_number, p = g_play.trick_position;
    // At trick 5, position 1, the count goes to entry[4][4]; trick 1, position 1 has no earlier
    // card and stays put. The solver is given the stepped-back pair too.
    if (p == 1 && t > 1) {
        --t;
        p = 4;
    }
    if (t >= 1 && t <= 13 && p >= 1 && p <= 4) g_play_record.entry[t][p].ns_tricks_before = g_play.ns_tricks;

    a.nodes = 0;
    for (auto& trick : a.trick_nodes)
        for (long& n : trick) n = 0;
    g_defenders.search_steps = 0;
    const std::uint64_t started = platform::clock().now_ms();
    const int seat = g_play.seat_on_play;
    // With North or South on play the target is one above the tricks needed: 4 in mode 0, 14 in
    // mode 1.
    const int target = seat == NORTH || seat == SOUTH ? g_contract.tricks_needed + 1 : -1;
    const int result = dd_solve(t, p, target);
    a.seconds = static_cast<double>(platform::clock().now_ms() - started) / 1000.0;
    if (result >= 0 && result <= 13) ++a.histogram[result];
    if (mode == 0) {
        // A result of 0 appends a zero byte, so the number of runs is the string's size, not its
        // length as C text.
        a.output += static_cast<char>(result);
        return result;
    }
    platform::beep();
    char text[96];
    std::snprintf(text, sizeof text, "Result: %i  Nodes: %li  Time: %f", result, a.nodes, a.seconds);
    platform::message_box(g_deal_window, text, "Message", platform::BOX_ICON_WARNING);
    // The "Parse" dialog would list parse_dialog_lines(); its template is not among the resources.
    return result;
}

std::vector<std::string> parse_dialog_lines() {
    std::vector<std::string> lines;
    // This gives 52 lines; the position is not printed, so four in a row carry the same trick
    // number.
    for (int t = 1; t <= 13; ++t)
        for (int p = 1; p <= 4; ++p) {
            char line[48];
            std::snprintf(line, sizeof line, "Trick: %i  Nodes: %li", t, g_dd_analysis.trick_nodes[t][p]);
            lines.push_back(line);
        }
    return lines;
}

int top_card_value(int seat, int suit) {
    if (!is_seat(seat) || !is_suit(suit)) return 0;
    const unsigned char* list = g_defenders.rank_lists[seat][suit];
    if (list[0] > 0) return list[1];
    const int trump = g_contract.trump;
    // The trump is looked at only after the suit itself proved void. A top trump of 9 gives 14 + 9
    // = 23, above the plain ranks.
    if (is_suit(trump) && suit != trump && g_defenders.rank_lists[seat][trump][0] > 0)
        return 14 + g_defenders.rank_lists[seat][trump][1];
    return 0;
}

int guess_trick_winner() {
    const int leader = g_dd_analysis.leader;
    int winner = leader;
    if (is_seat(leader)) {
        for (int suit = SPADES; suit <= CLUBS; ++suit) {
            // The first suit in which the leader holds exactly one card decides; without such a
            // suit the leader stands as the winner.
            if (g_defenders.rank_lists[leader][suit][0] != 1) continue;
            int best = top_card_value(leader, suit);
            for (int seat = SOUTH; seat <= EAST; ++seat) {
                const int v = top_card_value(seat, suit);
                if (v > best) {
                    best = v;
                    winner = seat;
                }
            }
            break;
        }
    }
    return winner == NORTH || winner == SOUTH ? 1 : 0;
}

void dd_empty_routine() {}
int dd_zero_routine() { return 0; }
