/*
 * Checks read_bmp against stored fixture pictures and pictures built in memory. Good files must
 * give the right size, format and pixels; damaged or shortened ones must give a bitmap that is not
 * valid, not a partial picture. The bytes travel as a std::string through read(), whose last
 * argument sets how many colour table entries are taken. Where a test damages or cuts a good
 * picture, it first proves the whole one valid, so a refusal can be put down to the change.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/bmp_builder.h"
#include "platform/bmp_reader.h"

using namespace platform;

namespace {

// Binary mode keeps the bytes as stored. A missing file gives an empty string, which the pixel
// tests check first so it is not taken for a picture that was refused.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(DEALCRAFT_FIXTURES) + "/bmp/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Bitmap read(const std::string& bytes, int entries = 0) {
    return read_bmp(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), entries);
}

struct PixelCase {
    const char* file;
    int width, height;
    PixelFormat format;
    int x, y;
    Color expected;
};

class BmpPicturePixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(BmpPicturePixels, EveryDepthAndRowOrderReadsItsPixels) {
    const PixelCase& c = GetParam();
    const std::string bytes = fixture(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    Bitmap b = read(bytes);
    ASSERT_TRUE(b.valid()) << c.file;
    EXPECT_EQ(b.width(), c.width);
    EXPECT_EQ(b.height(), c.height);
    EXPECT_EQ(b.format(), c.format);
    EXPECT_EQ(b.pixel(c.x, c.y), c.expected) << c.file << " at " << c.x << "," << c.y;
}

// Depths up to 8 bits come out as Indexed8 and deeper ones as Rgb32. Cases that share a file pin
// down the row order: column 1 of 1bit.bmp is white on top and black below, so swapped rows would
// fail both.
INSTANTIATE_TEST_SUITE_P(
    Depths, BmpPicturePixels,
    ::testing::Values(
        // 1 bit: top row 0 1 0, bottom row 1 0 1 (stored bottom-up).
        PixelCase{"1bit.bmp", 3, 2, PixelFormat::Indexed8, 1, 0, rgb(255, 255, 255)},
        PixelCase{"1bit.bmp", 3, 2, PixelFormat::Indexed8, 1, 1, rgb(0, 0, 0)},
        PixelCase{"1bit.bmp", 3, 2, PixelFormat::Indexed8, 2, 1, rgb(255, 255, 255)},
        // 4 bits: top row blue black, bottom row red green.
        PixelCase{"4bit.bmp", 2, 2, PixelFormat::Indexed8, 0, 0, rgb(0, 0, 255)},
        PixelCase{"4bit.bmp", 2, 2, PixelFormat::Indexed8, 0, 1, rgb(255, 0, 0)},
        PixelCase{"4bit.bmp", 2, 2, PixelFormat::Indexed8, 1, 1, rgb(0, 255, 0)},
        // 8 bits, grey ramp: top row 3 4, bottom row 1 2.
        PixelCase{"8bit.bmp", 2, 2, PixelFormat::Indexed8, 1, 0, rgb(4, 4, 4)},
        PixelCase{"8bit.bmp", 2, 2, PixelFormat::Indexed8, 0, 1, rgb(1, 1, 1)},
        PixelCase{"16bit.bmp", 1, 1, PixelFormat::Rgb32, 0, 0, rgb(255, 0, 0)},
        // 24 bits stored top-down: top row red green, bottom row blue.
        PixelCase{"24bit_top_down.bmp", 2, 2, PixelFormat::Rgb32, 0, 0, rgb(255, 0, 0)},
        PixelCase{"24bit_top_down.bmp", 2, 2, PixelFormat::Rgb32, 1, 0, rgb(0, 255, 0)},
        PixelCase{"24bit_top_down.bmp", 2, 2, PixelFormat::Rgb32, 1, 1, rgb(0, 0, 255)},
        PixelCase{"32bit_bitfields.bmp", 1, 1, PixelFormat::Rgb32, 0, 0, rgb(0, 255, 0)}));

// The file's table has 16 entries: index 15 still has its stored grey, and 16, the first one past
// the table, is filled in with black.
TEST(BmpPicture, IndexedPicturesKeepTheirPalette) {
    Bitmap b = read(fixture("4bit.bmp"));
    ASSERT_TRUE(b.valid());
    auto palette = b.palette();
    ASSERT_EQ(palette.size(), 256u);  // every index has a colour
    EXPECT_EQ(palette[1], rgb(255, 0, 0));
    EXPECT_EQ(palette[15], rgb(9, 9, 9));
    EXPECT_EQ(palette[16], rgb(0, 0, 0));
    EXPECT_EQ(b.pixel_index(1, 1), 2);
}

TEST(BmpPicture, TheColourTableRuleTakesThatManyEntries) {
    std::vector<Color> palette(256, rgb(9, 9, 9));
    palette[2] = rgb(10, 20, 30);
    palette[200] = rgb(255, 0, 0);
    const std::string bytes = make_bmp8(2, {{2, 200}}, palette);
    Bitmap all = read(bytes, 256);
    EXPECT_EQ(all.pixel(0, 0), rgb(10, 20, 30));
    EXPECT_EQ(all.pixel(1, 0), rgb(255, 0, 0));
    // Sixteen entries: index 200 has no colour of its own and draws black.
    Bitmap sixteen = read(bytes, 16);
    ASSERT_TRUE(sixteen.valid());
    // Index 2 still reads right, so taking fewer entries does not move the place where the pixels
    // are read from.
    EXPECT_EQ(sixteen.pixel(0, 0), rgb(10, 20, 30));
    EXPECT_EQ(sixteen.pixel(1, 0), rgb(0, 0, 0));
}

TEST(BmpPicture, AColourTableLongerThanTheFileHoldsGoesBlackNotPastTheRows) {
    // A 16-entry picture read with the 256 rule: the entries after its table are not invented from
    // its pixel rows.
    std::vector<Color> palette(16, rgb(0, 0, 0));
    palette[5] = rgb(1, 2, 3);
    Bitmap b = read(make_bmp8(1, {{5}}, palette), 256);
    ASSERT_TRUE(b.valid());
    EXPECT_EQ(b.pixel(0, 0), rgb(1, 2, 3));
    EXPECT_EQ(b.palette()[16], rgb(0, 0, 0));
}

TEST(BmpPicture, TheOldestHeaderReadsToo) {
    // 12-byte header, 16-bit sizes, three-byte colour entries: a 2 x 1 picture of indices 1 and 0.
    std::string s = "BM";
    // Ten bytes, with the size field left at zero, then the pixel offset: 14 for the file header,
    // 12 for the picture header and 6 for two colours make 32. The lengths are given because a
    // literal with zero bytes would otherwise end at the first one.
    s += std::string(8, '\0') + std::string("\x20\0\0\0", 4);       // pixels at 32
    s += std::string("\x0c\0\0\0\x02\0\x01\0\x01\0\x08\0", 12);  // 12, width 2, height 1, 1 plane, 8 bits
    s += std::string("\0\0\0\0\0\xff", 6);                         // black, then red
    s += std::string("\x01\0\0\0", 4);
    // The 12-byte header has no field for the number of colours, so the 2 is passed in.
    Bitmap b = read(s, 2);
    ASSERT_TRUE(b.valid());
    EXPECT_EQ(b.pixel(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(b.pixel(1, 0), rgb(0, 0, 0));
}

TEST(BmpPicture, DamagedPicturesAreRefused) {
    for (const char* name : {"lying_offset.bmp", "lying_size.bmp", "truncated.bmp"})
        EXPECT_FALSE(read(fixture(name)).valid()) << name;

    const std::string good = make_bmp24(3, 2, rgb(1, 2, 3));
    ASSERT_TRUE(read(good).valid());
    struct Damage {
        const char* what;
        std::size_t at;
        int bytes;
        std::uint32_t value;
    };
    // The offsets are 10 for the pixel offset, 14 header size, 18 width, 22 height, 28 bits per
    // pixel and 30 compression. 0x80000000 has no positive counterpart in 32 bits, so it cannot be
    // negated as a top-down height. 0xFFFFFFF0 plus the 24 bytes of rows wraps to 8 in 32 bits, so
    // a sum kept that narrow would seem to fit.
    const Damage damages[] = {
        {"not BM", 0, 2, 0x4141},        {"header of 20 bytes", 14, 4, 20},   {"header past the end", 14, 4, 5000},
        {"width 0", 18, 4, 0},           {"negative width", 18, 4, 0xFFFFFFFF},
        {"height 0", 22, 4, 0},          {"most negative height", 22, 4, 0x80000000},
        {"2 bits", 28, 2, 2},            {"RLE", 30, 4, 1},            {"bit fields at 24 bits", 30, 4, 3},
        {"rows inside the header", 10, 4, 20}, {"rows past the end", 10, 4, 0xFFFFFFF0},
    };
    for (const Damage& d : damages) {
        std::string bad = good;
        // The bit depth is a 2-byte field; a 4-byte write at 28 would also overwrite the
        // compression at 30.
        if (d.bytes == 2) put_u16(bad, d.at, d.value);
        else put_u32(bad, d.at, d.value);
        EXPECT_FALSE(read(bad).valid()) << d.what;
    }
}

TEST(BmpPicture, EveryCutOfAPictureIsRefused) {
    for (const std::string& good : {make_bmp24(5, 3, rgb(7, 8, 9)), fixture("4bit.bmp"), fixture("32bit_bitfields.bmp")}) {
        ASSERT_TRUE(read(good).valid());
        for (std::size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(read(good.substr(0, n)).valid()) << n;
    }
    EXPECT_FALSE(read_bmp(nullptr, 100).valid());
}

}  // namespace
