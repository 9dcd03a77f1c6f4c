#include "engine/play_state.h"

TrickPauseState g_trick_pause;
PlayState g_play;
int g_hand_shown[5] = {0, -1, -1, -1, -1};

void reset_play_state() {
    g_trick_pause = TrickPauseState{};
    g_play = PlayState{};
}

int gather_trick() {
    g_play.trick_position = 1;
    return 0;
}

void reset_card_play() { g_play = PlayState{}; }
void continue_computer_play() {}
