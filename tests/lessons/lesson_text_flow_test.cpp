/*
 * Lays out lesson commentary on a page with fixed character widths and compares the resulting
 * drawing operations and hotspots with exact pixel values. Most tests adjust the inputs of a
 * FixedPage, pass it marked-up text and read back its text runs, its other operations or its
 * hotspot table. Inputs must be set before the layout, because one pass produces the operations
 * and fills the table. The page font is 10 pixels wide per character and the heavy one 11, so
 * positions can be worked out by hand. The tests near the end cover text that breaks off inside a
 * code, the search for the commentary's end and random bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "page_test_support.h"

using platform::Color;
using platform::Rect;

namespace {

const int T = FONT_PAGE_TEXT;
const int HV = FONT_PAGE_HEAVY;
const int SY = FONT_PAGE_SYMBOL;
const int ST1 = FONT_STYLE_0 + 1;
// Must stay equal to the values that slot3() writes, or the colour rows of the table fail.
const Color kSlot3{10, 20, 30};

// A null setup leaves the page at its defaults. The expected runs are listed in drawing order,
// each with x, y, font, colour and text.
struct MarkupCase {
    const char* name;
    std::string text;
    std::function<void(FixedPage&)> setup;
    std::vector<TextRun> expected;
};

// From the left margin of 5, nine characters end at 95 and a tenth would pass the margin, which is
// what the wrapping rows depend on.
void narrow(FixedPage& p) { p.in.client_width = 100; }  // right margin 98
// In the table the colour code 9 selects this slot. Code 15 asks for the current colour, which is
// black as long as no slot is current.
void slot3(FixedPage& p) {
    p.in.colours.red[3] = 10;
    p.in.colours.green[3] = 20;
    p.in.colours.blue[3] = 30;
}
// Gives style 1 a font 12 pixels wide and a line height of 29, which is 10 more than the page's
// 19. The line is raised by 0.8 of that growth, hence the y of -8 in the rows that use it.
void style1(FixedPage& p) {
    set_fixed_page_font(p.fonts, ST1, 12, 29);
    p.in.styles.style[1].line_height = 29;
}

class MarkupTable : public ::testing::TestWithParam<MarkupCase> {};

// Centred rows follow from the margins: "abc" is 30 wide, and (793 - 30) / 2 = 381 added to 5
// gives 386. On the narrow page "aaaaa " is 60 wide with its blank, and (93 - 60) / 2 = 16 gives
// 21. The centring code is a switch, so using it again on the next line puts that line back at the
// left margin.
TEST_P(MarkupTable, LaysOutRuns) {
    const MarkupCase& c = GetParam();
    FixedPage p;
    // An empty std::function throws when called, so rows without a setup must skip it.
    if (c.setup) c.setup(p);
    p.lay_out_text(c.text);
    EXPECT_EQ(p.runs(), c.expected) << c.name;
}

// Page: margins 5 and 798, spacing 19, symbol raise 19 / 2.5 = 7.
INSTANTIATE_TEST_SUITE_P(
    Markup, MarkupTable,
    ::testing::Values(
        MarkupCase{"words", "one two", nullptr, {{5, 0, T, kBlack, "one "}, {45, 0, T, kBlack, "two"}}},
        MarkupCase{"wrap at the right margin", "aaaa bbbb cccc", narrow,
                   {{5, 0, T, kBlack, "aaaa "}, {5, 19, T, kBlack, "bbbb "}, {55, 19, T, kBlack, "cccc"}}},
        MarkupCase{"line end", "ab\r\ncd", nullptr, {{5, 0, T, kBlack, "ab"}, {5, 19, T, kBlack, "cd"}}},
        MarkupCase{"a comma word stays on its line", "aaaaaaaaa^*N, b", narrow,
                   {{5, 0, T, kBlack, "aaaaaaaaa"}, {95, 0, T, kBlack, ", "}, {5, 19, T, kBlack, "b"}}},
        MarkupCase{"a lone blank at a full line's end is dropped", "aaaaaaaaa` b", narrow,
                   {{5, 0, T, kBlack, "aaaaaaaaa"}, {5, 19, T, kBlack, "b"}}},
        MarkupCase{"suit symbols from @ codes", "@S@h",
                   nullptr, {{5, -7, SY, kBlack, "\xAA"}, {19, -7, SY, kRed, "\xA9"}}},
        MarkupCase{"suit symbol bytes, the diamond narrower", "\x04\x05",
                   nullptr, {{5, -7, SY, kRed, "\xA8"}, {18, -7, SY, kBlack, "\xA7"}}},
        MarkupCase{"symbols inside a word", "4@D!", nullptr,
                   {{5, 0, T, kBlack, "4"}, {15, -7, SY, kRed, "\xA8"}, {28, 0, T, kBlack, "!"}}},
        MarkupCase{"@ with another letter keeps the @", "a@Xb @@", nullptr,
                   {{5, 0, T, kBlack, "a@b "}, {45, 0, T, kBlack, "@"}}},
        MarkupCase{"text colour of a slot", "a " + esc('^', 9) + "b", slot3,
                   {{5, 0, T, kBlack, "a "}, {25, 0, T, kSlot3, "b"}}},
        MarkupCase{"current colour without a slot is black", esc('^', 9) + "a" + esc('^', 15) + "b", slot3,
                   {{5, 0, T, kSlot3, "a"}, {15, 0, T, kBlack, "b"}}},
        MarkupCase{"page starts in the current slot's colour", "a",
                   [](FixedPage& p) {
                       slot3(p);
                       // With a current slot the first word is coloured although the text holds no
                       // colour code.
                       p.in.colours.current_slot = 3;
                   },
                   {{5, 0, T, kSlot3, "a"}}},
        MarkupCase{"a style's larger spacing raises the line by 0.8 of the growth",
                   "ab" + esc('^', 1) + "cd" + esc('^', 5) + "\r\nef", style1,
                   {{5, 0, T, kBlack, "ab"}, {25, -8, ST1, kBlack, "cd"}, {5, 19, T, kBlack, "ef"}}},
        MarkupCase{"a style without a font keeps the page font", "ab" + esc('^', 2) + "cd", nullptr,
                   {{5, 0, T, kBlack, "ab"}, {25, 0, T, kBlack, "cd"}}},
        MarkupCase{"style code 5 returns to the current style", esc('^', 5) + "ab",
                   [](FixedPage& p) {
                       style1(p);
                       // The current style applies from the first word, so its raise of 8 shows
                       // without any text before it.
                       p.in.styles.current_style = 1;
                   },
                   {{5, -8, ST1, kBlack, "ab"}}},
        MarkupCase{"tab to a column", "a ^Cb", nullptr, {{5, 0, T, kBlack, "a "}, {61, 0, T, kBlack, "b"}}},
        MarkupCase{"row jump", "a" + std::string("`~C") + "b", nullptr,
                   {{5, 0, T, kBlack, "a"}, {5, 40, T, kBlack, "b"}}},
        MarkupCase{"vertical offset", "`#5a", nullptr, {{5, 9, T, kBlack, "a"}}},
        MarkupCase{"two # show one", "a##b", nullptr, {{5, 0, T, kBlack, "a#b"}}},
        MarkupCase{"a ~ before a small letter stays", "~a", nullptr, {{5, 0, T, kBlack, "~a"}}},
        MarkupCase{"a ~ before a ~ stays and the second jumps", "x~~Cb", nullptr, {{5, 40, T, kBlack, "x~b"}}},
        MarkupCase{"centred line", "`^-abc\r\n`^-de", nullptr,
                   {{386, 0, T, kBlack, "abc"}, {5, 19, T, kBlack, "de"}}},
        MarkupCase{"centred line over two words", "`^-ab cd\r\nx", nullptr,
                   {{376, 0, T, kBlack, "ab "}, {406, 0, T, kBlack, "cd"}, {396, 19, T, kBlack, "x"}}},
        MarkupCase{"centring switched off in mid-line still measures the whole line", "`^-ab `^-cd\r\nx", nullptr,
                   {{376, 0, T, kBlack, "ab "}, {406, 0, T, kBlack, "cd"}, {5, 19, T, kBlack, "x"}}},
        MarkupCase{"a centred line that wraps is centred line by line", "`^-aaaaa bbbbb", narrow,
                   {{21, 0, T, kBlack, "aaaaa "}, {26, 19, T, kBlack, "bbbbb"}}},
        MarkupCase{"rule between words", "a @-b", nullptr, {{5, 0, T, kBlack, "a "}, {42, 0, T, kBlack, "b"}}},
        MarkupCase{"margins moved by @2", "ab @2cd\r\nef", nullptr,
                   {{5, 0, T, kBlack, "ab "}, {35, 0, T, kBlack, "cd"}, {35, 19, T, kBlack, "ef"}}},
        MarkupCase{"grey text before the grey limit", "old new",
                   [](FixedPage& p) { p.in.grey_limit = 4; },
                   {{5, 0, T, kGrey, "old "}, {45, 0, T, kBlack, "new"}}},
        MarkupCase{"boxed text is never grey", "a {bc}",
                   [](FixedPage& p) { p.in.grey_limit = 6; },
                   {{5, 0, T, kGrey, "a "}, {25, 0, T, kBlack, "bc"}}},
        MarkupCase{"link text in the heavy twin", "see ^*Bfinesse^*N now", nullptr,
                   {{5, 0, T, kBlack, "see "}, {45, 0, HV, kBlack, "finesse"}, {122, 0, T, kBlack, " "},
                    {132, 0, T, kBlack, "now"}}},
        MarkupCase{"underlined and italic twins", "^*Ua^*Ib^*Nc", nullptr,
                   {{5, 0, FONT_PAGE_UNDERLINED, kBlack, "a"}, {15, 0, FONT_PAGE_ITALIC, kBlack, "b"},
                    {25, 0, T, kBlack, "c"}}},
        MarkupCase{"a deal-record link hides its id", "^*Gb12,Board 12^*N", nullptr,
                   {{5, 0, HV, kBlack, "Board "}, {71, 0, HV, kBlack, "12"}}},
        MarkupCase{"row Z of a shorter page", "a`~Zb",
                   [](FixedPage& p) { p.in.client_height = 28 + 500; },  // rows of 19: Z is at 475
                   {{5, 0, T, kBlack, "a"}, {5, 475, T, kBlack, "b"}}},
        MarkupCase{"a tab to column N", "ab ^Ncd", nullptr, {{5, 0, T, kBlack, "ab "}, {400, 0, T, kBlack, "cd"}}},
        // Codes below 'A' would tab left of the page: they stop at its left edge.
        MarkupCase{"a tab below column A stops at the page's edge", "ab ^:cd", nullptr,
                   {{5, 0, T, kBlack, "ab "}, {0, 0, T, kBlack, "cd"}}},
        MarkupCase{"text below the table on a lower page", "a",
                   [](FixedPage& p) { p.in.full_height_text = 0; },
                   {{5, 412, T, kBlack, "a"}}}),
    [](const ::testing::TestParamInfo<MarkupCase>& info) {
        std::string n;
        // The name "two # show one" becomes "two___show_one". Names that differ only in
        // punctuation would become equal, and googletest rejects duplicates.
        for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

TEST(LessonTextFlow, WordsAtOrBelowThePageBottomAreLaidOutButNotDrawn) {
    FixedPage p;
    p.in.client_height = 28 + 100;  // page bottom 100
    std::string t;
    // Ten lines of 19 put the link at y 190, well below the bottom. The line at y 95 is still
    // drawn although it reaches past 100, because only its top counts.
    for (int i = 0; i < 10; ++i) t += "line\r\n";
    t += "^*Blast^*N";
    p.lay_out_text(t);
    for (const TextRun& r : p.runs()) EXPECT_LT(r.y, 100);
    ASSERT_EQ(p.hot.last_index, 0);  // still laid out: the link is recorded where it would be
    EXPECT_EQ(p.hot.rect[0].top, 190);
}

TEST(LessonTextFlow, LargeLayoutMarginsSpacingAndTwins) {
    FixedPage p;
    // The second line starts at 10 + 26 = 36 and its heavy text is drawn one pixel higher, at 35.
    p.in.large_layout = 1;
    p.lay_out_text("a\r\n^*Bb");
    // left margin 10, start 10 lower, spacing 19 + 7; the heavy twin 1 pixel higher
    EXPECT_EQ(p.runs(), (std::vector<TextRun>{{10, 10, T, kBlack, "a"}, {10, 35, HV, kBlack, "b"}}));
}

TEST(LessonTextFlow, VerdanaTextIsDrawnTwoPixelsLower) {
    FixedPage p;
    p.in.font_choice = 2;
    p.lay_out_text("a");
    EXPECT_EQ(p.runs(), (std::vector<TextRun>{{5, 2, T, kBlack, "a"}}));
}

// The frame lies behind the text but its size is known only once the text has been placed, so the
// box is measured to its closing brace before anything in it is drawn.
TEST(LessonTextFlow, FramedBoxIsMeasuredThenDrawnBehindItsText) {
    FixedPage p;
    p.in.colours.red[2] = 200;
    p.in.colours.green[2] = 220;
    p.in.colours.blue[2] = 240;
    p.lay_out_text("a {" + esc('^', 18) + "bc\r\ndef}g");
    auto boxes = p.ops_of(PageOpKind::RoundRect);
    ASSERT_EQ(boxes.size(), 1u);
    // smallest word x 5 less 3; a top of 0 is drawn at -1; largest end 45 plus 3; bottom 19 + 19 + 5
    EXPECT_EQ(boxes[0].rect, (Rect{2, -1, 48, 43}));
    EXPECT_EQ(boxes[0].color, (Color{200, 220, 240}));
    // the frame comes before the boxed text; text goes on after the box where the box's text ended
    EXPECT_EQ(p.runs(), (std::vector<TextRun>{{5, 0, T, kBlack, "a "},
                                          {25, 0, T, kBlack, "bc"},
                                          {5, 19, T, kBlack, "def"},
                                          {35, 19, T, kBlack, "g"}}));
    // Operations are painted in list order, so the frame must have the smaller index or it would
    // cover the words.
    std::size_t frame_at = 0, text_at = 0;
    for (std::size_t i = 0; i < p.out.ops.size(); ++i) {
        if (p.out.ops[i].kind == PageOpKind::RoundRect) frame_at = i;
        if (p.out.ops[i].kind == PageOpKind::Text && p.out.ops[i].text == "bc") text_at = i;
    }
    EXPECT_LT(frame_at, text_at);
}

TEST(LessonTextFlow, BoxWithBevelAndBookStyle) {
    FixedPage p;
    p.in.frame.depth_3d = 4;
    // Book mode is combined here with a stop count and a chapter header picture. The frame then
    // becomes a plain rectangle instead of a rounded one, and the depth of 4 adds two polygons for
    // the bevel.
    p.in.book_mode = 1;
    p.in.stop_count = 1;
    p.in.chapter_header_picture = platform::Bitmap(20, 20);
    p.lay_out_text("{ab}");
    EXPECT_EQ(p.ops_of(PageOpKind::Polygon).size(), 2u);
    auto plain = p.ops_of(PageOpKind::Rectangle);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].rect, (Rect{2, 1, 28, 24}));  // 2 pixels lower on the first stop
    EXPECT_TRUE(p.ops_of(PageOpKind::RoundRect).empty());
}

// Without a closing brace the box is never fully measured, so its contents stay undrawn; the words
// before the brace are kept.
TEST(LessonTextFlow, BoxThatNeverClosesIsNotDrawnNorIsAnythingAfterIt) {
    FixedPage p;
    p.lay_out_text("a {bc def");
    EXPECT_TRUE(p.ops_of(PageOpKind::RoundRect).empty());
    EXPECT_EQ(p.runs(), (std::vector<TextRun>{{5, 0, T, kBlack, "a "}}));
}

TEST(LessonTextFlow, LeftFloatInASingleDealRecord) {
    FixedPage p;
    // This switch turns a box into a float that text flows around. The box text ends at 45, its
    // frame at 48, and the text beside it starts 5 further on.
    p.in.lin_document = 1;
    p.lay_out_text("{aaaa}bb\r\ncc\r\ndd");
    // float 2..48 from -3 to 24: lines beside it start at 53 until they pass 24 + 5
    EXPECT_EQ(p.runs(), (std::vector<TextRun>{{5, 0, T, kBlack, "aaaa"},
                                          {53, 0, T, kBlack, "bb"},
                                          {53, 19, T, kBlack, "cc"},
                                          {5, 38, T, kBlack, "dd"}}));
}

TEST(LessonTextFlow, RightFloatTurnsWordsBeforeIt) {
    FixedPage p;
    p.in.lin_document = 1;
    // A box at column U (x 615) floats right; the text goes on at the left margin of the box's line.
    p.lay_out_text("^U{aaa}" + std::string(58, 'b') + " cc");
    auto r = p.runs();
    ASSERT_EQ(r.size(), 3u);
    // The 58 letters and their blank end at 5 + 590 = 595, still left of 607. The next word would
    // end at 615, so it goes to a new line.
    EXPECT_EQ(r[1], (TextRun{5, 0, T, kBlack, std::string(58, 'b') + " "}));
    // x + w passes the float's left edge - 5 (612 - 5) while the line is beside it: a new line
    EXPECT_EQ(r[2], (TextRun{5, 19, T, kBlack, "cc"}));
}

// The same kind of box without the switch: text goes on directly where the box's text ended, at
// 45, and the next line starts at the normal margin.
TEST(LessonTextFlow, OutsideASingleDealRecordTextDoesNotFlowBesideABox) {
    FixedPage p;
    p.lay_out_text("{aaaa}bb\r\ncc");
    EXPECT_EQ(p.runs(), (std::vector<TextRun>{{5, 0, T, kBlack, "aaaa"}, {45, 0, T, kBlack, "bb"}, {5, 19, T, kBlack, "cc"}}));
}

TEST(LessonTextFlow, RuleAndClearToBottom) {
    FixedPage p;
    // The rule takes 17 pixels, from 25 to 42, and is drawn as two fills of one pixel each. The
    // clearing starts at the line where its code stands, here y 19.
    p.lay_out_text("a @-\r\n@4");
    auto fills = p.ops_of(PageOpKind::Fill);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].rect, (Rect{25, 10, 42, 11}));  // y + 1 + s / 2
    EXPECT_EQ(fills[1].rect, (Rect{25, 11, 42, 12}));
    EXPECT_EQ(fills[2].rect, (Rect{1, 19, 798, 525}));  // from the left margin - 4 down to the page bottom
}

TEST(LessonTextFlow, InlinePictureComesBeforeTheWordCollected) {
    FixedPage p;
    p.in.inline_picture[3] = platform::Bitmap(30, 12);
    // The picture is placed as soon as its code is met, while "ab" is still being collected. It
    // therefore takes x 5 to 35, and the word that was written first follows it.
    p.lay_out_text("ab^3cd ^4ef");  // slot 4 holds nothing: no picture and no advance
    auto pics = p.ops_of(PageOpKind::Picture);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].rect, (Rect{5, 0, 35, 12}));
    EXPECT_EQ(p.runs(), (std::vector<TextRun>{{35, 0, T, kBlack, "ab"}, {55, 0, T, kBlack, "cd "}, {85, 0, T, kBlack, "ef"}}));
}

// Knows a single command, at x 80 in the strip, and answers -1 for others, which the layout must
// treat as no picture.
int toolbar_x_for_test(int command) { return command == 1031 ? 80 : -1; }

TEST(LessonTextFlow, ToolbarPictureFramedInTheLine) {
    FixedPage p;
    p.in.toolbar_strip = platform::Bitmap(928, 15);
    p.in.toolbar_picture_x = toolbar_x_for_test;
    // Code 7 asks for command 1031 and gets a picture 40 pixels wide, so "a" starts at 45. Code 99
    // finds nothing and adds no advance: "b" follows at 65, right after "a ".
    p.lay_out_text("^$7a ^$99b");
    auto pics = p.ops_of(PageOpKind::Picture);
    ASSERT_EQ(pics.size(), 1u);
    // y' = (19 - 16) / 2 + 0 + 19 / 10 = 2
    EXPECT_EQ(pics[0].rect, (Rect{5, 2, 45, 18}));
    EXPECT_EQ(pics[0].source, (Rect{80, 0, 120, 16}));
    // Two outlines surround the picture, the second one pixel outside the first.
    auto frames = p.ops_of(PageOpKind::Frame);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].rect, (Rect{4, 1, 46, 18}));
    EXPECT_EQ(frames[0].color, (Color{192, 192, 192}));
    EXPECT_EQ(frames[1].rect, (Rect{3, 0, 47, 19}));
    EXPECT_EQ(p.runs(), (std::vector<TextRun>{{45, 0, T, kBlack, "a "}, {65, 0, T, kBlack, "b"}}));
}

// --- hotspots ---

TEST(LessonHotspots, LinkRecordedWithOffsetsKindAndRectangle) {
    FixedPage p;
    const std::string t = "see ^*Bfinesse^*N now";
    p.lay_out_text(t);
    ASSERT_EQ(p.hot.last_index, 0);
    EXPECT_EQ(p.hot.kind[0], 'B');
    // The end offset is that of the last character itself, hence the + 1 for the length.
    EXPECT_EQ(t.substr(p.hot.start_offset[0], p.hot.end_offset[0] - p.hot.start_offset[0] + 1), "finesse");
    EXPECT_EQ(p.hot.rect[0], (Rect{45, 0, 122, 19}));
    // hotspot_at gives the index of the link under the point, or -1 when there is none.
    EXPECT_EQ(hotspot_at(p.hot, {60, 10}), 0);
    EXPECT_EQ(hotspot_at(p.hot, {30, 10}), -1);
}

TEST(LessonHotspots, HoveredLinkIsBlueAndPressedAndHoveredIsLightGrey) {
    struct Case {
        int hovered, target, pressed;
        Color colour;
    } cases[] = {
        {0, 5, -1, kBlue},
        {0, -1, -1, kBlack},   // no hover target: no colour
        {0, 9999, 0, Color{192, 192, 192}},
        {-1, -1, 0, kBlack},   // pressed and moved off: only links after the first turn blue
    };
    for (const Case& c : cases) {
        FixedPage p;
        // The hover and press state is set before the layout, which clears the link table when it
        // starts. These three fields have to survive that clearing, or the colours below could not
        // appear.
        p.hot.hovered = c.hovered;
        p.hot.hover_target = c.target;
        p.hot.pressed = c.pressed;
        p.lay_out_text("^*Hweb^*N");
        ASSERT_EQ(p.runs().size(), 1u);
        EXPECT_EQ(p.runs()[0].colour, c.colour) << c.hovered << " " << c.target << " " << c.pressed;
    }
    // In book style a hovered link takes the book's own colour instead of blue.
    FixedPage book;
    book.in.book_mode = 1;
    book.in.stop_count = 1;
    book.in.chapter_header_picture = platform::Bitmap(10, 10);
    book.hot.hovered = 0;
    book.hot.hover_target = 3;
    book.lay_out_text("^*Bx^*N");
    EXPECT_EQ(book.runs()[0].colour, (Color{23, 76, 56}));
}

TEST(LessonHotspots, DealRecordLinkStartsBehindItsId) {
    FixedPage p;
    const std::string t = "go ^*Gb12,Board 12^*N.";
    p.lay_out_text(t);
    ASSERT_EQ(p.hot.last_index, 0);
    EXPECT_EQ(p.hot.kind[0], 'G');
    // The recorded text begins after the comma, so the id is neither shown nor part of the link's
    // offsets.
    EXPECT_EQ(t[p.hot.start_offset[0]], 'B');
    EXPECT_EQ(t.substr(p.hot.start_offset[0], p.hot.end_offset[0] - p.hot.start_offset[0] + 1), "Board 12");
}

TEST(LessonHotspots, LinkWrappingAfterItsFirstWordGetsTwoRectangles) {
    FixedPage p;
    p.in.client_width = 100;  // right margin 98
    // The first word ends at 45 + 44 = 89. The second would end at 133, past the margin of 98, so
    // the link continues on the next line.
    p.lay_out_text("aaa ^*Bbbb cccc^*N");
    ASSERT_EQ(p.hot.last_index, 0);
    // Hit tests on a wrapped link go by one rectangle per line, since the single rectangle has its
    // right edge at 49 and would miss most of the first word.
    ASSERT_EQ(p.hot.line_count[0], 2);
    EXPECT_EQ(p.hot.line_rect[0][0], (Rect{45, 0, 89, 19}));   // "bbb " heavy, 44 wide
    EXPECT_EQ(p.hot.line_rect[0][1], (Rect{5, 19, 49, 38}));   // "cccc" heavy
    EXPECT_EQ(hotspot_at(p.hot, {60, 5}), 0);
    EXPECT_EQ(hotspot_at(p.hot, {20, 25}), 0);
    EXPECT_EQ(hotspot_at(p.hot, {20, 5}), -1);  // the union of the two would wrongly hold this point
    // the recorded rectangle keeps the first word's corner and the last word's end
    EXPECT_EQ(p.hot.rect[0], (Rect{45, 0, 49, 38}));
}

TEST(LessonHotspots, AtMostOneHundredAndFiftyLinks) {
    FixedPage p;
    // The 151st line starts at 150 * 19 = 2850, so the page must be this tall for all the lines to
    // be drawn and counted.
    p.in.client_height = 3100;
    std::string t;
    for (int i = 0; i < 151; ++i) t += "^*Bk^*N\r\n";
    p.lay_out_text(t);
    EXPECT_EQ(p.hot.last_index, HOTSPOT_MAX - 1);
    auto r = p.runs();
    ASSERT_EQ(r.size(), 151u);
    EXPECT_EQ(r.back().font, HV);  // the 151st is drawn heavy but not recorded
}

TEST(LessonHotspots, UnclosedLinkCannotBeHit) {
    FixedPage p;
    p.lay_out_text("^*Bopen");
    ASSERT_EQ(p.hot.last_index, 0);
    // An end offset of -1 marks a link that was opened but not closed, and hotspot_at passes over
    // it even when the point lies on its text.
    EXPECT_EQ(p.hot.end_offset[0], -1);
    EXPECT_EQ(hotspot_at(p.hot, {10, 5}), -1);
}

TEST(LessonHotspots, ClearingToTheBottomDisablesLinksBelow) {
    FixedPage p;
    p.lay_out_text("^*Babove^*N\r\n\r\n^*Bbelow^*N`~A@4");
    // Clearing disables the links but leaves them in the table, so the index still counts both.
    ASSERT_EQ(p.hot.last_index, 1);
    // "@4" at row A (y 0) clears everything from the top: both links go
    EXPECT_EQ(hotspot_at(p.hot, {10, 5}), -1);
    EXPECT_EQ(hotspot_at(p.hot, {10, 45}), -1);
    FixedPage q;
    // Three line ends bring the clearing to y 57, below the link, which ends at 19.
    q.lay_out_text("^*Babove^*N\r\n\r\n\r\n@4");
    EXPECT_EQ(hotspot_at(q.hot, {10, 5}), 0);  // above the cleared part
}

// Links of an earlier text must not linger, or clicks on the new page would hit places that no
// longer show a link.
TEST(LessonHotspots, TableIsClearedAtEveryLayout) {
    FixedPage p;
    p.lay_out_text("^*Ba^*N");
    ASSERT_EQ(p.hot.last_index, 0);
    p.lay_out_text("plain");
    EXPECT_EQ(p.hot.last_index, -1);
}

// --- the end of the commentary ---

TEST(LessonTextFlow, EscapeByteAtTheVeryEndNeverReadsPastIt) {
    // The bytes after the text's end would show if they were read.
    const char* cases[] = {"ab^", "ab@", "ab#", "ab~", "ab`", "ab^*", "ab^*G12", "ab^$", "ab\r"};
    for (const char* c : cases) {
        FixedPage p;
        // An exact-sized copy so that a read past the end is caught by the address checker too.
        std::vector<char> exact(c, c + std::strlen(c));
        p.in.text = exact.data();
        p.in.text_length = static_cast<int>(exact.size());
        // The layout is called directly with a pointer and a length, because the copy has no
        // terminating zero that could stop it.
        lay_out_lesson_text(p.in, p.fonts, p.page(), 0, p.hot, p.out);
        for (const TextRun& r : p.runs()) {
            EXPECT_EQ(r.text.find("Zed"), std::string::npos) << c;
            // A symbol after "ab@" could come only from taking a byte beyond the end as the suit
            // letter.
            EXPECT_NE(r.font, SY) << c;
        }
        // Guards the index below: with no runs at all, runs()[0] would be undefined behaviour.
        ASSERT_FALSE(p.runs().empty()) << c;
        EXPECT_EQ(p.runs()[0].text.substr(0, 2), "ab") << c;
    }
}

// A word without an end is cut after 499 characters, so the second piece starts 4990 pixels
// further right. The sum of the three sizes shows that no character is lost or repeated at the
// cuts.
TEST(LessonTextFlow, LongRunWithoutAWordEndIsPlacedInPieces) {
    FixedPage p;
    p.in.client_width = 20000;  // room for the pieces on one line
    p.lay_out_text(std::string(1200, 'x'));
    auto r = p.runs();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].text.size(), 499u);
    EXPECT_EQ(r[1].x, 5 + 4990);
    EXPECT_EQ(r[0].text.size() + r[1].text.size() + r[2].text.size(), 1200u);
}

TEST(CommentaryEnd, StyleCodeZeroIsNotTheEnd) {
    // The zero at index 3 follows the two bytes that open a style code, so it is that code's
    // value. The search goes on to the zero at index 5.
    const char buf[] = {'a', '`', '^', 0, 'b', 0, 'z', 'z'};
    EXPECT_EQ(commentary_text_end(buf, sizeof buf), 5);
    // Here the caret has no backquote before it and opens no code, so the zero at index 2 ends the
    // text.
    const char bare[] = {'a', '^', 0, 'b'};
    EXPECT_EQ(commentary_text_end(bare, sizeof bare), 2);
    const char full[] = {'a', 'b', 'c'};
    EXPECT_EQ(commentary_text_end(full, sizeof full), 2);  // the last byte is the terminator
}

}  // namespace

namespace {

// Any bytes at all: the layout ends, stays inside the text and keeps the table's bound.
TEST(LessonTextFlow, ArbitraryBytesNeverOverrunOrHang) {
    // The zero written at the end is part of the alphabet. sizeof also counts the terminator that
    // the compiler adds, and the - 1 further down removes only that one.
    const char alphabet[] = "ab {}^*BHGFUI-@#~`,.$0123456789SHDCsz\r\n\x01\x03\x04\x05\x06\x10\x1a\x00";
    unsigned seed = 12345;
    for (int round = 0; round < 40; ++round) {
        std::vector<char> bytes(3000);
        for (char& b : bytes) {
            seed = seed * 1103515245u + 12345u;
            b = alphabet[(seed >> 16) % (sizeof alphabet - 1)];
        }
        FixedPage p;
        // Alternates between the two modes so that random boxes are laid out both as floats and as
        // plain boxes.
        p.in.lin_document = round % 2;
        p.in.text = bytes.data();
        p.in.text_length = static_cast<int>(bytes.size());
        lay_out_lesson_text(p.in, p.fonts, p.page(), 0, p.hot, p.out);
        EXPECT_LE(p.hot.last_index, HOTSPOT_MAX - 1);
        for (int i = 0; i <= p.hot.last_index; ++i) {
            EXPECT_GE(p.hot.start_offset[i], 0);
            // A link opened by the last bytes may start exactly at the end of the text, so the
            // length itself is allowed.
            EXPECT_LE(p.hot.start_offset[i], p.in.text_length);
            // Random text can wrap one link over many lines, and its line areas must not outgrow
            // their fixed array.
            EXPECT_LE(p.hot.line_count[i], HOTSPOT_LINE_AREAS);
        }
    }
}

}  // namespace
