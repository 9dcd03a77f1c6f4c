/*
 * Forwards toolbar requests from the engine through tables of function pointers, so engine code
 * can ask for button changes without calling the toolbar's own code. Each forwarder tests its own
 * pointer, so a table may be filled in part; an empty slot makes a command do nothing and a query
 * return a default. enable_nav_button is the exception: it combines several of these calls with a
 * window check.
 */
#include "engine/toolbar_requests.h"

#include "base/main_window.h"
#include "engine/navigation_state.h"
#include "platform/window.h"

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

// choose_view_mode_from_record passes character 0 when its record has no argument, so a hook must
// accept that as well as letters.
void toggle_view_mode(char letter) {
    if (g_toolbar_hooks.toggle_view_mode) g_toolbar_hooks.toggle_view_mode(letter);
}

NavButtonHooks g_nav_button_hooks;

ToolbarButtonHooks g_toolbar_button_hooks;

bool toolbar_button_enabled(unsigned command) {
    // With no hook installed, bool{} is false, so the button reads as disabled.
    return g_toolbar_button_hooks.toolbar_button_enabled ? g_toolbar_button_hooks.toolbar_button_enabled(command) : bool{};
}

bool toolbar_button_hidden(unsigned command) {
    // Here the default false means not hidden, so enable_nav_button goes on to
    // set_toolbar_button_state, which tests its own hook.
    return g_toolbar_button_hooks.toolbar_button_hidden ? g_toolbar_button_hooks.toolbar_button_hidden(command) : bool{};
}

void set_toolbar_button_state(unsigned command, bool enabled) {
    if (g_toolbar_button_hooks.set_toolbar_button_state) g_toolbar_button_hooks.set_toolbar_button_state(command, enabled);
}

int toolbar_picture_x(int command) {
    return g_toolbar_button_hooks.toolbar_picture_x ? g_toolbar_button_hooks.toolbar_picture_x(command) : int{};
}

void enable_nav_button(int index, bool on) {
    const unsigned command = nav_button_command(index);
    // Command 0 stands for an index without a button; this and the window are checked before any
    // hook is asked.
    if (command == 0 || !platform::is_window(g_deal_window)) return;
    if (toolbar_button_hidden(command)) return;
    set_toolbar_button_state(command, on);
}

void update_nav_buttons_state() {
    if (g_nav_button_hooks.update_nav_buttons_state) g_nav_button_hooks.update_nav_buttons_state();
}
