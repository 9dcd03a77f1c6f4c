#include "platform/host_widget.h"

#include <QCloseEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "platform/code_page.h"
#include "platform/event_loop.h"
#include "platform/graphics.h"
#include "platform/window_internal.h"

namespace platform {

namespace {

// Gives 0 for a key without a code. Ranges are mapped by offset: F3 is two past F1, so it becomes
// 0x70 + 2 = 0x72.
unsigned key_code(const QKeyEvent* e) {
    int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<unsigned>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<unsigned>('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return KEY_F1 + static_cast<unsigned>(k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace: return KEY_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return KEY_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter: return KEY_RETURN;
        case Qt::Key_Shift: return KEY_SHIFT;
        case Qt::Key_Control: return KEY_CONTROL;
        case Qt::Key_Alt: return KEY_MENU;
        case Qt::Key_Escape: return KEY_ESCAPE;
        case Qt::Key_Space: return KEY_SPACE;
        case Qt::Key_PageUp: return KEY_PRIOR;
        case Qt::Key_PageDown: return KEY_NEXT;
        case Qt::Key_End: return KEY_END;
        case Qt::Key_Home: return KEY_HOME;
        case Qt::Key_Left: return KEY_LEFT;
        case Qt::Key_Up: return KEY_UP;
        case Qt::Key_Right: return KEY_RIGHT;
        case Qt::Key_Down: return KEY_DOWN;
        case Qt::Key_Insert: return KEY_INSERT;
        case Qt::Key_Delete: return KEY_DELETE;
        default: break;
    }
    // Other keys that type a character: the character's code.
    QString t = e->text();
    // Limited to ASCII, so a semicolon gives 0x3B while an accented letter falls through to 0 and
    // is carried by char_code alone.
    if (t.size() == 1 && t[0].unicode() < 0x80) return QChar(t[0]).toUpper().unicode();
    return 0;
}

// Qt's buttons() is the state after the event: on a release the button just let go is already
// missing from these flags, and only the message id tells which it was.
unsigned mouse_flags(const QMouseEvent* e) {
    unsigned f = 0;
    if (e->buttons() & Qt::LeftButton) f |= MK_LBUTTON;
    if (e->buttons() & Qt::RightButton) f |= MK_RBUTTON;
    if (e->modifiers() & Qt::ShiftModifier) f |= MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier) f |= MK_CONTROL;
    return f;
}

}  // namespace

// Mouse tracking delivers moves with no button held. The two attributes stop Qt from clearing the
// background first, which works because paintEvent covers the whole exposed rectangle.
HostWidget::HostWidget(Window* w, QWidget* parent) : QWidget(parent), window_(w) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void HostWidget::paintEvent(QPaintEvent* e) {
    if (!window_) return;
    // Only the exposed part: a card flight asks for small areas many times a second.
    QPainter p(this);
    // The same rectangle serves as target and source, so widget and surface coordinates must match
    // one to one.
    const QRect r = e->rect();
    p.drawImage(r.topLeft(), window_->surface.image(), r);
}

bool HostWidget::event(QEvent* e) {
    // Tab belongs to the program, not to focus traversal.
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // Shift+Tab arrives as Key_Backtab, so both are caught; key_code turns either into
        // KEY_TAB.
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
            keyPressEvent(ke);
            return true;
        }
    }
    return QWidget::event(e);
}

// Fills in two things: wparam, the key, and char_code, the character it types. The character comes
// from the event's text, then from the Alt fallback, and last from the fixed keys below, which
// override both.
void HostWidget::keyPressEvent(QKeyEvent* e) {
    if (!window_) return;
    Message m;
    m.window = focus_window() ? focus_window() : window_;
    bool alt = (e->modifiers() & Qt::AltModifier) != 0;
    m.id = alt ? MSG_SYSKEYDOWN : MSG_KEYDOWN;
    m.wparam = key_code(e);
    m.alt = alt;
    QString t = e->text();
    // Text is encoded in the current text code page. If Alt leaves no single character, a letter
    // key supplies its lower-case one: 'F' is 70, and 70 + 32 = 102 is 'f', whether or not Shift
    // is held.
    if (t.size() == 1) m.char_code = encode_char(t[0].unicode(), text_code_page());
    else if (alt && m.wparam >= 'A' && m.wparam <= 'Z') m.char_code = static_cast<std::uint32_t>(m.wparam + 32);
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) m.char_code = '\r';
    if (e->key() == Qt::Key_Escape) m.char_code = 27;
    if (e->key() == Qt::Key_Backspace) m.char_code = 8;
    if (e->key() == Qt::Key_Tab) m.char_code = '\t';
    // Either value is enough to send the message, so a letter outside ASCII still gets through
    // with wparam 0.
    if (m.wparam == 0 && m.char_code == 0) return;
    queue_input(m);
}

void HostWidget::keyReleaseEvent(QKeyEvent* e) {
    if (!window_) return;
    Message m;
    m.window = focus_window() ? focus_window() : window_;
    m.alt = (e->modifiers() & Qt::AltModifier) != 0;
    m.id = m.alt ? MSG_SYSKEYUP : MSG_KEYUP;
    m.wparam = key_code(e);
    // A release carries no character, so one without a key code is dropped, even where its
    // key-down was sent for its character.
    if (m.wparam) queue_input(m);
}

