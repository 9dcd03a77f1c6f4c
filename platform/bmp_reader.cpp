#include "platform/bmp_reader.h"

#include <QImage>

#include <algorithm>
#include <bit>

namespace platform {

namespace {

constexpr std::size_t FILE_HEADER_SIZE = 14;
constexpr std::int64_t LARGEST_SIDE = 16384;
constexpr std::uint32_t BI_RGB = 0, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6;

std::uint32_t u16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t s32(const std::uint8_t* p) { return static_cast<std::int32_t>(u32(p)); }

// One colour channel described by a bit mask of a 16- or 32-bit pixel.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        bits = std::popcount(m >> shift);
        if (bits > 8) {  // keep the top eight bits
            shift += bits - 8;
            bits = 8;
        }
    }
    int value(std::uint32_t pixel) const {
        if (bits == 0) return 0;
        std::uint32_t v = (pixel >> shift) & ((1u << bits) - 1);
        std::uint32_t top = (1u << bits) - 1;
        return static_cast<int>((v * 255 + top / 2) / top);
    }
};

}  // namespace

Bitmap load_bmp_bytes(const std::uint8_t* data, std::size_t size) {
    if (!data || size < FILE_HEADER_SIZE + 12) return Bitmap();
    if (data[0] != 'B' || data[1] != 'M') return Bitmap();
    const std::uint64_t pixel_offset = u32(data + 10);
    const std::uint8_t* info = data + FILE_HEADER_SIZE;
    const std::uint64_t info_size = u32(info);

    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, bpp = 0, compression = BI_RGB, colours_used = 0;
    bool core = false;
    if (info_size == 12) {
        core = true;
        width = u16(info + 4);
        height = static_cast<std::int16_t>(u16(info + 6));
        planes = u16(info + 8);
        bpp = u16(info + 10);
    } else if (info_size >= 40 && info_size <= 1024) {
        if (size < FILE_HEADER_SIZE + info_size) return Bitmap();
        width = s32(info + 4);
        height = s32(info + 8);
        planes = u16(info + 12);
        bpp = u16(info + 14);
        compression = u32(info + 16);
        colours_used = u32(info + 32);
    } else {
        return Bitmap();
    }
    if (planes != 1) return Bitmap();
    const bool top_down = height < 0;
    if (top_down) height = -height;
    if (width <= 0 || height <= 0 || width > LARGEST_SIDE || height > LARGEST_SIDE) return Bitmap();
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return Bitmap();
    const bool bitfields = compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS;
    if (compression != BI_RGB && !(bitfields && (bpp == 16 || bpp == 32))) return Bitmap();

    std::uint64_t after_header = FILE_HEADER_SIZE + info_size;

    // Channel masks: in the header from version 4 on, else right after a 40-byte header.
    Channel red, green, blue;
    if (bitfields) {
        std::uint64_t masks_at = info_size >= 52 ? FILE_HEADER_SIZE + 40 : after_header;
        std::uint64_t count = compression == BI_ALPHABITFIELDS ? 4 : 3;
        if (masks_at + 12 > size) return Bitmap();
        red = Channel(u32(data + masks_at));
        green = Channel(u32(data + masks_at + 4));
        blue = Channel(u32(data + masks_at + 8));
        if (info_size < 52) after_header += count * 4;
    } else if (bpp == 16) {
        red = Channel(0x7C00);
        green = Channel(0x03E0);
        blue = Channel(0x001F);
    } else if (bpp == 32) {
        red = Channel(0x00FF0000);
        green = Channel(0x0000FF00);
        blue = Channel(0x000000FF);
    }

    // Colour table of an indexed picture.
    std::vector<QRgb> table;
    if (bpp <= 8) {
        const std::uint64_t most = 1ull << bpp;
        const std::uint64_t entry = core ? 3 : 4;
        std::uint64_t count = colours_used;
        if (count == 0) {
            // A full table unless the pixels start sooner: some writers keep only the entries used.
            count = most;
            if (pixel_offset > after_header) count = std::min(most, (pixel_offset - after_header) / entry);
        }
        if (count > most) return Bitmap();
        if (after_header + count * entry > size) return Bitmap();
        table.reserve(most);
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint8_t* e = data + after_header + i * entry;
            table.push_back(qRgb(e[2], e[1], e[0]));
        }
        after_header += count * entry;
        // Indices past a short table draw black rather than reading a colour that is not there.
        while (table.size() < most) table.push_back(qRgb(0, 0, 0));
    }

    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bpp + 31) / 32) * 4;
    const std::uint64_t needed = stride * static_cast<std::uint64_t>(height);
    if (pixel_offset < after_header || pixel_offset > size || needed > size - pixel_offset) return Bitmap();
    const std::uint8_t* pixels = data + pixel_offset;

    const int w = static_cast<int>(width), h = static_cast<int>(height);
    QImage image(w, h, bpp <= 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (image.isNull()) return Bitmap();
    if (bpp <= 8) image.setColorTable(QList<QRgb>(table.begin(), table.end()));

    for (int row = 0; row < h; ++row) {
        const std::uint8_t* src = pixels + stride * static_cast<std::uint64_t>(top_down ? row : h - 1 - row);
        uchar* dst = image.scanLine(row);
        switch (bpp) {
            case 1:
                for (int x = 0; x < w; ++x) dst[x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
                break;
            case 4:
                for (int x = 0; x < w; ++x) dst[x] = (x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4);
                break;
            case 8:
                for (int x = 0; x < w; ++x) dst[x] = src[x];
                break;
            case 16: {
                auto* out = reinterpret_cast<QRgb*>(dst);
                for (int x = 0; x < w; ++x) {
                    std::uint32_t v = u16(src + 2 * x);
                    out[x] = qRgb(red.value(v), green.value(v), blue.value(v));
                }
                break;
            }
            case 24: {
                auto* out = reinterpret_cast<QRgb*>(dst);
                for (int x = 0; x < w; ++x) out[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            }
            case 32: {
                auto* out = reinterpret_cast<QRgb*>(dst);
                for (int x = 0; x < w; ++x) {
                    std::uint32_t v = u32(src + 4 * x);
                    out[x] = qRgb(red.value(v), green.value(v), blue.value(v));
                }
                break;
            }
        }
    }
    return Bitmap::from_image(image);
}

}  // namespace platform
