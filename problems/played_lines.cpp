#include "problems/played_lines.h"
void load_played_line() {}
void save_played_line() {}
bool saved_line_next_card(int&, int&) { return false; }
