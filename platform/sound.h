#pragma once
#include <functional>
#include <string>

namespace platform {

// Plays a wave file asynchronously; returns at once. Nothing happens, silently, when the file cannot be
// played or there is no audio device.
void play_wave(const std::string& path);

// Tests watch the sounds asked for instead of hearing them: while a hook is set, play_wave hands it the
// path and plays nothing.
void set_wave_hook(std::function<void(const std::string&)> hook);

}  // namespace platform
