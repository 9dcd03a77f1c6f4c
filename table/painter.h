#pragma once
#include "platform/graphics.h"
#include "platform/window.h"

// The deal window's painter: everything is drawn into one off-screen picture and copied to the
// window in one step.
struct PainterState {
    platform::Bitmap paint_buffer;  // 16 bits per pixel, the size of the table area; kept until a resize
    int paint_disabled = 0;         // the picture could not be made: nothing is drawn any more
    int suppress_blit = 0;          // fill the picture but leave the window as it is
};

extern PainterState g_painter;
void reset_painter_state();

// The paint message handler of the deal window.
void dealwin_on_paint(platform::Window* w);
// Drops the off-screen picture (on every size change and when the window goes).
void delete_offscreen_picture();
// The off-screen picture as last painted (tests and the screens program read it).
const platform::Bitmap& offscreen_picture();

// Brush and text colour of a box kind: 0 light grey, 1 white, 2 green, 3 blue, 4 red, 5 black.
void select_box_style(platform::Canvas& c, int kind);
// Drawn, as nothing, while a match link's board record is missing.
void paint_extra_hook(platform::Canvas& c);
// The failure box's text (UTF-8) when the off-screen picture cannot be made.
const char* paint_failure_text(int language);
