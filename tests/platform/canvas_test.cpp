/*
 * Draws into small bitmaps in memory and reads the pixels back, and also checks font metrics, byte
 * decoding and the pixel limit. Most drawing tests take the same path: fill a bitmap, put a Canvas
 * on it, select font and colours, draw, then let the canvas go before any pixel is read, by
 * leaving its scope or by assigning an empty canvas over it. ink_box reduces a picture to the
 * bounds of one exact colour, so text is checked by position with a few pixels of slack, not by
 * glyph shape. The text code page and the pixel limit are set through free functions, not on a
 * canvas.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "platform/code_page.h"
#include "platform/graphics.h"

using namespace platform;

namespace {

constexpr Color kRed = rgb(255, 0, 0), kWhite = rgb(255, 255, 255), kBlack = rgb(0, 0, 0), kBlue = rgb(0, 0, 255);

// A negative height asks for the character height, a positive one for the whole cell. The
// escapement is in tenths of a degree, so 1800 is half a turn.
Font arial(int height, int escapement = 0) {
    FontSpec s;
    s.height = height;
    s.weight = 700;
    s.face = "Arial";
    s.escapement = escapement;
    return Font(s);
}

// The box around every pixel of a colour, empty when there is none.
Rect ink_box(const Bitmap& b, Color ink) {
    // The box starts inside out, so the first matching pixel sets all four sides through min and
    // max. A single pixel at (3, 4) gives {3, 4, 4, 5}.
    Rect box{b.width(), b.height(), 0, 0};
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) == ink) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                // Right and bottom lie one past the last inked pixel, the same half-open form the
                // drawing calls take.
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    // Without a match the box is still inside out, for example {200, 100, 0, 0}, and callers get a
    // plain zero rectangle instead.
    return box.empty() ? Rect{} : box;
}

Bitmap white_picture(int w = 200, int h = 100) {
    Bitmap b(w, h);
    b.fill(kWhite);
    return b;
}

TEST(CanvasTest, RectanglesLeaveTheRightAndBottomEdgesOut) {
    Bitmap b(40, 40);
    // Red differs from the pen and both brushes, so a red pixel later means that no shape touched
    // it.
    b.fill(kRed);
    Canvas c(b);
    c.select_pen(Pen::solid(1, kBlack));
    c.select_brush(Brush::solid(kWhite));
    // Covers the pixels 10 to 19 both ways: 19 carries the outline, while 20 must stay red.
    c.rectangle(10, 10, 20, 20);
    c.round_rectangle(22, 10, 38, 30, 8, 8);
    c.select_brush(Brush::solid(kBlue));
    c.polygon({{2, 30}, {12, 30}, {2, 39}});
    // Replaces the canvas on b, so that drawing is over before the pixels are read.
    c = Canvas(Bitmap());
    EXPECT_EQ(b.pixel(10, 10), kBlack);
    EXPECT_EQ(b.pixel(19, 19), kBlack);
    EXPECT_EQ(b.pixel(15, 15), kWhite);
    EXPECT_EQ(b.pixel(20, 15), kRed);
    EXPECT_EQ(b.pixel(15, 20), kRed);
    EXPECT_EQ(b.pixel(30, 20), kWhite);  // inside the rounded box
    EXPECT_EQ(b.pixel(22, 10), kRed);    // its corner is cut
    EXPECT_EQ(b.pixel(38, 20), kRed);
    // On row 33 the triangle runs from x = 2 to about 8, so x = 4 is filled and clear of the black
    // outline.
    EXPECT_EQ(b.pixel(4, 33), kBlue);
}

TEST(CanvasTest, DrawTextPlacesTextInItsRectangle) {
    const Rect r{20, 10, 180, 90};
    struct Case {
        unsigned format;
        const char* what;
    } cases[] = {
        {TEXT_LEFT | TEXT_SINGLELINE, "left"},
        {TEXT_RIGHT | TEXT_SINGLELINE, "right"},
        {TEXT_CENTER | TEXT_VCENTER | TEXT_SINGLELINE, "centre"},
        {TEXT_CENTER | TEXT_BOTTOM | TEXT_SINGLELINE, "bottom"},
    };
    for (const Case& k : cases) {
        Bitmap b = white_picture();
        {
            Canvas c(b);
            c.select_font(arial(-20));
            c.set_text_color(kBlack);
            c.set_background_mode(BackgroundMode::Transparent);
            // H is symmetric with straight stems, so the middle of the ink is also the middle of
            // the text.
            c.draw_text(r, "HIH", k.format);
        }
        Rect ink = ink_box(b, kBlack);
        SCOPED_TRACE(k.what);
        ASSERT_FALSE(ink.empty());
        // For r the middle is (20 + 180) / 2 = 100 across and (10 + 90) / 2 = 50 down, the numbers
        // used below.
        int cx = (ink.left + ink.right) / 2, cy = (ink.top + ink.bottom) / 2;
        // The mask keeps the alignment bits and drops TEXT_SINGLELINE, which every case carries;
        // the labels match only while that flag lies above the low four bits. The default branch
        // is the centred text at the bottom.
        switch (k.format & 0xF) {
            case TEXT_LEFT: EXPECT_NEAR(ink.left, r.left, 3); EXPECT_LT(ink.top, r.top + 12); break;
            case TEXT_RIGHT: EXPECT_NEAR(ink.right, r.right, 3); break;
            case TEXT_CENTER | TEXT_VCENTER:
                EXPECT_NEAR(cx, 100, 2);
                EXPECT_NEAR(cy, 50, 4);
                break;
            default:
                EXPECT_NEAR(cx, 100, 2);
                EXPECT_GT(ink.bottom, r.bottom - 10);
                EXPECT_LE(ink.bottom, r.bottom);
                break;
        }
    }
}

TEST(CanvasTest, WordBreakingAndClipping) {
    Bitmap b = white_picture();
    Canvas c(b);
    c.select_font(arial(-16));
    FontMetrics m = c.metrics();
    Rect r{0, 0, 60, 0};
    // TEXT_CALCRECT measures instead of drawing and writes the size back into r, hence the height
    // of 0 going in. Four words in three lines means that just one pair shares a line.
    EXPECT_EQ(c.draw_text(r, "one two three four", TEXT_WORDBREAK | TEXT_CALCRECT), 3 * m.height);
    EXPECT_LE(r.width(), 60 + 40);  // "three" may stand alone, longer words overflow
    Rect single{0, 0, 20, 0};
    // A word wider than the rectangle is not split, so the result is one line.
    EXPECT_EQ(c.draw_text(single, "unbreakable", TEXT_WORDBREAK | TEXT_CALCRECT), m.height);
    Rect lines{0, 0, 200, 0};
    // "\r\n" counts as one break and a lone "\n" as another, giving three lines without
    // TEXT_WORDBREAK.
    EXPECT_EQ(c.draw_text(lines, "a\r\nb\nc", TEXT_CALCRECT), 3 * m.height);
    // Without TEXT_NOCLIP nothing lands outside the rectangle.
    c.set_text_color(kBlack);
    c.set_background_mode(BackgroundMode::Transparent);
    c.draw_text(Rect{10, 10, 30, 40}, "WWWWWW", TEXT_LEFT | TEXT_SINGLELINE);
    c = Canvas(Bitmap());
    Rect ink = ink_box(b, kBlack);
    // Had nothing been drawn, the box would be all zero and this check would fail, so it also
    // proves that some ink is there.
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 30);
}

TEST(CanvasTest, OpaqueTextFillsItsBackgroundTransparentTextDoesNot) {
    for (BackgroundMode mode : {BackgroundMode::Opaque, BackgroundMode::Transparent}) {
        Bitmap b = white_picture();
        {
            Canvas c(b);
            c.select_font(arial(-20));
            c.set_text_color(kBlack);
            c.set_background_color(kBlue);
            c.set_background_mode(mode);
            c.text_out(10, 10, "I I");
        }
        // The text itself is black, so blue can only come from the background behind it.
        EXPECT_EQ(ink_box(b, kBlue).empty(), mode == BackgroundMode::Transparent);
    }
}

TEST(CanvasTest, TurnedTextRunsLeftAndUpFromItsAnchor) {
    Bitmap b = white_picture();
    {
        Canvas c(b);
        c.select_font(arial(-20, 1800));
        c.set_text_color(kBlack);
        c.set_background_mode(BackgroundMode::Transparent);
        c.text_out(150, 60, "AB");
    }
    Rect ink = ink_box(b, kBlack);
    ASSERT_FALSE(ink.empty());
    // Half a turn puts the text to the left of and above its anchor (150, 60); the limits leave
    // one pixel of slack.
    EXPECT_LE(ink.right, 151);
    EXPECT_LE(ink.bottom, 61);
    // Ink more than ten pixels left of the anchor shows that the text really runs that way.
    EXPECT_LT(ink.left, 140);
}

TEST(CanvasTest, AFontLeavesNothingBehindForTheNext) {
    FontSpec plain;
    plain.height = -18;
    plain.face = "Arial";
    FontSpec fancy = plain;
    fancy.italic = true;
    fancy.underline = true;
    fancy.escapement = 1800;
    fancy.weight = 900;
    Bitmap after = white_picture(), fresh = white_picture();
    {
        Canvas c(after);
        c.set_text_color(kBlack);
        c.select_font(Font(fancy));
        c.text_out(150, 60, "Tg");
        // Wipes the whole picture, so only state left over from the fancy font can make it differ
        // from the fresh one.
        c.fill_rect(Rect{0, 0, 200, 100}, kWhite);
        c.select_font(Font(plain));
        c.text_out(10, 10, "Tg");
    }
    {
        Canvas c(fresh);
        c.set_text_color(kBlack);
        c.select_font(Font(plain));
        c.text_out(10, 10, "Tg");
    }
    // Compares every pixel, so a leftover slant, underline, turn or weight would show.
    EXPECT_TRUE(after.image() == fresh.image());
}

TEST(CanvasTest, NegativeHeightIsTheCharacterHeightPositiveTheCell) {
    for (int h : {14, 20, 26, 46}) {
        FontMetrics character = font_metrics(arial(-h));
        // The internal leading is the part of the cell above the character height. For arial(-20)
        // the cell is 20 plus that leading, whereas arial(20) fits all of it into about 20.
        EXPECT_EQ(character.height - character.internal_leading, h);
        FontMetrics cell = font_metrics(arial(h));
        EXPECT_NEAR(cell.height, h, 1);
    }
}

TEST(CanvasTest, FacesMapToInstalledFonts) {
    // Both spellings of Symbol are listed because the face name is matched without regard to case.
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "Verdana", "Symbol", "symbol"}) {
        FontSpec s;
        s.height = -16;
        s.face = face;
        Font f(s);
        EXPECT_TRUE(font_face_available(f)) << face << " is drawn with " << font_family_used(f);
    }
    EXPECT_TRUE(is_symbol_face("SYMBOL"));
    EXPECT_FALSE(is_symbol_face("Arial"));
}

TEST(CanvasTest, TextBytesDecodeByCodePageAndSuitCodes) {
    EXPECT_EQ(decode_text("\xB3", 1, 1250, false), QString(QChar(0x0142)));  // l with stroke
    EXPECT_EQ(decode_text("\xB3", 1, 1252, false), QString(QChar(0x00B3)));
    // With the last argument true, the bytes A7 to AA are clubs, diamonds, hearts and spades.
    // Below, the control codes 3 to 6 give hearts, diamonds, clubs and spades even with it false.
    EXPECT_EQ(decode_text("\xAA\xA9\xA8\xA7", 4, 1252, true), QString::fromUtf8("♠♥♦♣"));
    EXPECT_EQ(decode_text("\x06\x03\x04\x05", 4, 1252, false), QString::fromUtf8("♠♥♦♣"));
    // A Polish font decodes with 1250 whatever the program's code page.
    FontSpec s;
    s.height = -20;
    s.face = "Arial";
    s.charset = 238;
    Font polish(s);
    s.charset = 0;
    Font western(s);
    set_text_code_page(1250);
    // Charset 0 follows the program's code page, so this is the size of the 1250 letter. The
    // Polish font must give the same size after the page has moved to 1252.
    Size as_1250 = measure_text(western, "\xB3");
    set_text_code_page(1252);
    EXPECT_EQ(measure_text(polish, "\xB3"), as_1250);
}

TEST(CanvasTest, StretchingBlitScalesASourcePart) {
    Bitmap src(4, 2);
    src.fill(kWhite);
    src.set_pixel(2, 0, kRed);
    src.set_pixel(3, 0, kRed);
    src.set_pixel(2, 1, kBlue);
    src.set_pixel(3, 1, kBlue);
    Bitmap b = white_picture(40, 40);
    {
        Canvas c(b);
        // Takes the 2 by 2 part that starts at column 2, leaving out the white half. Each source
        // pixel becomes a 10 by 10 block, so red fills rows 10 to 19 and blue rows 20 to 29.
        c.stretch_blit(10, 10, 20, 20, src, 2, 0, 2, 2);
    }
    EXPECT_EQ(b.pixel(12, 12), kRed);
    EXPECT_EQ(b.pixel(27, 12), kRed);
    EXPECT_EQ(b.pixel(12, 27), kBlue);
    EXPECT_EQ(b.pixel(9, 12), kWhite);
    EXPECT_EQ(b.pixel(30, 30), kWhite);
}

TEST(CanvasTest, PicturesOverTheLimitCannotBeMade) {
    set_picture_pixel_limit(100 * 100);
    // 100 * 100 is exactly the limit and still allowed; 101 * 100 = 10100 is over it.
    EXPECT_TRUE(Bitmap(100, 100, PixelFormat::Rgb555).valid());
    EXPECT_FALSE(Bitmap(101, 100, PixelFormat::Rgb555).valid());
    // Zero puts the small limit out of force, so 800 * 525 = 420000 pixels pass; a picture without
    // width stays invalid.
    set_picture_pixel_limit(0);
    EXPECT_TRUE(Bitmap(800, 525, PixelFormat::Rgb555).valid());
    EXPECT_FALSE(Bitmap(0, 525).valid());
}

}  // namespace
