/*
 * Decodes a BMP picture from memory into a Bitmap. read_bmp checks the header fields first, then
 * places the colour table or channel masks, then proves that the pixel rows lie inside the buffer,
 * and only after that creates a bitmap and copies pixels. The copying loops do no bounds checks of
 * their own, so they depend on those earlier tests and their order. Pictures of up to 8 bits keep
 * their indices and a palette, while deeper ones are converted to RGB.
 */
#include "platform/bmp_reader.h"

#include <QImage>
#include <bit>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t FILE_HEADER_SIZE = 14;
constexpr std::uint32_t CORE_HEADER_SIZE = 12;
constexpr std::uint32_t INFO_HEADER_MIN = 40;
constexpr std::uint32_t INFO_HEADER_MAX = 124;  // the largest header Windows writes
constexpr std::int64_t MAX_SIDE = 8192;
constexpr std::int64_t MAX_PIXELS = 32LL * 1024 * 1024;
constexpr std::uint32_t COMPRESSION_RGB = 0, COMPRESSION_BITFIELDS = 3;

std::uint32_t u16_at(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8); }
std::uint32_t u32_at(const std::uint8_t* p) {
    // Each byte is widened to unsigned before its shift; a plain byte would become a signed int,
    // and a high byte of 0x80 or more would not fit after shifting by 24.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t i32_at(const std::uint8_t* p) { return static_cast<std::int32_t>(u32_at(p)); }

// One colour channel of a bit-field pixel, scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t top = 0;  // the channel's largest value

    explicit Channel(std::uint32_t m) : mask(m) {
        // An empty mask must stop here: its count of trailing zeros is 32, and shifting a 32-bit
        // value that far is undefined. With top left at 0, value() gives 0 for the channel.
        if (m == 0) return;
        shift = std::countr_zero(m);
        top = (static_cast<std::uint64_t>(m) >> shift);
    }
    int value(std::uint32_t pixel) const {
        if (top == 0) return 0;
        std::uint64_t v = (static_cast<std::uint64_t>(pixel & mask) >> shift);
        // Mask 0x7C00 gives shift 10 and top 31, so a field of 16 becomes 16 * 255 / 31 = 131 and
        // a field of 31 becomes 255. The 64-bit type leaves room for the product even when a mask
        // covers all 32 bits.
        return static_cast<int>(v * 255 / top);
    }
};

}  // namespace

