#pragma once
#include <functional>

#include "platform/geometry.h"

namespace platform {

struct Window;

// The system's colour chooser, modal over the owner. custom holds 16 colours kept by the caller.
// Returns true with the chosen colour in color, false when cancelled.
bool choose_color_dialog(Window* owner, Color& color, Color custom[16]);

// Tests answer the chooser at once.
void set_color_dialog_hook(std::function<bool(Color& color, Color custom[16])> hook);

}  // namespace platform
