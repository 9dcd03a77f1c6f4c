#pragma once
// The file and info headers of an uncompressed, bottom-up BMP with a colour table, shared by our
// art generators.
#include <cstdint>
#include <vector>

namespace art_tools {

inline void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Writes both headers for a picture of w x h at bits per pixel whose rows are stride bytes, with a
// table of colours entries; returns the offset of the pixel rows.
inline std::uint32_t put_bmp_headers(std::vector<std::uint8_t>& out, int w, int h, int bits, std::uint32_t stride,
                                     std::uint32_t colours) {
    const std::uint32_t offset = 14 + 40 + colours * 4;
    const std::uint32_t total = offset + stride * static_cast<std::uint32_t>(h);
    out.push_back('B');
    out.push_back('M');
    put32(out, total);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(w));
    put32(out, static_cast<std::uint32_t>(h));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(bits));
    put32(out, 0);  // uncompressed
    put32(out, stride * static_cast<std::uint32_t>(h));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, colours);
    put32(out, 0);
    return offset;
}

}  // namespace art_tools
