/*
 * Keeps the deal window's shared handle and state and the side windows' record, and passes
 * requests about the window on to the installed hooks, doing nothing where a hook is null.
 */
#include "base/main_window.h"

platform::Window* g_deal_window = nullptr;
DealWindowState g_deal_window_state;
DealWindowHooks g_deal_window_hooks;

// The installed hooks stay in place, since only the handle and the state return to their defaults.
void reset_main_window_state() {
    g_deal_window = nullptr;
    g_deal_window_state = DealWindowState{};
}

void create_deal_window() {
    if (g_deal_window_hooks.create_deal_window) g_deal_window_hooks.create_deal_window();
}

void refresh_deal_window(int update) {
    if (g_deal_window_hooks.refresh_deal_window) g_deal_window_hooks.refresh_deal_window(update);
}

bool deal_window_exists() { return platform::is_window(g_deal_window); }

void start_trick_pause_timer() {
    if (g_deal_window_hooks.start_trick_pause_timer) g_deal_window_hooks.start_trick_pause_timer();
}

void stop_trick_pause_timer() {
    if (g_deal_window_hooks.stop_trick_pause_timer) g_deal_window_hooks.stop_trick_pause_timer();
}

bool continue_play_by_message() {
    // Without a hook the answer is false, so the caller plays on itself.
    return g_deal_window_hooks.continue_play_by_message ? g_deal_window_hooks.continue_play_by_message() : false;
}

void refuse_input() {
    if (g_deal_window_hooks.refuse_input) g_deal_window_hooks.refuse_input();
}

AuxWindows g_aux;
void reset_aux_windows() { g_aux = AuxWindows{}; }
