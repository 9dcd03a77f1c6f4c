#pragma once
// Where the shell keeps its state: each header below declares its records (named beside it) with a
// reset; reset_shell_state() brings every one of them back to its start value.
#include "shell/app_main.h"        // g_logo, g_exit_code, g_allocate_text_buffer
#include "shell/options_dialog.h"  // g_options
#include "shell/saved_position.h"  // g_saved_position
#include "shell/start_dialog.h"    // g_start_dialog

// The web page host's g_browser_host lives with the host, outside the library; its own reset is
// reset_browser_host_state().

void reset_shell_state();
