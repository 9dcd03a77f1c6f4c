#include "lessons/questions.h"

void movie_pose_question() {}
bool question_set_open() { return false; }
void close_question_box() {}
void pose_question_box_link() {}
