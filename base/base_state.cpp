/*
 * Delegates to each base service's own reset function, so this code needs no knowledge of what any
 * record holds.
 */
#include "base/base_state.h"

void reset_base_state() {
    reset_log_state();
    reset_app_state();
    reset_card_decks();
    reset_command_state();
    reset_fonts();
    reset_input_box_state();
    reset_language_tables();
    reset_main_window_state();
    reset_aux_windows();
    reset_message_catalogues();
    reset_random();
    reset_layout();
    reset_user_settings();
    reset_work_budget();
    reset_folder_listings();
}
