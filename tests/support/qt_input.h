#pragma once
// Input as the desktop delivers it: Qt events sent to the widgets of the layer.
#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <string>

#include "platform/geometry.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace qt_input {

// The left button pressed and released in the middle of a Qt widget.
inline void click_widget(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// The shown top-level widget of a kind (a Qt dialog), or null.
template <typename T>
T* shown_dialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// The push button of a dialog of ours with this caption (bytes as the template gives them).
inline QPushButton* dialog_button(platform::Window* dialog, const std::string& caption) {
    if (!platform::is_window(dialog) || !dialog->widget) return nullptr;
    const QString want = QString::fromLatin1(caption.c_str()).remove('&');
    for (QPushButton* b : dialog->widget->findChildren<QPushButton*>())
        if (b->text().remove('&') == want) return b;
    return nullptr;
}

// A mouse event on the window's own widget at a point of its client area. The point may lie
// outside the widget: the desktop sends such moves only while the widget holds the mouse.
// Returns false when the desktop would deliver nothing: a move off the widget while neither a button
// nor a grab holds the mouse.
inline bool send_mouse(platform::Window* w, QEvent::Type type, platform::Point p, Qt::MouseButtons held,
                       Qt::MouseButton button = Qt::NoButton) {
    QWidget* target = w->widget;
    if (QWidget* grabber = QWidget::mouseGrabber()) target = grabber;
    else if (held == Qt::NoButton && button == Qt::NoButton && !w->widget->rect().contains(p.x, p.y)) return false;
    const QPointF global = w->widget->mapToGlobal(QPointF(p.x, p.y));
    const QPointF local = target->mapFromGlobal(global);
    QMouseEvent e(type, local, global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
    return true;
}

inline bool move(platform::Window* w, platform::Point p, Qt::MouseButtons held = Qt::NoButton) {
    return send_mouse(w, QEvent::MouseMove, p, held);
}
inline void press(platform::Window* w, platform::Point p) {
    send_mouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
}
inline void double_click(platform::Window* w, platform::Point p) {
    send_mouse(w, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
}
inline void release(platform::Window* w, platform::Point p) {
    send_mouse(w, QEvent::MouseButtonRelease, p, Qt::NoButton, Qt::LeftButton);
}

// A key pressed and released as the desktop delivers it: to the widget that has the keyboard focus
// (the window's own widget when none of its widgets has it).
inline void key(platform::Window* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QWidget* target = QApplication::focusWidget();
    if (!target || (target != w->widget && !w->widget->isAncestorOf(target))) target = w->widget;
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(target, &release);
}

// The pointer goes off the widget (Qt's leave event) or onto it.
inline void leave(platform::Window* w) {
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w->widget, &e);
}
inline void enter(platform::Window* w, platform::Point p) {
    const QPointF global = w->widget->mapToGlobal(QPointF(p.x, p.y));
    QEnterEvent e(QPointF(p.x, p.y), QPointF(p.x, p.y), global);
    QCoreApplication::sendEvent(w->widget, &e);
}

// Another top-level window shown and made the active one, as a click of the user's on it does; the
// desktop carries it out once the events have run.
inline void show_active_window(QWidget& other) {
    other.setGeometry(10, 10, 100, 100);
    other.show();
    other.activateWindow();
}

}  // namespace qt_input
