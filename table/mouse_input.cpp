#include "table/mouse_input.h"

#include "lessons/contents_page.h"
#include "table/deal_window.h"

// Only the book's contents page answers the mouse so far; the table, the lesson page and the
// question box join it later.
void on_deal_window_mouse(platform::Window* w, unsigned msg, std::uintptr_t, std::intptr_t lparam) {
    if (g_deal_window_state.page < 1 || !platform::is_enabled(w)) return;
    const int x = platform::point_x(lparam), y = platform::point_y(lparam);
    switch (msg) {
        case platform::MSG_MOUSEMOVE: contents_mouse_move(w, x, y); break;
        case platform::MSG_LBUTTONDOWN:
        case platform::MSG_LBUTTONDBLCLK: contents_button_down(w, x, y); break;
        case platform::MSG_LBUTTONUP: contents_button_up(w, x, y); break;
        default: break;
    }
}
