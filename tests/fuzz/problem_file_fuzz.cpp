// The problem-file and deal-file readers on arbitrary bytes. A problem that loads has every text stop
// put on the table and is then played out: the defenders follow the tree, rules and discard lists the
// file gave them, and the user's seats play their lowest legal card. The same bytes, less the first,
// go to the deal-file reader.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/deal_types.h"
#include "engine/defenders.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "engine/defender_rules.h"
#include "problems/problem_files.h"
#include "problems/text_stops.h"
#include "base/app_state.h"

namespace {

void reset() {
    free_problem_data();
    reset_defender_state();
    reset_defender_rules();
    reset_play_state();
    reset_auction_state();
    reset_document_state();
    g_document.mode = DOC_PROBLEM;
}

void play_out() {
    g_hand_shown[SOUTH] = g_hand_shown[NORTH] = -1;
    g_hand_shown[WEST] = g_hand_shown[EAST] = 1;
    set_problem_declarer();
    reset_card_play();
    for (int guard = 0; guard < 60 && g_play.trick_number <= 13; ++guard) {
        if (g_play.contract_made || g_play.contract_defeated) {
            g_play.contract_made = g_play.contract_defeated = 0;  // play on to the end
        }
        if (g_play.trick_position == 5) {
            settle_complete_trick();
            continue;
        }
        const int seat = g_play.seat_on_play;
        if (seat == WEST || seat == EAST) {
            const int before = g_play.cards_played;
            play_computer_card();
            if (g_play.cards_played == before) return;  // a defender without cards
            continue;
        }
        select_playable_suit();
        const int before = g_play.cards_played;
        play_lowest_in_suit();
        if (g_play.cards_played == before) return;
    }
}

// A deal that was read gives every card to a seat, thirteen to each.
void check_whole_deal() {
    int held[5] = {};
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) {
            const int owner = g_deal.card_owner[suit][rank];
            if (owner < 1 || owner > 4) __builtin_trap();
            ++held[owner];
        }
    for (int seat = 1; seat <= 4; ++seat)
        if (held[seat] != 13) __builtin_trap();
}

// A deal file read gives every card to a seat, in any numbers (the play ends where a seat on play
// holds none).
void check_every_card_dealt() {
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) {
            const int owner = g_deal.card_owner[suit][rank];
            if (owner < 1 || owner > 4) __builtin_trap();
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!g_app.document_text) g_app.document_text.reset(new char[DOCUMENT_TEXT_SIZE]);
    reset();
    ProblemContract contract;
    if (read_problem_file(data, size, contract) == 1) {
        check_whole_deal();
        if (g_document.length >= DOCUMENT_TEXT_SIZE || g_document_text()[g_document.length] != '\0') __builtin_trap();
        for (int i = 0; i <= g_text_stop_table.last; ++i) {
            const TextStop* stop = text_stop(i);
            if (!stop || stop->text_offset < -1 || stop->text_offset > static_cast<int>(g_document.length)) __builtin_trap();
            goto_text_stop(i);
        }
        play_out();
    }
    reset();
    if (size > 0 && read_deal_file(data + 1, size - 1) == 1) check_every_card_dealt();
    reset();
    return 0;
}
