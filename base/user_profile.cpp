#include "base/user_profile.h"

#include <algorithm>

#include "base/app_state.h"
#include "base/fonts.h"
#include "base/main_window.h"
#include "base/path_resolver.h"
#include "base/safe_files.h"
#include "base/table_geometry.h"
#include "platform/dialogs.h"
#include "platform/system.h"

DisplayOptions g_display_options;
PlaySettings g_play_settings;
DisplayColors g_display_colors;
platform::Color g_custom_colors[CUSTOM_COLOR_COUNT];

// Does not apply the palette of set_default_colors; that takes a separate call, which also makes
// the brushes.
void reset_user_settings() {
    g_display_options = DisplayOptions{};
    g_play_settings = PlaySettings{};
    g_display_colors = DisplayColors{};
    std::fill(std::begin(g_custom_colors), std::end(g_custom_colors), platform::Color{});
}

void set_default_colors() {
    using platform::rgb;
    // Listed by slot number, not in the file order of kBlockOrder.
    const platform::Color defaults[COLOR_SLOT_COUNT] = {rgb(0, 162, 0),     rgb(224, 224, 32),  rgb(64, 255, 255),
                                                        rgb(0, 168, 168),   rgb(0, 0, 0),       rgb(223, 223, 223),
                                                        rgb(223, 223, 223), rgb(128, 128, 128), rgb(0, 128, 255)};
    for (int i = 0; i < COLOR_SLOT_COUNT; ++i) g_display_colors.color[i] = defaults[i];
    recreate_color_brushes();
    g_display_colors.white_brush = platform::Brush::solid(rgb(255, 255, 255));
}

// Must run after a change to the colour array, because a brush keeps the colour it was made with.
// The played-cards slot gets an empty brush, and white_brush is left alone.
void recreate_color_brushes() {
    for (int i = 0; i < COLOR_SLOT_COUNT; ++i)
        g_display_colors.brush[i] =
            i == SLOT_PLAYED_CARDS ? platform::Brush() : platform::Brush::solid(g_display_colors.color[i]);
    g_display_colors.painter_brush = platform::Brush::solid(platform::rgb(142, 156, 204));
}

// After this, recreate_color_brushes brings back the slot and painter brushes, but white_brush
// returns only when set_default_colors runs.
void delete_color_brushes() {
    for (auto& b : g_display_colors.brush) b = platform::Brush();
    g_display_colors.white_brush = platform::Brush();
    g_display_colors.painter_brush = platform::Brush();
}


namespace {

constexpr unsigned char PROFILE_TAG = 188;
// Tag 1, options 3, interval 2, level 1, letter 1, problem 2, coordinates 8, size type 1, colours
// 27 and fifteen single settings: 61 bytes.
constexpr std::size_t PROFILE_SIZE = 61;
constexpr const char* COLOR_FILE = "profiles\\ncolor";

// The files keep the colours in this slot order.
constexpr int kBlockOrder[COLOR_SLOT_COUNT] = {SLOT_DEAL,  SLOT_AUCTION, SLOT_NAMES,        SLOT_CURRENT_TRICK, SLOT_SPARE,
                                               SLOT_HAND,  SLOT_DUMMY,   SLOT_PLAYED_CARDS, SLOT_WHOS_TURN};


// One file per user id, whereas the colour file has a fixed name and is shared.
std::string profile_name() { return "profiles\\nprofile." + g_app.user_id; }

// A byte of a short file that is not there reads as -1.
int byte_at(const std::string& bytes, std::size_t i) {
    return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : -1;
}

// Keeps the low 8 bits only, so callers add an offset to make small negative values fit: -1 + 100
// is stored as 99.
void put(std::string& out, int value) { out += static_cast<char>(value & 0xFF); }

// Two bytes in base 50, each shifted by 50 so that negatives fit: 437 gives 58 and 87, and -30
// gives 50 and 20. The first byte holds values from -2549 to 10299.
void put_coordinate(std::string& out, int v) {
    put(out, v / 50 + 50);
    put(out, v % 50 + 50);
}

int read_coordinate(const std::string& bytes, std::size_t i) {
    return (byte_at(bytes, i) - 50) * 50 + (byte_at(bytes, i + 1) - 50);
}

bool write_file(const std::string& name, const std::string& bytes) { return write_file_safely(name, bytes); }

void after_colors_changed() {
    recreate_color_brushes();
    refresh_deal_window(0);
}

}  // namespace

// Reads three bytes per slot in the order of kBlockOrder, starting at offset, then renews the
// brushes and refreshes the deal window. A block that is too short still sets every slot.
void read_color_block(const unsigned char* bytes, std::size_t size, std::size_t offset) {
    for (int k = 0; k < COLOR_SLOT_COUNT; ++k) {
        int c[3];
        for (int j = 0; j < 3; ++j) {
            std::size_t i = offset + static_cast<std::size_t>(k * 3 + j);
            c[j] = i < size ? bytes[i] : 255;  // a missing byte reads as -1, that is 255
        }
        g_display_colors.color[kBlockOrder[k]] = platform::rgb(c[0], c[1], c[2]);
    }
    after_colors_changed();
}

