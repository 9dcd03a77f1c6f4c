/*
 * Lays out whole lesson pages with fixed font sizes and checks the drawing operations they
 * produce, without painting a pixel. Each test fills the inputs in p.in, calls lay_out_page and
 * then reads the operations in p.out, often filtered by kind, and the link table in p.hot. The
 * inputs must be complete before that call, and their order in the list is the order of painting.
 * The tests cover the title header, the chapter header, the background and corner pictures, and
 * the page area with its text. Each page is built afresh, so the cases share no state.
 */
#include <gtest/gtest.h>

#include "page_test_support.h"

using platform::Color;
using platform::Point;
using platform::Rect;

namespace {

// Title boxes are found by this colour, since the page background is a Rectangle operation too. A
// background in the same blue would be counted as a title box.
const Color kTitleColour{0, 0, 255};
const Color kWhite{255, 255, 255};

// A page with a title but without title_shown, which each test sets for itself. Title characters
// are 20 pixels wide here, so "Ab" measures 40.
struct TitlePage : FixedPage {
    TitlePage() {
        in.title.title_colour_brush = platform::Brush::solid(kTitleColour);
        in.title.text = "Ab";
    }
    // Returns copies, so the result stays valid if the page is laid out again.
    std::vector<PageOp> title_boxes() const {
        std::vector<PageOp> r;
        for (const PageOp& op : out.ops)
            if (op.kind == PageOpKind::Rectangle && op.color == kTitleColour) r.push_back(op);
        return r;
    }
};

// The header needs a full-height page first. Then tu decides: 1 forces it on, -1 forces it off,
// and 0 leaves the choice to title_shown. So {1, 0, 0} shows nothing, but {1, 1, 0} shows the
// title although title_shown is 0.
TEST(LessonTitleHeader, ShownOnlyOnFullHeightPagesAsTheFlagsSay) {
    struct Case {
        int full_height, tu, title_shown;
        bool header;
    } cases[] = {
        {0, 1, 1, false},   // without BT never, whatever TU says
        {1, 0, 1, true},    // a fresh title
        {1, 0, 0, false},
        {1, 1, 0, true},    // forced on: the last title is used
        {1, -1, 1, false},  // forced off although MN just set one
    };
    for (const Case& c : cases) {
        TitlePage p;
        p.in.full_height_text = c.full_height;
        p.in.frame.tu = c.tu;
        p.in.title.title_shown = c.title_shown;
        p.lay_out_page("");
        EXPECT_EQ(p.title_boxes().size(), c.header ? 1u : 0u) << c.full_height << c.tu << c.title_shown;
    }
}

TEST(LessonTitleHeader, OneLineTitleBoxCentredWithItsWhiteCopyUpAndLeft) {
    TitlePage p;
    p.in.title.title_shown = 1;
    p.lay_out_page("");
    auto boxes = p.title_boxes();
    // An ASSERT leaves the test at once, which keeps boxes[0] from being read when no box was
    // made.
    ASSERT_EQ(boxes.size(), 1u);
    // L 19: width 800 / 10 + 40, centred; one L lower than the two-line box
    EXPECT_EQ(boxes[0].rect, (Rect{340, 38, 460, 83}));
    // The text is centred on x 400, so it starts at 400 - 40 / 2 = 380. The white copy is shifted
    // by 2 both ways and comes second, which puts it on top of the black one.
    EXPECT_EQ(p.runs(), (std::vector<TextRun>{{380, 37, FONT_PAGE_TITLE, kBlack, "Ab"},
                                              {378, 35, FONT_PAGE_TITLE, kWhite, "Ab"}}));
}

// The wider half sets the box: 18 characters x 20 + 80 = 440, centred from 180 to 620. Each half
// is centred by itself, the first at 400 - 340 / 2 = 230 and the second at 400 - 360 / 2 = 220.
// The second line starts at 102 - 46 = 56 so that it ends on the box's bottom.
TEST(LessonTitleHeader, LongTitleSplitsAtTheBlankPastItsMiddle) {
    TitlePage p;
    p.in.title.title_shown = 1;
    p.in.title.text = std::string(17, 'a') + " " + std::string(18, 'b');
    p.lay_out_page("");
    auto boxes = p.title_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rect, (Rect{180, 19, 620, 102}));
    std::string a(17, 'a'), b(18, 'b');
    // the first line at the box's top, the second on its bottom (cell height 46)
    EXPECT_EQ(p.runs(), (std::vector<TextRun>{{230, 19, FONT_PAGE_TITLE, kBlack, a},
                                              {220, 56, FONT_PAGE_TITLE, kBlack, b},
                                              {228, 17, FONT_PAGE_TITLE, kWhite, a},
                                              {218, 54, FONT_PAGE_TITLE, kWhite, b}}));
}

