#pragma once
#include "platform/graphics.h"

struct LessonPageInputs;
struct PageFonts;
struct HotspotTable;
struct PageDrawList;
struct QuestionHitAreas;

// Paints the lesson page into the deal window's off-screen picture: the page area and background, then,
// while the lesson page is shown, its pictures, title header and the commentary. The deal-window painter
// passes mode 100, the off-screen canvas, the window's canvas (not read) and start index 0. The shared line
// height is 2 smaller for the duration of the call.
void paint_lesson_page(int mode, platform::Canvas& canvas, platform::Canvas* window_canvas, int start_index);

// Lays the page out without drawing: the operations to draw in order, and the page's hotspots and the
// question box's areas (g_question_hits unless given) rebuilt.
void lay_out_lesson_page(const LessonPageInputs& in, const PageFonts& fonts, int start_index, HotspotTable& hotspots,
                         PageDrawList& out, QuestionHitAreas* question_hits = nullptr);
