// Repeated drawings put back from memory, and deck-like pictures kept as 5-5-5 words, give the same
// pixels as drawing anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.h"

using namespace platform;

namespace {

// Sizes are compared first, so the loops read no pixel outside the second picture; colours must
// then match exactly.
bool same_pixels(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.pixel(x, y) == b.pixel(x, y))) return false;
    return true;
}

// A ground of stripes, so that smoothed edges and glyphs blend with differing colours.
Bitmap striped(Color a, Color b) {
    Bitmap pic(120, 60, PixelFormat::Rgb555);
    Canvas c(pic);
    // The first loop fills rows 0-1 with b, 4-5 with a, 8-9 with b and so on; the second fills the
    // pairs between with b. Two rows in every eight are therefore a.
    for (int y = 0; y < 60; y += 4) c.fill_rect(Rect{0, y, 120, y + 2}, y % 8 ? a : b);
    for (int y = 2; y < 60; y += 4) c.fill_rect(Rect{0, y, 120, y + 2}, b);
    return pic;
}

// Every drawing that is remembered, as a paint makes them.
void draw_scene(Bitmap& pic) {
    Canvas c(pic);
    c.select_font(Font(FontSpec{-15, 0, 0, 700, false, false, false, 0, "Arial"}));
    c.select_pen(Pen::solid(1, rgb(0, 0, 0)));
    c.select_brush(Brush::solid(rgb(255, 255, 160)));
    c.round_rectangle(5, 5, 70, 40, 10, 10);
    c.ellipse(80, 4, 110, 30);
    c.polygon({{10, 50}, {40, 42}, {30, 58}});
    c.set_background_mode(BackgroundMode::Transparent);
    c.set_text_color(rgb(200, 0, 0));
    c.text_out(12, 12, "West");
    c.set_text_align(ALIGN_CENTER | ALIGN_BASELINE);
    c.text_out(90, 50, "4\xAA");
    // Alignment stays set on the canvas, so it goes back to the top left before the next texts are
    // placed.
    c.set_text_align(ALIGN_LEFT | ALIGN_TOP);
    c.select_font(Font(FontSpec{-13, 0, 1800, 400, false, false, false, 0, "Arial"}));
    c.text_out(110, 58, "Turned");
    c.draw_text(Rect{60, 30, 118, 44}, "Dealer: North", TEXT_CENTER | TEXT_SINGLELINE);
    c.draw_text(Rect{0, 40, 30, 50}, "Unclipped", TEXT_NOCLIP | TEXT_SINGLELINE);
}

Bitmap drawn_fresh(const Bitmap& ground) {
    // Emptying the caches first ensures that no pixel comes from an earlier drawing. Afterwards
    // they hold this scene, which the caller may rely on for a repeat.
    reset_paint_caches();
    Bitmap pic = ground.clone();
    draw_scene(pic);
    return pic;
}

TEST(PaintCache, RepeatedDrawingsGiveThePixelsOfDrawingAnew) {
    const Bitmap ground = striped(rgb(0, 128, 0), rgb(40, 40, 200));
    const Bitmap first = drawn_fresh(ground);
    // Drawn again on the same ground: every drawing is put back from memory.
    Bitmap again = ground.clone();
    // The caches were filled by drawn_fresh just before, on an identical ground; a reset between
    // the two would leave nothing to put back.
    draw_scene(again);
    EXPECT_TRUE(same_pixels(first, again));
    // On another ground the memory must not be used: the pixels are those of a fresh drawing.
    const Bitmap other_ground = striped(rgb(250, 250, 250), rgb(90, 0, 90));
    Bitmap other = other_ground.clone();
    // This must be drawn before drawn_fresh runs on the same ground. In the other order the scene
    // could be replayed from that run's memory, and the comparison would prove nothing.
    draw_scene(other);
    EXPECT_TRUE(same_pixels(other, drawn_fresh(other_ground)));
    // Shows that the two grounds really lead to different pictures, so the check above cannot pass
    // by chance.
    EXPECT_FALSE(same_pixels(other, first));
}

