/*
 * Holds no state itself, only calls each module's reset; add new ones here.
 */
#include "lessons/lessons_state.h"

void reset_lessons_state() {
    reset_annotation_state();
    reset_contents_screen();
    reset_contents_page_state();
    reset_animation_panel_state();
    reset_lesson_page_state();
    reset_stop_tags_state();
}