// Shared by the button and move handlers, which pass the ids to use for the left and the right
// button.
static void queue_mouse(HostWidget* self, QMouseEvent* e, unsigned left_id, unsigned right_id) {
    Window* w = self->window_;
    if (!w) return;
    QPoint pos = e->position().toPoint();
    Window* target = capture_window();
    // A captured window receives the event in its own coordinates, converted by way of the global
    // position. These can be negative or beyond its size, as the pointer may be anywhere. A
    // capture window without a widget cannot convert them, so the event stays with this window.
    if (target && target != w && target->widget) {
        pos = target->widget->mapFromGlobal(e->globalPosition().toPoint());
    } else {
        target = w;
    }
    Message m;
    m.window = target;
    if (e->button() == Qt::RightButton) m.id = right_id;
    else m.id = left_id;
    m.wparam = mouse_flags(e);
    m.lparam = pack_point(pos.x(), pos.y());
    queue_input(m);
}

void HostWidget::mousePressEvent(QMouseEvent* e) { queue_mouse(this, e, MSG_LBUTTONDOWN, MSG_RBUTTONDOWN); }
void HostWidget::mouseReleaseEvent(QMouseEvent* e) { queue_mouse(this, e, MSG_LBUTTONUP, MSG_RBUTTONUP); }
// Qt sends a double click in place of the second press. A window class without CLASS_DBLCLKS gets
// an ordinary button-down instead, so two quick clicks still count as two.
void HostWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    bool dbl = window_ && (window_->class_style & CLASS_DBLCLKS);
    if (dbl) queue_mouse(this, e, MSG_LBUTTONDBLCLK, MSG_RBUTTONDBLCLK);
    else queue_mouse(this, e, MSG_LBUTTONDOWN, MSG_RBUTTONDOWN);
}
// A move has no button of its own, hence the same id for both.
void HostWidget::mouseMoveEvent(QMouseEvent* e) { queue_mouse(this, e, MSG_MOUSEMOVE, MSG_MOUSEMOVE); }
void HostWidget::leaveEvent(QEvent*) {
    if (!window_) return;
    Message m;
    m.window = window_;
    m.id = MSG_MOUSELEAVE;
    queue_input(m);
}

// Qt tells a parent nothing when the pointer goes on into a child; for the parent that is leaving
// its own area all the same.
void HostWidget::enterEvent(QEnterEvent*) {
    if (!window_) return;
    // Goes up through all ancestors, so entering a grandchild notifies both parent and
    // grandparent, even if the pointer was not over them before.
    for (Window* p = window_->parent; p; p = p->parent) {
        Message m;
        m.window = p;
        m.id = MSG_MOUSELEAVE;
        queue_input(m);
    }
}

void HostWidget::closeEvent(QCloseEvent* e) {
    // The program decides about closing; the window stays until it is destroyed.
    e->ignore();
    // The event is ignored before this check, so a widget without a window refuses to close too.
    if (!window_) return;
    Message m;
    m.window = window_;
    m.id = MSG_SYSCOMMAND;
    m.wparam = SYSCMD_CLOSE;
    queue_input(m);
}

// Compares the state Qt reports with the program's own show_state and queues a command only where
// they call for one. Child windows are left out.
void HostWidget::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || !window_ || window_->parent) return;
    Message m;
    m.window = window_;
    m.id = MSG_SYSCOMMAND;
    Qt::WindowStates s = windowState();
    // When show_state is already SHOW_MINIMIZED the program knows of it, and no second command is
    // sent.
    if ((s & Qt::WindowMinimized) && window_->show_state != SHOW_MINIMIZED) {
        m.wparam = SYSCMD_MINIMIZE;
    } else if (!(s & Qt::WindowMinimized) && window_->show_state == SHOW_MINIMIZED) {
        m.wparam = SYSCMD_RESTORE;
    } else if (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // The layer sizes maximised windows itself; the window manager's own state is undone.
        setWindowState(Qt::WindowNoState);
        // As the window manager's state is always reset, a further maximise request looks just
        // like the first; show_state decides whether it means maximise or restore. The reset may
        // itself raise a change event, which matches no case while show_state is not minimised and
        // so queues nothing.
        m.wparam = window_->show_state == SHOW_MAXIMIZED ? SYSCMD_RESTORE : SYSCMD_MAXIMIZE;
    } else {
        return;
    }
    queue_input(m);
}

// The window manager moved a top-level window (the user dragged its caption): the layer takes the new
// place as the window's, so that it is where the program saves it, and tells the window.
void HostWidget::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (!window_ || window_->parent || window_->show_state == SHOW_MINIMIZED || isMinimized()) return;
    // The window's own place is its frame's, as it is now (a late event of an earlier move of the
    // program's own changes nothing).
    const QPoint frame = pos();
    Rect& r = window_->rect;
    if (frame.x() == r.left && frame.y() == r.top) return;
    r = Rect{frame.x(), frame.y(), frame.x() + r.width(), frame.y() + r.height()};
    if (window_->show_state == SHOW_NORMAL) window_->normal_rect = r;
    post_message(window_, MSG_MOVE, 0, pack_point(frame.x(), frame.y() + client_top_inset(window_)));
}

// A top-level window keeps the size the program gives it: a size the window manager chose on its
// own (a drag of the border) is undone.
void HostWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!window_ || window_->parent || window_->show_state == SHOW_MINIMIZED || isMinimized()) return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;  // changeEvent handles it
    const Rect c = client_rect(window_);
    if (e->size() != QSize(std::max(1, c.width()), std::max(1, c.height()))) sync_widget_geometry(window_);
}

}  // namespace platform
