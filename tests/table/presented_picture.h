#pragma once
// What the user sees of the deal window, through the shared user view: the picture Qt presents after
// the program's loop and Qt's own events have run, with no repaint asked for by the test; and the
// comparisons the screen tests make on it.
#include <QCoreApplication>
#include <QImage>

#include "platform/graphics.h"
#include "platform/window.h"
#include "shell/app_main.h"
#include "support/user_view.h"

namespace presented {

// Runs the program's queue and Qt's events until both are idle.
inline void settle() {
    for (int round = 0; round < 4; ++round) {
        app_pump_messages();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A click on the deal window where the user sees the point, then the loop until it is idle.
inline void click(platform::Point p) {
    user_view::click(p);
    settle();
}

inline platform::Point centre(const platform::Rect& r) {
    return platform::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The deal window as Qt presents it, once the program's queue and Qt's events have run.
inline platform::Bitmap deal_window_picture() {
    settle();
    return platform::Bitmap::from_image(user_view::presented());
}

// How many pixels of the area differ from a reference picture by more than the tolerance per
// channel.
inline int differing_pixels(const platform::Bitmap& a, const platform::Bitmap& b, const platform::Rect& area,
                            int tolerance = 8) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const platform::Color p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance)
                ++n;
        }
    return n;
}

}  // namespace presented
