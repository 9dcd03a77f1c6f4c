#pragma once
#include "platform/graphics.h"

void clear_hotspot_hover();
// No hotspots recorded yet on this paint: the lesson page records them again.
void reset_hotspot_count();
// The tooltip of the hovered hotspot, drawn last on the lesson and table screens.
void draw_hotspot_tooltip(platform::Canvas& canvas);
