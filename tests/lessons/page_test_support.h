/*
 * Lays out lesson pages into an in-memory draw list, so that tests can compare exact pixel
 * positions without a window. FixedPage owns the inputs, fonts, hotspots, page text and resulting
 * list. A layout call stores the text, points the inputs at it, starts a new list and fills it;
 * runs() and ops_of() then filter that list for the checks. Input fields a test changes stay
 * changed for its next layout.
 */
#pragma once
// Fixed-metrics set-up shared by the lesson page tests: every byte of the page text font is 10 pixels wide,
// the heavy twin 11, the symbol font 15; the page is 800 wide and 525 high, full height, line spacing 19.
#include <string>
#include <vector>

#include "engine/hotspots.h"
#include "lessons/lesson_page.h"
#include "lessons/lesson_page_inputs.h"
#include "lessons/lesson_text_flow.h"
#include "lessons/page_draw_list.h"
#include "lessons/page_fonts.h"

// The part of a text operation that tests compare; equality covers all five fields, colour and
// font included.
struct TextRun {
    int x;
    int y;
    int font;
    platform::Color colour;
    std::string text;
    bool operator==(const TextRun&) const = default;
};

// The int casts print the colour channels as numbers even if their type is character-sized.
inline std::ostream& operator<<(std::ostream& os, const TextRun& r) {
    return os << "{" << r.x << "," << r.y << ",font " << r.font << ",rgb(" << int(r.colour.r) << ","
              << int(r.colour.g) << "," << int(r.colour.b) << "),\"" << r.text << "\"}";
}

// in.text borrows the buffer of the text member. Changing text without setting pointer and length
// again leaves the inputs stale, and a copied FixedPage would still point into the first one.
struct FixedPage {
    LessonPageInputs in;
    PageFonts fonts;
    HotspotTable hot;
    PageDrawList out;
    std::string text;

    FixedPage() {
        set_fixed_page_font(fonts, FONT_PAGE_TEXT, 10, 20);
        set_fixed_page_font(fonts, FONT_PAGE_UNDERLINED, 10, 20);
        set_fixed_page_font(fonts, FONT_PAGE_ITALIC, 10, 20);
        set_fixed_page_font(fonts, FONT_PAGE_HEAVY, 11, 20);
        set_fixed_page_font(fonts, FONT_PAGE_SYMBOL, 15, 25);
        set_fixed_page_font(fonts, FONT_PAGE_TITLE, 20, 46);
        in.full_height_text = 1;
        in.lesson_view = 1;
        in.client_width = 800;
        // 553 less the toolbar's 28 leaves the 525 pixels of page height.
        in.client_height = 553;
        in.toolbar_height = 28;
        in.line_height = 19;
    }
    platform::Rect page() const { return lesson_page_area(in); }
    // Flows just the text into the page area, whereas lay_out_page runs the whole page layout.
    // Neither clears hot here.
    void lay_out_text(const std::string& t) {
        text = t;
        in.text = text.data();
        in.text_length = static_cast<int>(text.size());
        out = PageDrawList{};
        lay_out_lesson_text(in, fonts, page(), 0, hot, out);
    }
    void lay_out_page(const std::string& t) {
        text = t;
        in.text = text.data();
        in.text_length = static_cast<int>(text.size());
        out = PageDrawList{};
        lay_out_lesson_page(in, fonts, 0, hot, out);
    }
    // Keeps the order of the draw list, so tests may rely on the sequence of runs.
    std::vector<TextRun> runs() const {
        std::vector<TextRun> r;
        for (const PageOp& op : out.ops)
            if (op.kind == PageOpKind::Text) r.push_back(TextRun{op.x, op.y, op.font, op.color, op.text});
        return r;
    }
    std::vector<PageOp> ops_of(PageOpKind k) const {
        std::vector<PageOp> r;
        for (const PageOp& op : out.ops)
            if (op.kind == k) r.push_back(op);
        return r;
    }
};

inline constexpr platform::Color kBlack{0, 0, 0};
inline constexpr platform::Color kRed{255, 0, 0};
inline constexpr platform::Color kGrey{128, 128, 128};
inline constexpr platform::Color kBlue{0, 0, 255};

// A three-byte escape as the movie's records write it.
inline std::string esc(char marker, int code) { return std::string("`") + marker + static_cast<char>(code); }
