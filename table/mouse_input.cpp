#include "table/mouse_input.h"

#include "lessons/contents_page.h"
#include "lessons/questions.h"
#include "table/deal_window.h"

// The book's contents page and an open inline question answer the mouse; the table's own hot areas
// join them with the mouse handling of the table.
void on_deal_window_mouse(platform::Window* w, unsigned msg, std::uintptr_t, std::intptr_t lparam) {
    if (!platform::is_enabled(w)) return;
    const int x = platform::point_x(lparam), y = platform::point_y(lparam);
    if (g_deal_window_state.page >= 1) {
        switch (msg) {
            case platform::MSG_MOUSEMOVE: contents_mouse_move(w, x, y); break;
            case platform::MSG_LBUTTONDOWN:
            case platform::MSG_LBUTTONDBLCLK: contents_button_down(w, x, y); break;
            case platform::MSG_LBUTTONUP: contents_button_up(w, x, y); break;
            default: break;
        }
        return;
    }
    if (!question_set_open()) return;
    switch (msg) {
        case platform::MSG_MOUSEMOVE: question_mouse_move(x, y); break;
        case platform::MSG_LBUTTONDOWN:
        case platform::MSG_LBUTTONDBLCLK: question_mouse_down(x, y); break;
        case platform::MSG_LBUTTONUP: question_mouse_up(x, y); break;
        default: break;
    }
}
