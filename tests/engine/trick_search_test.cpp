// The defenders' trick search against a plain double-dummy solver, on seeded tables of random
// endings of two to eight cards a hand and of whole deals, every strain and every leader.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <random>
#include <vector>

#include "double_dummy_solver.h"
#include "solver_view.h"
#include "engine/card_play.h"
#include "engine_fixture.h"

namespace {

struct Ending {
    dd::Position start;
    int cards = 0;          // a hand
    int trump = 0;
    int ns_before = 0;      // North-South's tricks before the ending
    int needed = 0;
};

// Deals `cards` cards to each seat from the whole pack; the rest counts as played.
Ending random_ending(std::mt19937& rng, int cards, int trump, int leader) {
    std::vector<int> pack(52);
    for (int i = 0; i < 52; ++i) pack[i] = i;
    for (int i = 51; i > 0; --i) std::swap(pack[i], pack[rng() % (i + 1)]);
    Ending e;
    e.cards = cards;
    e.trump = trump;
    e.start.trump = trump;
    e.start.leader = leader;
    for (int seat = 1, k = 0; seat <= 4; ++seat)
        for (int i = 0; i < cards; ++i) e.start.hand[seat] |= std::uint64_t{1} << pack[k++];
    return e;
}

// The engine's view of the ending: trick 14-n about to be led by the winner of the trick before.
void set_up_engine(const Ending& e) {
    reset_all_state();
    g_document.mode = DOC_PROBLEM;
    g_contract.declarer = SOUTH;
    g_contract.dummy = NORTH;
    g_contract.trump = e.trump;
    g_contract.tricks_needed = e.needed;
    for (int seat = 1; seat <= 4; ++seat) g_hand_shown[seat] = -1;  // the test plays the defenders itself
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) g_deal.card_owner[suit][rank] = -SOUTH;
    for (int seat = 1; seat <= 4; ++seat)
        for (int b = 0; b < 52; ++b)
            if (e.start.hand[seat] >> b & 1) g_deal.card_owner[dd::bit_suit(b)][dd::bit_rank(b)] = seat;
    recount_suit_lengths(1, 4, 1, 4);
    const int t = 14 - e.cards, leader = e.start.leader;
    g_play.trick_number = t;
    g_play.trick_position = 1;
    g_play.ns_tricks = e.ns_before;
    g_play.ew_tricks = t - 1 - e.ns_before;
    g_play.seat_on_play = g_play.turn_seat = leader;
    g_play.trick_leader[t] = leader;
    // The trick before: the leader led it and won it with the first card.
    int seat = leader;
    for (int p = 1; p <= 4 && t > 1; ++p, seat = next_seat(seat)) {
        const int ns_before = e.ns_before - (p == 4 && (leader == SOUTH || leader == NORTH) ? 1 : 0);
        g_play_record.entry[t - 1][p] = PlayRecordEntry{seat, p == 1 ? 14 : p, SPADES, leader, 14, SPADES, std::max(0, ns_before)};
    }
    g_play_record.entry[t][1] = PlayRecordEntry{leader, 0, 0, -1, 0, 0, e.ns_before};
    g_defenders.mode = DEFEND_SEARCH;
    g_defenders.pitch_level = g_defenders.pitch_level_saved = (t - 2) * 4 + 4;
}

// Everything the search may touch, to see that it puts it back.
struct Snapshot {
    DealHands deal;
    int leader[14], led[14];
    PlayRecordEntry played[14][5];
    explicit Snapshot(int t, int p) {
        deal = g_deal;
        std::memcpy(leader, g_play.trick_leader, sizeof leader);
        std::memcpy(led, g_play.trick_suit_led, sizeof led);
        std::memcpy(played, g_play_record.entry, sizeof played);
        last = (t - 1) * 4 + p;
    }
    int last;
    bool same_as_now() const {
        if (std::memcmp(deal.card_owner, g_deal.card_owner, sizeof deal.card_owner) ||
            std::memcmp(deal.suit_length, g_deal.suit_length, sizeof deal.suit_length) ||
            std::memcmp(leader, g_play.trick_leader, sizeof leader) || std::memcmp(led, g_play.trick_suit_led, sizeof led))
            return false;
        for (int n = 1; n <= last; ++n) {
            const PlayRecordEntry &a = played[(n - 1) / 4 + 1][(n - 1) % 4 + 1], &b = g_play_record.entry[(n - 1) / 4 + 1][(n - 1) % 4 + 1];
            if (std::memcmp(&a, &b, sizeof a)) return false;
        }
        return true;
    }
    void restore_working_entries() const { std::memcpy(g_play_record.entry, played, sizeof played); }
};

