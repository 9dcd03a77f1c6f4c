#include "problems/played_lines.h"
void load_played_line() {}
