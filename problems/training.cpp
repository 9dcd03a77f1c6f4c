#include "problems/training.h"

#include "shell/user_profile.h"

TrainingState g_training;
TrainingFonts g_training_fonts;
int& g_contents_level = g_training.contents_level;
int& g_training_level = g_play_settings.training_level;

void reset_training_state() {
    g_training = TrainingState{};
    g_training_fonts = TrainingFonts{};
}
