/*
 * Puts the table's records back to their start values by calling each one's own reset.
 */
#include "table/table_state.h"

void reset_table_state() {
    reset_card_animation_state();
    reset_deal_window_state();
    reset_hands_view_state();
    reset_mouse_input_state();
    reset_painter_state();
    reset_table_panels_state();
    reset_toolbar_state();
    reset_trick_review_state();
}
