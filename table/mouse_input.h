#pragma once
#include <cstdint>

#include "platform/geometry.h"
#include "platform/window.h"

// What the mouse handlers remember between messages; the hover and press of each hot area live with
// the area's own record.
struct MouseInputState {
    bool press_in_progress = false;  // the button went down on the table or an empty contents page
    bool outside = false;            // the pointer has left the client area
    bool hand_toggled = false;       // the press showed or hid a hand: its release leaves the trick pause
};
extern MouseInputState g_mouse_input;
void reset_mouse_input_state();

// Mouse messages of the deal window.
void on_deal_window_mouse(platform::Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);

void dealwin_on_mouse_move(platform::Window* w, platform::Point p);
void dealwin_on_lbutton_down(platform::Window* w, bool double_click, platform::Point p, int mode);
void dealwin_on_lbutton_dblclk(platform::Window* w, platform::Point p);
void dealwin_on_lbutton_up(platform::Window* w, platform::Point p);

void capture_mouse(platform::Window* w);
void release_mouse_capture();
