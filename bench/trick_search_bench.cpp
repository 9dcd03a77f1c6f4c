// The defenders' full trick search on five-card endings, the largest it is run on, and the quick
// search from the opening lead of the demonstration problem's deal.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/deal_types.h"
#include "engine/defenders.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"

namespace {

// Five cards each, West on lead after trick 8 (which West won); North-South need three of the five.
void set_up_ending(const char* south, const char* west, const char* north, const char* east, int trump) {
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) g_deal.card_owner[suit][rank] = -SOUTH;
    const char* hands[5] = {nullptr, south, west, north, east};
    for (int seat = 1; seat <= 4; ++seat) {
        const std::string h = hands[seat];
        for (std::size_t i = 0; i + 1 < h.size(); i += 3)
            g_deal.card_owner[record_suit_letter(h[i])][record_rank_letter(h[i + 1])] = seat;
    }
    recount_suit_lengths(1, 4, 1, 4);
    g_contract.trump = trump;
    g_contract.tricks_needed = 9;
    g_play.ns_tricks = 6;
    g_play.trick_number = 9;
    g_play.trick_position = 1;
    const int seats[5] = {0, WEST, NORTH, EAST, SOUTH};
    for (int p = 1; p <= 4; ++p) g_play_record.entry[8][p] = PlayRecordEntry{seats[p], p + 1, CLUBS, WEST, 14, CLUBS, 6};
    g_play_record.entry[8][1].rank = 14;
    g_defenders.full_search = 1;
}

void run(benchmark::State& state, const char* s, const char* w, const char* n, const char* e, int trump) {
    long steps = 0;
    for (auto _ : state) {
        set_up_ending(s, w, n, e, trump);
        build_suit_lists();
        g_defenders.search_steps = 0;
        benchmark::DoNotOptimize(solve_tricks(8, 4));
        steps = g_defenders.search_steps;
    }
    state.counters["cards_tried"] = static_cast<double>(steps);
}

void BM_FullSearchNotrumpEnding(benchmark::State& state) {
    run(state, "SA SQ HA DK C2", "SK SJ HK DQ C3", "S9 S8 HQ DA C4", "ST S7 HJ DJ C5", 0);
}
BENCHMARK(BM_FullSearchNotrumpEnding);

void BM_FullSearchTrumpEnding(benchmark::State& state) {
    run(state, "SA S2 HA H9 D8", "SK H8 D9 DT C3", "S9 HK HQ D7 C4", "S3 HJ DJ DQ C5", 1);
}
BENCHMARK(BM_FullSearchTrumpEnding);

void BM_FullSearchLongSuits(benchmark::State& state) {
    run(state, "C2 C4 C6 C8 CT", "C3 C5 C7 C9 CJ", "D2 D4 D6 D8 DT", "D3 D5 D7 D9 DJ", 0);
}
BENCHMARK(BM_FullSearchLongSuits);

}  // namespace
