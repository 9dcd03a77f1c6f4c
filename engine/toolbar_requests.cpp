#include "engine/toolbar_requests.h"

ToolbarHooks g_toolbar_hooks;

void reset_command_states() {
    if (g_toolbar_hooks.reset_command_states) g_toolbar_hooks.reset_command_states();
}

void update_command_states() {
    if (g_toolbar_hooks.update_command_states) g_toolbar_hooks.update_command_states();
}

void update_prev_next_deal_buttons() {
    if (g_toolbar_hooks.update_prev_next_deal_buttons) g_toolbar_hooks.update_prev_next_deal_buttons();
}

void update_record_nav_buttons() {
    if (g_toolbar_hooks.update_record_nav_buttons) g_toolbar_hooks.update_record_nav_buttons();
}

void update_match_buttons() {
    if (g_toolbar_hooks.update_match_buttons) g_toolbar_hooks.update_match_buttons();
}

void set_command_enabled(unsigned command, bool enabled) {
    if (g_toolbar_hooks.set_command_enabled) g_toolbar_hooks.set_command_enabled(command, enabled);
}

void update_view_buttons() {
    if (g_toolbar_hooks.update_view_buttons) g_toolbar_hooks.update_view_buttons();
}

void update_board_nav_buttons() {
    if (g_toolbar_hooks.update_board_nav_buttons) g_toolbar_hooks.update_board_nav_buttons();
}

void disable_deal_buttons() {
    if (g_toolbar_hooks.disable_deal_buttons) g_toolbar_hooks.disable_deal_buttons();
}

void toggle_view_mode(char letter) {
    if (g_toolbar_hooks.toggle_view_mode) g_toolbar_hooks.toggle_view_mode(letter);
}

NavButtonHooks g_nav_button_hooks;

void enable_nav_button(int index, bool on) {
    if (g_nav_button_hooks.enable_nav_button) g_nav_button_hooks.enable_nav_button(index, on);
}

void update_nav_buttons_state() {
    if (g_nav_button_hooks.update_nav_buttons_state) g_nav_button_hooks.update_nav_buttons_state();
}