void write_color_block(std::string& out) {
    for (int k = 0; k < COLOR_SLOT_COUNT; ++k) {
        const platform::Color& c = g_display_colors.color[kBlockOrder[k]];
        put(out, c.r);
        put(out, c.g);
        put(out, c.b);
    }
}

void load_color_file() {
    std::string bytes;
    // A file that is missing or larger than 1 MiB leaves the current colours as they are.
    if (!read_whole_file(COLOR_FILE, bytes, 1 << 20)) return;
    read_color_block(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0);
}

void save_color_file() {
    std::string out;
    write_color_block(out);
    write_file(COLOR_FILE, out);
}

std::string encode_user_profile() {
    const DisplayOptions& d = g_display_options;
    const PlaySettings& p = g_play_settings;
    std::string out;
    // The large-layout byte is the layout in use (the window maximised or not), not the one read.
    put(out, PROFILE_TAG);
    put(out, d.pictures_of_cards + 110);
    put(out, d.confirm_end_of_trick + 100);
    put(out, d.show_played_cards + 100);
    put(out, p.autoplay_interval / 100);
    put(out, p.autoplay_interval % 100);
    put(out, p.training_level);
    put(out, p.series_letter);
    put(out, p.problem_number / 100);
    put(out, p.problem_number % 100);
    put_coordinate(out, g_app.placement.left);
    put_coordinate(out, g_app.placement.top);
    put_coordinate(out, g_app.placement.right);
    put_coordinate(out, g_app.placement.bottom);
    put(out, g_app.placement.size_type);
    write_color_block(out);
    for (int v : {d.annotate_cards, d.big_deal, d.sound, d.count_window, d.font_choice, p.animate_cards, p.deck_choice,
                  p.animation_speed, p.autoplay_singletons, p.player_at_bottom, p.animate_messages, g_layout.large_layout,
                  p.big_cards_option, d.show, d.flash})
        put(out, v + 100);
    return out;
}

namespace {

// A setting stored as on (1) or off (-1); anything else is damage and leaves the setting's start value.
int on_off(int value, int start) { return value == 1 || value == -1 ? value : start; }

// Each coordinate of the saved place on its own: a left edge beyond the screen's width or a top edge
// below its height becomes 0, and so does a negative one (a window pulled off the top or left of the
// screen); right and bottom are only kept.
int clamp_edge(int v, int screen_extent) { return v < 0 || v > screen_extent ? 0 : v; }

// The length of a profile cut short, rounded down to the end of its last whole setting (the two-byte
// values, the three bytes of each colour): a setting of which a part is missing is missing whole.
std::size_t whole_settings_length(std::size_t size) {
    if (size >= 46) return size;
    if (size >= 19) return 19 + (size - 19) / 3 * 3;
    if (size >= 10) return size >= 18 ? size : 10 + (size - 10) / 2 * 2;
    if (size == 5 || size == 9) return size - 1;
    return size;
}

}  // namespace

