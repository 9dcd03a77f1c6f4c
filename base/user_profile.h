#pragma once

// The training course's levels, one folder "HANDS\<level>" each; the profile keeps a result per level.
inline constexpr int TRAINING_LEVEL_COUNT = 5;
#include <cstddef>
#include <string>

#include "platform/graphics.h"
#include "platform/window.h"

// The user's display and play settings, persisted in the profile; on/off values are 1 and -1.
struct DisplayOptions {
    int pictures_of_cards = 1;
    int show_played_cards = -1;
    int confirm_end_of_trick = 1;
    int annotate_cards = -1;
    int sound = 1;
    int count_window = 1;
    int big_deal = -1;
    int font_choice = -1;       // -1 Arial, 1 Times New Roman, 2 Verdana
    std::string font_face = "Arial";
    int show = 1;
    int flash = 0;
};

// On/off values here are 1 and 0.
// Who sits at the bottom of the table: the declarer (once there is a contract), South, or "You".
enum PlayerAtBottom { BOTTOM_DECLARER = 0, BOTTOM_SOUTH = 1, BOTTOM_YOU = 2 };

struct PlaySettings {
    int animate_cards = 1;
    int animation_speed = 0;    // 0 to 25
    int animate_messages = 1;
    int autoplay_singletons = 0;
    int player_at_bottom = BOTTOM_DECLARER;  // a PlayerAtBottom
    int autoplay_interval = 1;
    int deck_choice = 1;        // 1 fancy, 0 plain
    int big_cards_option = 1;
    int saved_view_mode = -99;
    int training_level = 1;
    char series_letter = 0;
    int problem_number = 0;
    int large_layout = 0;       // the profile's large-layout flag
};

// Colour slots by command id 1051..1059; index = id - 1051.
enum ColorSlot { SLOT_DEAL = 0, SLOT_AUCTION, SLOT_CURRENT_TRICK, SLOT_NAMES, SLOT_SPARE, SLOT_HAND, SLOT_DUMMY,
                 SLOT_PLAYED_CARDS, SLOT_WHOS_TURN, COLOR_SLOT_COUNT };

struct DisplayColors {
    platform::Color color[COLOR_SLOT_COUNT];
    platform::Brush brush[COLOR_SLOT_COUNT];   // none for the played-cards slot
    platform::Brush white_brush;               // the table background brush of the movie colour slots
    platform::Brush painter_brush;             // RGB(142, 156, 204)
};

extern DisplayOptions g_display_options;
extern PlaySettings g_play_settings;
extern DisplayColors g_display_colors;
// The colour chooser's custom colours, kept from one choice to the next for the session.
inline constexpr int CUSTOM_COLOR_COUNT = 16;
extern platform::Color g_custom_colors[CUSTOM_COLOR_COUNT];

void reset_user_settings();
// Sets the nine default colours and makes their brushes and the extra brushes.
void set_default_colors();
void recreate_color_brushes();
void delete_color_brushes();

// The profile of g_app.user_id ("profiles\nprofile.%s") and the colour file ("profiles\ncolor").
void load_color_file();
void save_color_file();
void load_user_profile();
void save_user_profile();
// The 27-byte colour block: nine colours as red, green, blue in the files' slot order.
void read_color_block(const unsigned char* bytes, std::size_t size, std::size_t offset);
void write_color_block(std::string& out);
// The profile's bytes as written, and their reading (a short file reads -1 for each missing byte).
std::string encode_user_profile();
void decode_user_profile(const std::string& bytes);
// The colour chooser for the slot of a command id 1051..1059; 1 chosen, 0 cancelled.
int choose_color(platform::Window* owner, unsigned command);
