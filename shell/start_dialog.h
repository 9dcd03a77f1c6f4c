#pragma once
// Shows the start dialog (0 or 1 the about box or splash) modally; returns when it closes.
void show_start_dialog(int mode);
