#pragma once
#include "platform/graphics.h"
#include "platform/window.h"

// Paints the lesson page into the deal window's off-screen picture. The deal-window painter
// passes mode 100, the off-screen canvas, the window's canvas (not read) and start index 0.
void paint_lesson_page(int mode, platform::Canvas& canvas, platform::Canvas* window_canvas, int start_index);
