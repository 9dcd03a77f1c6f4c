/*
 * Holds the single global copy of the deal, its marks and its play, and puts all of it back to the
 * start values together.
 */
#include "engine/play_state.h"

#include "base/card_ids.h"
#include "engine/deal_types.h"

DealHands g_deal;
CardMarks g_marks;
HandSuitOrder g_suit_order;
TrickPauseState g_trick_pause;
PlayState g_play;
PlayRecord g_play_record;
PlayedCardList g_played_cards;
int g_hand_shown[5] = {0, HAND_FACE_UP, HAND_FACE_UP, HAND_FACE_UP, HAND_FACE_UP};

// Fresh objects bring back the header's defaults, some of them not zero: trick_number and
// trick_position start at 1.
void reset_play_state() {
    g_deal = DealHands{};
    g_marks = CardMarks{};
    g_suit_order = HandSuitOrder{};
    g_trick_pause = TrickPauseState{};
    g_play = PlayState{};
    g_play_record = PlayRecord{};
    g_played_cards = PlayedCardList{};
    g_hand_shown[0] = 0;
    for (int seat = SOUTH; seat <= EAST; ++seat) g_hand_shown[seat] = HAND_FACE_UP;
}
