/*
 * Calls one reset per module that keeps problem state; a new state record needs its own line here.
 */
#include "problems/problems_state.h"

void reset_problems_state() {
    reset_dd_analysis_state();
    reset_hand_generator_state();
    reset_hand_series();
    reset_install_dialog_state();
    reset_played_line_state();
    reset_text_stop_table();
    reset_rule_editor_state();
    reset_text_pane_state();
    reset_training_state();
    reset_training_locks();
}
