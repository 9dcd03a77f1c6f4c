#pragma once
#include "platform/geometry.h"

inline constexpr int HOTSPOT_MAX = 150;
// Hit areas kept per hotspot, one per line it covers; a hotspot running over more lines has its last area
// grown over the rest.
inline constexpr int HOTSPOT_LINE_AREAS = 8;

// The links of the lesson page: rebuilt by every paint, hit-tested by the mouse between paints.
struct HotspotTable {
    int last_index = -1;                 // -1 none, at most HOTSPOT_MAX - 1
    int start_offset[HOTSPOT_MAX] = {};  // commentary index of the first visible byte of the link text
    int end_offset[HOTSPOT_MAX] = {};    // index of the last visible byte, set when the link closes
    int kind[HOTSPOT_MAX] = {};          // 'B', 'H', 'G' or 'F'
    platform::Rect rect[HOTSPOT_MAX] = {};  // left and top of the first word, right = x after the last, bottom
    int line_count[HOTSPOT_MAX] = {};
    platform::Rect line_rect[HOTSPOT_MAX][HOTSPOT_LINE_AREAS] = {};
    // Written by the mouse handlers; the painter only reads them.
    int hovered = -1;       // hotspot under the mouse
    int hover_target = -1;  // glossary definition, or 9998 file, 9999 web, 10000 deal record
    int pressed = -1;       // hotspot under the pressed button
};

extern HotspotTable g_hotspots;

// Links whose areas reach below y can no longer be hit there (their tops are set below their bottoms).
void disable_hotspots_below(HotspotTable& h, int y);

// Everything back to none, the hover too.
void reset_hotspot_table();
// The index of the hotspot whose text lies under the point, -1 none.
int hotspot_at(const HotspotTable& table, platform::Point p);
