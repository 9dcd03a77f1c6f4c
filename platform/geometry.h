#pragma once
#include <cstdint>

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    bool operator==(const Size&) const = default;
};

// Right and bottom are exclusive, as every rectangle of the system is.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool operator==(const Rect&) const = default;
};

Rect rect_union(const Rect& a, const Rect& b);
Rect rect_intersect(const Rect& a, const Rect& b);
Rect rect_offset(const Rect& r, int dx, int dy);

// A colour as a red, green, blue triple.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Color&) const = default;
};

constexpr Color rgb(int r, int g, int b) {
    return Color{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

// Coordinates packed into a message parameter: x in the low 16 bits, y in the high 16, both signed.
inline std::intptr_t pack_point(int x, int y) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(x))) |
                                      (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16));
}
inline int point_x(std::intptr_t packed) { return static_cast<std::int16_t>(packed & 0xFFFF); }
inline int point_y(std::intptr_t packed) { return static_cast<std::int16_t>((packed >> 16) & 0xFFFF); }
inline unsigned low_word(std::uintptr_t v) { return static_cast<unsigned>(v & 0xFFFF); }
inline unsigned high_word(std::uintptr_t v) { return static_cast<unsigned>((v >> 16) & 0xFFFF); }
inline std::uintptr_t make_wparam(unsigned low, unsigned high) {
    return static_cast<std::uintptr_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16));
}

}  // namespace platform
