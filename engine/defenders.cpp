#include "engine/defenders.h"

// The defenders are not built yet: they choose no card, and the play tree is not followed.
int choose_defender_card() { return 0; }
void follow_play_tree(int, int, int) {}
void play_tree_take_back() {}
