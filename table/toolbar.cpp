#include "table/toolbar.h"

#include "platform/event_loop.h"
#include "table/layout.h"

namespace {
platform::Window* g_toolbar = nullptr;

std::intptr_t toolbar_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    if (msg == platform::MSG_PAINT) {
        platform::PaintContext pc;
        platform::Canvas c = platform::begin_paint(w, pc);
        platform::Rect r = platform::client_rect(w);
        c.fill_rect(r, platform::rgb(212, 208, 200));
        c.fill_rect(platform::Rect{0, 0, r.right, 1}, platform::rgb(255, 255, 255));
        platform::end_paint(w, pc);
        return 0;
    }
    if (msg == platform::MSG_DESTROY && w == g_toolbar) g_toolbar = nullptr;
    return platform::default_window_proc(w, msg, wp, lp);
}
}  // namespace

platform::Window* create_toolbar(platform::Window* parent) {
    if (!platform::class_exists("Dealcraft Toolbar")) {
        platform::WindowClass cls;
        cls.name = "Dealcraft Toolbar";
        cls.proc = toolbar_proc;
        platform::register_class(cls);
    }
    platform::Rect client = platform::client_rect(parent);
    const int height = 28;
    g_toolbar = platform::create_window("Dealcraft Toolbar", "", platform::STYLE_CHILD | platform::STYLE_VISIBLE, 0,
                                        client.bottom - height, client.width(), height, parent, TOOLBAR_ID);
    return g_toolbar;
}

platform::Window* toolbar_window() { return platform::is_window(g_toolbar) ? g_toolbar : nullptr; }
void destroy_toolbar_pictures() {}
int toolbar_picture_x(int) { return -1; }
bool toolbar_button_enabled(unsigned) { return false; }
