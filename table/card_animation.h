#pragma once

// The card in flight, if any.
struct CardInMotion {
    int suit = 0;
    int rank = 0;
    int flight_type = 0;
    bool active = false;
};

extern CardInMotion g_card_in_motion;
