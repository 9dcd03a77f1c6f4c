/*
 * Binds a Qt widget to one platform window: Qt calls the overridden handlers for painting, keys,
 * mouse and window changes, and the widget keeps a plain pointer to its Window.
 */
#pragma once
#include <QWidget>

namespace platform {

struct Window;

// The Qt widget that shows a window's pixels and turns Qt's input into queued messages.
class HostWidget : public QWidget {
public:
    HostWidget(Window* w, QWidget* parent);
    Window* window_ = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    // Answering false keeps Qt from spending Tab on moving the focus, so Tab arrives in
    // keyPressEvent.
    bool focusNextPrevChild(bool) override { return false; }
    bool event(QEvent*) override;
};

}  // namespace platform
