#pragma once
#include <cstdint>

#include "base/main_window.h"
#include "platform/window.h"

// The side windows the shell can make (their handles are g_aux); none of them is shown in normal use.

// The pictures-of-cards command: text diagrams and card pictures swap, and the table is repainted.
void toggle_pictures_of_cards();
void suit_windows_hook();
// Closing a document: the side windows go; the deal window goes too outside a book and training.
void destroy_aux_windows();

// The count window over the bottom 30 % of the deal window (command 1099 with a problem open).
void create_count_window();
// The auction box exists only in the contest; it stands at the deal window's top right.
void create_auction_box();
void place_auction_window();
// A new number of auction rounds: the box, when it exists, is made again.
void rebuild_auction_box_for_rounds();
void install_auction_box_hooks();

std::intptr_t auction_box_wnd_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);
std::intptr_t auction_call_wnd_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);
std::intptr_t count_wnd_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);
std::intptr_t sub_window_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);
std::intptr_t picture_window_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);
std::intptr_t annotation_window_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);
std::intptr_t question_pane_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);
