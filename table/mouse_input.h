#pragma once
#include <cstdint>

#include "platform/window.h"

// Mouse messages of the deal window.
void on_deal_window_mouse(platform::Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);
