/*
 * Turns the page's background, pictures and title header into draw operations appended to a
 * PageDrawList; no canvas is touched here. The operations are drawn in the order they are added,
 * so the background rectangle has to come first, then the pictures, then the header over them.
 * lay_out_page_background and lay_out_page_pictures are separate steps because the caller can put
 * a question box between them or stop after the first. The bevel is shared with the framed boxes
 * of the commentary text.
 */
#include "lessons/lesson_page_frame.h"

#include <algorithm>
#include <string>

#include "base/colours.h"
#include "lessons/lesson_page_inputs.h"
#include "lessons/page_draw_list.h"
#include "lessons/page_fonts.h"

using platform::Color;
using platform::Point;
using platform::Rect;

namespace {


// A brush that is not solid has no usable colour, so the fallback stands in. Callers also pass
// whether the brush was solid as the filled flag.
Color brush_colour(const platform::Brush& b, Color fallback) {
    return b.style() == platform::BrushStyle::Solid ? b.color() : fallback;
}

void lay_out_background_picture(const LessonPageInputs& in, const Rect& P, PageDrawList& out) {
    const platform::Bitmap& pic = in.background_picture;
    if (!pic.valid() || in.problem_document) return;
    int W = pic.width(), H = pic.height();
    // A single-deal record scales the picture against a height of 480: with an outer height of
    // 576, a 640 x 480 picture becomes 768 x 576, and 384 x 288 when the text does not take the
    // full height.
    if (in.lin_document) {
        double h = in.outer_height;
        W = static_cast<int>(h * pic.width() / 480);
        H = static_cast<int>(h * pic.height() / 480);
        if (!in.full_height_text) {
            W /= 2;
            H /= 2;
        }
    }
    // The row is a 26th of the page: on a page from 0 to 520, row 13 starts at 260. The next line
    // moves the picture up where its bottom would pass the page's.
    double row_y = P.top + static_cast<double>(P.bottom - P.top) * in.rows.hb / 26;
    int y = static_cast<int>(std::min(row_y, static_cast<double>(P.bottom - H)));
    // A negative y means the picture is taller than the space down to the page's bottom. Half of
    // the excess is hidden above: P.bottom 525 and H 576 give -51, then -25.
    if (y < 0) y /= 2;
    int x = static_cast<int>(static_cast<double>(P.right) * in.rows.wb / 26);
    if (y == 0) y = 1;
    if (x == 0) x = 1;
    // Drawn at the size worked out above, so that a scaled picture is shown whole.
    out.picture(pic, Rect{x, y, x + W, y + H}, Rect{0, 0, pic.width(), pic.height()});
}

void lay_out_corner_picture(const LessonPageInputs& in, PageDrawList& out) {
    const platform::Bitmap& pic = in.corner_picture;
    if (!in.frame.tb || !pic.valid()) return;
    out.picture(pic, Rect{0, 0, pic.width(), pic.height()}, Rect{0, 0, pic.width(), pic.height()});
    // The two black lines are added after the picture so that they cover its top row and left
    // column.
    out.fill(Rect{0, 0, pic.width(), 1}, BLACK);
    out.fill(Rect{0, 0, 1, pic.height()}, BLACK);
}

void lay_out_chapter_header(const LessonPageInputs& in, const PageFonts& fonts, PageDrawList& out) {
    const platform::Bitmap& pic = in.chapter_header_picture;
    out.picture(pic, Rect{0, 0, pic.width(), pic.height()}, Rect{0, 0, pic.width(), pic.height()});
    // Without the first chapter font the header picture stands alone, with no title written on it.
    if (!fonts.has(FONT_CHAPTER_1)) return;
    const ChapterTitleStyle& st = in.chapter_style;
    const std::string& title = in.chapter_title;
    // The clip ends at the picture's own right and bottom edges, so a long title is cut there and
    // does not run onto the page.
    Rect clip{st.x, st.y, pic.width(), pic.height()};
    int n = st.font1_chars;
    // This also keeps the split below in range: after it, n lies between 1 and size - 1. For
    // "Chapter 3 Openings" and n = 9 the parts are "Chapter 3" and " Openings".
    if (n <= 0 || n >= static_cast<int>(title.size())) {
        out.text_clipped(st.x, st.y, FONT_CHAPTER_1, st.colour, title, clip);
        return;
    }
    std::string first = title.substr(0, static_cast<std::size_t>(n));
    std::string rest = title.substr(static_cast<std::size_t>(n));
    out.text_clipped(st.x, st.y, FONT_CHAPTER_1, st.colour, first, clip);
    // The remainder starts where the first part ends as measured in the first font, but on its own
    // row y2.
    int x2 = st.x + fonts.width(FONT_CHAPTER_1, first.data(), static_cast<int>(first.size()));
    // Without a second font the remainder keeps the first.
    int font2 = fonts.has(FONT_CHAPTER_2) ? FONT_CHAPTER_2 : FONT_CHAPTER_1;
    out.text_clipped(x2, st.y2, font2, st.colour, rest, clip);
}

int text_width(const PageFonts& fonts, const std::string& s) {
    return fonts.width(FONT_PAGE_TITLE, s.data(), static_cast<int>(s.size()));
}

// x at which text of width w is centred between left and right.
int centred(int left, int right, int w) { return left + (right - left - w) / 2; }

// Tries the title on one line, then split in two at a space. If neither fits the page, no box and
// no title are added.
void lay_out_title_box(const LessonPageInputs& in, const PageFonts& fonts, const Rect& P, PageDrawList& out) {
    const int L = in.line_height;
    const std::string& title = in.title.text;
    // With L = 20 and the page at 0, a one-line box ends up from 40 to 88 and a two-line box from
    // 20 to 108.
    int bottom = static_cast<int>(P.top + 3.4 * L);
    int top = P.top + L;
    // The text gets a tenth of the page's right edge as padding, shared by both sides through the
    // centring.
    int w = P.right / 10 + text_width(fonts, title);
    int left, right;
    bool two_lines = false;
    std::string line1, line2;
    if (w <= P.right - 20 - P.left) {
        left = std::max(P.left, P.left + (P.right - P.left - w) / 2);
        right = std::min(P.right - 10, left + w);
        top += L;
        bottom += L;
    } else {
        two_lines = true;
        bottom += 2 * L;
        // The search for a space starts one character before the middle: index 14 in a title of
        // 30. The test keeps the unsigned subtraction from wrapping on a very short title.
        std::size_t from = title.size() / 2 >= 1 ? title.size() / 2 - 1 : 0;
        std::size_t split = title.find(' ', from);
        if (split == std::string::npos) return;
        line1 = title.substr(0, split);
        line2 = title.substr(split + 1);
        w = P.right / 10 + std::max(text_width(fonts, line1), text_width(fonts, line2));
        if (w > P.right - 20 - P.left) return;
        left = std::max(P.left + 10, P.left + (P.right - P.left - w) / 2);
        right = std::min(P.right - 10, left + w);
    }
    if (in.frame.depth_3d > 0) lay_out_bevel(Rect{left, top, right, bottom}, in.frame.depth_3d, out);
    const platform::Brush& brush = in.title.title_colour_brush;
    bool filled = brush.style() == platform::BrushStyle::Solid;
    out.rectangle(Rect{left, top, right, bottom}, brush_colour(brush, WHITE), filled);

    // Offset of the white copy from the black one, 3 pixels for L = 20. On one line the left edge
    // is moved by 2 * k, because centring halves that shift.
    const int k = L / 10 + 1;
    const int cell = fonts.has(FONT_PAGE_TITLE) ? fonts.font[FONT_PAGE_TITLE].height : 0;
    if (!two_lines) {
        int text_top = static_cast<int>(top - 0.05 * L);
        int tw = text_width(fonts, title);
        out.text(centred(left, right, tw), text_top, FONT_PAGE_TITLE, BLACK, title.data(), static_cast<int>(title.size()));
        // The white copy sits up and to the left of the black one.
        out.text(centred(left - 2 * k, right, tw), text_top - k, FONT_PAGE_TITLE, WHITE, title.data(),
                 static_cast<int>(title.size()));
        return;
    }
    int text_top = static_cast<int>(top + 0.05 * L);
    int w1 = text_width(fonts, line1), w2 = text_width(fonts, line2);
    // Black for both lines goes first and white second, so the white text lies on top of its
    // shadow.
    for (int pass = 0; pass < 2; ++pass) {
        int d = pass == 0 ? 0 : k;
        Color c = pass == 0 ? BLACK : WHITE;
        out.text(centred(left - d, right - d, w1), text_top - d, FONT_PAGE_TITLE, c, line1.data(),
                 static_cast<int>(line1.size()));
        // The second line is placed upwards from the box's bottom by the font height, while the
        // first is placed down from the top.
        out.text(centred(left - d, right - d, w2), bottom - d - cell, FONT_PAGE_TITLE, c, line2.data(),
                 static_cast<int>(line2.size()));
    }
}

}  // namespace

