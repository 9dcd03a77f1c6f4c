// The user profile reader on arbitrary bytes: every setting it takes is one the program writes, and
// no edge of the window's place lies before the screen or beyond its size (an edge equal to the
// screen's width or height is kept as stored).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/system.h"
#include "base/app_state.h"
#include "base/user_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::set_screen_override(platform::Size{1280, 1024}, platform::Rect{0, 0, 1280, 1000});
    reset_user_settings();
    set_default_colors();
    g_app.placement = WindowPlacement{0, 0, 442, 310, 0};
    decode_user_profile(std::string(reinterpret_cast<const char*>(data), size));
    const DisplayOptions& d = g_display_options;
    const PlaySettings& p = g_play_settings;
    auto on_off = [](int v) { return v == 1 || v == -1; };
    auto bit = [](int v) { return v == 0 || v == 1; };
    if (!on_off(d.pictures_of_cards) || !on_off(d.show_played_cards) || !on_off(d.confirm_end_of_trick) ||
        !on_off(d.annotate_cards) || !on_off(d.sound) || !on_off(d.count_window) || !on_off(d.big_deal))
        __builtin_trap();
    if (!bit(p.animate_cards) || !bit(p.animate_messages) || !bit(p.autoplay_singletons) || !bit(p.deck_choice) ||
        !bit(p.big_cards_option) || !bit(d.show) || !bit(d.flash))
        __builtin_trap();
    if (p.animation_speed < 0 || p.animation_speed > 25 || p.player_at_bottom < 0 || p.player_at_bottom > 2 ||
        p.training_level < 1 || p.training_level > 5)
        __builtin_trap();
    if (g_app.placement.left < 0 || g_app.placement.top < 0 || g_app.placement.left > 1280 ||
        g_app.placement.top > 1024)
        __builtin_trap();
    return 0;
}
