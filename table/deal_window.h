#pragma once
#include <cstdint>

#include "base/main_window.h"
#include "platform/window.h"

// The table's own record of the deal window, g_deal_resources (its pictures and brushes).
void reset_deal_window_state();

// What the deal window hands on to the application above it: commands, keys and characters, and the
// end of the program when the window is closed. The shell installs them at start-up.
struct DealWindowInputHooks {
    int (*dispatch_command)(platform::Window* w, unsigned id, unsigned notify_code) = nullptr;
    void (*dispatch_keydown)(platform::Window* w, unsigned key) = nullptr;
    void (*dispatch_char)(platform::Window* w, unsigned ch) = nullptr;
    void (*app_shutdown)(platform::Window* w) = nullptr;
};
extern DealWindowInputHooks g_deal_window_input;

// Installs the deal window's answers to the requests of the folders below (creating, repainting).
void install_table_hooks();
// The answers to the play's requests of base/main_window.h: the trick pause's timer, the computer's
// turn by message, the signal of a refused input.
void start_trick_pause_timer_in_table();
void stop_trick_pause_timer_in_table();
bool continue_play_by_message_in_table();
void refuse_input_in_table();
// The toolbar's pictures in button order, for the lesson page's answer buttons.
const platform::Bitmap* toolbar_strip_picture_in_table();

// Creates the deal window, or resets it when it exists.
void create_deal_window_in_table();
// Invalidates the table area above the toolbar; with update 1 paints it at once, unless a replay runs
// silently, a fast-forward runs or repainting is held.
void refresh_deal_window_in_table(int update);
std::intptr_t deal_window_proc(platform::Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);
// Shows the window the first time: maximised in the large layout, else at its normal size.
void show_deal_window_first_time();

void cancel_card_animation();
