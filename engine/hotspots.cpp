/*
 * Finds the link under a point and takes links out of reach below a height, both through the
 * per-line areas a paint has stored.
 */
#include "engine/hotspots.h"

HotspotTable g_hotspots;

void reset_hotspot_table() { g_hotspots = HotspotTable{}; }

int hotspot_at(const HotspotTable& table, platform::Point p) {
    int last = table.last_index < HOTSPOT_MAX ? table.last_index : HOTSPOT_MAX - 1;
    // Where areas overlap, the lowest index wins.
    for (int i = 0; i <= last; ++i) {
        int n = table.line_count[i] < HOTSPOT_LINE_AREAS ? table.line_count[i] : HOTSPOT_LINE_AREAS;
        for (int k = 0; k < n; ++k)
            if (table.line_rect[i][k].contains(p)) return i;
    }
    return -1;
}

void disable_hotspots_below(HotspotTable& h, int y) {
    for (int i = 0; i <= h.last_index && i < HOTSPOT_MAX; ++i) {
        // A top past its bottom leaves no height to hit.
        if (h.rect[i].bottom > y) h.rect[i].top = h.rect[i].bottom + 1;
        for (int k = 0; k < h.line_count[i] && k < HOTSPOT_LINE_AREAS; ++k) {
            platform::Rect& r = h.line_rect[i][k];
            if (r.bottom > y) r.top = r.bottom + 1;
        }
    }
}
