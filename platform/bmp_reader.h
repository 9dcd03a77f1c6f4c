#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/graphics.h"

namespace platform {

// Decodes a Windows BMP file held in memory: 1, 4 and 8 bits per pixel become an indexed picture
// that keeps the file's colour table; 16, 24 and 32 bits become a true-colour picture. Bottom-up
// and top-down files, the header's own pixel offset and row padding are honoured. A damaged,
// truncated or compressed file gives an invalid Bitmap; nothing past size is ever read.
Bitmap load_bmp_bytes(const std::uint8_t* data, std::size_t size);

}  // namespace platform
