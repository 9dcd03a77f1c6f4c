/*
 * Holds the user's display options, play settings and colours, and builds the brushes that go with
 * the colours. Setting the default colours also rebuilds the brushes, since a brush keeps the
 * colour it was made with.
 */
#include "shell/user_profile.h"

DisplayOptions g_display_options;
PlaySettings g_play_settings;
DisplayColors g_display_colors;

void reset_user_settings() {
    g_display_options = DisplayOptions{};
    g_play_settings = PlaySettings{};
    g_display_colors = DisplayColors{};
}

void set_default_colors() {
    using platform::rgb;
    // In slot order: the position in this list is the slot number.
    const platform::Color defaults[COLOR_SLOT_COUNT] = {rgb(0, 162, 0),     rgb(224, 224, 32),  rgb(64, 255, 255),
                                                        rgb(0, 168, 168),   rgb(0, 0, 0),       rgb(223, 223, 223),
                                                        rgb(223, 223, 223), rgb(128, 128, 128), rgb(0, 128, 255)};
    for (int i = 0; i < COLOR_SLOT_COUNT; ++i) g_display_colors.color[i] = defaults[i];
    recreate_color_brushes();
    // Made here because recreate_color_brushes leaves the white brush alone.
    g_display_colors.white_brush = platform::Brush::solid(rgb(255, 255, 255));
}

// Call this after changing a colour slot; until then the old brush stays in use.
void recreate_color_brushes() {
    for (int i = 0; i < COLOR_SLOT_COUNT; ++i)
        g_display_colors.brush[i] =
            i == SLOT_PLAYED_CARDS ? platform::Brush() : platform::Brush::solid(g_display_colors.color[i]);
    g_display_colors.painter_brush = platform::Brush::solid(platform::rgb(142, 156, 204));
}

void delete_color_brushes() {
    for (auto& b : g_display_colors.brush) b = platform::Brush();
    g_display_colors.white_brush = platform::Brush();
    g_display_colors.painter_brush = platform::Brush();
}

// The profile and colour files come with their own work; until then the defaults stay.
void load_color_file() {}
void load_user_profile() {}
void save_user_profile() {}
