#include "table/mouse_input.h"
void on_deal_window_mouse(platform::Window*, unsigned, std::uintptr_t, std::intptr_t) {}
