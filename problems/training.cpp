#include "problems/training.h"
int g_contents_level = 0;
void step_training_deal(int) {}
void show_training_contents() {}
void open_training_deal() {}
bool training_deal_has_previous() { return false; }
bool training_deal_has_next() { return false; }
