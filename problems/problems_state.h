#pragma once
// Where the problems keep their state: each header below declares its records (named beside it)
// with a reset; reset_problems_state() brings every one of them back to its start value.
#include "problems/analysis_stub.h"        // g_dd_analysis
#include "problems/hand_generator.h"       // g_hand_generator, g_question_constraints
#include "problems/hand_series.h"          // g_hand_series
#include "problems/install_extra_deals.h"  // g_install_dialog
#include "problems/played_lines.h"         // g_played_line
#include "problems/problem_files.h"        // g_text_stop_table
#include "problems/rule_editors.h"         // g_rule_editor
#include "problems/text_stops.h"           // g_text_pane
#include "problems/training.h"             // g_training (g_contents_level), g_training_fonts
#include "problems/training_extras.h"      // g_locked_controls

// Not state: g_contents_page_hooks, wiring that the lessons install once at start-up.

void reset_problems_state();
