#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/geometry.h"
#include "platform/graphics.h"
#include "platform/messages.h"

namespace platform {

struct Window;
using WindowProc = std::function<std::intptr_t(Window*, unsigned, std::uintptr_t, std::intptr_t)>;

// Window styles.
enum : std::uint32_t {
    STYLE_CHILD = 0x40000000u,
    STYLE_POPUP = 0x80000000u,
    STYLE_VISIBLE = 0x10000000u,
    STYLE_DISABLED = 0x08000000u,
    STYLE_CLIP_CHILDREN = 0x02000000u,
    STYLE_CAPTION = 0x00C00000u,
    STYLE_BORDER = 0x00800000u,
    STYLE_SYSMENU = 0x00080000u,
    STYLE_MINIMIZE_BOX = 0x00020000u,
    STYLE_MAXIMIZE_BOX = 0x00010000u,
};

// Class styles.
enum : std::uint32_t { CLASS_VREDRAW = 0x0001, CLASS_HREDRAW = 0x0002, CLASS_DBLCLKS = 0x0008 };

struct WindowClass {
    std::string name;
    std::uint32_t style = 0;
    WindowProc proc;
    std::string icon;                 // resource name; empty for none
    bool has_background = false;
    Color background{};
};

// Returns 1 on success, 0 when the name is empty, the procedure missing or the class exists.
int register_class(const WindowClass& cls);
void unregister_all_classes();
bool class_exists(const std::string& name);

// Creates a window of a registered class. For a top-level window x, y, width and height are the
// outer rectangle on the screen; for a child they are in the parent's client coordinates.
// Sends MSG_CREATE. Returns null when the class is unknown or MSG_CREATE returns -1.
Window* create_window(const std::string& class_name, const std::string& title, std::uint32_t style, int x, int y,
                      int width, int height, Window* parent, unsigned id);
// Sends MSG_DESTROY to the window and its children (children first), then frees them. Its queued
// messages, timers and capture go with it.
void destroy_window(Window* w);
bool is_window(const Window* w);

enum ShowCommand { SHOW_HIDE = 0, SHOW_NORMAL = 1, SHOW_MINIMIZED = 2, SHOW_MAXIMIZED = 3, SHOW_RESTORE = 9 };
void show_window(Window* w, ShowCommand cmd);
bool is_visible(const Window* w);
bool is_minimized(const Window* w);
bool is_maximized(const Window* w);

// Moves and sizes (outer rectangle); sends MSG_SIZE when the client size changes.
void move_window(Window* w, int x, int y, int width, int height, bool repaint);
Rect window_rect(const Window* w);   // outer, screen (top-level) or parent-client (child) coordinates
Rect client_rect(const Window* w);   // 0, 0, client width, client height
// Height of the non-client strip above the client area (the caption, for captioned windows).
int non_client_top(const Window* w);

void set_window_text(Window* w, const std::string& text);
std::string window_text(const Window* w);
std::uint32_t window_style(const Window* w);
std::string window_class_name(const Window* w);
Window* parent_window(const Window* w);
unsigned window_id(const Window* w);
Window* child_by_id(const Window* parent, unsigned id);
void enable_window(Window* w, bool enable);
bool is_enabled(const Window* w);

// One slot of per-window data for the owner's use.
void set_window_data(Window* w, std::intptr_t value);
std::intptr_t window_data(const Window* w);

// The default processing of every message not handled by a procedure.
std::intptr_t default_window_proc(Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);

// Painting. invalidate with no rectangle invalidates the whole client area.
void invalidate(Window* w, const Rect* r = nullptr, bool erase = false);
void validate(Window* w);
bool has_invalid_area(const Window* w);
Rect invalid_area(const Window* w);
// Sends MSG_PAINT at once when part of the window is invalid; what it painted is on the screen when
// this returns.
void update_window(Window* w);

// Inside MSG_PAINT: a canvas on the window's pixels clipped to the area to paint. Ending the paint
// validates the area and shows it.
struct PaintContext {
    Rect area;
    bool erase = false;
    Rect kept_out{};  // empty, or a rectangle inside area that the paint must not draw over
};
// Invalidates r (null: the client area) except hole: the next paint is told to leave the hole
// alone, unless an invalidation that covers it comes before that paint.
void invalidate_keeping_out(Window* w, const Rect* r, const Rect& hole);
Canvas begin_paint(Window* w, PaintContext& pc);
void end_paint(Window* w, const PaintContext& pc);
// A canvas on the window's client pixels outside of MSG_PAINT (like a window device context).
Canvas window_canvas(Window* w);
// Shows an area of the client pixels drawn through window_canvas (only that area reaches the screen).
void flush_window_area(Window* w, const Rect& area);
// The window's client pixels as last drawn (its own surface; children are not included).
const Bitmap& window_surface(const Window* w);
// The client pixels with every visible child drawn in place.
Bitmap grab_window(const Window* w);

// Mouse capture: while it is held, every move and button of the mouse goes to the window, also
// outside it.
void set_capture(Window* w);
void release_capture();
Window* capture_window();
// True when at the point (client coordinates of w) the pointer is over another window than w: a
// child, another of our windows or any other program's, or none at all.
bool other_window_at(const Window* w, Point p);
// Raises the window's top-level window above the others and makes it active.
void bring_window_to_top(Window* w);

void set_focus(Window* w);
Window* focus_window();

}  // namespace platform
