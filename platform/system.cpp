/*
 * Answers questions about the screen, the system version and fixed frame sizes, and puts message
 * boxes, beeps and the wait cursor on the screen through Qt. Screen queries try a pinned size
 * first, then Qt's primary screen, then a fixed size, so they give an answer before the platform
 * is ready too. A message box goes to the hook if one is set, to stderr if the platform is not
 * ready, and otherwise to a Qt box awaited in a nested loop. The pin, the hook, the beep count and
 * the wait cursor depth are file-wide state that lasts between calls.
 */
#include "platform/system.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <sys/utsname.h>

#include "platform/app.h"
#include "platform/code_page.h"
#include "platform/event_loop.h"
#include "platform/graphics.h"
#include "platform/window_internal.h"

namespace platform {

namespace {
bool g_screen_pinned = false;
Size g_screen{};
Rect g_work{};
std::function<int(const MessageBoxRequest&)> g_box_hook;
int g_beeps = 0;
}  // namespace

void set_screen_override(Size screen, Rect work) {
    // Both sides must be positive to pin: 800 by 0 leaves the real screen in use. An empty work
    // area becomes the whole pinned screen.
    g_screen_pinned = screen.cx > 0 && screen.cy > 0;
    g_screen = screen;
    g_work = work.empty() ? Rect{0, 0, screen.cx, screen.cy} : work;
}

void clear_screen_override() { g_screen_pinned = false; }

Size screen_size() {
    if (g_screen_pinned) return g_screen;
    if (platform_ready() && QGuiApplication::primaryScreen()) {
        QRect r = QGuiApplication::primaryScreen()->geometry();
        return Size{r.width(), r.height()};
    }
    return Size{1024, 768};
}

Rect work_area() {
    if (g_screen_pinned) return g_work;
    if (platform_ready() && QGuiApplication::primaryScreen()) {
        QRect r = QGuiApplication::primaryScreen()->availableGeometry();
        // Right and bottom are exclusive here: left 0 and width 1920 give 1920, where
        // QRect::right() would give 1919.
        return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    Size s = screen_size();
    return Rect{0, 0, s.cx, s.cy};
}

int system_metric(SystemMetric m) {
    switch (m) {
        case METRIC_CAPTION_HEIGHT: return 23;
        case METRIC_SIZING_FRAME_WIDTH:
        case METRIC_SIZING_FRAME_HEIGHT: return 4;
        case METRIC_DIALOG_FRAME_WIDTH:
        case METRIC_DIALOG_FRAME_HEIGHT: return 3;
        case METRIC_BORDER_WIDTH:
        case METRIC_BORDER_HEIGHT: return 1;
        // Eight pixels more than the work area, pinned or real: a height of 740 gives 748.
        case METRIC_MAXIMIZED_HEIGHT: return work_area().height() + 2 * 3 + 2 * 1;
    }
    return 0;
}

OsVersion os_version() {
    OsVersion v;
    struct utsname u {};
    if (uname(&u) == 0) {
        int major = 0, minor = 0;
        // One parsed number is enough: "6.1.0" gives 6 and 1, while "6" leaves minor at 0. If
        // nothing can be read, the version stays 0.0.
        if (std::sscanf(u.release, "%d.%d", &major, &minor) >= 1) {
            v.major = major;
            v.minor = minor;
        }
    }
    return v;
}

void set_message_box_hook(std::function<int(const MessageBoxRequest&)> hook) { g_box_hook = std::move(hook); }

int message_box(Window* owner, const std::string& text, const std::string& caption, unsigned flags) {
    if (g_box_hook) return g_box_hook(MessageBoxRequest{owner, text, caption, flags});
    if (!platform_ready()) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        // Nobody can answer here, so a Yes/No question counts as No and the other button sets
        // count as OK.
        return (flags & 0xF) == BOX_YES_NO ? RESULT_NO : RESULT_OK;
    }
    int cp = text_code_page();
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The low four bits of flags pick the buttons and the next four the icon: 0x24 is a question
    // icon (0x20) with Yes and No (0x4).
    switch (flags & 0xF0) {
        case BOX_ICON_ERROR: icon = QMessageBox::Critical; break;
        case BOX_ICON_QUESTION: icon = QMessageBox::Question; break;
        case BOX_ICON_WARNING: icon = QMessageBox::Warning; break;
        case BOX_ICON_INFORMATION: icon = QMessageBox::Information; break;
        default: break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (flags & 0xF) {
        case BOX_OK_CANCEL: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
        case BOX_YES_NO_CANCEL: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case BOX_YES_NO: buttons = QMessageBox::Yes | QMessageBox::No; break;
        default: break;
    }
    QWidget* parent = is_window(owner) ? owner->widget : nullptr;
    auto* box = new QMessageBox(icon, decode_text(caption.data(), static_cast<int>(caption.size()), cp, false),
                                decode_text(text.data(), static_cast<int>(text.size()), cp, false), buttons, parent);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    bool finished = false;
    int answer = RESULT_CANCEL;
    QObject::connect(box, &QMessageBox::finished, [&](int) {
        finished = true;
        auto* clicked = box->clickedButton();
        QMessageBox::StandardButton b = clicked ? box->standardButton(clicked) : QMessageBox::Cancel;
        switch (b) {
            case QMessageBox::Ok: answer = RESULT_OK; break;
            case QMessageBox::Yes: answer = RESULT_YES; break;
            case QMessageBox::No: answer = RESULT_NO; break;
            // Closing without a clicked button counts as Cancel, except that a box with only an OK
            // button reports RESULT_OK.
            default: answer = (flags & 0xF) == BOX_OK ? RESULT_OK : RESULT_CANCEL; break;
        }
    });
    box->open();
    // Our own nested loop: the owner's timers and posted messages go on while the box is up.
    run_modal_loop(owner, [&] { return finished; });
    box->deleteLater();
    return answer;
}

void beep() {
    // Counted before the readiness test, so beep_count also works without a screen.
    ++g_beeps;
    if (platform_ready()) QApplication::beep();
}

int beep_count() { return g_beeps; }

namespace {
int g_wait_cursors = 0;
}

void set_wait_cursor(bool on) {
    // An extra "off" is ignored, which keeps the depth from going below zero. Qt stacks override
    // cursors in the same way, so two "on" calls need two "off" calls.
    if (!on && g_wait_cursors == 0) return;
    g_wait_cursors += on ? 1 : -1;
    if (!platform_ready()) return;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool wait_cursor_shown() { return g_wait_cursors > 0; }

}  // namespace platform
