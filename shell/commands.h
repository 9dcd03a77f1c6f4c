#pragma once
#include "platform/window.h"

void reset_command_states();
void update_command_states();
// Enables or disables the previous and next toolbar buttons for the open document.
void update_prev_next_buttons();
// Puts back the view mode a movie saved, when it saved one.
void restore_saved_view_mode();
// A movie's choice of view: 'Y' pictures of cards, 'N' hand diagrams, anything else the saved mode.
void toggle_view_mode(char letter);
// The one dispatcher of toolbar, key and dialog commands.
void dispatch_command(platform::Window* w, unsigned id, unsigned notify_code);
