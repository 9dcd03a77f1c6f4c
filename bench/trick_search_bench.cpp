// The defenders' trick search on five-card endings, the largest it is run on: the search alone, and
// the defender's whole choice of card where it costs most (five cards, where the quick search runs
// first; the fourth hand with five cards, the largest position the full search is given). The
// target is 20 ms for the worst of them.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/card_play.h"
#include "engine/deal_types.h"
#include "engine/defenders.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/play_state.h"
#include "engine/defender_rules.h"

namespace {

// Five cards each, trick 9 about to be led by the winner of trick 8; North-South have six tricks and
// need `needed` in all.
void set_up_ending(const char* south, const char* west, const char* north, const char* east, int trump, int leader = WEST,
                   int needed = 9) {
    reset_play_state();
    reset_defender_state();
    reset_defender_rules();
    g_document.mode = DOC_PROBLEM;
    for (int seat = 1; seat <= 4; ++seat) g_hand_shown[seat] = -1;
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
    g_contract.tricks_needed = needed;
    g_play.ns_tricks = 6;
    g_play.ew_tricks = 2;
    g_play.trick_number = 9;
    g_play.trick_position = 1;
    g_play.seat_on_play = g_play.turn_seat = leader;
    g_play.trick_leader[9] = leader;
    const bool ns_lead = leader == SOUTH || leader == NORTH;
    int seat = leader;
    for (int p = 1; p <= 4; ++p, seat = next_seat(seat))
        g_play_record.entry[8][p] = PlayRecordEntry{seat, p == 1 ? 14 : p, CLUBS, leader, 14, CLUBS, p == 4 && ns_lead ? 5 : 6};
    g_play_record.entry[9][1] = PlayRecordEntry{leader, 0, 0, -1, 0, 0, 6};
    g_defenders.full_search = 1;
}

void run_search(benchmark::State& state, const char* s, const char* w, const char* n, const char* e, int trump) {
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
    run_search(state, "SA SQ HA DK C2", "SK SJ HK DQ C3", "S9 S8 HQ DA C4", "ST S7 HJ DJ C5", 0);
}
BENCHMARK(BM_FullSearchNotrumpEnding);

void BM_FullSearchTrumpEnding(benchmark::State& state) {
    run_search(state, "SA S2 HA H9 D8", "SK H8 D9 DT C3", "S9 HK HQ D7 C4", "S3 HJ DJ DQ C5", 1);
}
BENCHMARK(BM_FullSearchTrumpEnding);

void BM_FullSearchLongSuits(benchmark::State& state) {
    run_search(state, "C2 C4 C6 C8 CT", "C3 C5 C7 C9 CJ", "D2 D4 D6 D8 DT", "D3 D5 D7 D9 DJ", 0);
}
BENCHMARK(BM_FullSearchLongSuits);

// The defender's card after the given cards of trick 9, the defence searching (past a Dead node).
void run_choice(benchmark::State& state, const char* s, const char* w, const char* n, const char* e, int trump, int leader,
                int needed, std::initializer_list<const char*> before) {
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        set_up_ending(s, w, n, e, trump, leader, needed);
        for (const char* card : before) {
            g_play.selected_suit = record_suit_letter(card[0]);
            g_play.selected_rank = record_rank_letter(card[1]);
            play_selected_card();
        }
        g_defenders.mode = DEFEND_SEARCH;
        state.ResumeTiming();
        benchmark::DoNotOptimize(choose_defender_card());
        steps = g_defenders.search_steps;
    }
    state.counters["cards_tried"] = static_cast<double>(steps);
}

// Long suits with no touching cards: every card is a card of its own to the search.
const char* const LONG_S = "C2 C4 C6 C8 CT";
const char* const LONG_W = "C3 C5 C7 C9 CJ";
const char* const LONG_N = "D2 D4 D6 D8 DT";
const char* const LONG_E = "D3 D5 D7 D9 DJ";

void BM_DefenderCardFiveCardsOnLead(benchmark::State& state) {
    run_choice(state, LONG_S, LONG_W, LONG_N, LONG_E, 0, WEST, 9, {});
}
BENCHMARK(BM_DefenderCardFiveCardsOnLead)->Unit(benchmark::kMillisecond);

void BM_DefenderCardFiveCardsSecondHand(benchmark::State& state) {
    run_choice(state, LONG_S, LONG_W, LONG_N, LONG_E, 0, SOUTH, 9, {"C2"});
}
BENCHMARK(BM_DefenderCardFiveCardsSecondHand)->Unit(benchmark::kMillisecond);

void BM_DefenderCardFiveCardsThirdHand(benchmark::State& state) {
    run_choice(state, LONG_S, LONG_W, LONG_N, LONG_E, 0, EAST, 9, {"D3", "C2"});
}
BENCHMARK(BM_DefenderCardFiveCardsThirdHand)->Unit(benchmark::kMillisecond);

// The fourth hand with five cards, the largest position the full search is given; the costliest of
// thousands of random endings tried.
void BM_DefenderCardFiveCardsFourthHand(benchmark::State& state) {
    run_choice(state, "H9 H2 C5 S6 H7", "C4 S2 ST CK H6", "D6 DJ C8 C6 S9", "H5 D2 D5 CQ DT", CLUBS, SOUTH, 9,
               {"S6", "S2", "S9"});
}
BENCHMARK(BM_DefenderCardFiveCardsFourthHand)->Unit(benchmark::kMillisecond);

// The costliest random five-card trump ending on lead: the quick search, then the full one.
void BM_DefenderCardFiveCardsTrumps(benchmark::State& state) {
    run_choice(state, "HK H4 DK H8 D8", "DA DT C4 SA S8", "CK H7 H5 CT H9", "S6 C5 S7 C9 H6", CLUBS, WEST, 9, {});
}
BENCHMARK(BM_DefenderCardFiveCardsTrumps)->Unit(benchmark::kMillisecond);

}  // namespace