// In the first title the one blank is at index 4 of 36 characters, far before the middle. In the
// second a half alone takes 37 x 20 = 740, or 820 with the box's extra 80, on a page 800 wide. In
// both cases box and text are left out together.
TEST(LessonTitleHeader, NoHeaderForATitleThatCannotBeSplitToFit) {
    const std::string cases[] = {
        "aaaa " + std::string(31, 'b'),                       // no blank in its second half
        std::string(37, 'a') + " " + std::string(37, 'b'),  // a half still too wide
    };
    for (const std::string& title : cases) {
        TitlePage p;
        p.in.title.title_shown = 1;
        p.in.title.text = title;
        p.lay_out_page("");
        EXPECT_TRUE(p.title_boxes().empty()) << title;
        EXPECT_TRUE(p.runs().empty()) << title;
    }
}

TEST(LessonTitleHeader, BevelBeforeTheBox) {
    TitlePage p;
    p.in.title.title_shown = 1;
    p.in.frame.depth_3d = 3;
    p.lay_out_page("");
    auto polys = p.ops_of(PageOpKind::Polygon);
    ASSERT_EQ(polys.size(), 2u);
    // The top face goes 3 right and 3 up from the box's edge, as depth_3d says. It ends at 459 and
    // the side face at 82, the last pixels inside a box whose right and bottom are 460 and 83.
    EXPECT_EQ(polys[0].points, (std::vector<Point>{{340, 38}, {343, 35}, {462, 35}, {459, 38}}));
    EXPECT_EQ(polys[1].points, (std::vector<Point>{{459, 82}, {462, 79}, {462, 35}, {459, 38}}));
    EXPECT_EQ(polys[0].color, (Color{224, 224, 224}));
}

TEST(LessonTitleHeader, ChapterHeaderPictureWithTheChapterTitleInTwoFonts) {
    FixedPage p;
    p.in.title.title_shown = 1;
    p.in.book_mode = 1;
    p.in.chapter_header_picture = platform::Bitmap(300, 80);
    p.in.chapter_title = "Chapter One";
    // The chapter fonts need sizes before the layout, because the second part is placed by the
    // measured width of the first.
    set_fixed_page_font(p.fonts, FONT_CHAPTER_1, 10, 20);
    set_fixed_page_font(p.fonts, FONT_CHAPTER_2, 8, 16);
    p.in.chapter_style.colour = Color{248, 233, 189};
    p.in.chapter_style.font1_chars = 3;
    p.in.chapter_style.x = 20;
    p.in.chapter_style.y = 10;
    p.in.chapter_style.y2 = 40;
    p.lay_out_page("");
    auto pics = p.ops_of(PageOpKind::Picture);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].rect, (Rect{0, 0, 300, 80}));
    auto texts = p.ops_of(PageOpKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Cha");
    EXPECT_EQ(texts[0].font, FONT_CHAPTER_1);
    EXPECT_EQ(texts[0].clip, (Rect{20, 10, 300, 80}));
    EXPECT_EQ(texts[1].text, "pter One");
    EXPECT_EQ(texts[1].font, FONT_CHAPTER_2);
    // The first 3 characters take 3 x 10 pixels, so the rest starts at 20 + 30 = 50, on its own
    // height y2.
    EXPECT_EQ(texts[1].x, 50);
    EXPECT_EQ(texts[1].y, 40);
}

// --- the background picture ---

struct PictureCase {
    const char* name;
    int lin_document, full_height, hb, wb, pic_h, problem;
    Rect expected;  // empty: not drawn
};

