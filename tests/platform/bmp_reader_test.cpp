/*
 * Checks load_bmp_bytes on files assembled in memory. A test fills a BmpSpec, make_bmp turns it
 * into file bytes, and decode hands them to the reader. make_bmp does not check the spec, so the
 * same path also makes files that have to be refused; other damage is patched into the finished
 * bytes at fixed positions. Those positions depend on the 14-byte file header and the 40-byte
 * picture header written here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bmp_reader.h"

using namespace platform;

namespace {

// The defaults describe an 8-bit picture without a palette or rows. rows must have at least height
// entries, since make_bmp indexes them without a check.
struct BmpSpec {
    int width = 1;
    int height = 1;
    int bpp = 8;
    std::vector<Color> palette;
    std::vector<std::string> rows;  // top row first, each without padding
    bool top_down = false;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> masks;  // written after a 40-byte header for bit-field pictures
    std::int64_t colours_used = -1;    // -1: the palette's size
    int gap = 0;                       // bytes between the tables and the pixels
    bool core = false;                 // the 12-byte header of the oldest pictures
};

void put16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
// Low half first, so 0x11223344 is written as 44 33 22 11, the byte order of the format.
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

std::string make_bmp(const BmpSpec& b) {
    std::string info;
    if (b.core) {
        put32(info, 12);
        put16(info, static_cast<std::uint32_t>(b.width));
        put16(info, static_cast<std::uint32_t>(b.height));
        put16(info, 1);
        put16(info, static_cast<std::uint32_t>(b.bpp));
    } else {
        put32(info, 40);
        put32(info, static_cast<std::uint32_t>(b.width));
        // A negative height is how the format marks rows stored top first.
        put32(info, static_cast<std::uint32_t>(b.top_down ? -b.height : b.height));
        put16(info, 1);
        put16(info, static_cast<std::uint32_t>(b.bpp));
        put32(info, b.compression);
        put32(info, 0);
        put32(info, 0);
        put32(info, 0);
        // A value of 0 or more replaces the real count, so a header can claim more colours than
        // the table holds.
        put32(info, static_cast<std::uint32_t>(b.colours_used < 0 ? b.palette.size() : b.colours_used));
        put32(info, 0);
    }
    std::string tables;
    for (std::uint32_t m : b.masks) put32(tables, m);
    // Entries are stored blue, green, red, with a fourth unused byte except after the 12-byte
    // header.
    for (const Color& c : b.palette) {
        tables += static_cast<char>(c.b);
        tables += static_cast<char>(c.g);
        tables += static_cast<char>(c.r);
        if (!b.core) tables += '\0';
    }
    tables += std::string(static_cast<std::size_t>(b.gap), '\x5A');
    // Rows are rounded up to whole 32-bit units: 3 pixels of 8 bits are 24 bits, and (24 + 31) /
    // 32 * 4 gives 4 bytes.
    std::size_t stride = (static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.bpp) + 31) / 32 * 4;
    std::string pixels;
    for (int i = 0; i < b.height; ++i) {
        // The spec lists rows from the top, but the file holds the bottom row first unless
        // top_down is set.
        const std::string& row = b.rows[static_cast<std::size_t>(b.top_down ? i : b.height - 1 - i)];
        std::string padded = row;
        padded.resize(stride, '\0');
        pixels += padded;
    }
    std::string file = "BM";
    std::uint32_t offset = static_cast<std::uint32_t>(14 + info.size() + tables.size());
    put32(file, static_cast<std::uint32_t>(offset + pixels.size()));
    put32(file, 0);
    put32(file, offset);
    return file + info + tables + pixels;
}

Bitmap decode(const std::string& s) {
    return load_bmp_bytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

std::string bytes(std::initializer_list<int> v) {
    std::string s;
    for (int x : v) s += static_cast<char>(x);
    return s;
}

const Color RED{255, 0, 0}, GREEN{0, 255, 0}, BLUE{0, 0, 255}, WHITE{255, 255, 255}, BLACK{0, 0, 0};

// The two rows differ, red, green, blue above blue, black, red, so pixel checks can tell a flipped
// picture.
BmpSpec eight_bit() {
    BmpSpec b;
    b.width = 3;
    b.height = 2;
    b.bpp = 8;
    b.palette = {BLACK, RED, GREEN, BLUE};
    b.rows = {bytes({1, 2, 3}), bytes({3, 0, 1})};
    return b;
}

}  // namespace

TEST(BmpReader, IndexedPicturesKeepTheirColourTable) {
    BmpSpec b = eight_bit();
    for (bool top_down : {false, true}) {
        b.top_down = top_down;
        Bitmap p = decode(make_bmp(b));
        ASSERT_TRUE(p.valid()) << top_down;
        EXPECT_EQ(p.format(), PixelFormat::Indexed8);
        EXPECT_EQ(p.width(), 3);
        EXPECT_EQ(p.height(), 2);
        EXPECT_EQ(p.pixel_index(0, 0), 1);
        EXPECT_EQ(p.pixel_index(2, 0), 3);
        EXPECT_EQ(p.pixel_index(1, 1), 0);
        EXPECT_EQ(p.pixel(1, 0), GREEN);
        std::vector<Color> pal = p.palette();
        ASSERT_EQ(pal.size(), 256u);  // a short table is filled out with black
        EXPECT_EQ(pal[3], BLUE);
        EXPECT_EQ(pal[200], BLACK);
    }
}

TEST(BmpReader, EveryDepthAndHeaderDecodes) {
    struct Case {
        const char* what;
        BmpSpec spec;
        Color top_left, bottom_right;
    };
    std::vector<Case> cases;
    {
        BmpSpec b;
        b.width = 10, b.height = 2, b.bpp = 1, b.palette = {WHITE, RED};
        // The highest bit is the leftmost pixel: 0x80 sets pixel 0, and 0x40 in the second byte
        // sets pixel 9, the last of the row.
        b.rows = {bytes({0x80, 0x00}), bytes({0x00, 0x40})};  // 10 pixels: 2 bytes, padded to 4
        cases.push_back({"1 bit", b, RED, RED});
    }
    {
        BmpSpec b;
        b.width = 3, b.height = 2, b.bpp = 4, b.palette = {WHITE, RED, GREEN, BLUE};
        // The high half of a byte comes first: 0x21 starts with index 2, and 0x30 gives the third
        // pixel index 3.
        b.rows = {bytes({0x21, 0x30}), bytes({0x00, 0x30})};
        cases.push_back({"4 bit", b, GREEN, BLUE});
    }
    {
        BmpSpec b = eight_bit();
        b.core = true;
        cases.push_back({"oldest header", b, RED, RED});
    }
    {
        BmpSpec b = eight_bit();
        b.gap = 13;  // the header's own pixel offset is used
        cases.push_back({"gap before pixels", b, RED, RED});
    }
    {
        BmpSpec b;
        b.width = 2, b.height = 2, b.bpp = 16;
        // Read low byte first, the values are 0x7C00, 0x001F, 0x03E0 and 0x7FFF: red, blue, green
        // and white. A full five-bit field must widen to 255.
        b.rows = {bytes({0x00, 0x7C, 0x1F, 0x00}), bytes({0xE0, 0x03, 0xFF, 0x7F})};  // 5-5-5
        cases.push_back({"16 bit", b, RED, WHITE});
    }
    {
        BmpSpec b;
        b.width = 1, b.height = 2, b.bpp = 16, b.compression = 3, b.masks = {0xF800, 0x07E0, 0x001F};
        b.rows = {bytes({0xE0, 0x07}), bytes({0x1F, 0x00})};  // 5-6-5
        cases.push_back({"16 bit fields", b, GREEN, BLUE});
    }
    {
        BmpSpec b;
        b.width = 2, b.height = 2, b.bpp = 24;  // rows of 6 bytes padded to 8
        // Pixels are stored blue, green, red, so 0, 0, 255 is red.
        b.rows = {bytes({0, 0, 255, 255, 0, 0}), bytes({0, 255, 0, 255, 255, 255})};
        cases.push_back({"24 bit", b, RED, WHITE});
    }
    {
        BmpSpec b;
        b.width = 1, b.height = 2, b.bpp = 32;
        b.rows = {bytes({255, 0, 0, 0}), bytes({0, 255, 0, 0})};
        cases.push_back({"32 bit", b, BLUE, GREEN});
    }
    {
        BmpSpec b;
        b.width = 1, b.height = 1, b.bpp = 32, b.compression = 3, b.masks = {0xFF, 0xFF00, 0xFF0000};
        // The same bytes are blue in the case above; here the masks put red in the lowest byte.
        b.rows = {bytes({255, 0, 0, 0})};
        cases.push_back({"32 bit fields", b, RED, RED});
    }
    for (const Case& c : cases) {
        Bitmap p = decode(make_bmp(c.spec));
        ASSERT_TRUE(p.valid()) << c.what;
        EXPECT_EQ(p.width(), c.spec.width) << c.what;
        EXPECT_EQ(p.height(), c.spec.height) << c.what;
        EXPECT_EQ(p.pixel(0, 0), c.top_left) << c.what;
        EXPECT_EQ(p.pixel(p.width() - 1, p.height() - 1), c.bottom_right) << c.what;
    }
}

TEST(BmpReader, DamagedFilesAreRefused) {
    const std::string good = make_bmp(eight_bit());
    ASSERT_TRUE(decode(good).valid());
    EXPECT_FALSE(load_bmp_bytes(nullptr, 100).valid());
    // Every truncation is refused without reading past the end.
    for (std::size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(decode(good.substr(0, n)).valid()) << n;

    // Applies one change to a fresh eight_bit(), so changes do not add up between cases.
    auto with = [](auto change) {
        BmpSpec b = eight_bit();
        change(b);
        return make_bmp(b);
    };
    std::string bad_magic = good;
    bad_magic[0] = 'X';
    std::string offset_in_header = good;
    // Rows cannot start at 20, inside the headers, which end at 54.
    offset_in_header[10] = 20;
    std::string offset_past_end = good;
    // Byte 12 is the third byte of the pixel offset, so 70 becomes 0x7F0046.
    offset_past_end[12] = 0x7F;
    std::string planes = good;
    planes[26] = 2;
    std::string huge_header = good;
    // Byte 17 is the high byte of the header size, so 40 becomes 0x10000028.
    huge_header[17] = 0x10;
    const std::string cases[] = {
        bad_magic, offset_in_header, offset_past_end, planes, huge_header,
        with([](BmpSpec& b) { b.bpp = 7; }),
        with([](BmpSpec& b) { b.compression = 1; }),  // run-length coded
        with([](BmpSpec& b) { b.colours_used = 257; }),
        with([](BmpSpec& b) { b.colours_used = 100000; }),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_FALSE(decode(cases[i]).valid()) << "case " << i;

    for (int w : {0, -3, 100000}) {
        BmpSpec b = eight_bit();
        std::string s = make_bmp(b);
        std::uint32_t v = static_cast<std::uint32_t>(w);
        // The width is patched into the finished bytes, low byte first, because make_bmp would
        // size the rows from it. -3 is stored as 0xFFFFFFFD.
        for (int i = 0; i < 4; ++i) s[18 + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        EXPECT_FALSE(decode(s).valid()) << w;
    }
    // A height claiming far more rows than the file holds.
    std::string tall = good;
    // Byte 23 is the high byte of the height, so 2 becomes 0x10000002.
    tall[23] = 0x10;
    EXPECT_FALSE(decode(tall).valid());
}