TEST(PaintCache, RememberedDrawingIsPutBackOnlyOnTheSamePixels) {
    Bitmap pic(40, 20, PixelFormat::Rgb555);
    Canvas c(pic);
    c.fill_rect(Rect{0, 0, 40, 20}, rgb(0, 0, 255));
    const Rect area{5, 5, 25, 15};
    // False means that nothing was put back: the caller draws the area and closes with
    // end_remembered. True means that the pixels are already in place, and no closing call
    // follows.
    ASSERT_FALSE(c.begin_remembered(area, "box"));
    c.fill_rect(Rect{6, 6, 24, 14}, rgb(255, 0, 0));
    c.end_remembered();
    // Restores the blue that lay under the area when it was remembered. This also wipes out the
    // red, so red at (10, 10) below can come only from memory.
    c.fill_rect(Rect{0, 0, 40, 20}, rgb(0, 0, 255));
    EXPECT_TRUE(c.begin_remembered(area, "box"));
    EXPECT_EQ(pic.pixel(10, 10), rgb(255, 0, 0));
    // Another ground, or another key: nothing is put back.
    c.fill_rect(Rect{0, 0, 40, 20}, rgb(0, 255, 0));
    EXPECT_FALSE(c.begin_remembered(area, "box"));
    c.end_remembered();
    // The ground is the same green as in the call before, so the key alone makes the difference
    // here.
    EXPECT_FALSE(c.begin_remembered(area, "other box"));
    c.end_remembered();
    EXPECT_EQ(pic.pixel(10, 10), rgb(0, 255, 0));
}

Bitmap indexed_picture() {
    Bitmap b(8, 4, PixelFormat::Indexed8);
    std::vector<Color> pal(256, Color{});
    pal[1] = rgb(255, 255, 255);
    pal[2] = rgb(200, 100, 50);
    pal[3] = rgb(49, 156, 0);
    b.set_palette(pal);
    // The index is the sum of the coordinates modulo 4, so pixel (2, 0), which the copy test
    // watches, holds index 2.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) b.index_row(y)[x] = static_cast<std::uint8_t>((x + y) % 4);
    return b;
}

TEST(PaintCache, IndexedPictureFollowsItsPaletteAndPixelsAfterACopy) {
    Bitmap src = indexed_picture();
    Bitmap pic(8, 4, PixelFormat::Rgb555);
    Canvas c(pic);
    c.blit(0, 0, 8, 4, src, 0, 0);
    EXPECT_EQ(pic.pixel(2, 0), rgb(206, 99, 49));  // 200, 100, 50 in five bits a channel
    std::vector<Color> pal = src.palette();
    pal[2] = rgb(0, 0, 255);
    // The index at (2, 0) is still 2; only its colour changes. Words kept from the first copy
    // would still show the old colour.
    src.set_palette(pal);
    c.blit(0, 0, 8, 4, src, 0, 0);
    EXPECT_EQ(pic.pixel(2, 0), rgb(0, 0, 255));
    // This writes straight into the row's memory, without a call that names the changed pixel, and
    // the next copy must still notice it.
    src.index_row(0)[2] = 1;
    c.blit(0, 0, 8, 4, src, 0, 0);
    EXPECT_EQ(pic.pixel(2, 0), rgb(255, 255, 255));
    // Setting a colour on an indexed picture stores the index of the matching palette entry, here
    // 3. The colour 49, 156, 0 passes through five bits a channel unchanged.
    src.set_pixel(2, 0, rgb(49, 156, 0));
    c.blit(0, 0, 8, 4, src, 0, 0);
    EXPECT_EQ(src.pixel_index(2, 0), 3);
    EXPECT_EQ(pic.pixel(2, 0), rgb(49, 156, 0));
}

TEST(PaintCache, MaskedCopyIsTheTwoTransfers) {
    Bitmap picture = indexed_picture();
    Bitmap mask(8, 4, PixelFormat::Indexed8);
    mask.set_palette({rgb(0, 0, 0), rgb(255, 255, 255)});
    // The mask is white in the two left columns and the bottom row. There And keeps the ground and
    // Or mixes the picture into it; under black the ground is cleared first and the picture
    // replaces it.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) mask.index_row(y)[x] = static_cast<std::uint8_t>(x < 2 || y == 3);
    // The empty rectangle stands for no clip. The transfer covers x from -1 to 6 and y from 2 to
    // 5, so it also crosses the left edge; with the second clip only x 3 to 6 of row 2 remain.
    for (const Rect& clip : {Rect{0, 0, 0, 0}, Rect{3, 1, 9, 3}}) {
        Bitmap one = striped(rgb(0, 128, 0), rgb(40, 40, 200)), two = one.clone();
        Canvas a(one), b(two);
        if (!clip.empty()) a.set_clip(&clip), b.set_clip(&clip);
        a.blit_masked(-1, 2, 8, 4, picture, mask, 0, 0);
        b.blit(-1, 2, 8, 4, mask, 0, 0, RasterOp::And);
        b.blit(-1, 2, 8, 4, picture, 0, 0, RasterOp::Or);
        EXPECT_TRUE(same_pixels(one, two));
    }
}

}  // namespace
