#include "shell/commands.h"

void reset_command_states() {}
void update_command_states() {}
void update_prev_next_buttons() {}
void disable_deal_buttons() {}
void restore_saved_view_mode() {}
void dispatch_command(platform::Window*, unsigned, unsigned) {}
