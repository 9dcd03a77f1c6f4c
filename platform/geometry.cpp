/*
 * Joins, intersects and shifts rectangles, ignoring an empty one in a union.
 */
#include "platform/geometry.h"

#include <algorithm>

namespace platform {

Rect rect_union(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

Rect rect_intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Disjoint inputs give crossed edges, such as left 20 and right 10, so each empty result
    // becomes the all-zero rectangle.
    if (r.empty()) return Rect{};
    return r;
}

Rect rect_offset(const Rect& r, int dx, int dy) { return Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace platform
