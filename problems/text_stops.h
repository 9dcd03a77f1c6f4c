#pragma once

// The solution text pane (which the program never creates) and the current text stop.
struct TextPaneState {
    int pane = 0;  // 1 would show the pane in place of the table
};
extern TextPaneState g_text_pane;
void reset_text_pane_state();
// Makes a text stop current (the last one when n is beyond it) and shows its deal.
void goto_text_stop(int n);
