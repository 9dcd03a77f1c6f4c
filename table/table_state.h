#pragma once
// Where the table keeps its state: each header below declares its records (named beside it) with a
// reset; reset_table_state() brings every one of them back to its start value.
#include "table/card_animation.h"         // g_card_in_motion, g_card_flight
#include "table/deal_window.h"            // (the reset of g_deal_resources)
#include "table/deal_window_resources.h"  // g_deal_resources
#include "table/hands_view.h"             // g_hands_view
#include "table/mouse_input.h"            // g_mouse_input
#include "table/painter.h"                // g_painter
#include "table/table_panels.h"           // g_table_panels
#include "table/toolbar.h"                // g_deal_toolbar, g_toolbar_buttons
#include "table/trick_view.h"             // g_trick_review

// Not state: g_deal_window_input, wiring that the shell installs once at start-up.

void reset_table_state();
