#pragma once
// Where the lessons keep their state: each header below declares its records (named beside it)
// with a reset; reset_lessons_state() brings every one of them back to its start value.
#include "lessons/annotation.h"            // g_annotation, g_linear_box
#include "lessons/contents_page.h"         // g_press_in_progress
#include "lessons/deal_animation_panel.h"  // g_animation_panel
#include "lessons/hotspots.h"              // g_hotspots
#include "lessons/lesson_page_inputs.h"    // g_page_sources
#include "lessons/lesson_page_state.h"     // g_text_styles, g_colour_slots, g_page_rows, g_page_frame,
                                           // g_page_title, g_chapter_title_style
#include "lessons/lin_tags.h"              // g_lin_tags
#include "lessons/links.h"                 // g_links
#include "lessons/stop_tags.h"             // g_answer_comments, g_stop_tags, g_search_id

void reset_lessons_state();
