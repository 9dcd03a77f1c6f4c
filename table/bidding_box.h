#pragma once
#include "platform/graphics.h"

void bidding_box_off();
// Draws the bidding box and records its buttons; placement 0 is the table, 1 an inline question.
void draw_bidding_box(platform::Canvas& canvas, const platform::Rect& area, int placement);