struct Counts {
    int endings = 0, verdicts = 0, bad_verdicts = 0, untidy = 0, runouts = 0;
    int choices[14] = {}, wrong[14] = {};  // by cards a hand at the start of the ending
};

// Runs the search in both modes from the last card and checks it against the solver.
void check_verdicts(const Ending& ending, dd::Solver& solver, Counts& counts) {
    const int t = g_play.trick_number, p = g_play.trick_position;
    const int last_t = p > 1 ? t : t - 1, last_p = p > 1 ? p - 1 : 4;
    const dd::Position now = solver_position();
    const int remaining = 14 - t;
    const int ns_left = g_contract.tricks_needed - g_play.ns_tricks;
    const bool makes = solver.ns_tricks(now) >= ns_left;
    const bool first = solver.ns_win_a_trick_first(now, remaining - ns_left + 1);
    for (int full : {1, 0}) {
        const Snapshot before(last_t, last_p);
        g_defenders.full_search = full;
        build_suit_lists();
        g_defenders.search_steps = 0;
        const int r = solve_tricks(last_t, last_p);
        const bool says_makes = r == g_contract.tricks_needed;
        ++counts.verdicts;
        if (says_makes != (full ? makes : first)) {
            ++counts.bad_verdicts;
            ADD_FAILURE() << (full ? "full" : "quick") << " search says " << (says_makes ? "makes" : "defeated") << " at trick "
                          << t << " position " << p << ", " << ending.cards << " cards, strain " << ending.trump;
        }
        if (!before.same_as_now()) ++counts.untidy;
        before.restore_working_entries();
    }
    g_defenders.full_search = 0;
}

void play_ending_out(const Ending& ending, dd::Solver& solver, Counts& counts);

void play_ending(const Ending& ending, dd::Solver& solver, Counts& counts) {
    play_ending_out(ending, solver, counts);
    counts.runouts += g_defenders.search_runouts;
}

void play_ending_out(const Ending& ending, dd::Solver& solver, Counts& counts) {
    set_up_engine(ending);
    ++counts.endings;
    while (g_play.trick_number <= 13 && !g_play.contract_made && !g_play.contract_defeated) {
        if (g_play.trick_position == 5) settle_complete_trick();
        const int seat = g_play.seat_on_play;
        const dd::Position now = solver_position();
        const int ns_left = g_contract.tricks_needed - g_play.ns_tricks;
        const std::vector<int> legal = dd::legal_cards(now);
        std::vector<int> after(legal.size());
        for (std::size_t i = 0; i < legal.size(); ++i) {
            dd::Position next = now;
            const int winner = dd::play(next, legal[i]);
            after[i] = (winner && dd::ns(winner) ? 1 : 0) + solver.ns_tricks(next);
        }
        if (g_play.trick_number == 1 && g_play.trick_position == 1) {
            // The opening lead has no card to search from (in a problem it is the author's): the
            // solver leads a card that beats the contract when there is one.
            std::size_t lead = 0;
            for (std::size_t i = 0; i < legal.size(); ++i)
                if (after[i] < ns_left) lead = i;
            g_play.selected_suit = dd::bit_suit(legal[lead]);
            g_play.selected_rank = dd::bit_rank(legal[lead]);
            if (play_selected_card() != 1) {
                ADD_FAILURE() << "the opening lead refused";
                return;
            }
        } else if (seat == WEST || seat == EAST) {
            check_verdicts(ending, solver, counts);
            int beating = 0;
            for (int v : after) beating += v < ns_left ? 1 : 0;
            const int t = g_play.trick_number, p = g_play.trick_position;
            play_computer_card();
            const PlayRecordEntry& e = g_play_record.entry[t][p];
            const int chosen = dd::card_bit(e.suit, e.rank);
            std::size_t i = 0;
            while (i < legal.size() && legal[i] != chosen) ++i;
            if (i == legal.size() || g_deal.card_owner[e.suit][e.rank] != -seat) {
                ADD_FAILURE() << "the defender played no legal card";
                return;
            }
            if (beating > 0 && beating < static_cast<int>(legal.size())) {
                ++counts.choices[ending.cards];
                if (after[i] >= ns_left) ++counts.wrong[ending.cards];
            }
        } else {
            // Declarer plays a best card: the first that keeps the most tricks.
            std::size_t best = 0;
            for (std::size_t i = 1; i < legal.size(); ++i)
                if (after[i] > after[best]) best = i;
            g_play.selected_suit = dd::bit_suit(legal[best]);
            g_play.selected_rank = dd::bit_rank(legal[best]);
            if (play_selected_card() != 1) {
                ADD_FAILURE() << "declarer's card refused";
                return;
            }
        }
    }
}