// The picture is 100 wide in each case. Row 25 would push it past the page, so its top becomes 525
// - 50 = 475. A height of 600 gives (525 - 600) / 2 = -37. In a single deal record the outer
// height of 576 enlarges 100 x 50 to 120 x 60, and a lower page halves that to 60 x 30.
TEST(LessonBackgroundPicture, PlacedByRowAndColumnAndScaledInASingleDealRecord) {
    const PictureCase cases[] = {
        {"own size at the corner", 0, 1, 0, 0, 50, 0, {1, 1, 101, 51}},
        {"a row past the bottom puts its bottom on the page bottom", 0, 1, 25, 0, 50, 0, {1, 475, 101, 525}},
        {"taller than the page: half its negative offset", 0, 1, 0, 0, 600, 0, {1, -37, 101, 563}},
        {"column 13 is the middle", 0, 1, 0, 13, 50, 0, {400, 1, 500, 51}},
        {"scaled by the outer height and halved below the table", 1, 0, 0, 0, 50, 0, {1, 412, 61, 442}},
        {"scaled, full height", 1, 1, 0, 0, 50, 0, {1, 1, 121, 61}},
        {"not in a problem", 0, 1, 0, 0, 50, 1, {}},
    };
    for (const PictureCase& c : cases) {
        FixedPage p;
        p.in.lin_document = c.lin_document;
        p.in.full_height_text = c.full_height;
        p.in.problem_document = c.problem;
        p.in.rows.hb = c.hb;
        p.in.rows.wb = c.wb;
        p.in.outer_height = 576;
        p.in.background_picture = platform::Bitmap(100, c.pic_h);
        p.lay_out_page("");
        auto pics = p.ops_of(PageOpKind::Picture);
        // A case that expects no picture leaves the loop here, before pics[0] is read.
        if (c.expected.empty()) {
            EXPECT_TRUE(pics.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(pics.size(), 1u) << c.name;
        EXPECT_EQ(pics[0].rect, c.expected) << c.name;
        // the whole picture is drawn at that size
        EXPECT_EQ(pics[0].source, (Rect{0, 0, 100, c.pic_h})) << c.name;
    }
}

TEST(LessonPageFrame, CornerPictureOnlyWithTheFlag) {
    for (int tb : {0, 1}) {
        FixedPage p;
        p.in.frame.tb = tb;
        p.in.corner_picture = platform::Bitmap(60, 40);
        p.lay_out_page("");
        auto pics = p.ops_of(PageOpKind::Picture);
        ASSERT_EQ(pics.size(), tb ? 1u : 0u);
        if (!tb) continue;
        EXPECT_EQ(pics[0].rect, (Rect{0, 0, 60, 40}));
        auto fills = p.ops_of(PageOpKind::Fill);
        // Two fills, each one pixel thick, run along the top and the left edge of the picture.
        ASSERT_EQ(fills.size(), 2u);
        EXPECT_EQ(fills[0].rect, (Rect{0, 0, 60, 1}));
        EXPECT_EQ(fills[1].rect, (Rect{0, 0, 1, 40}));
    }
}

TEST(LessonPageFrame, PageAreaBackgroundThenTextOnlyWhenTheLessonIsShown) {
    struct Case {
        int lesson_view, question, full_height;
        bool text;
    } cases[] = {
        {1, 0, 0, true},
        {0, 0, 1, false},
        {1, 1, 0, false},  // a question box takes a lower page
        {1, 1, 1, true},   // a full-height page keeps its text
    };
    for (const Case& c : cases) {
        FixedPage p;
        p.in.lesson_view = c.lesson_view;
        p.in.question_active = c.question;
        p.in.full_height_text = c.full_height;
        p.in.colours.table_background = platform::Brush::solid(Color{10, 200, 10});
        // A stale value, so that the check below proves the table was cleared even where no text
        // is laid out. The result is then 0 for the one link in the text, or -1 for an empty
        // table.
        p.hot.last_index = 7;
        p.lay_out_page("^*Bword^*N");
        ASSERT_FALSE(p.out.ops.empty());
        // The background must be the first operation, since whatever follows is painted over it.
        // It is drawn even when the lesson text is not.
        const PageOp& bg = p.out.ops[0];
        EXPECT_EQ(bg.kind, PageOpKind::Rectangle);
        EXPECT_EQ(bg.rect, (Rect{0, c.full_height ? 0 : 412, 800, 525}));
        EXPECT_EQ(bg.color, (Color{10, 200, 10}));
        EXPECT_EQ(p.runs().size(), c.text ? 1u : 0u);
        EXPECT_EQ(p.hot.last_index, c.text ? 0 : -1);  // cleared at every paint
    }
}

}  // namespace
