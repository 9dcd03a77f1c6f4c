// The defenders' trick search: on five-card endings the search alone and the defender's whole choice
// of card (five cards, where the quick search runs first; the fourth hand with five cards); on
// seeded deals a defender's decision at eight cards and after the opening lead (target 20 ms for the
// worst), and the tricks of a whole deal (target 50 ms). The memo's size is reported beside them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <random>
#include <string>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/card_play.h"
#include "engine/deal_types.h"
#include "engine/defenders.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/movie_records.h"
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

namespace {

// Whole deals and longer endings, dealt from fixed seeds.
struct Deal {
    int owner[5][15] = {};  // [suit][rank]: seat
};

Deal seeded_deal(unsigned seed) {
    std::mt19937 rng(seed);
    int pack[52];
    for (int i = 0; i < 52; ++i) pack[i] = i;
    for (int i = 51; i > 0; --i) std::swap(pack[i], pack[rng() % (i + 1)]);
    Deal d;
    for (int i = 0; i < 52; ++i) d.owner[pack[i] / 13 + 1][pack[i] % 13 + 2] = i / 13 + 1;
    return d;
}

constexpr unsigned DEAL_SEEDS[] = {1, 2, 3, 4, 5, 6, 7, 8};

// The deal with `cards` cards a hand still held: the lowest-numbered cards of each hand are kept
// (the others count as played by South), trick 14-cards about to be led by West, the strain
// `trump`; North-South need `needed` tricks of the ending.
void set_up_deal(const Deal& d, int cards, int trump, int needed_of_ending) {
    reset_play_state();
    reset_defender_rules();
    g_defenders.mode = DEFEND_SEARCH;
    g_document.mode = DOC_PROBLEM;
    for (int seat = 1; seat <= 4; ++seat) g_hand_shown[seat] = -1;
    int kept[5] = {};
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) {
            const int seat = d.owner[suit][rank];
            g_deal.card_owner[suit][rank] = kept[seat] < cards ? seat : -SOUTH;
            if (kept[seat] < cards) ++kept[seat];
        }
    recount_suit_lengths(1, 4, 1, 4);
    const int t = 14 - cards, before = t - 1;
    g_contract.trump = trump;
    g_contract.declarer = SOUTH;
    g_contract.dummy = NORTH;
    const int ns_before = before / 2;
    g_contract.tricks_needed = ns_before + needed_of_ending;
    g_play.ns_tricks = ns_before;
    g_play.ew_tricks = before - ns_before;
    g_play.trick_number = t;
    g_play.trick_position = 1;
    g_play.seat_on_play = g_play.turn_seat = WEST;
    g_play.trick_leader[t] = WEST;
    if (t > 1) {
        int seat = WEST;
        for (int p = 1; p <= 4; ++p, seat = next_seat(seat))
            g_play_record.entry[t - 1][p] = PlayRecordEntry{seat, p == 1 ? 14 : p, SPADES, WEST, 14, SPADES, ns_before};
    }
    g_play_record.entry[t][1] = PlayRecordEntry{WEST, 0, 0, -1, 0, 0, ns_before};
}

// The most tricks North-South take in the ending, West on lead, whatever it costs.
int par_of(const Deal& d, int cards, int trump) {
    set_up_deal(d, cards, trump, 0);
    g_defenders.search_steps = 0;
    g_defenders.search_limit = 1'000'000'000;
    const int par = declarer_side_tricks(WEST);
    g_defenders.search_limit = 0;
    return par;
}

// The slowest search of a set: its time, the cards it tried and the memo it left.
struct Worst {
    double ms = 0, cards_tried = 0, memo_bytes = 0;
    template <class F>
    void time(F search) {
        const auto started = std::chrono::steady_clock::now();
        search();
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        if (took > ms) {
            ms = took;
            cards_tried = static_cast<double>(g_defenders.search_steps);
            memo_bytes = static_cast<double>(trick_memo_bytes());
        }
    }
    void report(benchmark::State& state) const {
        state.counters["worst_ms"] = ms;
        state.counters["cards_tried_worst"] = cards_tried;
        state.counters["memo_bytes_worst"] = memo_bytes;
    }
};

// Each deal of the set made ready untimed, then searched; the slowest is reported.
template <class SetUp, class Run>
void worst_of_deals(benchmark::State& state, SetUp set_up, Run run) {
    Worst worst;
    for (auto _ : state) {
        worst.ms = 0;
        for (unsigned seed : DEAL_SEEDS) {
            state.PauseTiming();
            reset_defender_state();
            set_up(seeded_deal(seed), static_cast<int>(seed % 5));
            state.ResumeTiming();
            worst.time(run);
        }
    }
    worst.report(state);
}

// A defender's decision: West leads his lowest card, North plays his lowest legal card, and East
// chooses, the contract one trick beyond North-South's reach (so that a card may beat it). The memo
// starts empty for every decision.
void run_decision(benchmark::State& state, int cards) {
    worst_of_deals(
        state,
        [cards](const Deal& d, int strain) {
            const int par = par_of(d, cards, strain);
            reset_defender_state();
            set_up_deal(d, cards, strain, std::min(cards, par + 1));
            for (int seat : {WEST, NORTH}) {
                const int led = g_play.trick_position > 1 ? g_play.trick_suit_led[g_play.trick_number] : 0;
                bool played = false;
                for (int suit = 1; suit <= 4 && !played; ++suit) {
                    if (led && suit != led && g_deal.suit_length[seat][led] > 0) continue;
                    for (int rank = 2; rank <= 14 && !played; ++rank)
                        if (g_deal.card_owner[suit][rank] == seat) {
                            g_play.selected_suit = suit;
                            g_play.selected_rank = rank;
                            play_selected_card();
                            played = true;
                        }
                }
            }
            g_defenders.mode = DEFEND_SEARCH;
        },
        [] { benchmark::DoNotOptimize(choose_defender_card()); });
}

void BM_DefenderDecisionEightCards(benchmark::State& state) { run_decision(state, 8); }
BENCHMARK(BM_DefenderDecisionEightCards)->Unit(benchmark::kMillisecond);

void BM_DefenderDecisionWholeDealAfterTheLead(benchmark::State& state) { run_decision(state, 13); }
BENCHMARK(BM_DefenderDecisionWholeDealAfterTheLead)->Unit(benchmark::kMillisecond);

// The tricks of one strain and leader (West) from the whole deal, the memo empty at the start, with
// the budget of a claim (the user waits for it).
void BM_WholeDealSolve(benchmark::State& state) {
    worst_of_deals(
        state,
        [](const Deal& d, int strain) {
            set_up_deal(d, 13, strain, 0);
            g_defenders.search_steps = 0;
            g_defenders.search_limit = CLAIM_CARD_LIMIT;
        },
        [] { benchmark::DoNotOptimize(declarer_side_tricks(WEST)); });
}
BENCHMARK(BM_WholeDealSolve)->Unit(benchmark::kMillisecond);

}  // namespace
