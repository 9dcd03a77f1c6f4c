#include "shell/commands.h"

#include "shell/fonts.h"

void reset_command_states() {}
void update_command_states() {}
void update_prev_next_buttons() {}
void restore_saved_view_mode() {}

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
