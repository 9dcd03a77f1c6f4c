#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/window.h"

// Pieces of the training contents' dialogs that no dialog of the program shows and nothing calls.

// The locked controls with the procedures they had before.
extern std::map<platform::Window*, platform::WindowProc> g_locked_controls;
void reset_training_locks();
// Makes controls 101 to 120 of a window ignore all input, and gives them their own procedures back
// (which also deletes the two title fonts).
void lock_training_controls(platform::Window* w);
void unlock_training_controls(platform::Window* w);
// A window procedure with nothing of its own, and two empty routines, all of dialogs never shown.
std::intptr_t training_window_proc(platform::Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);
void unshown_dialog_routine_first();   // an empty body
void unshown_dialog_routine_second();  // an empty body
// The item height of the deal lists: 23 pixels.
inline constexpr int TRAINING_LIST_ITEM_HEIGHT = 23;
void measure_training_list_item(int& item_height);
// Selects (select true) or clears every hand-series choice of the series list (list box 109).
void set_series_choices(std::vector<bool>& choices, bool select);
// A yellow octagonal badge with the product title, filling the rectangle.
void paint_title_badge(platform::Canvas& c, const platform::Rect& r);
// A "MMMYY" code: which 0 gives the month 0..11 ("JAN" to "DEC", -1 for anything else); otherwise the
// year, 19yy for yy of 40 and above, else 20yy (-1 when yy is not two digits).
int parse_month_year_code(const std::string& code, int which);
