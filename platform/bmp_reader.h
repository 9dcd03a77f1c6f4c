#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/graphics.h"

namespace platform {

// Reads a Windows BMP picture held in memory: 1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed (16
// and 32 bits also with bit-field masks), bottom-up or top-down, with the 40-byte header, its later
// extensions or the oldest 12-byte one. The pixel rows are taken from the header's own offset with
// their own padding. A picture with a colour table comes back as an Indexed8 bitmap that keeps its
// palette, filled out to 256 entries with black; palette_entries above 0 takes exactly that many
// colour-table entries instead of the header's count, as the book pictures' 16- and 256-colour rule
// asks. Deeper pictures come back as Rgb32.
// A damaged, truncated or unsupported picture gives an invalid Bitmap; nothing past size is read.
// Why read_bmp gave an invalid picture: the field of the picture and the reason.
struct BmpRefusal {
    const char* field = nullptr;  // none: the picture was read
    const char* reason = nullptr;
};
Bitmap read_bmp(const std::uint8_t* data, std::size_t size, int palette_entries = 0, BmpRefusal* why = nullptr);
// Width times height as the header gives them, before any pixel is decoded; -1 when there is no
// header to read.
long long bmp_header_pixels(const std::uint8_t* data, std::size_t size);
// The same with the picture's own colour count.
Bitmap load_bmp_bytes(const std::uint8_t* data, std::size_t size);

}  // namespace platform
