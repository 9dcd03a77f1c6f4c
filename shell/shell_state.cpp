/*
 * Resets the shell's state by calling each part's own reset.
 */
#include "shell/shell_state.h"

void reset_shell_state() {
    reset_app_main_state();
    reset_options_dialog_state();
    reset_saved_position_state();
    reset_start_dialog_state();
}
