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

// The steps through the levels' lists of deals come with the lists themselves, which the training
// contents page would load; nothing shows that page.
void step_training_deal(int) {}
bool training_deal_has_previous() { return false; }
bool training_deal_has_next() { return false; }
