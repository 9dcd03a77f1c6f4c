/*
 * Chains the reset functions of the platform layer and of each folder, and holds no state of its
 * own.
 */
#include "shell/program_state.h"

#include "base/base_state.h"
#include "engine/engine_state.h"
#include "lessons/lessons_state.h"
#include "platform/event_loop.h"
#include "platform/graphics.h"
#include "platform/window.h"
#include "problems/problems_state.h"
#include "shell/shell_state.h"
#include "table/table_state.h"
#include "team_matches/team_matches_state.h"

void reset_program_state() {
    // The window goes first, while its class and the records are still in place for its teardown.
    if (platform::is_window(g_deal_window)) platform::destroy_window(g_deal_window);
    platform::reset_event_loop();
    platform::reset_paint_caches();
    platform::unregister_all_classes();
    reset_base_state();
    reset_engine_state();
    reset_problems_state();
    reset_team_matches_state();
    reset_lessons_state();
    reset_table_state();
    reset_shell_state();
}