class TrickSearch : public EngineTest {};

// Hands in record syntax ("SA S3 D2"), South, West, North, East.
Ending fixed_ending(std::initializer_list<const char*> hands, int trump, int leader, int ns_before, int needed) {
    Ending e;
    e.trump = e.start.trump = trump;
    e.start.leader = leader;
    e.ns_before = ns_before;
    e.needed = needed;
    int seat = SOUTH;
    for (std::string_view h : hands) {
        for (std::size_t i = 0; i + 1 < h.size(); i += 3) {
            e.start.hand[seat] |= std::uint64_t{1} << dd::card_bit(test_suit(h.substr(i)), test_rank(h.substr(i)));
            if (seat == SOUTH) ++e.cards;
        }
        ++seat;
    }
    return e;
}

struct NamedEnding {
    const char* what;
    Ending ending;
};

// Declarer's side void in the suit led: the card to keep is not the top of its suit, and a ruff is
// not always the best card. Both searches must see declarer's trick, as the solver does.
TEST_F(TrickSearch, DeclarerVoidInTheSuitLedMayThrowAnyCard) {
    const NamedEnding cases[] = {
        // West cashes three winners; South must keep the spade ace, throwing the three, not the ace.
        {"discard below the ace", fixed_ending({"SA S3 D2", "HA HK SK", "H2 H3 H4", "C2 C3 C4"}, 0, WEST, 9, 10)},
        // East ruffs the heart ace; South keeps his trump two for the club by throwing the diamond ace.
        {"discard, not underruff", fixed_ending({"S2 DA", "HA D3", "H2 D4", "SQ C5"}, SPADES, WEST, 10, 11)},
    };
    for (const auto& c : cases) {
        dd::Solver solver;
        ASSERT_GE(solver.ns_tricks(c.ending.start), c.ending.needed - c.ending.ns_before) << c.what;
        set_up_engine(c.ending);
        const int last = 13 - c.ending.cards;
        for (int full : {1, 0}) {
            g_defenders.full_search = full;
            build_suit_lists();
            g_defenders.search_steps = 0;
            EXPECT_EQ(solve_tricks(last, 4), c.ending.needed) << c.what << (full ? ", full search" : ", quick search");
        }
    }
}

