#pragma once
#include <functional>
#include <string>

#include "platform/media.h"

namespace platform {

// play_wave itself is in platform/media.h.

// Tests watch the sounds asked for instead of hearing them: while a hook is set, play_wave hands it the
// path and plays nothing.
void set_wave_hook(std::function<void(const std::string&)> hook);
// The wave player's first step: true when a test's hook took the path.
bool take_wave_by_hook(const std::string& path);

}  // namespace platform
