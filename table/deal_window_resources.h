#pragma once
#include "platform/graphics.h"

// Pictures, brushes and pens the deal window makes once and the painters share.
struct DealWindowResources {
    platform::Bitmap markers[12];  // DANGER, SAFE and their language variants, in pairs
    platform::Brush red_brush, blue_brush, green_brush, sky_brush, grey_brush;
    platform::Pen black_pen, grey_pen;
    platform::Bitmap toolbar_strip;
};

extern DealWindowResources g_deal_resources;