void decode_user_profile(const std::string& bytes) {
    if (byte_at(bytes, 0) != PROFILE_TAG) return;
    if (bytes.size() < PROFILE_SIZE) {
        // A profile cut short gives the settings it holds whole; every other setting keeps its value,
        // as if it had been written back with the rest. The next save writes a whole one.
        std::string whole = encode_user_profile();
        whole.replace(0, whole_settings_length(bytes.size()), bytes, 0, whole_settings_length(bytes.size()));
        decode_user_profile(whole);
        return;
    }
    const DisplayOptions start_options;
    const PlaySettings start_play;
    DisplayOptions& d = g_display_options;
    PlaySettings& p = g_play_settings;
    int pictures = byte_at(bytes, 1) - 100;
    if (pictures > 1) {
        pictures = byte_at(bytes, 1) - 110;
        if (pictures < -1 || pictures > 1) pictures = 1;
    }
    d.pictures_of_cards = on_off(pictures, start_options.pictures_of_cards);
    d.confirm_end_of_trick = on_off(byte_at(bytes, 2) - 100, start_options.confirm_end_of_trick);
    d.show_played_cards = on_off(byte_at(bytes, 3) - 100, start_options.show_played_cards);
    p.autoplay_interval = byte_at(bytes, 4) * 100 + byte_at(bytes, 5);
    p.training_level = byte_at(bytes, 6);
    if (p.training_level < 1 || p.training_level > TRAINING_LEVEL_COUNT) p.training_level = start_play.training_level;
    p.series_letter = static_cast<char>(byte_at(bytes, 7));
    p.problem_number = byte_at(bytes, 8) * 100 + byte_at(bytes, 9);
    platform::Size screen = platform::screen_size();
    WindowPlacement placed = g_app.placement;
    placed.left = read_coordinate(bytes, 10);
    placed.top = read_coordinate(bytes, 12);
    placed.right = read_coordinate(bytes, 14);
    placed.bottom = read_coordinate(bytes, 16);
    placed.size_type = byte_at(bytes, 18);
    placed.left = clamp_edge(placed.left, screen.cx);
    placed.top = clamp_edge(placed.top, screen.cy);
    g_app.placement = placed;
    {
        unsigned char block[27];
        for (int i = 0; i < 27; ++i) block[i] = static_cast<unsigned char>(byte_at(bytes, 19 + static_cast<std::size_t>(i)));
        read_color_block(block, sizeof block, 0);
    }
    d.annotate_cards = on_off(byte_at(bytes, 46) - 100, start_options.annotate_cards);
    d.big_deal = -1;  // the stored value is read and not used: the enlarged deal starts off
    d.sound = on_off(byte_at(bytes, 48) - 100, start_options.sound);
    if (d.count_window != 1 && d.count_window != -1) d.count_window = -1;
    switch (byte_at(bytes, 50)) {
        case 99: d.font_choice = -1; d.font_face = "Arial"; break;
        case 102: d.font_choice = 2; d.font_face = "Verdana"; break;
        default: d.font_choice = 1; d.font_face = "Times New Roman"; break;
    }
    p.animate_cards = byte_at(bytes, 51) - 100 > 0 ? 1 : 0;
    p.deck_choice = byte_at(bytes, 52) - 100 > 0 ? 1 : 0;
    p.animation_speed = byte_at(bytes, 53) - 100;
    if (p.animation_speed < 0 || p.animation_speed > 25) p.animation_speed = 0;
    p.autoplay_singletons = byte_at(bytes, 54) - 100;
    if (p.autoplay_singletons < 0 || p.autoplay_singletons > 1) p.autoplay_singletons = 0;
    p.player_at_bottom = byte_at(bytes, 55) - 100;
    if (p.player_at_bottom < BOTTOM_DECLARER || p.player_at_bottom > BOTTOM_YOU) p.player_at_bottom = BOTTOM_DECLARER;
    p.animate_messages = byte_at(bytes, 56) - 100;
    if (p.animate_messages < 0 || p.animate_messages > 1) p.animate_messages = 1;
    if (!platform::is_window(g_deal_window)) {
        int large = byte_at(bytes, 57) - 100;
        // Any stored "on" (or a damaged value) is on only where the screen can hold the large layout.
        if (large != 0) large = screen.cx >= 1024 ? 1 : 0;
        p.large_layout = large;
        g_layout.large_layout = large;
        g_layout.client_width = large ? 1024 : 800;
        g_layout.client_height = large ? 693 : 525;
        p.big_cards_option = byte_at(bytes, 58) - 100;
        if (p.big_cards_option != 0 && p.big_cards_option != 1) p.big_cards_option = start_play.big_cards_option;
        g_layout.big_cards = g_layout.large_layout ? p.big_cards_option : 0;
        set_card_size();
    }
    d.show = std::clamp(byte_at(bytes, 59) - 100, 0, 1);
    d.flash = std::clamp(byte_at(bytes, 60) - 100, 0, 1);
}

// Nothing is reset here: without a user id or a readable profile, the settings already in the
// globals stay in force.
void load_user_profile() {
    std::string bytes;
    if (g_app.user_id.empty() || !read_whole_file(profile_name(), bytes, 1 << 20)) return;
    decode_user_profile(bytes);
}

void save_user_profile() {
    if (g_app.user_id.empty()) return;
    // A profile that cannot be written (no "profiles" folder) is silently not written.
    write_file(profile_name(), encode_user_profile());
}

// Commands 1051 to 1059 stand for slots 0 to 8; another command opens the dialog on white and
// changes no slot. Returns 0 when the dialog reports no choice, otherwise 1. The new colour lives
// in memory until a profile or colour file is saved.
int choose_color(platform::Window* owner, unsigned command) {
    bool is_slot = command >= 1051 && command <= 1059;
    int slot = is_slot ? static_cast<int>(command - 1051) : -1;
    platform::Color c = is_slot ? g_display_colors.color[slot] : platform::rgb(255, 255, 255);
    if (!platform::choose_color_dialog(owner, c, g_custom_colors)) return 0;
    if (is_slot) {
        g_display_colors.color[slot] = c;
        // Before the refresh, so that the window is not painted with the old brushes.
        recreate_color_brushes();
        refresh_deal_window(1);
    }
    return 1;
}
