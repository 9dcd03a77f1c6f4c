#pragma once
extern int g_contents_level;
// The previous (-1) or next (+1) training deal, across the levels' lists.
void step_training_deal(int direction);
// The training contents, and the current training deal opened.
void show_training_contents();
void open_training_deal();
// The previous and next training deal exist.
bool training_deal_has_previous();
bool training_deal_has_next();
