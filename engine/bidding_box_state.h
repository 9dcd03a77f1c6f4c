#pragma once
#include "platform/geometry.h"

// The bidding box's record and which calls it offers; the table draws it and tracks the mouse.

// Button ids of the bidding box.
enum : int {
    BOX_BUTTON_NONE = 0,
    BOX_BUTTON_PASS = 1,
    BOX_BUTTON_DOUBLE = 2,       // Double or Redouble: they share one button
    BOX_BUTTON_LEVEL = 10,       // + level 1..7
    BOX_BUTTON_STRAIN = 20,      // + strain 0 notrump, 1..4 the suits
};

struct BiddingBoxState {
    int open = 0;                // offered to the seat on turn
    int hovered = BOX_BUTTON_NONE;
    int pressed = BOX_BUTTON_NONE;
    int button_width = 0;        // "NT" in the large table font, plus 1
    int button_height = 31;      // 1.2 times the largest table font size
    // As last drawn; a button not drawn has top -1 (and bottom -2 for levels and strains).
    platform::Rect level_rect[8];   // 1..7
    platform::Rect strain_rect[5];  // 0 notrump, 1..4
    platform::Rect pass_rect{0, -1, 0, -1};
    platform::Rect double_rect{0, -1, 0, -1};
    platform::Rect strain_row_rect{0, -1, 0, -1};
    int moving = 0;              // 1 while the tracking runs for a mouse move, 0 for a press
    // Where the pointer was last seen over the deal window (-1, -1 unknown).
    platform::Point last_pointer{-1, -1};
};

extern BiddingBoxState g_bidding_box;
void reset_bidding_box_state();

// The box is no longer offered (a call was entered or the position changed).
void bidding_box_off();
// Double and Redouble for the seat on turn.
int can_double();
int can_redouble();
// The lowest level the box offers (8 when nothing can be bid).
int bidding_box_first_level();
// Whether a bid of the strain may be made at the level after the auction so far.
bool strain_offered(int level, int strain);
// Sets the seat on turn; returns the seat before.
int set_seat_to_move(int seat);
// The last bid's level, 0 to 7.
int last_bid_level();
// Notrump ranks above spades for the sufficiency of bids: clubs 1 ... spades 4, notrump 5.
int strain_rank(int strain);
