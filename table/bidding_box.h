#pragma once
#include "engine/bidding_box_state.h"
#include "lessons/table_requests.h"
#include "platform/graphics.h"
#include "platform/window.h"

// One call centred in an auction cell: level 1..7 with kind 0 or 5 notrump, 1..4 a suit; level 0
// with kind 1 Pass, 2 Double, 3 Redouble; kind 6 the "?" of a call to be found.
void draw_call_text(platform::Canvas& c, const platform::Rect& cell, int level, int kind);
// The words of the calls in a display language (code page bytes).
const char* call_word_pass(int language);
const char* call_word_double(int language);
const char* call_word_redouble(int language);
const char* notrump_word(int language);

// Gives the folders below their answers to the requests of lessons/table_requests.h.
void install_bidding_box_hooks();
// The answers it installs.
void open_bidding_box_in_table();
void draw_bidding_box_in_table(platform::Canvas& c, const platform::Rect& area, int placement);
int bidding_box_track_mouse_in_table(platform::Window* w, int x, int y);
int bidding_box_release_in_table(int x, int y);
