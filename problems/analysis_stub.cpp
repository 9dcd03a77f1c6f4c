#include "problems/analysis_stub.h"

#include "engine/auction.h"
#include "platform/system.h"
#include "shell/path_resolver.h"

namespace {

constexpr char kTopicLetters[] = "${}ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t MAX_TOPIC_LETTERS = 9;

// The letter of a grid cell's call; 0 for an empty cell or one that holds no call.
char call_letter(const AuctionCell& c) {
    if (c.level == 0) return c.kind >= 1 && c.kind <= 3 ? kTopicLetters[c.kind - 1] : 0;
    if (c.level < 1 || c.level > 7) return 0;
    if (c.kind == 0 || c.kind == 5) return kTopicLetters[5 * c.level + 2];
    if (c.kind < 1 || c.kind > 4) return 0;
    return kTopicLetters[5 * c.level - 2 + (4 - c.kind)];
}

}  // namespace

std::string auction_help_topic() {
    const int row = g_auction.row, column = g_auction.column;
    if (row < 1 || row > AUCTION_ROWS || column < 1 || column > 4) return {};
    const AuctionCell& at_cursor = g_auction.grid.cell[row][column];
    if (at_cursor.level == 0 && at_cursor.kind == 1) return "$";
    std::string topic;
    for (int r = 1; r <= row; ++r) {
        for (int c = 1; c <= 4; ++c) {
            if (r == row && c > column) break;
            if (char letter = call_letter(g_auction.grid.cell[r][c])) topic += letter;
        }
    }
    if (topic.size() > MAX_TOPIC_LETTERS) topic.resize(MAX_TOPIC_LETTERS);
    return topic;
}

int auction_help_exists() {
    const std::string topic = auction_help_topic();
    if (!topic.empty() && file_exists("HELP\\" + topic)) return 1;
    platform::beep();
    return 0;
}
