#pragma once
#include <cstdint>

#include "platform/window.h"

// Key messages of the deal window.
void on_deal_window_key_down(platform::Window* w, unsigned key);
void on_deal_window_char(platform::Window* w, unsigned ch);
