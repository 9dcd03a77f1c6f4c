#pragma once
#include <string>

#include "engine/question_state.h"

// What follows a checked answer: the movie, the author's video or comment, the sound.

// After a checked answer: the movie moves on, the author's video or a win or lose sound.
void play_result_feedback(int right);
// An author's comment may take the place of the verdict text.
void pick_random_comment();
// The video an AS list names for the current wrong answer, empty when none is foreseen.
std::string wrong_answer_video(const std::string& list, const QuestionSlot& q, int chosen, int card_code, int level,
                               int strain, int language);
// The sound file of a feedback sound, "sounds\win3" and the like.
std::string feedback_sound_name(bool right, int n);
