/*
 * Owns the one mode record; a reset restores the header's initial values.
 */
#include "base/command_state.h"

CommandState g_commands;
void reset_command_state() { g_commands = CommandState{}; }
