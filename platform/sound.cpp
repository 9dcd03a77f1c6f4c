/*
 * Holds one replaceable callback for played sounds; while it is set, take_wave_by_hook() passes it
 * the path and reports the sound as taken.
 */
#include "platform/sound.h"

namespace platform {

namespace {

std::function<void(const std::string&)>& wave_hook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

}  // namespace

void set_wave_hook(std::function<void(const std::string&)> hook) { wave_hook() = std::move(hook); }

bool take_wave_by_hook(const std::string& path) {
    if (!wave_hook()) return false;
    wave_hook()(path);
    return true;
}

}  // namespace platform
