#pragma once
// The double-dummy solver's view of the engine's play: the cards still held and the trick in
// progress.
#include <cstdint>

#include "double_dummy_solver.h"
#include "engine/auction.h"
#include "engine/deal_types.h"
#include "engine/play_state.h"

inline dd::Position solver_position() {
    dd::Position p;
    p.trump = is_suit(g_contract.trump) ? g_contract.trump : 0;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            if (int owner = g_deal.card_owner[suit][rank]; owner > 0) p.hand[owner] |= std::uint64_t{1} << dd::card_bit(suit, rank);
    const int t = g_play.trick_number;
    p.leader = g_play.trick_leader[t];
    for (int k = 1; k < g_play.trick_position; ++k) {
        const PlayRecordEntry& e = g_play_record.entry[t][k];
        p.trick[p.played++] = dd::card_bit(e.suit, e.rank);
    }
    return p;
}
