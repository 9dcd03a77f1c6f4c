#include "lessons/links.h"
void clear_hotspot_hover() {}
void reset_hotspot_count() {}
void draw_hotspot_tooltip(platform::Canvas&) {}
