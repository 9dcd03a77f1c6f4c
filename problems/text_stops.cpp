#include "problems/text_stops.h"

#include "problems/problem_files.h"

TextPaneState g_text_pane;
void reset_text_pane_state() { g_text_pane = TextPaneState{}; }

void goto_text_stop(int n) {
    g_text_stop_table.current = n > g_text_stop_table.last ? g_text_stop_table.last : n;
}
