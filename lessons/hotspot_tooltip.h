#pragma once
#include <string>

#include "platform/graphics.h"

// The lesson page's hotspots: their hover, their tooltip and the click actions of some kinds.

// No hotspots recorded yet on this paint: the lesson page records them again.
void reset_hotspot_count();
// The tooltip of the hovered hotspot, drawn last on the lesson and table screens.
void draw_hotspot_tooltip(platform::Canvas& canvas);
void clear_hotspot_hover();
// The hovered hotspot of kind B: its text looked up in the glossary sets the hover target.
void lookup_topic_link(int source);
// The tooltip's text for a hover target (code-page bytes of the language), empty for none.
std::string hotspot_tooltip_text(int hover_target, int language);
