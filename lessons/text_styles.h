#pragma once

#include "platform/graphics.h"

// The lesson page's text styles and colour slots.

void reset_lesson_page_state();
// The colour of a colour slot (components used as bytes); black for a slot outside 0..9.
platform::Color colour_slot_colour(int slot);
// Character height of a style's size step (base 20).
int style_char_height(int size_step);
// Builds the font of style slot 0..4 from its settings, replacing the one before, and returns it; a slot
// without a face, or with a size or weight step outside 0..9, builds nothing and keeps its font and
// line height.
platform::Font make_style_font(int slot);
// Lead bytes of Japanese double-byte text, which no display language selects.
bool is_sjis_lead_byte(unsigned char byte);
