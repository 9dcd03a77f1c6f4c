#pragma once
#include "platform/graphics.h"
#include "platform/window.h"
#include "engine/bidding_box_state.h"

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

// Offers the box to the seat on turn.
void open_bidding_box();