// Plays seeded endings of `from` to `to` cards a hand, every strain and leader, each twice over:
// once with the contract one trick beyond declarer's reach (every defender's card may matter), once
// with it just makeable (the search must not see a defence that is not there).
// `per_case` endings of each kind, `per_case_at_to` at the largest size.
Counts play_table(unsigned seed, int from, int to, int per_case, int per_case_at_to) {
    std::mt19937 rng(seed);
    Counts counts;
    for (int cards = from; cards <= to; ++cards)
        for (int trump = 0; trump <= 4; ++trump)
            for (int leader = 1; leader <= 4; ++leader)
                for (int k = 0; k < (cards == to ? per_case_at_to : per_case); ++k) {
                    Ending e = random_ending(rng, cards, trump, leader);
                    dd::Solver solver;
                    const int best = solver.ns_tricks(e.start);
                    for (int need : {best + 1, best}) {
                        if (need < 1 || need > cards) continue;
                        const int low = std::max(0, 7 - need), high = 13 - cards;
                        if (low > high) continue;  // no contract needs so few of the tricks left
                        e.ns_before = low + static_cast<int>(rng() % (high - low + 1));
                        e.needed = e.ns_before + need;
                        play_ending(e, solver, counts);
                    }
                }
    std::printf("endings %d, verdicts %d (%d wrong, %d left the play record changed), %d searches out of budget\n",
                counts.endings, counts.verdicts, counts.bad_verdicts, counts.untidy, counts.runouts);
    for (int cards = from; cards <= to; ++cards)
        std::printf("%d cards a hand: %d real choices, %d wrong\n", cards, counts.choices[cards], counts.wrong[cards]);
    EXPECT_EQ(counts.bad_verdicts, 0);
    EXPECT_EQ(counts.untidy, 0);
    EXPECT_EQ(counts.runouts, 0);
    for (int cards = from; cards <= to; ++cards) EXPECT_EQ(counts.wrong[cards], 0) << cards << " cards a hand";
    return counts;
}

TEST_F(TrickSearch, AgreesWithADoubleDummySolverOnRandomEndings) {
    const Counts counts = play_table(19, 2, 5, 3, 4);
    EXPECT_GT(counts.choices[5], 50) << "the table must hold real choices at five cards";
}

// Where the search used to run out of its budget and count the contract as made.
TEST_F(TrickSearch, AgreesWithADoubleDummySolverOnLongerEndings) {
    const Counts counts = play_table(23, 6, 8, 2, 2);
    for (int cards = 6; cards <= 8; ++cards) EXPECT_GT(counts.choices[cards], 20) << cards << " cards a hand";
}

// Whole deals after the opening lead and dummy's card, the third hand to decide: the contract a
// grand slam, or one trick beyond what North-South can take, or just what they can take.
TEST_F(TrickSearch, DecidesWholeDealsAfterTheLeadAsTheSolverDoes) {
    std::mt19937 rng(29);
    int choices = 0;
    for (int deal = 0; deal < 6; ++deal) {
        Ending e = random_ending(rng, 13, deal % 5, WEST);
        e.ns_before = 0;
        e.needed = 13;
        set_up_engine(e);
        // West leads his lowest card, North plays his lowest legal card.
        dd::Solver solver;
        for (int k = 0; k < 2; ++k) {
            const std::vector<int> legal = dd::legal_cards(solver_position());
            g_play.selected_suit = dd::bit_suit(legal[0]);
            g_play.selected_rank = dd::bit_rank(legal[0]);
            ASSERT_EQ(play_selected_card(), 1);
        }
        const dd::Position now = solver_position();
        const int best = deal < 2 ? 12 : solver.ns_tricks(now);
        const int need = deal < 2 ? 13 : deal % 2 == 0 ? best + 1 : best;
        if (need < 1 || need > 13) continue;
        g_contract.tricks_needed = need;
        // The verdict of both searches from dummy's card.
        const bool makes = solver.ns_can_take(now, need);
        const bool first = solver.ns_win_a_trick_first(now, 13 - need + 1);
        for (int full : {1, 0}) {
            g_defenders.full_search = full;
            build_suit_lists();
            g_defenders.search_steps = 0;
            EXPECT_EQ(solve_tricks(1, 2) == need, full ? makes : first) << "deal " << deal << (full ? ", full" : ", quick");
        }
        g_defenders.full_search = 0;
        // East's card beats the contract whenever one does.
        std::vector<int> beating;
        for (int c : dd::legal_cards(now)) {
            dd::Position next = now;
            dd::play(next, c);
            if (!solver.ns_can_take(next, need)) beating.push_back(c);
        }
        play_computer_card();
        const PlayRecordEntry& played = g_play_record.entry[1][3];
        const int chosen = dd::card_bit(played.suit, played.rank);
        EXPECT_EQ(g_deal.card_owner[played.suit][played.rank], -EAST) << "deal " << deal;
        if (!beating.empty() && beating.size() < dd::legal_cards(now).size()) {
            ++choices;
            EXPECT_NE(std::find(beating.begin(), beating.end(), chosen), beating.end()) << "deal " << deal;
        }
        EXPECT_EQ(g_defenders.search_runouts, 0) << "deal " << deal;
    }
    EXPECT_GT(choices, 0);
}

