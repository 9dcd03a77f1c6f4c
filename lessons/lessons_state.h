#pragma once
// Where the lessons keep their state: each header below declares its records (named beside it)
// with a reset; reset_lessons_state() brings every one of them back to its start value.
#include "lessons/annotation.h"            // g_annotation, g_linear_box
#include "lessons/contents_layout.h"       // g_contents_layout, g_contents_pointer
#include "lessons/contents_page.h"         // g_press_in_progress
#include "lessons/deal_animation_panel.h"  // g_animation_panel
#include "lessons/lesson_page_state.h"     // g_text_styles, g_colour_slots, g_page_rows, g_page_frame,
                                           // g_page_title, g_chapter_title_style
#include "lessons/stop_tags.h"             // g_answer_comments, g_stop_tags, g_search_id

// Not state: the hook records (g_start_dialog_hooks, g_bidding_box_hooks, g_deal_window_page_hooks,
// g_toolbar_button_hooks), wiring that the folders above install once at start-up.

void reset_lessons_state();
