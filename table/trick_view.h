#pragma once
#include "platform/graphics.h"
#include "platform/window.h"
#include "table/table_facts.h"

// The strip of quitted tricks along the side panel.
void draw_quitted_tricks(platform::Canvas& c, const TableFacts& f);
// Mode 0 the current trick, mode 1 the review of a past trick under the mouse.
void draw_trick_display(platform::Canvas& c, int mode, platform::Window* w);