Bitmap read_bmp(const std::uint8_t* data, std::size_t size, int palette_entries, BmpRefusal* why) {
    // Both texts are string literals, so the pointers stored in the refusal stay valid after the
    // return.
    auto refuse = [why](const char* field, const char* reason) {
        if (why) *why = BmpRefusal{field, reason};
        return Bitmap();
    };
    // Cleared at the start so that a refusal from an earlier call does not linger in a reused
    // object.
    if (why) *why = BmpRefusal{};
    if (!data || size < FILE_HEADER_SIZE + CORE_HEADER_SIZE) return refuse("header", "cut short");
    if (data[0] != 'B' || data[1] != 'M') return refuse("signature", "not BM");
    const std::uint64_t pixel_offset = u32_at(data + 10);
    const std::uint32_t info_size = u32_at(data + 14);
    const bool core = info_size == CORE_HEADER_SIZE;
    if (!core && (info_size < INFO_HEADER_MIN || info_size > INFO_HEADER_MAX))
        return refuse("header size", "out of range (12 or 40 to 124)");
    // From here on the whole info header is readable, which covers the fixed-offset reads below;
    // the last of them ends at byte 36 of a header of at least 40.
    if (FILE_HEADER_SIZE + info_size > size) return refuse("header", "cut short");
    const std::uint8_t* info = data + FILE_HEADER_SIZE;
    // The oldest header holds 16-bit sizes, no compression and three-byte colour-table entries.
    const std::int64_t width = core ? static_cast<std::int64_t>(u16_at(info + 4)) : i32_at(info + 4);
    const std::int64_t raw_height = core ? static_cast<std::int64_t>(u16_at(info + 6)) : i32_at(info + 8);
    const std::uint32_t bits = u16_at(info + (core ? 10 : 14));
    const std::uint32_t compression = core ? COMPRESSION_RGB : u32_at(info + 16);
    const std::uint32_t colors_used = core ? 0 : u32_at(info + 32);
    const std::uint64_t entry_size = core ? 3 : 4;
    const bool top_down = raw_height < 0;
    // The height was widened to 64 bits, so even the lowest 32-bit value can be negated without
    // overflow.
    const std::int64_t height = top_down ? -raw_height : raw_height;
    // The sides are tested before the product. Both limits matter: 8192 by 8192 passes the side
    // test but is 64M pixels, twice the allowed total.
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE || width * height > MAX_PIXELS)
        return refuse("width and height", "out of range (1 to 8192, 32M pixels)");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return refuse("bits per pixel", "not 1, 4, 8, 16, 24 or 32");
    // One plane, and no more colours than the depth can index: anything else is a damaged header.
    if (u16_at(info + (core ? 8 : 12)) != 1) return refuse("planes", "not 1");
    if (bits <= 8 && colors_used > (1u << bits)) return refuse("colours used", "more than the depth can index");
    const bool bitfields = compression == COMPRESSION_BITFIELDS;
    if (compression != COMPRESSION_RGB && !(bitfields && (bits == 16 || bits == 32)))
        return refuse("compression", "not supported");

    // Where the header ends and the colour table or the masks begin.
    std::uint64_t table_start = FILE_HEADER_SIZE + info_size;
    std::uint32_t masks[3] = {0, 0, 0};
    if (bitfields) {
        // Headers of 52 bytes or more hold the masks themselves, 40 bytes in. With a shorter
        // header they follow it, and the table start moves on by their 12 bytes.
        std::uint64_t at = info_size >= 52 ? FILE_HEADER_SIZE + 40 : table_start;
        if (at + 12 > size) return refuse("bit-field masks", "cut short");
        for (int i = 0; i < 3; ++i) masks[i] = u32_at(data + at + 4 * i);
        if (info_size < 52) table_start += 12;
    } else if (bits == 16) {
        // Without masks of its own, a 16-bit pixel has five bits per channel, and its top bit is
        // ignored.
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }

    // The pixel rows must lie after the headers and wholly inside the picture.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
    if (pixel_offset < table_start) return refuse("pixel offset", "inside the headers");
    // The first test keeps the unsigned subtraction in the second from wrapping round.
    if (pixel_offset > size || stride * static_cast<std::uint64_t>(height) > size - pixel_offset)
        return refuse("pixel rows", "cut short");
    const std::uint8_t* rows = data + pixel_offset;
    const int w = static_cast<int>(width), h = static_cast<int>(height);

    if (bits <= 8) {
        std::uint64_t entries = palette_entries > 0 ? static_cast<std::uint64_t>(palette_entries)
                                                    : (colors_used ? colors_used : (1u << bits));
        if (entries > 256) entries = 256;
        // Every index has a colour: entries the table does not give are black.
        std::vector<Color> palette(256, Color{0, 0, 0});
        // The table is read only up to the pixel rows: a header asking for more gets black.
        for (std::uint64_t i = 0; i < entries; ++i) {
            std::uint64_t at = table_start + entry_size * i;
            // Since pixel_offset is already known to be within size, this bound also keeps the
            // table reads inside the buffer.
            if (at + entry_size > pixel_offset) break;
            // The file stores each entry as blue, green, red; a fourth byte, where present, is
            // skipped.
            palette[i] = Color{data[at + 2], data[at + 1], data[at]};
        }
        Bitmap out(w, h, PixelFormat::Indexed8);
        if (!out.valid()) return Bitmap();
        out.set_palette(palette);
        QImage& img = out.image();
        const int per_byte = 8 / static_cast<int>(bits);
        const unsigned value_mask = (1u << bits) - 1;
        for (int y = 0; y < h; ++y) {
            // Bottom-up files store the last row first, so output row 0 comes from stored row h -
            // 1.
            const std::uint8_t* src = rows + stride * static_cast<std::uint64_t>(top_down ? y : h - 1 - y);
            uchar* dst = img.scanLine(y);
            for (int x = 0; x < w; ++x) {
                if (bits == 8) {
                    dst[x] = src[x];
                } else {
                    const int slot = x % per_byte;
                    // The leftmost pixel sits in the highest bits. At 4 bits, x = 5 is slot 1 of
                    // byte 2 with shift 0, the low half; x = 4 has shift 4, the high half.
                    const int shift = 8 - static_cast<int>(bits) * (slot + 1);
                    dst[x] = static_cast<uchar>((src[x / per_byte] >> shift) & value_mask);
                }
            }
        }
        return out;
    }

    Bitmap out(w, h, PixelFormat::Rgb32);
    if (!out.valid()) return Bitmap();
    QImage& img = out.image();
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    const std::uint64_t bytes_per_pixel = bits / 8;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = rows + stride * static_cast<std::uint64_t>(top_down ? y : h - 1 - y);
        auto* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = src + bytes_per_pixel * static_cast<std::uint64_t>(x);
            if (bits == 24) {
                dst[x] = qRgb(p[2], p[1], p[0]);
                continue;
            }
            // The masks apply to the value assembled in little-endian order, so the channels may
            // sit anywhere in the pixel.
            const std::uint32_t v = bits == 16 ? u16_at(p) : u32_at(p);
            dst[x] = qRgb(red.value(v), green.value(v), blue.value(v));
        }
    }
    return out;
}

Bitmap load_bmp_bytes(const std::uint8_t* data, std::size_t size) { return read_bmp(data, size, 0); }

long long bmp_header_pixels(const std::uint8_t* data, std::size_t size) {
    // 26 bytes reach just past the height field at offset 22, the furthest one read here.
    if (!data || size < 26) return -1;
    std::int64_t w = 0, h = 0;
    if (u32_at(data + 14) == CORE_HEADER_SIZE) {
        w = u16_at(data + 18);
        h = u16_at(data + 20);
    } else {
        w = i32_at(data + 18);
        h = i32_at(data + 22);
    }
    // Signs are dropped because a top-down height is negative. In 64 bits even two extreme sides
    // multiply to 2^62, which fits. No size limit is applied here, so the result can exceed what
    // read_bmp accepts.
    if (w < 0) w = -w;
    if (h < 0) h = -h;
    return w * h;
}

}  // namespace platform
