#pragma once
#include "platform/graphics.h"
#include "platform/window.h"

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
// Offers the box to the seat on turn.
void open_bidding_box();
// Double and Redouble for the seat on turn.
int can_double();
int can_redouble();
// The lowest level the box offers (8 when nothing can be bid).
int bidding_box_first_level();
// Whether a bid of the strain may be made at the level after the auction so far.
bool strain_offered(int level, int strain);

// One call centred in an auction cell: level 1..7 with kind 0 or 5 notrump, 1..4 a suit; level 0
// with kind 1 Pass, 2 Double, 3 Redouble; kind 6 the "?" of a call to be found.
void draw_call_text(platform::Canvas& c, const platform::Rect& cell, int level, int kind);
// The words of the calls in a display language (code page bytes).
const char* call_word_pass(int language);
const char* call_word_double(int language);
const char* call_word_redouble(int language);
const char* notrump_word(int language);

// Draws the bidding box and records its buttons; placement 0 is the table, 1 an inline question.
void draw_bidding_box(platform::Canvas& canvas, const platform::Rect& area, int placement);
// Hover and press tracking; 1 when the call being built is settled by the move (see the code).
int bidding_box_track_mouse(platform::Window* w, int x, int y);
// The left button was released; 1 when the call being built changed.
int bidding_box_release(int x, int y);
// Sets the seat on turn; returns the seat before.
int set_seat_to_move(int seat);
