#include "lessons/lesson_page.h"

#include <algorithm>
#include <vector>

#include "base/table_geometry.h"
#include "engine/hotspots.h"
#include "engine/question_state.h"
#include "lessons/lesson_page_frame.h"
#include "lessons/lesson_page_inputs.h"
#include "lessons/lesson_text_flow.h"
#include "lessons/page_draw_list.h"
#include "lessons/page_fonts.h"
#include "lessons/question_box_paint.h"

namespace {
// The page is laid out with the shared line height 2 smaller; every way out puts it back.
struct LoweredLineHeight {
    LoweredLineHeight() { g_layout.line_height -= 2; }
    ~LoweredLineHeight() { g_layout.line_height += 2; }
    LoweredLineHeight(const LoweredLineHeight&) = delete;
    LoweredLineHeight& operator=(const LoweredLineHeight&) = delete;
};
// The page's text, pictures and diagrams stop above the question box: a line of text that would reach
// into the box is left out, anything else is cut at the box's top.
void keep_out_of_box(PageDrawList& out, std::size_t first, int box_top, const PageFonts& fonts) {
    std::vector<PageOp> kept;
    kept.reserve(out.ops.size() - first);
    for (std::size_t i = first; i < out.ops.size(); ++i) {
        PageOp& op = out.ops[i];
        switch (op.kind) {
            case PageOpKind::Text: {
                const int height = fonts.has(op.font) ? fonts.font[op.font].height : 0;
                if (op.y + height > box_top) continue;
                break;
            }
            case PageOpKind::Polygon: {
                bool below = false;
                for (const platform::Point& pt : op.points) below |= pt.y > box_top;
                if (below) continue;
                break;
            }
            case PageOpKind::Stretch:
                if (op.rect.bottom > box_top || op.source.bottom > box_top) continue;
                break;
            case PageOpKind::Picture:
                if (op.rect.top >= box_top) continue;
                if (op.rect.bottom > box_top) {
                    // The picture's part above the box, at the same scale.
                    const int shown = box_top - op.rect.top;
                    op.source.bottom = op.source.top + op.source.height() * shown / std::max(1, op.rect.height());
                    op.rect.bottom = box_top;
                }
                break;
            case PageOpKind::Card:
            case PageOpKind::BiddingBox:
                if (op.rect.bottom > box_top) continue;
                break;
            default:
                if (op.rect.top >= box_top) continue;
                op.rect.bottom = std::min(op.rect.bottom, box_top);
                break;
        }
        kept.push_back(std::move(op));
    }
    out.ops.resize(first);
    for (PageOp& op : kept) out.ops.push_back(std::move(op));
}

}  // namespace

void lay_out_lesson_page(const LessonPageInputs& in, const PageFonts& fonts, int start_index, HotspotTable& hotspots,
                         PageDrawList& out, QuestionHitAreas* question_hits) {
    hotspots.last_index = -1;
    const platform::Rect P = lesson_page_area(in);
    lay_out_page_background(in, P, out);
    platform::Rect box{};
    if (in.question_active)
        box = lay_out_question_box(in, fonts, P, question_hits ? *question_hits : g_question_hits, out);
    // While a question is open only a full-height page shows its text.
    if (!in.lesson_view || (in.question_active && !in.full_height_text)) return;
    const std::size_t first_page_op = out.ops.size();
    lay_out_page_pictures(in, fonts, P, out);
    lay_out_lesson_text(in, fonts, P, start_index, hotspots, out);
    if (in.question_active) {
        keep_out_of_box(out, first_page_op, box.top, fonts);
        // A link hidden by the box is not hot under it.
        disable_hotspots_below(hotspots, box.top);
    }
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
