#include "lessons/questions.h"

void movie_pose_question() {}
bool question_set_open() { return false; }
void close_question_box() {}
bool question_set_has_next() { return false; }
bool question_set_past_first() { return false; }
void question_box_command(unsigned) {}
void set_question_box_focus() {}
void destroy_question_box() {}
bool card_question_pending() { return false; }
void pose_question_box_link() {}
