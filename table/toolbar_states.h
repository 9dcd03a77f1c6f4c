#pragma once

// Gives the toolbar requests of the folders below (engine/toolbar_requests.h) their answers.
void install_toolbar_state_hooks();
// The answers it installs.
void set_command_enabled_in_table(unsigned command, bool enabled);
void reset_command_states_in_table();
void update_command_states_in_table();
void update_record_nav_buttons_in_table();
void update_prev_next_deal_buttons_in_table();
void update_match_buttons_in_table();
void update_view_buttons_in_table();
void update_board_nav_buttons_in_table();
void disable_deal_buttons_in_table();
void toggle_view_mode_in_table(char letter);

// Puts back the view mode a movie saved, when it saved one (the deal window is destroyed).
void restore_saved_view_mode();
