#pragma once

// Poses the inline question of the LB stop the movie halted at (its argument is g_tag_argument).
void movie_pose_question();
// An inline question of the current question set is open.
bool question_set_open();
// Ends an inline question before a navigation step.
void close_question_box();
// A question set shows a question after the current one / the current one is not its first.
bool question_set_has_next();
bool question_set_past_first();
// Sends a command to the question box (101 next question, 103 previous question).
void question_box_command(unsigned command);
// Gives the keyboard focus to the question box while one is open.
void set_question_box_focus();
// Destroys the question box window while one is open.
void destroy_question_box();
// A question that is answered with a card waits for its answer.
bool card_question_pending();
// A question-box link (".BOX") gives the current question of the set posed by the page a window.
void pose_question_box_link();
