#include "lessons/lesson_page.h"

#include "lessons/hotspots.h"
#include "lessons/lesson_page_frame.h"
#include "lessons/lesson_page_inputs.h"
#include "lessons/lesson_text_flow.h"
#include "lessons/page_draw_list.h"
#include "lessons/page_fonts.h"
#include "lessons/question_box_paint.h"
#include "lessons/question_state.h"
#include "table/layout.h"

namespace {
// The page is laid out with the shared line height 2 smaller; every way out puts it back.
struct LoweredLineHeight {
    LoweredLineHeight() { g_layout.line_height -= 2; }
    ~LoweredLineHeight() { g_layout.line_height += 2; }
    LoweredLineHeight(const LoweredLineHeight&) = delete;
    LoweredLineHeight& operator=(const LoweredLineHeight&) = delete;
};
}  // namespace

platform::Rect lesson_page_area(const LessonPageInputs& in) {
    platform::Rect P{0, 0, in.client_width, in.client_height - in.toolbar_height};
    if (!in.full_height_text) P.top = in.lower_area_top;
    return P;
}

void lay_out_lesson_page(const LessonPageInputs& in, const PageFonts& fonts, int start_index, HotspotTable& hotspots,
                         PageDrawList& out, QuestionHitAreas* question_hits) {
    hotspots.last_index = -1;
    const platform::Rect P = lesson_page_area(in);
    lay_out_page_background(in, P, out);
    if (in.question_active) lay_out_question_box(in, fonts, P, question_hits ? *question_hits : g_question_hits, out);
    // While a question is open only a full-height page shows its text.
    if (!in.lesson_view || (in.question_active && !in.full_height_text)) return;
    lay_out_page_pictures(in, fonts, P, out);
    lay_out_lesson_text(in, fonts, P, start_index, hotspots, out);
}

void paint_lesson_page(int, platform::Canvas& canvas, platform::Canvas*, int start_index) {
    LoweredLineHeight lowered;
    LessonPageInputs in = gather_lesson_page_inputs();
    PageFonts fonts;
    collect_page_fonts(fonts);
    PageDrawList list;
    list.ops.reserve(512);
    lay_out_lesson_page(in, fonts, start_index, g_hotspots, list);
    draw_page_ops(canvas, list, fonts);
}
