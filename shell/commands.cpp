#include "shell/commands.h"

#include <cctype>

#include "shell/fonts.h"
#include "shell/user_profile.h"
#include "table/deal_window.h"

void reset_command_states() {}
void update_command_states() {}
void update_prev_next_buttons() {}
void set_command_enabled(unsigned, bool) {}
void disable_deal_buttons() {}
void restore_saved_view_mode() {}
void update_view_buttons() {}

void dispatch_command(platform::Window*, unsigned id, unsigned) {
    switch (id) {
        case CMD_FONT_ARIAL:
        case CMD_FONT_TIMES:
        case CMD_FONT_VERDANA:
            font_command(id);
            break;
        default:
            break;
    }
}

void toggle_view_mode(char letter) {
    int before = g_display_options.pictures_of_cards;
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (c == 'Y' || c == 'N') {
        if (g_play_settings.saved_view_mode == -99) g_play_settings.saved_view_mode = before;
        g_display_options.pictures_of_cards = c == 'Y' ? 1 : -1;
    } else if (g_play_settings.saved_view_mode != -99) {
        g_display_options.pictures_of_cards = g_play_settings.saved_view_mode;
        g_play_settings.saved_view_mode = -99;
    }
    if (g_display_options.pictures_of_cards != before) refresh_deal_window(0);
}
