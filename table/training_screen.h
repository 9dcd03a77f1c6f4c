#pragma once

#include "platform/graphics.h"

// The training contents (table/training_screen.cpp): picture, level tabs, the user-ID label, the
// list buttons and the level's entries with their results.
void paint_training_contents(platform::Canvas& c, int width, int height);
