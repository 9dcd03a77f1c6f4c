#pragma once
#include "platform/geometry.h"

struct LessonPageInputs;
struct PageFonts;
struct HotspotTable;
struct PageDrawList;

// Lays the commentary out word by word in the page area from start_index: wrapping, fonts, colours, rows,
// centred lines, framed boxes, pictures and hotspots. Clears and refills the hotspots.
void lay_out_lesson_text(const LessonPageInputs& in, const PageFonts& fonts, const platform::Rect& page,
                         int start_index, HotspotTable& hotspots, PageDrawList& out);