// A search that runs out of its budget proves nothing: it says so, and the defender keeps on
// searching with a card of his own rather than turning to his rules as if the contract were made.
TEST_F(TrickSearch, ARunOutOfBudgetIsNoVerdict) {
    std::mt19937 rng(41);
    Ending e = random_ending(rng, 13, NOTRUMP, WEST);
    e.needed = 7;
    set_up_engine(e);
    for (int k = 0; k < 2; ++k) {
        const std::vector<int> legal = dd::legal_cards(solver_position());
        g_play.selected_suit = dd::bit_suit(legal[0]);
        g_play.selected_rank = dd::bit_rank(legal[0]);
        ASSERT_EQ(play_selected_card(), 1);
    }
    g_defenders.search_limit = 20;
    for (int full : {1, 0}) {
        g_defenders.full_search = full;
        build_suit_lists();
        g_defenders.search_steps = 0;
        EXPECT_EQ(solve_tricks(1, 2), SEARCH_UNDECIDED) << (full ? "full" : "quick");
    }
    const int runouts = g_defenders.search_runouts;
    EXPECT_EQ(runouts, 2);
    g_defenders.full_search = 0;
    play_computer_card();
    EXPECT_EQ(g_defenders.mode, DEFEND_SEARCH);
    const PlayRecordEntry& played = g_play_record.entry[1][3];
    EXPECT_EQ(g_deal.card_owner[played.suit][played.rank], -EAST);
    EXPECT_GT(g_defenders.search_runouts, runouts);
}

// The most tricks the search gives North-South on whole deals equals the solver's count.
TEST_F(TrickSearch, CountsTheTricksOfWholeDealsAsTheSolverDoes) {
    std::mt19937 rng(31);
    for (int deal = 0; deal < 2; ++deal) {
        const int trump = deal % 5, leader = deal % 4 + 1;
        Ending e = random_ending(rng, 13, trump, leader);
        e.needed = 7;
        set_up_engine(e);
        g_defenders.search_limit = 1'000'000'000;
        dd::Solver solver;
        EXPECT_EQ(declarer_side_tricks(leader), solver.ns_tricks(e.start)) << "deal " << deal;
    }
}

// What a table of endings counted: how many wrong, and how many had no trick or every trick for
// North-South.
struct Miscounts {
    int wrong = 0, none = 0, all = 0;
};

// Counts the tricks of seeded endings of `from` to `to` cards a hand, every strain and leader
// (`per_case` endings each, `per_case_at_to` at the largest size), against the solver; the first
// few wrong counts are reported.
Miscounts miscounted_endings(std::mt19937& rng, int from, int to, int per_case, int per_case_at_to) {
    Miscounts counted;
    for (int cards = from; cards <= to; ++cards)
        for (int trump = 0; trump <= 4; ++trump)
            for (int leader = SOUTH; leader <= EAST; ++leader)
                for (int k = 0; k < (cards < to ? per_case : per_case_at_to); ++k) {
                    const Ending e = random_ending(rng, cards, trump, leader);
                    set_up_engine(e);
                    g_defenders.search_limit = 1'000'000'000;
                    dd::Solver solver;
                    const int says = declarer_side_tricks(leader), truth = solver.ns_tricks(e.start);
                    if (says != truth && ++counted.wrong <= 5)
                        ADD_FAILURE() << cards << " cards, strain " << trump << ", leader " << leader << ": " << says
                                      << " tricks, the solver " << truth;
                    counted.none += truth == 0 ? 1 : 0;
                    counted.all += truth == cards ? 1 : 0;
                }
    return counted;
}

