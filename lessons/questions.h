#pragma once

// Poses the inline question of the LB stop the movie halted at (its argument is g_tag_argument).
void movie_pose_question();
// An inline question of the current question set is open.
bool question_set_open();
// Ends an inline question before a navigation step.
void close_question_box();
// A question-box link (".BOX") gives the current question of the set posed by the page a window.
void pose_question_box_link();
