/*
 * Runs defender rules one at a time against a fixed deal and checks the verdict and the card
 * picked. All of it goes through global state: the fixture deals, on_table lays cards of trick 1,
 * set_rules replaces the rule table, and test_defender_rule(index, node) returns 1 or 0. A passing
 * rule leaves its card in the play record slot of the current trick position, where chosen_code
 * reads it. The card is not played by this, so a test may ask again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "engine/board_setup.h"
#include "engine/defenders.h"
#include "engine/document_state.h"
#include "engine/movie_table.h"
#include "engine/movie_records.h"
#include "engine/play_state.h"
#include "problems/problem_bytes.h"
#include "engine/defender_rules.h"
#include "base/random.h"
#include "support/program_fixture.h"

namespace {

int suit_of(std::string_view c) { return record_suit_letter(c[0]); }
int rank_of(std::string_view c) { return record_rank_letter(c[1]); }
int code_of(std::string_view c) { return card_code(suit_of(c), rank_of(c)); }
// A played card gives a negative seat: after East leads S4 through on_table, this returns -EAST.
int owner_of(std::string_view c) { return g_deal.card_owner[suit_of(c)][rank_of(c)]; }

class Rules : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_state();
        g_document.mode = DOC_PROBLEM;
        // South SAKQ.., West the jacks down, North middles, East the smalls.
        deal_cards_from_record("1SAKQHAKQDAKQCAKQJ,SJT98HJT9DJT9CT98,S765H8765D8765C76,S432H432D432C5432");
        g_play.trick_number = 1;
        g_play.trick_position = 1;
        g_play.seat_on_play = WEST;
        seed_random(7);
    }
    void TearDown() override { reset_all_state(); }
    // Puts cards of the first trick on the table, leader first.
    void on_table(std::initializer_list<std::pair<int, const char*>> cards) {
        // Positions count from 1, so entry[1][1] is the lead. At least one card is needed, as the
        // last line reads the seat of entry[1][p].
        int p = 0;
        for (auto [seat, card] : cards) {
            ++p;
            PlayRecordEntry& e = g_play_record.entry[1][p];
            e.seat = seat;
            e.suit = suit_of(card);
            e.rank = rank_of(card);
            g_deal.card_owner[e.suit][e.rank] = -seat;
            if (p == 1) {
                g_play.trick_leader[1] = seat;
                g_play.trick_suit_led[1] = e.suit;
                e.win_seat = seat;
                e.win_suit = e.suit;
                e.win_rank = e.rank;
            } else {
                // The winner so far is carried from entry to entry, and a card takes over only
                // with a higher rank in the winning suit: HA then HJ keeps rank 14. Trumps are not
                // considered, so tables are to be laid without ruffs.
                const PlayRecordEntry& prev = g_play_record.entry[1][p - 1];
                const bool wins = e.suit == prev.win_suit && e.rank > prev.win_rank;
                e.win_seat = wins ? seat : prev.win_seat;
                e.win_suit = wins ? e.suit : prev.win_suit;
                e.win_rank = wins ? e.rank : prev.win_rank;
            }
        }
        // Owners were written directly, so the suit lengths are stale until this recount. It also
        // takes in owner changes a test made before calling on_table.
        recount_suit_lengths(1, 4, 1, 4);
        g_play.trick_position = p + 1;
        g_play.seat_on_play = next_seat(g_play_record.entry[1][p].seat);
    }
    // Replaces the whole table, so no earlier rule lingers. Each vector must hold at least
    // RULE_VALUES numbers, as the copy does not check its length.
    void set_rules(std::initializer_list<std::vector<int>> rules) {
        g_defender_rules = DefenderRules{};
        int n = 0;
        for (const auto& r : rules) {
            for (int i = 0; i < RULE_VALUES; ++i) g_defender_rules.rule[n].value[i] = r[static_cast<std::size_t>(i)];
            ++n;
        }
        // The index of the final rule, not a count: two rules give 1, an empty list gives -1.
        g_defender_rules.last = n - 1;
    }
    int chosen_code() const {
        const PlayRecordEntry& e = g_play_record.entry[g_play.trick_number][g_play.trick_position];
        return card_code(e.suit, e.rank);
    }
};

TEST_F(Rules, APairConditionPassesForEitherSeat) {
    const auto rule = make_rule({{WHO_NORTH_SOUTH, COND_PLAYED_CARD, SPADES, 14}}, SPADES * 20 + RANK_LOW);
    for (int seat : {NORTH, SOUTH}) {
        SetUp();
        if (seat == NORTH) {
            // North takes the ace and South the seven in return, so both hands keep thirteen
            // cards.
            g_deal.card_owner[SPADES][14] = NORTH;
            g_deal.card_owner[SPADES][7] = SOUTH;
            on_table({{NORTH, "SA"}});
        } else {
            on_table({{SOUTH, "SA"}});
        }
        set_rules({rule});
        EXPECT_EQ(test_defender_rule(0, nullptr), 1) << seat;
        // After North's lead East plays from S432, after South's lead West plays from SJT98, so
        // the same RANK_LOW gives the two or the eight.
        EXPECT_EQ(chosen_code(), seat == NORTH ? code_of("S2") : code_of("S8")) << "the lowest spade of the next hand";
    }
    SetUp();
    on_table({{SOUTH, "SK"}});
    set_rules({rule});
    EXPECT_EQ(test_defender_rule(0, nullptr), 0) << "the king is not the ace";
}

TEST_F(Rules, RandomTenAlwaysPassesAndZeroNever) {
    set_rules({make_rule({{0, COND_RANDOM, 10}}, code_of("S8")), make_rule({{0, COND_RANDOM, 0}}, code_of("S8"))});
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(test_defender_rule(0, nullptr), 1);
        EXPECT_EQ(test_defender_rule(1, nullptr), 0);
    }
}

TEST_F(Rules, ConditionsOnTheTrickAndTheHands) {
    on_table({{SOUTH, "HA"}});  // West is to play, not to lead
    struct Case {
        const char* what;
        std::vector<int> condition;
        int passes;
    };
    // In COND_SUIT_LENGTH the suit is followed by a comparison (1 fewer, 2 equal, 3 more) and a
    // figure, where 12 means West's length in that suit. East's four clubs against West's three
    // pass under 3; North's four hearts against West's three fail under 2.
    const Case cases[] = {
        {"West is to play", {WEST, COND_IS_TO_PLAY}, 1},
        {"West is not to lead", {WEST, COND_IS_TO_LEAD}, 0},
        {"East is not to play", {EAST, COND_IS_TO_PLAY}, 0},
        {"West has the heart jack", {WEST, COND_HAS_CARD, HEARTS, 11}, 1},
        {"East has not the heart jack", {EAST, COND_LACKS_CARD, HEARTS, 11}, 1},
        {"South led a heart", {SOUTH, COND_LED_SUIT, HEARTS}, 1},
        {"South led no spade", {SOUTH, COND_LED_SUIT, SPADES}, 0},
        {"South is winning", {SOUTH, COND_IS_WINNING}, 1},
        {"West need not pitch", {WEST, COND_MUST_PITCH}, 0},
        {"West has not fewer than four spades", {WEST, COND_SUIT_LENGTH, SPADES, 1, 4}, 0},
        {"West has exactly four spades", {WEST, COND_SUIT_LENGTH, SPADES, 2, 4}, 1},
        {"East has as many clubs as West, plus one", {EAST, COND_SUIT_LENGTH, CLUBS, 3, 12}, 1},
        {"North has more hearts than West (12)", {NORTH, COND_SUIT_LENGTH, HEARTS, 3, 12}, 1},
        {"North has not as many hearts as West", {NORTH, COND_SUIT_LENGTH, HEARTS, 2, 12}, 0},
        {"East-West: one of them has the club ten", {WHO_EAST_WEST, COND_HAS_CARD, CLUBS, 10}, 1},
        {"an unknown kind", {WEST, 11}, 0},
    };
    for (const Case& c : cases) {
        // West holds HJ and it follows suit to the ace, so a 0 comes from the condition and not
        // from the card.
        set_rules({make_rule({c.condition}, code_of("HJ"))});
        EXPECT_EQ(test_defender_rule(0, nullptr), c.passes) << c.what;
    }
    // Two conditions are joined by AND.
    set_rules({make_rule({{WEST, COND_IS_TO_PLAY}, {WEST, COND_HAS_CARD, SPADES, 14}}, code_of("HJ"))});
    EXPECT_EQ(test_defender_rule(0, nullptr), 0);
}

TEST_F(Rules, AVoidDefenderMustPitch) {
    // West trades three hearts for East's three small spades: both keep thirteen cards, but West
    // is now void in the suit to be led. This must come before on_table, whose recount picks it
    // up.
    g_deal.card_owner[HEARTS][11] = EAST;
    g_deal.card_owner[HEARTS][10] = EAST;
    g_deal.card_owner[HEARTS][9] = EAST;
    g_deal.card_owner[SPADES][4] = WEST;
    g_deal.card_owner[SPADES][3] = WEST;
    g_deal.card_owner[SPADES][2] = WEST;
    on_table({{SOUTH, "HA"}});
    set_rules({make_rule({{WEST, COND_MUST_PITCH}}, ACTION_PITCH)});
    g_defenders.pitch_lists[0][1] = code_of("SJ");  // not used: West holds it, it is first
    g_defenders.pitch_lists[0][2] = code_of("C8");
    // The first slot is used already.
    g_defenders.pitch_lists[0][1] += 100;
    // ACTION_PITCH takes the first unused slot: SJ carries the 100 mark and is passed over, so C8
    // is chosen and gets the mark in its turn.
    EXPECT_EQ(test_defender_rule(0, nullptr), 1);
    EXPECT_EQ(chosen_code(), code_of("C8"));
    EXPECT_EQ(g_defenders.pitch_lists[0][2], code_of("C8") + 100) << "marked used";
    EXPECT_EQ(test_defender_rule(0, nullptr), 0) << "no slot left";
}

TEST_F(Rules, LowHighAndNamedCards) {
    on_table({{SOUTH, "SA"}});
    // The five rules share one condition that holds, so each result comes from the action alone.
    // West's spades are J, T, 9 and 8.
    set_rules({make_rule({{WEST, COND_IS_TO_PLAY}}, SPADES * 20 + RANK_LOW),
               make_rule({{WEST, COND_IS_TO_PLAY}}, SPADES * 20 + RANK_HIGH),
               make_rule({{WEST, COND_IS_TO_PLAY}}, code_of("ST") + ACTION_EAST_MARK),
               make_rule({{WEST, COND_IS_TO_PLAY}}, code_of("S2")),
               make_rule({{WEST, COND_IS_TO_PLAY}}, 0)});
    EXPECT_EQ(test_defender_rule(0, nullptr), 1);
    EXPECT_EQ(chosen_code(), code_of("S8"));
    EXPECT_EQ(test_defender_rule(1, nullptr), 1);
    EXPECT_EQ(chosen_code(), code_of("SJ"));
    EXPECT_EQ(test_defender_rule(2, nullptr), 1) << "the East mark is the editor's only";
    EXPECT_EQ(chosen_code(), code_of("ST"));
    EXPECT_EQ(test_defender_rule(3, nullptr), 0) << "a card West does not hold";
    EXPECT_EQ(test_defender_rule(4, nullptr), 0) << "a rule naming no card";
}

TEST_F(Rules, BoundCardsFixWestsHand) {
    on_table({{SOUTH, "SA"}});
    PlayTreeNode node;
    node.seat = WEST;
    node.play_number = 2;
    // West is given East's spade four and two of East's clubs in place of three of his own.
    std::vector<int> bound = {code_of("S4"), code_of("ST"), code_of("S9"), code_of("HJ"), code_of("HT"), code_of("H9"),
                              code_of("DJ"), code_of("DT"), code_of("D9"), code_of("C5"), code_of("C4"), code_of("CT"),
                              code_of("C9")};
    // The card named is one West gets only through the bound list, so the hand has to be
    // rearranged before the card is looked for. West gives up SJ, S8 and C8 for S4, C5 and C4,
    // three for three, which leaves East at thirteen.
    set_rules({make_rule({{WEST, COND_IS_TO_PLAY}}, code_of("S4"), bound)});
    EXPECT_EQ(test_defender_rule(0, &node), 1);
    EXPECT_EQ(owner_of("S4"), WEST);
    EXPECT_EQ(owner_of("SJ"), EAST);
    EXPECT_EQ(owner_of("C8"), EAST);
    EXPECT_EQ(owner_of("C5"), WEST);
    EXPECT_EQ(g_deal.suit_length[WEST][SPADES], 3);
    EXPECT_EQ(node.west_hand[0], code_of("S4"));
    EXPECT_EQ(chosen_code(), code_of("S4"));
}

TEST_F(Rules, BoundCardsThatCannotBeFail) {
    on_table({{SOUTH, "SA"}});
    int before[5][15];
    std::memcpy(before, g_deal.card_owner, sizeof before);
    // Twelve cards: the layout is impossible, and nothing changes.
    std::vector<int> twelve = {code_of("SJ"), code_of("ST"), code_of("S9"), code_of("S8"), code_of("HJ"), code_of("HT"),
                               code_of("H9"), code_of("DJ"), code_of("DT"), code_of("D9"), code_of("CT"), code_of("C9")};
    set_rules({make_rule({{WEST, COND_IS_TO_PLAY}}, code_of("S8"), twelve)});
    EXPECT_EQ(test_defender_rule(0, nullptr), 0);
    EXPECT_EQ(std::memcmp(before, g_deal.card_owner, sizeof before), 0);
    // A card East has played is never West's.
    SetUp();
    on_table({{EAST, "S4"}});
    std::vector<int> east_played = {code_of("S4"), 200};
    set_rules({make_rule({{SOUTH, COND_IS_TO_PLAY}}, code_of("SA"), east_played),
               make_rule({{WEST, COND_IS_TO_LEAD}}, code_of("SJ"), east_played)});
    g_play.seat_on_play = SOUTH;
    EXPECT_EQ(test_defender_rule(0, nullptr), 0);
    // A card South holds stays his: a West hand that needs it is impossible.
    SetUp();
    // With SA added the list has a full thirteen cards, so this rule fails on who holds them and
    // not on their number.
    std::vector<int> souths = twelve;
    souths.push_back(code_of("SA"));
    set_rules({make_rule({{WEST, COND_IS_TO_LEAD}}, code_of("SJ"), souths)});
    EXPECT_EQ(test_defender_rule(0, nullptr), 0);
    EXPECT_EQ(owner_of("SA"), SOUTH);
}

TEST_F(Rules, ConditionsThatRunPastTheirRoomFailTheRule) {
    std::vector<int> r(50, 0);
    // The first value is the number of conditions less one.
    r[0] = 20;  // twenty-one conditions cannot fit
    for (int i = 1; i < 36; ++i) r[static_cast<std::size_t>(i)] = i % 2 ? WEST + 200 : COND_HAS_CARD;
    r[36] = code_of("SJ");
    for (int i = 37; i < 50; ++i) r[static_cast<std::size_t>(i)] = 200;
    set_rules({r});
    EXPECT_EQ(test_defender_rule(0, nullptr), 0);
    // With one rule loaded, last is 0 and index 5 lies beyond it. The answer is the same 0 as for
    // a failed rule, so a caller cannot tell the two apart.
    EXPECT_EQ(test_defender_rule(5, nullptr), 0) << "no such rule";
}

}  // namespace
