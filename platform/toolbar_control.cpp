/*
 * Implements a toolbar as a child window class whose ToolbarData hangs on the window from creation
 * until MSG_DESTROY. No button positions are stored: for_each_place() works them out anew for
 * painting, hit testing and button rectangles, so these agree with one another. Mouse messages
 * reach toolbar_proc(), which tracks the hot and the pressed command, holds the capture during a
 * press and sends MSG_COMMAND to the parent on a completed click. A changed hot command starts a
 * timer, and when it fires the parent is asked for the tooltip text through MSG_NOTIFY. The
 * toolbar_set_ functions change button state and repaint.
 */
#include "platform/toolbar_control.h"

#include <QGuiApplication>
#include <QToolTip>

#include "platform/code_page.h"
#include "platform/controls.h"
#include "platform/event_loop.h"
#include "platform/window_internal.h"

namespace platform {

namespace {

constexpr const char* kToolbarClass = "Dealcraft Toolbar Control";
constexpr unsigned kTooltipTimer = 1;
constexpr int kLeftIndent = 2;

struct ToolbarButton {
    ToolbarButtonSpec spec;
    bool hidden = false;
    bool checked = false;
};

struct ToolbarData {
    Bitmap strip;
    int picture_width = 0;
    int picture_height = 0;
    std::vector<ToolbarButton> buttons;
    // In this field and the next two commands, 0 means none, so a real button needs a command
    // above 0.
    int hot = 0;        // command under the mouse
    int pressed = 0;    // command the left button went down on
    bool pressed_inside = false;
    int tooltip_for = 0;      // the command the tooltip timer or the shown tooltip belongs to
    std::string shown_tooltip;
};

// The class name is checked because the cast is valid only for windows of this class. The result
// can be null, also for a toolbar whose data is already deleted, so callers must test it.
ToolbarData* data_of(const Window* w) {
    if (!is_window(w) || window_class_name(w) != kToolbarClass) return nullptr;
    return reinterpret_cast<ToolbarData*>(window_data(w));
}

// Takes a null d, so the result of data_of() can be passed straight in. Commands should be unique:
// this returns the first match, while rect_of() ends with the last.
ToolbarButton* find_button(ToolbarData* d, int command) {
    if (!d || command <= 0) return nullptr;
    for (ToolbarButton& b : d->buttons)
        if (!b.spec.separator && b.spec.command == command) return &b;
    return nullptr;
}

int button_width(const ToolbarData& d) { return d.picture_width + 2 * TOOLBAR_BUTTON_PADDING_X; }
int button_height(const ToolbarData& d) { return d.picture_height + 2 * TOOLBAR_BUTTON_PADDING_Y; }

// The buttons' places from left to right; hidden buttons take none. The separator of a hidden
// button stays (the table decides which separators there are).
template <typename F>
void for_each_place(const ToolbarData& d, int client_height, F&& f) {
    int x = kLeftIndent;
    // Centres the buttons: a toolbar made by create_toolbar_control() is 6 pixels higher than its
    // buttons, so they begin at 3, below the two lines that paint() draws along the top edge.
    int top = (client_height - button_height(d)) / 2;
    for (const ToolbarButton& b : d.buttons) {
        if (b.spec.separator) {
            // Separators are passed on too, since paint() needs their places; the other callers
            // skip them.
            f(b, Rect{x, top, x + TOOLBAR_SEPARATOR_WIDTH, top + button_height(d)});
            x += TOOLBAR_SEPARATOR_WIDTH;
            continue;
        }
        if (b.hidden) continue;
        f(b, Rect{x, top, x + button_width(d), top + button_height(d)});
        x += button_width(d);
    }
}

// Stays empty when the command has no visible button.
Rect rect_of(const Window* w, const ToolbarData& d, int command) {
    Rect found{};
    for_each_place(d, client_rect(w).height(), [&](const ToolbarButton& b, const Rect& r) {
        if (!b.spec.separator && b.spec.command == command) found = r;
    });
    return found;
}

// Gives 0 over gaps, separators and hidden buttons. Disabled buttons are found, so they can become
// hot and show a tooltip; callers check for themselves whether a button is enabled.
int command_at(const Window* w, const ToolbarData& d, Point p) {
    int found = 0;
    for_each_place(d, client_rect(w).height(), [&](const ToolbarButton& b, const Rect& r) {
        if (!b.spec.separator && r.contains(p)) found = b.spec.command;
    });
    return found;
}

// The weights add up to 100, so the limit is a brightness of 160 out of 255 without dividing. Grey
// 128 gives 12800, below 16000, and is dark; grey 192 gives 19200 and is not.
bool is_dark(Color c) { return c.r * 30 + c.g * 59 + c.b * 11 < 160 * 100; }

void draw_picture(Canvas& c, const ToolbarData& d, const ToolbarButton& b, int x, int y) {
    if (!d.strip.valid()) return;
    // The pictures stand side by side in the strip: with a width of 16, picture 2 starts at column
    // 32. Columns beyond the end of the strip are left undrawn.
    int sx = b.spec.picture * d.picture_width;
    for (int py = 0; py < d.picture_height && py < d.strip.height(); ++py) {
        for (int px = 0; px < d.picture_width; ++px) {
            if (sx + px >= d.strip.width()) break;
            Color p = d.strip.pixel(sx + px, py);
            if (p == TOOLBAR_TRANSPARENT) continue;
            if (b.spec.enabled) {
                c.set_pixel(x + px, y + py, p);
            } else if (is_dark(p)) {
                // Greyed as an etched shape: a light copy one pixel down and right under a grey one.
                c.set_pixel(x + px + 1, y + py + 1, rgb(255, 255, 255));
            }
        }
    }
    if (b.spec.enabled) return;
    // The second pass lays grey over the light copy, so the light shows only where no dark pixel
    // of the picture covers it.
    for (int py = 0; py < d.picture_height && py < d.strip.height(); ++py)
        for (int px = 0; px < d.picture_width && sx + px < d.strip.width(); ++px) {
            Color p = d.strip.pixel(sx + px, py);
            if (p != TOOLBAR_TRANSPARENT && is_dark(p)) c.set_pixel(x + px, y + py, rgb(128, 128, 128));
        }
}

void draw_edge(Canvas& c, const Rect& r, bool sunken) {
    Color light = rgb(255, 255, 255), shade = rgb(128, 128, 128);
    // Light on the top and left looks raised; swapping the two colours makes the same frame look
    // sunken.
    Color tl = sunken ? shade : light, br = sunken ? light : shade;
    c.fill_rect(Rect{r.left, r.top, r.right, r.top + 1}, tl);
    c.fill_rect(Rect{r.left, r.top, r.left + 1, r.bottom}, tl);
    c.fill_rect(Rect{r.left, r.bottom - 1, r.right, r.bottom}, br);
    c.fill_rect(Rect{r.right - 1, r.top, r.right, r.bottom}, br);
}

void paint(Window* w) {
    PaintContext pc;
    Canvas c = begin_paint(w, pc);
    ToolbarData* d = data_of(w);
    Rect client = client_rect(w);
    c.fill_rect(client, TOOLBAR_FACE);
    c.fill_rect(Rect{0, 0, client.right, 1}, rgb(128, 128, 128));
    c.fill_rect(Rect{0, 1, client.right, 2}, rgb(255, 255, 255));
    if (d) {
        // A run of separators (as when the buttons between them are hidden) is one wider gap with one
        // etched line in its middle.
        int run_left = -1;
        // run_left is the left edge of the current run of separators, or -1 outside one. The line
        // is drawn on reaching the next visible button, so a run at the end of the toolbar gets
        // none.
        for_each_place(*d, client.height(), [&](const ToolbarButton& b, const Rect& r) {
            if (!b.spec.separator) {
                if (run_left >= 0) {
                    // For a run from 50 to 66 this gives 57, so the grey and white columns 57 and
                    // 58 sit around the middle.
                    int mid = (run_left + r.left) / 2 - 1;
                    c.fill_rect(Rect{mid, r.top + 1, mid + 1, r.bottom - 1}, rgb(128, 128, 128));
                    c.fill_rect(Rect{mid + 1, r.top + 1, mid + 2, r.bottom - 1}, rgb(255, 255, 255));
                }
                run_left = -1;
            }
            if (b.spec.separator) {
                if (run_left < 0) run_left = r.left;
                return;
            }
            // A checked button looks pushed all the time; a pressed one only while the mouse is
            // over it, so dragging off shows that letting go will do nothing.
            bool pushed = b.checked || (d->pressed == b.spec.command && d->pressed_inside && b.spec.enabled);
            if (pushed) {
                if (b.checked) c.fill_rect(Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, rgb(232, 230, 226));
                draw_edge(c, r, true);
            } else if (d->hot == b.spec.command && b.spec.enabled && d->pressed == 0) {
                draw_edge(c, r, false);
            }
            int offset = pushed ? 1 : 0;
            draw_picture(c, *d, b, r.left + TOOLBAR_BUTTON_PADDING_X + offset,
                         r.top + TOOLBAR_BUTTON_PADDING_Y + offset);
        });
    }
    // Reached with or without data, so that each begin_paint() gets its end_paint().
    end_paint(w, pc);
}

void hide_tooltip(Window* w, ToolbarData* d) {
    kill_timer(w, kTooltipTimer);
    d->tooltip_for = 0;
    // Qt has one tooltip for the whole application, so it is hidden only if this toolbar has a
    // text recorded as shown.
    if (!d->shown_tooltip.empty()) {
        d->shown_tooltip.clear();
        QToolTip::hideText();
    }
}

void set_hot(Window* w, ToolbarData* d, int command) {
    // Moving about within one button ends here; otherwise each move would restart the delay and
    // the tooltip would not come while the mouse moves.
    if (d->hot == command) return;
    d->hot = command;
    invalidate(w);
    // Must come before the new timer is set, as it kills the timer and clears tooltip_for.
    hide_tooltip(w, d);
    if (command != 0) {
        d->tooltip_for = command;
        set_timer(w, kTooltipTimer, TOOLBAR_TOOLTIP_DELAY_MS);
    }
}

void show_tooltip(Window* w, ToolbarData* d) {
    // The timer would keep repeating, and one tooltip per stay on a button is enough.
    kill_timer(w, kTooltipTimer);
    int command = d->tooltip_for;
    if (command == 0 || command != d->hot) return;
    std::string text = toolbar_tooltip_text(w, command);
    d->shown_tooltip = text;
    // Headless there is no screen to pop a tooltip up on; the text is kept all the same.
    if (text.empty() || !w->widget || !w->widget->isVisible() || QGuiApplication::platformName() == "offscreen")
        return;
    Rect r = rect_of(w, *d, command);
    QString shown = decode_text(text.data(), static_cast<int>(text.size()), text_code_page(), false);
    QPoint at = w->widget->mapToGlobal(QPoint(r.left, r.bottom + 2));
    // The rectangle makes Qt drop the tooltip once the mouse leaves the button.
    QToolTip::showText(at, shown, w->widget, QRect(r.left, r.top, r.width(), r.height()));
}

std::intptr_t toolbar_proc(Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
    ToolbarData* d = data_of(w);
    Point p{point_x(lparam), point_y(lparam)};
    switch (msg) {
        case MSG_PAINT:
            paint(w);
            return 0;
        case MSG_ERASEBKGND:
            // Claims the background as erased: paint() fills the whole client area, and erasing
            // first would only flicker.
            return 1;
        case MSG_MOUSEMOVE:
            if (!d) return 0;
            // While a button is held, other buttons do not become hot; only entering or leaving
            // the held one matters.
            if (d->pressed) {
                bool inside = command_at(w, *d, p) == d->pressed;
                if (inside != d->pressed_inside) {
                    d->pressed_inside = inside;
                    invalidate(w);
                }
                return 0;
            }
            set_hot(w, d, command_at(w, *d, p));
            return 0;
        case MSG_MOUSELEAVE:
            if (d && !d->pressed) set_hot(w, d, 0);
            return 0;
        case MSG_LBUTTONDOWN:
        // The second press of a fast pair arrives as a double click, so it is handled like any
        // press; otherwise every other quick click would be lost.
        case MSG_LBUTTONDBLCLK: {
            if (!d) return 0;
            hide_tooltip(w, d);
            int command = command_at(w, *d, p);
            ToolbarButton* b = find_button(d, command);
            if (!b || !b->spec.enabled) return 0;
            d->pressed = command;
            d->pressed_inside = true;
            // With the capture the release arrives here even when the mouse has left the toolbar.
            set_capture(w);
            invalidate(w);
            return 0;
        }
        case MSG_LBUTTONUP: {
            if (!d || d->pressed == 0) return 0;
            int command = d->pressed;
            bool click = command_at(w, *d, p) == command;
            // The press is cleared before the capture is released and the parent is called, so
            // messages sent back in the meantime find no button held.
            d->pressed = 0;
            d->pressed_inside = false;
            if (capture_window() == w) release_capture();
            // Set directly rather than through set_hot(), so no tooltip timer starts right after a
            // click.
            d->hot = command_at(w, *d, p);
            invalidate(w);
            // The command is sent last, and d is not touched afterwards, so the parent's handler
            // may even destroy the toolbar.
            ToolbarButton* b = find_button(d, command);
            // The button may have been disabled or hidden while it was held.
            if (click && b && b->spec.enabled && !b->hidden && parent_window(w))
                send_message(parent_window(w), MSG_COMMAND, make_wparam(static_cast<unsigned>(command), BN_CLICKED),
                             reinterpret_cast<std::intptr_t>(w));
            return 0;
        }
        case MSG_TIMER:
            if (d && wparam == kTooltipTimer) show_tooltip(w, d);
            return 0;
        case MSG_DESTROY:
            if (d) {
                if (!d->shown_tooltip.empty()) QToolTip::hideText();
                delete d;
            }
            // Messages that still arrive after this find no data instead of a deleted pointer.
            set_window_data(w, 0);
            return 0;
        default:
            return default_window_proc(w, msg, wparam, lparam);
    }
}

void changed(Window* w, ToolbarData* d) {
    // A hot button that has just been hidden must stop being hot, which also cancels its tooltip.
    // A disabled one stays hot.
    if (d->hot != 0) {
        ToolbarButton* b = find_button(d, d->hot);
        if (!b || b->hidden) set_hot(w, d, 0);
    }
    invalidate(w);
}

}  // namespace

Window* create_toolbar_control(Window* parent, unsigned id, const Bitmap& strip, int picture_width,
                               int picture_height, const std::vector<ToolbarButtonSpec>& buttons) {
    if (!is_window(parent) || picture_width <= 0 || picture_height <= 0) return nullptr;
    // The class is registered with the first toolbar and shared by the later ones.
    if (!class_exists(kToolbarClass)) {
        WindowClass cls;
        cls.name = kToolbarClass;
        cls.proc = toolbar_proc;
        if (register_class(cls) != 1) return nullptr;
    }
    int height = picture_height + 2 * TOOLBAR_BUTTON_PADDING_Y + 6;
    Rect client = client_rect(parent);
    // Placed along the parent's bottom edge over its full width: with a client bottom of 600 and a
    // height of 30 it starts at 570.
    Window* w = create_window(kToolbarClass, "", STYLE_CHILD, 0, client.bottom - height, client.width(), height,
                              parent, id);
    if (!w) return nullptr;
    auto* d = new ToolbarData;
    d->strip = strip;
    d->picture_width = picture_width;
    d->picture_height = picture_height;
    for (const ToolbarButtonSpec& s : buttons) d->buttons.push_back(ToolbarButton{s, false, false});
    // From here on the window owns d. Messages sent during create_window() came before this, which
    // is why toolbar_proc() allows for missing data.
    set_window_data(w, reinterpret_cast<std::intptr_t>(d));
    // The keys stay with the window the user works in.
    if (w->widget) w->widget->setFocusPolicy(Qt::NoFocus);
    show_window(w, SHOW_NORMAL);
    return w;
}

// False means there is no such button; setting the state it already has still returns true, but
// repaints nothing.
bool toolbar_set_enabled(Window* toolbar, int command, bool enabled) {
    ToolbarData* d = data_of(toolbar);
    ToolbarButton* b = find_button(d, command);
    if (!b) return false;
    if (b->spec.enabled != enabled) {
        b->spec.enabled = enabled;
        // Disabling the held button ends the press, so the release that follows finds pressed at 0
        // and sends no command.
        if (!enabled && d->pressed == command) {
            d->pressed = 0;
            if (capture_window() == toolbar) release_capture();
        }
        changed(toolbar, d);
    }
    return true;
}

bool toolbar_set_hidden(Window* toolbar, int command, bool hidden) {
    ToolbarData* d = data_of(toolbar);
    ToolbarButton* b = find_button(d, command);
    if (!b) return false;
    if (b->hidden != hidden) {
        // The enabled and checked states are kept for when the button returns; the buttons to its
        // right close the gap, as places are worked out anew.
        b->hidden = hidden;
        changed(toolbar, d);
    }
    return true;
}

// A click never changes this by itself; whoever handles the command must call it.
bool toolbar_set_checked(Window* toolbar, int command, bool checked) {
    ToolbarData* d = data_of(toolbar);
    ToolbarButton* b = find_button(d, command);
    if (!b) return false;
    if (b->checked != checked) {
        b->checked = checked;
        changed(toolbar, d);
    }
    return true;
}

bool toolbar_has_button(const Window* toolbar, int command) {
    // Hidden buttons count as present.
    return find_button(data_of(toolbar), command) != nullptr;
}

bool toolbar_is_enabled(const Window* toolbar, int command) {
    ToolbarButton* b = find_button(data_of(toolbar), command);
    return b && b->spec.enabled;
}

bool toolbar_is_hidden(const Window* toolbar, int command) {
    ToolbarButton* b = find_button(data_of(toolbar), command);
    return b && b->hidden;
}

bool toolbar_is_checked(const Window* toolbar, int command) {
    ToolbarButton* b = find_button(data_of(toolbar), command);
    return b && b->checked;
}

Rect toolbar_button_rect(const Window* toolbar, int command) {
    ToolbarData* d = data_of(toolbar);
    ToolbarButton* b = find_button(d, command);
    // find_button() also returns hidden buttons, which have no place on the toolbar.
    if (!b || b->hidden) return Rect{};
    return rect_of(toolbar, *d, command);
}

int toolbar_button_at(const Window* toolbar, Point p) {
    ToolbarData* d = data_of(toolbar);
    return d ? command_at(toolbar, *d, p) : 0;
}

std::string toolbar_tooltip_text(Window* toolbar, int command) {
    ToolbarData* d = data_of(toolbar);
    ToolbarButton* b = find_button(d, command);
    Window* parent = parent_window(toolbar);
    if (!b || b->hidden || !parent) return std::string();
    TooltipRequest req;
    req.header.from = toolbar;
    req.header.id = static_cast<unsigned>(command);
    req.header.code = NOTIFY_TOOLTIP_TEXT;
    // The parent fills in req.text before send_message() returns; it is copied at once, so the
    // parent's buffer need not last. A text left null gives an empty string.
    send_message(parent, MSG_NOTIFY, window_id(toolbar), reinterpret_cast<std::intptr_t>(&req));
    return req.text ? std::string(req.text) : std::string();
}

std::string toolbar_shown_tooltip(const Window* toolbar) {
    ToolbarData* d = data_of(toolbar);
    return d ? d->shown_tooltip : std::string();
}

}  // namespace platform
