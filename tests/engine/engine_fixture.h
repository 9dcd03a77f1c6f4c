#pragma once
#include <gtest/gtest.h>

#include <string>
#include <initializer_list>
#include <string_view>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/deal_types.h"
#include "engine/defenders.h"
#include "engine/document_state.h"
#include "engine/movie_records.h"
#include "engine/movie_table.h"
#include "engine/table_records.h"
#include "engine/movie_records.h"
#include "engine/play_state.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "support/program_fixture.h"

// The engine on its own: clean state, the manual clock, no window.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::set_clock(&clock);
        reset_all_state();
    }
    void TearDown() override {
        reset_all_state();
        platform::set_clock(nullptr);
    }
    platform::ManualClock clock;
};

// Suit and rank of a card written as in records: "SA", "HT", "C2".
inline int test_suit(std::string_view card) { return record_suit_letter(card[0]); }
inline int test_rank(std::string_view card) { return record_rank_letter(card[1]); }

// Deals a whole deal: hands South, West, North, East in record syntax (e.g. "SAKQ HJ32 ...").
inline void deal_hands(const char* south, const char* west, const char* north, const char* east, int dealer = 1) {
    std::string md = std::to_string(dealer) + south + "," + west + "," + north + "," + east;
    deal_cards_from_record(md);
}

// Plays a card for whoever holds it.
inline int play(std::string_view card) {
    g_play.selected_suit = test_suit(card);
    g_play.selected_rank = test_rank(card);
    return play_selected_card();
}

inline int owner(std::string_view card) { return g_deal.card_owner[test_suit(card)][test_rank(card)]; }

// A deal where every suit splits 4-3-3-3 and each seat has a chosen card or two to test with.
inline void deal_standard(int dealer = 1) {
    deal_hands("SAKQHAKQDAKQCAKQJ", "SJT98HJT9DJT9CT98", "S765H8765D8765C76", "S432H432D432C5432", dealer);
}

// Gives the listed cards ("SA H3 ...") to a seat, leaving the rest of the deal alone.
inline void give_cards(int seat, std::string_view cards) {
    for (std::size_t i = 0; i + 1 < cards.size(); ++i) {
        int suit = record_suit_letter(cards[i]), rank = record_rank_letter(cards[i + 1]);
        if (suit && rank) {
            g_deal.card_owner[suit][rank] = seat;
            ++i;
        }
    }
    recount_suit_lengths(1, 4, 1, 4);
}


// The author's play tree as one line of Bound nodes, in playing order, each card played by whoever
// holds it now; every node keeps West's present hand. The defenders then play the line's cards.
inline void set_play_line(std::initializer_list<const char*> cards) {
    reset_defender_state();
    PlayTreeNode* last = nullptr;
    int number = 0;
    for (const char* card : cards) {
        auto node = std::make_unique<PlayTreeNode>();
        node->suit = test_suit(card);
        node->rank = test_rank(card);
        node->seat = owner(card);
        node->play_number = ++number;
        collect_west_cards(node.get());
        PlayTreeNode* raw = node.get();
        if (!last) {
            g_defenders.root = std::move(node);
        } else {
            node->parent = last;
            last->children[0] = std::move(node);
            last->last_child = 0;
        }
        last = raw;
    }
    reset_defenders_for_play();
}
