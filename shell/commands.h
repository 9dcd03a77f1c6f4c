#pragma once
#include "platform/window.h"

void reset_command_states();
void update_command_states();
// Enables or disables the previous and next toolbar buttons for the open document.
void update_prev_next_buttons();
// Enables or disables the toolbar button of one command (the contents page switches some off).
void set_command_enabled(unsigned command, bool enabled);
// Disables the deal buttons (a link named a deal record the movie does not hold).
void disable_deal_buttons();
// Puts back the view mode a movie saved, when it saved one.
void restore_saved_view_mode();
// A movie's choice of view: 'Y' pictures of cards, 'N' hand diagrams, anything else the saved mode.
void toggle_view_mode(char letter);
// The one dispatcher of toolbar, key and dialog commands.
void dispatch_command(platform::Window* w, unsigned id, unsigned notify_code);

// The font commands: sent by the options dialog and again on every change of language.
inline constexpr unsigned CMD_FONT_ARIAL = 1112;
inline constexpr unsigned CMD_FONT_TIMES = 1113;
inline constexpr unsigned CMD_FONT_VERDANA = 1147;

// Brings the view buttons (lesson page or table) up to date.
void update_view_buttons();