// Both faces lie outside r, reaching d pixels up and to the right. The - 1 puts their inner edge
// on the last pixel column and row of r, whose right and bottom are exclusive.
void lay_out_bevel(const Rect& r, int d, PageDrawList& out) {
    const Color grey{224, 224, 224};
    out.polygon({Point{r.left, r.top}, Point{r.left + d, r.top - d}, Point{r.right - 1 + d, r.top - d},
                 Point{r.right - 1, r.top}},
                grey);
    out.polygon({Point{r.right - 1, r.bottom - 1}, Point{r.right - 1 + d, r.bottom - 1 - d},
                 Point{r.right - 1 + d, r.top - d}, Point{r.right - 1, r.top}},
                grey);
}

void lay_out_page_background(const LessonPageInputs& in, const Rect& P, PageDrawList& out) {
    const platform::Brush& b = in.colours.table_background;
    out.rectangle(P, brush_colour(b, WHITE), b.style() == platform::BrushStyle::Solid);
}

void lay_out_page_pictures(const LessonPageInputs& in, const PageFonts& fonts, const Rect& P, PageDrawList& out) {
    lay_out_background_picture(in, P, out);
    lay_out_corner_picture(in, out);
    if (!in.full_height_text) return;
    // With tu 0 the header follows title_shown; with tu -1 it stays away even for a fresh title.
    if (!(in.frame.tu == 1 || (in.title.title_shown == 1 && in.frame.tu != -1))) return;
    // A valid chapter-header picture takes the place of the title box, so the two are never laid
    // out together.
    if (in.chapter_header_picture.valid()) lay_out_chapter_header(in, fonts, out);
    else lay_out_title_box(in, fonts, P, out);
}
