#pragma once
#include "base/command_ids.h"
#include "base/command_state.h"
#include "engine/toolbar_requests.h"
#include "platform/window.h"

// The one dispatcher of toolbar, key, dialog and answer-button commands. An id that names no command
// does nothing. Returns the handler's result (no caller uses it).
int dispatch_command(platform::Window* w, unsigned id, unsigned notify_code = 0);

// From the training contents only: the played line is saved and the contents (flag 1) or the current
// training deal (flag 0) shown; 0 when no problem from the training contents is open.
int show_problem_or_list(int flag);

// The font commands (Arial, Times New Roman, Verdana): store the choice, rebuild, repaint.
void font_command(unsigned command);
