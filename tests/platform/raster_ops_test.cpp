/*
 * Checks block transfers between pixel formats against results worked out separately in plain
 * arithmetic. A picture of four known colours is built in each source format and combined with
 * four known target colours. Each expected value is rounded to what its format can hold, combined
 * channel by channel, and rounded again for the target. Two further tests cover clipping and
 * stretching, including source areas that reach past the picture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"

using namespace platform;

namespace {

// Entry i here is combined with entry i of DST. The colours mix full and zero channels with values
// that five bits hold exactly (49, 156, 0) and values that they do not (200, 100, 50).
const Color SRC[] = {{255, 255, 255}, {0, 0, 0}, {200, 100, 50}, {49, 156, 0}};
const Color DST[] = {{10, 200, 30}, {255, 255, 255}, {0, 0, 0}, {128, 64, 240}};

// Both values must lie in 0 to 255, which is why 255 - s serves as the bitwise complement. For
// MergePaint, a source of 200 on a target of 0 gives 55.
int channel(RasterOp op, int s, int d) {
    switch (op) {
        case RasterOp::Copy: return s;
        case RasterOp::And: return s & d;
        case RasterOp::Or: return s | d;
        case RasterOp::Xor: return s ^ d;
        case RasterOp::Invert: return 255 - d;
        case RasterOp::NotSourceCopy: return 255 - s;
        case RasterOp::MergePaint: return (255 - s) | d;
        case RasterOp::Blackness: return 0;
        case RasterOp::Whiteness: return 255;
    }
    return s;
}

// What a target of the format holds for a colour: 5-5-5 keeps the top five bits of each channel.
Color stored(PixelFormat f, Color c) {
    if (f != PixelFormat::Rgb555) return c;
    // The top three bits are repeated at the bottom, so that full white stays 255. For example 240
    // becomes 240 | 7 = 247, and 10 becomes 8 | 0 = 8.
    auto five = [](int v) { return (v >> 3 << 3) | (v >> 5); };
    return rgb(five(c.r), five(c.g), five(c.b));
}

Bitmap source(PixelFormat f) {
    Bitmap b(4, 1, f);
    if (f == PixelFormat::Indexed8) {
        std::vector<Color> pal(256, Color{});
        // The colours sit at entries 10 to 13, so neither a pixel's position nor its raw index can
        // pass for its colour.
        for (int i = 0; i < 4; ++i) pal[static_cast<std::size_t>(10 + i)] = SRC[i];
        b.set_palette(pal);
        for (int i = 0; i < 4; ++i) b.index_row(0)[i] = static_cast<std::uint8_t>(10 + i);
    } else {
        for (int i = 0; i < 4; ++i) b.set_pixel(i, 0, SRC[i]);
    }
    return b;
}

}  // namespace

TEST(RasterOps, EveryOperationGivesThePerChannelResult) {
    const RasterOp ops[] = {RasterOp::Copy, RasterOp::And, RasterOp::Or, RasterOp::Xor, RasterOp::Invert,
                            RasterOp::NotSourceCopy, RasterOp::MergePaint, RasterOp::Blackness, RasterOp::Whiteness};
    for (PixelFormat tf : {PixelFormat::Rgb32, PixelFormat::Rgb555})
        for (PixelFormat sf : {PixelFormat::Indexed8, PixelFormat::Rgb32, PixelFormat::Rgb555})
            for (RasterOp op : ops) {
                // One pixel is left free at each end, to show whether a transfer writes beyond its
                // four pixels.
                Bitmap target(6, 1, tf);
                for (int i = 0; i < 4; ++i) target.set_pixel(i + 1, 0, DST[i]);
                Bitmap src = source(sf);
                Canvas c(target);
                c.blit(1, 0, 4, 1, src, 0, 0, op);
                for (int i = 0; i < 4; ++i) {
                    // Source and target may each have lost bits before the operation, so both are
                    // rounded to their own format first.
                    Color s = stored(sf, SRC[i]), d = stored(tf, DST[i]);
                    // The result is rounded once more because a full-colour source can bring bits
                    // that the target cannot hold: copying 200 to a 5-5-5 target gives 206.
                    Color want = stored(tf, rgb(channel(op, s.r, d.r), channel(op, s.g, d.g), channel(op, s.b, d.b)));
                    EXPECT_EQ(target.pixel(i + 1, 0), want)
                        << "target " << int(tf) << " source " << int(sf) << " op " << int(op) << " pixel " << i;
                }
                EXPECT_EQ(target.pixel(0, 0), (Color{0, 0, 0}));  // outside the transfer
                EXPECT_EQ(target.pixel(5, 0), (Color{0, 0, 0}));
            }
}

TEST(RasterOps, TransfersStopAtTheClipAndTheEdges) {
    Bitmap target(4, 4, PixelFormat::Rgb555);
    target.fill(Color{0, 0, 0});
    Bitmap src(4, 4, PixelFormat::Rgb32);
    src.fill(Color{248, 248, 248});
    Canvas c(target);
    Rect clip{1, 1, 3, 3};
    c.set_clip(&clip);
    // Target pixel (x, y) takes source pixel (x + 2, y + 2), so the four source columns end at
    // target x = 1. Together with the clip, that leaves (1, 1) as the one pixel written.
    c.blit(-2, -2, 8, 8, src, 0, 0, RasterOp::Or);
    EXPECT_EQ(target.pixel(0, 0), (Color{0, 0, 0}));
    EXPECT_EQ(target.pixel(1, 1), (Color{255, 255, 255}));  // source (3, 3)
    EXPECT_EQ(target.pixel(3, 3), (Color{0, 0, 0}));
    c.set_clip(nullptr);
    // With the clip lifted, the same source reaches the corner. Its 248 reads back as 255 because
    // of the repeated top bits.
    c.blit(0, 0, 4, 4, src, 0, 0, RasterOp::Copy);
    EXPECT_EQ(target.pixel(0, 0), (Color{255, 255, 255}));
}

TEST(RasterOps, StretchingRepeatsTheNearestSourcePixels) {
    for (PixelFormat tf : {PixelFormat::Rgb32, PixelFormat::Rgb555}) {
        Bitmap src(2, 2, PixelFormat::Rgb32);
        src.set_pixel(0, 0, Color{248, 0, 0});
        src.set_pixel(1, 0, Color{0, 248, 0});
        src.set_pixel(0, 1, Color{0, 0, 248});
        src.set_pixel(1, 1, Color{248, 248, 248});
        Bitmap target(6, 6, tf);
        target.fill(Color{0, 0, 0});
        Canvas c(target);
        // Each source pixel fills a block of 2 x 2: target columns 1 and 2 come from source column
        // 0, columns 3 and 4 from column 1, and rows likewise. The outer border stays black.
        c.stretch_blit(1, 1, 4, 4, src, 0, 0, 2, 2, RasterOp::Or);
        EXPECT_EQ(target.pixel(1, 1), stored(tf, Color{248, 0, 0}));
        EXPECT_EQ(target.pixel(2, 2), stored(tf, Color{248, 0, 0}));
        EXPECT_EQ(target.pixel(3, 1), stored(tf, Color{0, 248, 0}));
        EXPECT_EQ(target.pixel(4, 2), stored(tf, Color{0, 248, 0}));
        EXPECT_EQ(target.pixel(1, 4), stored(tf, Color{0, 0, 248}));
        EXPECT_EQ(target.pixel(4, 4), stored(tf, Color{248, 248, 248}));
        EXPECT_EQ(target.pixel(5, 5), (Color{0, 0, 0}));
        EXPECT_EQ(target.pixel(0, 0), (Color{0, 0, 0}));
        // A source rectangle reaching past the picture leaves the target there as it was.
        target.fill(Color{0, 0, 0});
        // The scale is again two, and the source starts at column 1, the last one. Target columns
        // 0 and 1 can be filled; those from 2 on would need source column 2 or 3. Rows 4 and 5
        // would need source row 2.
        c.stretch_blit(0, 0, 6, 6, src, 1, 0, 3, 3, RasterOp::Copy);
        EXPECT_EQ(target.pixel(0, 0), stored(tf, Color{0, 248, 0}));
        EXPECT_EQ(target.pixel(5, 0), (Color{0, 0, 0}));
        EXPECT_EQ(target.pixel(0, 5), (Color{0, 0, 0}));
    }
}
