#pragma once

#include "engine/toolbar_requests.h"
#include "platform/graphics.h"
#include "platform/window.h"

// What the lessons ask of the deal window (the bidding box of a call question, the contents page
// measured again, the toolbar strip picture); the toolbar buttons are asked through
// engine/toolbar_requests.h. The table installs the answers at
// start-up; before that the requests do nothing.

struct BiddingBoxHooks {
    void (*open_bidding_box)() = nullptr;
    void (*draw_bidding_box)(platform::Canvas& canvas, const platform::Rect& area, int placement) = nullptr;
    int (*bidding_box_track_mouse)(platform::Window* w, int x, int y) = nullptr;
    int (*bidding_box_release)(int x, int y) = nullptr;
};
extern BiddingBoxHooks g_bidding_box_hooks;

// Offers the box to the seat on turn.
void open_bidding_box();

// Draws the bidding box and records its buttons; placement 0 is the table, 1 an inline question.
void draw_bidding_box(platform::Canvas& canvas, const platform::Rect& area, int placement);

// Hover and press tracking; 1 when the call being built is settled by the move (see the code).
int bidding_box_track_mouse(platform::Window* w, int x, int y);

// The left button was released; 1 when the call being built changed.
int bidding_box_release(int x, int y);


struct DealWindowPageHooks {
    const platform::Bitmap* (*toolbar_strip_picture)() = nullptr;
};
extern DealWindowPageHooks g_deal_window_page_hooks;

// The toolbar's pictures in button order, as the lesson page draws them beside its answer buttons.
const platform::Bitmap& toolbar_strip_picture();
