#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/geometry.h"

// Writes small BMP pictures for tests: an 8-bit picture of given palette indices, or a 24-bit one.
inline void put_u16(std::string& s, std::size_t at, std::uint32_t v) {
    // BMP numbers are stored low byte first: 0x1234 becomes 34 12. The string must already reach
    // past `at`, since nothing here makes it grow.
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void put_u32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Rows are given top row first; the picture is stored bottom-up.
inline std::string make_bmp8(int width, const std::vector<std::vector<int>>& rows,
                             const std::vector<platform::Color>& palette) {
    const int height = static_cast<int>(rows.size());
    // Rows are padded to a multiple of four bytes: a width of 5 takes 8.
    const int stride = (width + 3) / 4 * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header and four bytes for each
    // palette entry, so they start at 58 with one colour.
    const std::size_t table = palette.size() * 4, offset = 54 + table;
    std::string s(offset + static_cast<std::size_t>(stride) * height, '\0');
    s[0] = 'B';
    s[1] = 'M';
    put_u32(s, 2, static_cast<std::uint32_t>(s.size()));
    put_u32(s, 10, static_cast<std::uint32_t>(offset));
    put_u32(s, 14, 40);
    put_u32(s, 18, static_cast<std::uint32_t>(width));
    put_u32(s, 22, static_cast<std::uint32_t>(height));
    put_u16(s, 26, 1);
    put_u16(s, 28, 8);
    // The colour count must be given, because 0 would mean a full palette of 256.
    put_u32(s, 46, static_cast<std::uint32_t>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Palette entries are stored blue, green, red; the fourth byte stays 0.
        s[54 + 4 * i] = static_cast<char>(palette[i].b);
        s[55 + 4 * i] = static_cast<char>(palette[i].g);
        s[56 + 4 * i] = static_cast<char>(palette[i].r);
    }
    // Row y goes to line height - 1 - y. Each row needs at least `width` entries, and an index
    // must fit in one byte.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s[offset + static_cast<std::size_t>(stride) * (height - 1 - y) + x] = static_cast<char>(rows[y][x]);
    return s;
}

// A one-colour 24-bit picture.
inline std::string make_bmp24(int width, int height, platform::Color c) {
    // Three bytes a pixel, then the same padding: a width of 3 takes 12 bytes, not 9.
    const int stride = (width * 3 + 3) / 4 * 4;
    std::string s(54 + static_cast<std::size_t>(stride) * height, '\0');
    s[0] = 'B';
    s[1] = 'M';
    put_u32(s, 2, static_cast<std::uint32_t>(s.size()));
    put_u32(s, 10, 54);
    put_u32(s, 14, 40);
    put_u32(s, 18, static_cast<std::uint32_t>(width));
    put_u32(s, 22, static_cast<std::uint32_t>(height));
    put_u16(s, 26, 1);
    put_u16(s, 28, 24);
    // With one colour throughout, the order of the rows makes no difference.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::size_t at = 54 + static_cast<std::size_t>(stride) * y + 3 * x;
            s[at] = static_cast<char>(c.b);
            s[at + 1] = static_cast<char>(c.g);
            s[at + 2] = static_cast<char>(c.r);
        }
    return s;
}

// The headers (and, at 8 bits, a colour table of 256 black entries) of a picture of the size,
// uncompressed, bottom-up; the pixel rows that would follow are left to the caller. The sizes in the
// header are those of the whole picture.
inline std::string bmp_header(int width, int height, int bits) {
    const int table = bits <= 8 ? 1024 : 0;
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    const std::uint64_t size = 54 + table + stride * static_cast<std::uint64_t>(height);
    std::string s(54 + table, '\0');
    s[0] = 'B';
    s[1] = 'M';
    put_u32(s, 2, static_cast<std::uint32_t>(size));
    put_u32(s, 10, static_cast<std::uint32_t>(54 + table));
    put_u32(s, 14, 40);
    put_u32(s, 18, static_cast<std::uint32_t>(width));
    put_u32(s, 22, static_cast<std::uint32_t>(height));
    put_u16(s, 26, 1);
    put_u16(s, 28, static_cast<std::uint32_t>(bits));
    return s;
}

// A picture of the size whose pixel rows are a hole in the file: huge, and no room taken on disk.
inline void write_hollow_bmp(const std::filesystem::path& path, int width, int height, int bits) {
    const std::string header = bmp_header(width, height, bits);
    std::filesystem::create_directories(path.parent_path());
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(header.data(), static_cast<std::streamsize>(header.size()));
    }
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    std::filesystem::resize_file(path, header.size() + stride * static_cast<std::uint64_t>(height));
}