// The tricks the search counts for the side on lead and the other side before any card is tried
// must be tricks they cannot be stopped from taking: every count is checked here on endings where
// a careless one goes wrong, and on a seeded table of endings of every size, strain and leader.
TEST_F(TrickSearch, CountsTheTricksOfEndingsAsTheSolverDoes) {
    const NamedEnding cases[] = {
        // South's ace draws West's seven, but North's six and five stand above South's three and two:
        // North wins the second spade and has no spade left to return.
        {"partner's higher spots block the long suit", fixed_ending({"SA S3 S2", "S7 HA HK", "S6 S5 H2", "HQ HJ HT"}, 0, SOUTH, 10, 0)},
        // Along the way South's touching S10 and S9 are tried as one card; the proof must not carry
        // over to a position where South's second spade lies below North's and East's.
        {"a card that stood for its touching partner",
         fixed_ending({"S4 S9 ST H2 H5 H6 H7 HT DK C2", "S8 H8 HJ D2 D3 D5 D8 DQ DA C5", "S2 S7 SK HQ DJ C6 C7 CJ CQ CK",
                       "S3 S5 SJ SQ SA H4 D7 C4 C8 CA"},
                      SPADES, EAST, 3, 0)},
    };
    for (const auto& c : cases) {
        set_up_engine(c.ending);
        g_defenders.search_limit = 1'000'000'000;
        dd::Solver solver;
        EXPECT_EQ(declarer_side_tricks(c.ending.start.leader), solver.ns_tricks(c.ending.start)) << c.what;
    }
    std::mt19937 rng(37);
    EXPECT_EQ(miscounted_endings(rng, 2, 7, 12, 3).wrong, 0);
    // The same counts decide both searches at a trick's start, for every number of tricks
    // declarer may need: the full search's make or fail, and the quick one's run of defenders' tricks
    // (a defender on lead, as when the defenders decide).
    Counts counts;
    for (int cards = 2; cards <= 7; ++cards)
        for (int trump = 0; trump <= 4; ++trump)
            for (int leader : {WEST, EAST})
                for (int k = 0; k < 3; ++k) {
                    Ending e = random_ending(rng, cards, trump, leader);
                    dd::Solver solver;
                    for (int need = 1; need <= cards; ++need) {
                        const int low = std::max(0, 7 - need), high = 13 - cards;
                        if (low > high) continue;
                        e.ns_before = low + static_cast<int>(rng() % (high - low + 1));
                        e.needed = e.ns_before + need;
                        set_up_engine(e);
                        check_verdicts(e, solver, counts);
                    }
                }
    EXPECT_GT(counts.verdicts, 1000);
    EXPECT_EQ(counts.bad_verdicts, 0);
    EXPECT_EQ(counts.untidy, 0);
}

// Longer endings, where the memo's entries meet again the most positions: an entry that keeps too
// few of the cards its result depended on settles a position it does not hold for.
TEST_F(TrickSearch, CountsTheTricksOfLongerEndingsAsTheSolverDoes) {
    std::mt19937 rng(61);
    EXPECT_EQ(miscounted_endings(rng, 8, 9, 4, 4).wrong, 0);
}

// The count steps from a guess made from the cards; whatever the guess, from every card count, strain
// and leader, and at the extremes (no trick, every trick), the count is the solver's.
TEST_F(TrickSearch, CountsTheTricksOfEndingsAsTheSolverDoesFromAnyGuess) {
    std::mt19937 rng(57);
    const Miscounts counted = miscounted_endings(rng, 1, 6, 3, 3);
    EXPECT_EQ(counted.wrong, 0);
    EXPECT_GT(counted.none, 0);
    EXPECT_GT(counted.all, 0);
}

}  // namespace
