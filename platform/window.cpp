/*
 * Keeps the program's windows, each with its own pixel surface and, once the platform is ready, a
 * Qt host widget that mirrors it. Creation copies a registered class into a new Window, and from
 * then on the window is driven by messages to its procedure. Changes of size update the rectangle
 * first, then the widget and the surface, and then send MSG_SIZE. Painting gathers one invalid
 * rectangle, which MSG_PAINT takes over through begin_paint and end_paint. The list of live
 * windows decides whether a pointer is still a window; since a message handler may destroy its
 * window, code that goes on after a send has to ask again.
 */
#include "platform/window.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <map>

#include "platform/app.h"
#include "platform/event_loop.h"
#include "platform/system.h"
#include "platform/window_internal.h"

namespace platform {

namespace {
// A static inside the function exists from its first use, so classes can be registered even during
// static initialisation. Keys are upper case; the stored class keeps its name as registered.
std::map<std::string, WindowClass>& classes() {
    static std::map<std::string, WindowClass> c;
    return c;
}
Window* g_capture = nullptr;
Window* g_focus = nullptr;

std::string upper(const std::string& s) {
    std::string out = s;
    // toupper is undefined for negative values other than EOF, which a plain char above 127 may
    // be, hence the unsigned char.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

void resize_surface(Window* w) {
    Rect c = client_rect(w);
    // An empty client area, such as that of a minimised window, still gets a surface of 1 by 1.
    int cw = std::max(1, c.width()), ch = std::max(1, c.height());
    if (w->surface.valid() && w->surface.width() == cw && w->surface.height() == ch) return;
    Bitmap next(cw, ch, PixelFormat::Rgb32);
    next.fill(w->has_background ? w->background : Color{255, 255, 255});
    // The old pixels stay at the top left: growing from 100 to 150 wide keeps the first 100
    // columns and leaves the fill colour in the other 50. Minimising leaves a single pixel, so a
    // restored window depends on the repaint that show_window requests.
    if (w->surface.valid()) {
        Canvas cv(next);
        cv.blit(0, 0, w->surface.width(), w->surface.height(), w->surface, 0, 0);
    }
    w->surface = next;
}
}  // namespace

std::vector<Window*>& live_windows() {
    static std::vector<Window*> v;
    return v;
}

int register_class(const WindowClass& cls) {
    if (cls.name.empty() || !cls.proc) return 0;
    auto key = upper(cls.name);
    // Names that differ only in case collide: after "Panel", "PANEL" is refused and the first
    // registration stays.
    if (classes().count(key)) return 0;
    classes()[key] = cls;
    return 1;
}

// Existing windows carry on, because create_window copied the procedure and settings out of the
// class.
void unregister_all_classes() { classes().clear(); }
bool class_exists(const std::string& name) { return classes().count(upper(name)) > 0; }

int client_top_inset(const Window* w) {
    if (!w || w->parent) return 0;
    // STYLE_CAPTION is two bits and STYLE_BORDER is one of them, so the whole mask must match. A
    // test for non-zero would give a window with only a border a caption.
    return (w->style & STYLE_CAPTION) == STYLE_CAPTION ? system_metric(METRIC_CAPTION_HEIGHT) : 0;
}

int non_client_top(const Window* w) { return is_window(w) ? client_top_inset(w) : 0; }

// Only the caption is taken off the outer rectangle, no side or bottom frame: a captioned
// top-level window of 300 by 200 has a client area of 300 by 177. Negative sizes are raised to 0.
Rect client_rect(const Window* w) {
    if (!is_window(w)) return Rect{};
    if (w->show_state == SHOW_MINIMIZED) return Rect{};
    int h = w->rect.height() - client_top_inset(w);
    return Rect{0, 0, std::max(0, w->rect.width()), std::max(0, h)};
}

Rect window_rect(const Window* w) { return is_window(w) ? w->rect : Rect{}; }

// Expects a live window. The minimised state is left alone, since its empty client area would
// shrink the widget to 1 by 1.
void sync_widget_geometry(Window* w) {
    if (!w->widget) return;
    Rect c = client_rect(w);
    if (w->show_state == SHOW_MINIMIZED) return;
    if (w->parent) {
        w->widget->setGeometry(w->rect.left, w->rect.top, std::max(1, c.width()), std::max(1, c.height()));
    } else {
        // The window manager draws its own frame; the client keeps the size the program asked for.
        const QSize size(std::max(1, c.width()), std::max(1, c.height()));
        if (w->style & STYLE_MAXIMIZE_BOX) {
            // Room between the normal and the maximised size, so that the window manager offers to
            // maximise; the layer sizes the window itself either way (and undoes other sizes).
            MinMaxInfo info;
            const Size screen = screen_size();
            info.max_width = screen.cx;
            info.max_height = screen.cy;
            // The handler gets a pointer to the local info and may change the limits in place;
            // without a handler the full screen size stands.
            send_message(w, MSG_GETMINMAXINFO, 0, reinterpret_cast<std::intptr_t>(&info));
            if (!w->widget) return;
            const QSize normal(std::max(1, w->normal_rect.width()), std::max(1, w->normal_rect.height() - client_top_inset(w)));
            const QSize maximised(std::max(1, info.max_width), std::max(1, info.max_height - client_top_inset(w)));
            // Qt clamps a resize to these limits, so they are widened to include the current size.
            // With 1100 by 700 now, 640 by 480 normal and 1024 by 745 maximised, the minimum is
            // 640 by 480 and the maximum 1100 by 745.
            w->widget->setMinimumSize(normal.boundedTo(size).boundedTo(maximised));
            w->widget->setMaximumSize(maximised.expandedTo(size).expandedTo(normal));
            w->widget->resize(size);
        } else {
            w->widget->setFixedSize(size);
        }
        w->widget->move(w->rect.left, w->rect.top);
    }
}

Window* create_window(const std::string& class_name, const std::string& title, std::uint32_t style, int x, int y,
                      int width, int height, Window* parent, unsigned id) {
    auto it = classes().find(upper(class_name));
    if (it == classes().end()) return nullptr;
    if (parent && !is_window(parent)) return nullptr;
    auto* w = new Window;
    w->class_name = it->second.name;
    w->proc = it->second.proc;
    w->class_style = it->second.style;
    w->has_background = it->second.has_background;
    w->background = it->second.background;
    w->title = title;
    w->style = style;
    w->rect = Rect{x, y, x + std::max(0, width), y + std::max(0, height)};
    w->normal_rect = w->rect;
    // Without STYLE_CHILD the parent is dropped: the window becomes top-level, uses screen
    // coordinates and is not destroyed along with that parent.
    w->parent = (style & STYLE_CHILD) ? parent : nullptr;
    w->id = id;
    w->enabled = (style & STYLE_DISABLED) == 0;
    // Must come before the surface, the widget and the first message: client_rect returns an empty
    // rectangle for a window that is not in this list.
    live_windows().push_back(w);
    if (w->parent) w->parent->children.push_back(w);
    resize_surface(w);
    if (platform_ready()) {
        QWidget* pw = w->parent ? w->parent->widget : nullptr;
        w->widget = new HostWidget(w, pw);
        if (!w->parent) {
            Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (style & STYLE_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (style & STYLE_MINIMIZE_BOX) flags |= Qt::WindowMinimizeButtonHint;
            if (style & STYLE_MAXIMIZE_BOX) flags |= Qt::WindowMaximizeButtonHint;
            w->widget->setWindowFlags(flags);
            w->widget->setWindowTitle(QString::fromLatin1(title.c_str()));
        }
        sync_widget_geometry(w);
    }
    // A refused window still gets MSG_DESTROY through destroy_window, so a procedure must cope
    // with that after a failed MSG_CREATE.
    if (send_message(w, MSG_CREATE, 0, 0) == -1) {
        destroy_window(w);
        return nullptr;
    }
    // The handler may have destroyed the window itself without returning -1.
    if (!is_window(w)) return nullptr;
    Rect c = client_rect(w);
    // Sent once even though nothing changed size, so a procedure can lay out its contents here
    // before the window is first shown.
    send_message(w, MSG_SIZE, SIZE_RESTORED, pack_point(c.width(), c.height()));
    if (is_window(w) && (style & STYLE_VISIBLE)) show_window(w, SHOW_NORMAL);
    return is_window(w) ? w : nullptr;
}

bool is_window(const Window* w) {
    if (!w) return false;
    const auto& v = live_windows();
    // The pointer is looked up by value and followed only when found, so a pointer to a freed
    // window can be passed. A window in the middle of its destruction no longer counts.
    return std::find(v.begin(), v.end(), w) != v.end() && !w->destroying;
}

void destroy_window(Window* w) {
    if (!is_window(w)) return;
    // The window hears this while its children still exist; they get their own MSG_DESTROY
    // afterwards. The handler may destroy the window in a nested call, hence the second check.
    send_message(w, MSG_DESTROY, 0, 0);
    if (!is_window(w)) return;
    // A copy, because each destroyed child removes itself from w->children during the loop.
    auto kids = w->children;
    for (Window* c : kids) destroy_window(c);
    // From here is_window is false, so other calls given this window treat it as gone while it is
    // taken apart.
    w->destroying = true;
    forget_window_messages(w);
    if (g_capture == w) {
        g_capture = nullptr;
        if (w->widget && QWidget::mouseGrabber() == w->widget) w->widget->releaseMouse();
    }
    if (g_focus == w) g_focus = nullptr;
    if (w->parent) {
        auto& siblings = w->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    }
    auto& v = live_windows();
    v.erase(std::remove(v.begin(), v.end(), w), v.end());
    if (w->widget) {
        // deleteLater keeps the widget alive until Qt's event loop runs, after w is freed, so its
        // pointer back must be cleared now.
        w->widget->window_ = nullptr;
        w->widget->hide();
        w->widget->deleteLater();
        w->widget = nullptr;
    }
    delete w;
}

void show_window(Window* w, ShowCommand cmd) {
    if (!is_window(w)) return;
    Rect before = client_rect(w);
    int before_state = w->show_state;
    switch (cmd) {
        case SHOW_HIDE:
            // Hiding keeps the rectangle and the show state and sends no MSG_SIZE.
            w->visible = false;
            if (w->widget) w->widget->hide();
            return;
        case SHOW_MAXIMIZED: {
            if (w->show_state != SHOW_MAXIMIZED) {
                // Saved only from the normal state. A maximised window that was then minimised
                // still has the maximised rectangle, and saving that would lose the normal one.
                if (w->show_state == SHOW_NORMAL) w->normal_rect = w->rect;
                Size screen = screen_size();
                MinMaxInfo info;
                info.max_width = screen.cx;
                info.max_height = screen.cy;
                // The defaults cover the whole screen; the handler may replace both the position
                // and the size of the maximised window.
                send_message(w, MSG_GETMINMAXINFO, 0, reinterpret_cast<std::intptr_t>(&info));
                if (!is_window(w)) return;
                w->rect = Rect{info.max_left, info.max_top, info.max_left + info.max_width, info.max_top + info.max_height};
                w->show_state = SHOW_MAXIMIZED;
            }
            break;
        }
        case SHOW_MINIMIZED:
            w->show_state = SHOW_MINIMIZED;
            break;
        case SHOW_RESTORE:
        case SHOW_NORMAL:
            if (w->show_state == SHOW_MAXIMIZED) w->rect = w->normal_rect;
            w->show_state = SHOW_NORMAL;
            break;
    }
    bool was_visible = w->visible;
    w->visible = true;
    if (w->widget) {
        if (w->show_state == SHOW_MINIMIZED) {
            w->widget->showMinimized();
        } else {
            // Qt's own minimised state has to end before the geometry is applied.
            if (w->widget->isMinimized()) w->widget->showNormal();
            sync_widget_geometry(w);
            w->widget->show();
        }
    }
    Rect after = client_rect(w);
    // A change of state counts even at an equal size, so the procedure learns that it is now
    // maximised or restored. Minimising reports a size of 0 by 0.
    if (before_state != w->show_state || after != before) {
        resize_surface(w);
        unsigned kind = w->show_state == SHOW_MAXIMIZED ? SIZE_MAXIMIZED
                        : w->show_state == SHOW_MINIMIZED ? SIZE_MINIMIZED : SIZE_RESTORED;
        send_message(w, MSG_SIZE, kind, pack_point(after.width(), after.height()));
    }
    if (is_window(w) && (!was_visible || after != before)) invalidate(w, nullptr, true);
}

bool is_visible(const Window* w) { return is_window(w) && w->visible; }
bool is_minimized(const Window* w) { return is_window(w) && w->show_state == SHOW_MINIMIZED; }
bool is_maximized(const Window* w) { return is_window(w) && w->show_state == SHOW_MAXIMIZED; }

// A class with the horizontal (vertical) redraw style is painted whole again when its width
// (height) changes.
static void redraw_whole_after_resize(Window* w, const Rect& before, const Rect& after) {
    // Without the matching style bit the pixels kept by resize_surface stay, and nothing is
    // invalidated here.
    const bool wider = (w->class_style & CLASS_HREDRAW) && after.width() != before.width();
    const bool taller = (w->class_style & CLASS_VREDRAW) && after.height() != before.height();
    if (wider || taller) invalidate(w, nullptr, true);
}

void move_window(Window* w, int x, int y, int width, int height, bool repaint) {
    if (!is_window(w)) return;
    Rect before = client_rect(w);
    w->rect = Rect{x, y, x + std::max(0, width), y + std::max(0, height)};
    // Moves in another state leave normal_rect alone, so a maximised window can still return to
    // its earlier place.
    if (w->show_state == SHOW_NORMAL) w->normal_rect = w->rect;
    if (w->widget) sync_widget_geometry(w);
    Rect after = client_rect(w);
    // Client rectangles start at 0, 0, so a move that keeps the size compares equal and sends no
    // MSG_SIZE.
    if (after != before) {
        resize_surface(w);
        unsigned kind = w->show_state == SHOW_MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED;
        send_message(w, MSG_SIZE, kind, pack_point(after.width(), after.height()));
        if (is_window(w)) redraw_whole_after_resize(w, before, after);
    }
    if (repaint && is_window(w)) invalidate(w, nullptr, true);
}

void set_window_text(Window* w, const std::string& text) {
    if (!is_window(w)) return;
    w->title = text;
    if (w->widget && !w->parent) w->widget->setWindowTitle(QString::fromLatin1(text.c_str()));
}

std::string window_text(const Window* w) { return is_window(w) ? w->title : std::string(); }
std::uint32_t window_style(const Window* w) { return is_window(w) ? w->style : 0; }
std::string window_class_name(const Window* w) { return is_window(w) ? w->class_name : std::string(); }
Window* parent_window(const Window* w) { return is_window(w) ? w->parent : nullptr; }
unsigned window_id(const Window* w) { return is_window(w) ? w->id : 0; }

Window* child_by_id(const Window* parent, unsigned id) {
    if (!is_window(parent)) return nullptr;
    // Searches direct children only, in order of creation; with duplicate ids the oldest wins.
    for (Window* c : parent->children)
        if (c->id == id) return c;
    return nullptr;
}

void enable_window(Window* w, bool enable) {
    // Repeating the current state sends nothing, so MSG_ENABLE always means a change.
    if (!is_window(w) || w->enabled == enable) return;
    w->enabled = enable;
    send_message(w, MSG_ENABLE, enable ? 1 : 0, 0);
}

bool is_enabled(const Window* w) { return is_window(w) && w->enabled; }
void set_window_data(Window* w, std::intptr_t value) {
    if (is_window(w)) w->user_data = value;
}
std::intptr_t window_data(const Window* w) { return is_window(w) ? w->user_data : 0; }

std::intptr_t default_window_proc(Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t) {
    switch (msg) {
        case MSG_CLOSE:
            destroy_window(w);
            return 0;
        // Even a procedure that draws nothing needs this pair: begin_paint erases if asked and
        // clears the invalid area, which would otherwise stay pending.
        case MSG_PAINT: {
            PaintContext pc;
            Canvas c = begin_paint(w, pc);
            (void)c;
            end_paint(w, pc);
            return 0;
        }
        case MSG_ERASEBKGND:
            if (is_window(w) && w->has_background) {
                Canvas c(w->surface);
                c.fill_rect(client_rect(w), w->background);
                return 1;
            }
            return 0;
        case MSG_SYSCOMMAND:
            // The low four bits are masked off, so a command that has some of them set still
            // matches.
            switch (wparam & 0xFFF0) {
                // Posted, not sent, so the window is not closed from inside the handling of this
                // message.
                case SYSCMD_CLOSE: post_message(w, MSG_CLOSE); return 0;
                case SYSCMD_MINIMIZE: show_window(w, SHOW_MINIMIZED); return 0;
                case SYSCMD_MAXIMIZE: show_window(w, SHOW_MAXIMIZED); return 0;
                case SYSCMD_RESTORE: show_window(w, SHOW_RESTORE); return 0;
                default: return 0;
            }
        default:
            return 0;
    }
}

void invalidate(Window* w, const Rect* r, bool erase) {
    if (!is_window(w)) return;
    Rect full = client_rect(w);
    Rect area = r ? rect_intersect(*r, full) : full;
    if (area.empty()) return;
    // One bounding rectangle is kept, not a list: areas 0, 0, 10, 10 and 90, 90, 100, 100 merge
    // into 0, 0, 100, 100.
    w->invalid = w->has_invalid ? rect_union(w->invalid, area) : area;
    w->has_invalid = true;
    // One request with erase makes the whole next paint erase, whatever later requests say.
    w->erase_pending = w->erase_pending || erase;
    // The new area touches the hole, so the hole now needs painting like the rest.
    if (w->has_kept_out && !rect_intersect(area, w->kept_out).empty()) w->has_kept_out = false;
}

void invalidate_keeping_out(Window* w, const Rect* r, const Rect& hole) {
    if (!is_window(w)) return;
    const Rect clipped = rect_intersect(hole, client_rect(w));
    // A hole already waiting to be painted (other than the one kept out before) cannot be kept out.
    const bool kept_before = w->has_kept_out && w->kept_out == clipped;
    const bool hole_pending = w->has_invalid && !rect_intersect(w->invalid, clipped).empty() && !kept_before;
    // Both flags above must be read before this call, which merges the areas and may drop the
    // hole. The hole is therefore set again only afterwards.
    invalidate(w, r, false);
    w->has_kept_out = !hole_pending && !clipped.empty();
    if (w->has_kept_out) w->kept_out = clipped;
}

void validate(Window* w) {
    if (!is_window(w)) return;
    w->has_invalid = false;
    w->erase_pending = false;
    w->invalid = Rect{};
    w->has_kept_out = false;
}

bool has_invalid_area(const Window* w) { return is_window(w) && w->has_invalid; }
Rect invalid_area(const Window* w) { return is_window(w) && w->has_invalid ? w->invalid : Rect{}; }

void update_window(Window* w) {
    // A hidden window keeps its invalid area until it can be painted.
    if (!has_invalid_area(w) || !is_visible(w)) return;
    // Copied because begin_paint clears w->invalid while MSG_PAINT is handled.
    const Rect area = w->invalid;
    send_message(w, MSG_PAINT, 0, 0);
    // At once means on the screen: Qt shows the painted area now, not at its next round of events,
    // which a step that pauses afterwards would keep from coming.
    if (is_window(w) && w->widget && w->widget->isVisible())
        w->widget->repaint(QRect(area.left, area.top, area.width(), area.height()));
}

Canvas begin_paint(Window* w, PaintContext& pc) {
    if (!is_window(w)) return Canvas(Bitmap());
    pc.area = w->has_invalid ? w->invalid : Rect{};
    pc.kept_out = w->has_invalid && w->has_kept_out ? w->kept_out : Rect{};
    pc.erase = w->erase_pending;
    bool erase = w->erase_pending;
    // The pending state is already copied into pc. Clearing it before any drawing means that an
    // invalidate made during the paint is kept for the next one.
    validate(w);
    if (erase) send_message(w, MSG_ERASEBKGND, 0, 0);
    Canvas c(w->surface);
    c.set_clip(&pc.area);
    return c;
}

void end_paint(Window* w, const PaintContext& pc) {
    if (!is_window(w) || !w->widget) return;
    // Only schedules the copy to the screen; the invalid area was already cleared in begin_paint.
    w->widget->update(QRect(pc.area.left, pc.area.top, pc.area.width(), pc.area.height()));
}

Canvas window_canvas(Window* w) {
    if (!is_window(w)) return Canvas(Bitmap());
    // Qt defers the update to its event loop, so what the caller draws on the canvas before then
    // is included.
    if (w->widget) w->widget->update();
    return Canvas(w->surface);
}

void flush_window_area(Window* w, const Rect& area) {
    if (!is_window(w) || !w->widget || area.empty()) return;
    w->widget->update(QRect(area.left, area.top, area.width(), area.height()));
}

const Bitmap& window_surface(const Window* w) {
    // A lasting empty bitmap, so that the returned reference is valid for a dead window too.
    static const Bitmap none;
    return is_window(w) ? w->surface : none;
}

Bitmap grab_window(const Window* w) {
    if (!is_window(w)) return Bitmap();
    // Children are drawn into a copy; the window's own surface must not pick up their pixels.
    Bitmap out = w->surface.clone();
    {
        Canvas c(out);
        for (const Window* child : w->children) {
            if (!child->visible) continue;
            // The recursion brings in grandchildren. A child's rectangle is in its parent's client
            // coordinates, so left and top are the place to draw it; later children cover earlier
            // ones.
            Bitmap part = grab_window(child);
            c.blit(child->rect.left, child->rect.top, part.width(), part.height(), part, 0, 0);
        }
    }
    // A dialog's controls are Qt's own widgets; they draw themselves in place.
    if (w->widget) {
        QPainter p(&out.image());
        for (QObject* o : w->widget->children()) {
            auto* control = qobject_cast<QWidget*>(o);
            // Host widgets belong to child windows, which the loop above has already drawn.
            if (!control || dynamic_cast<HostWidget*>(control) || control->isHidden()) continue;
            control->render(&p, control->pos(), QRegion(), QWidget::DrawChildren);
        }
    }
    return out;
}

// The capture is Qt's mouse grab, so that moves outside the window keep coming while it is held.
// Only a shown widget can grab.
void set_capture(Window* w) {
    if (g_capture && g_capture != w) release_capture();
    if (!is_window(w)) return;
    g_capture = w;
    if (w->widget && w->widget->isVisible()) w->widget->grabMouse();
}

void release_capture() {
    Window* w = g_capture;
    g_capture = nullptr;
    // A capture set while the widget was hidden never grabbed the mouse, so only a grab that this
    // widget really holds is released.
    if (is_window(w) && w->widget && QWidget::mouseGrabber() == w->widget) w->widget->releaseMouse();
}

bool other_window_at(const Window* w, Point p) {
    if (!is_window(w) || !w->widget || !w->widget->isVisible()) return false;
    QWidget* top = QApplication::widgetAt(w->widget->mapToGlobal(QPoint(p.x, p.y)));
    // The window's own Qt parts (a dialog's controls) are the window itself.
    for (QWidget* x = top; x; x = x->parentWidget()) {
        if (x == w->widget) return false;
        if (dynamic_cast<HostWidget*>(x)) break;
    }
    return true;
}

void bring_window_to_top(Window* w) {
    if (!is_window(w) || !w->widget) return;
    // For a child window this is the top-level widget that contains it.
    QWidget* top = w->widget->window();
    top->raise();
    if (top->isVisible()) top->activateWindow();
}

Window* capture_window() { return is_window(g_capture) ? g_capture : nullptr; }

void set_focus(Window* w) {
    if (!is_window(w)) return;
    Window* old = g_focus;
    // Set before the messages go out, so handlers that call focus_window already see the new
    // window. The old window hears of its loss first; setting the same window again sends nothing.
    g_focus = w;
    if (old != w && is_window(old)) send_message(old, MSG_KILLFOCUS, 0, 0);
    if (old != w) send_message(w, MSG_SETFOCUS, 0, 0);
    if (w->widget) w->widget->setFocus();
}

Window* focus_window() { return is_window(g_focus) ? g_focus : nullptr; }

}  // namespace platform
