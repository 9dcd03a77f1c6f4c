#pragma once
#include "platform/window.h"

// Paints the whole client area off-screen and copies it to the window in one step.
void paint_deal_window(platform::Window* w);
// Drops the cached off-screen picture (on every size change and when the window goes).
void delete_offscreen_picture();
// The off-screen picture as last painted (tests and the screens program read it).
const platform::Bitmap& offscreen_picture();
