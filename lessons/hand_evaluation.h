#pragma once

// The points of the evaluated hand, the choices of a question and Tell me.

// Points of the evaluated hand in one suit 1..4 (any other value: all four): type 1 high-card, 2
// distribution, 0 both.
int compute_hand_points(int suit, int type);
void evaluate_all_suits();
int compute_question_points();
// Tell me: the right answer of the current question into its feedback text.
void reveal_quiz_answer();
// Makes hand index the chosen one.
void set_answer_value(int index);
