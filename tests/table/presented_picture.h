#pragma once
// What the user sees of a window: the picture Qt last presented for its widget, taken after the
// program's loop and Qt's own events have run, with no repaint asked for by the test.
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "platform/graphics.h"
#include "platform/window.h"
#include "platform/window_internal.h"
#include "shell/app_main.h"
#include "support/qt_input.h"

namespace presented {

// Runs the program's queue and Qt's events until both are idle.
inline void settle() {
    for (int round = 0; round < 4; ++round) {
        app_pump_messages();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A click of the left button at a point of the window, each event followed by the program's loop,
// as the user's hand gives the program time between them.
inline void click(platform::Window* w, platform::Point p) {
    qt_input::move(w, p);
    settle();
    qt_input::press(w, p);
    settle();
    qt_input::release(w, p);
    settle();
}

inline platform::Point centre(const platform::Rect& r) {
    return platform::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The pixels of the top-level widget as its backing store holds them.
inline platform::Bitmap picture_of(QWidget* w) {
    settle();
    if (!w || !w->isVisible()) return platform::Bitmap();
    QWidget* top = w->window();
    const QImage all = top->screen()->grabWindow(top->winId()).toImage();
    const QPoint at = w->mapTo(top, QPoint(0, 0));
    return platform::Bitmap::from_image(all.copy(at.x(), at.y(), w->width(), w->height()));
}

inline platform::Bitmap picture_of(const platform::Window* w) {
    return platform::is_window(w) ? picture_of(w->widget) : platform::Bitmap();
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
