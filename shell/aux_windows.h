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

// The count window over the bottom 30 % of the deal window (command 1099 with a problem open), with
// its owner-drawn list.
inline constexpr unsigned COUNT_LIST_ID = 1;
void create_count_window();
// The auction box exists only in the contest; it stands at the deal window's top right.
void create_auction_box();
void place_auction_window();
// A new number of auction rounds: the box, when it exists, is made again.
void rebuild_auction_box_in_shell();
void install_auction_box_hooks();

// The picture panel ("ZORP Window") showing picture slot 0 at its size, placed by a two-letter code:
// T the top sixteenth or B the bottom eighth of the screen height, then L or R a sixteenth of the
// width in from that edge. Nothing calls it.
platform::Window* create_picture_window(const char* code);
// An auction cell's place from its window id: round id / 10 and seat id % 10 (less 1000 above 1000).
void auction_cell_place(unsigned id, int* round, int* seat);

// Routines of the side windows that nothing in the program calls.
// Byte 104 of the open deal's bytes as a digit (0 when it is none) into g_aux.digit_indicator.
void update_digit_indicator();
// Hides the side windows when one is shown, else shows every one that exists.
void toggle_side_windows();
// The x offset of each of a hand's card columns from its left edge, for the hand width and the cards
// held (at most 13); the step between columns.
int compute_card_layout(int hand_width, int card_width, int cards, int offsets[13]);
// Destroys the auction box, the count window, the picture panel and the annotation pane.
void destroy_side_windows();
// Whether the seat on play may play the card: it holds it and follows the suit led when it can.
int is_card_button_allowed(int suit, int rank);

std::intptr_t auction_box_wnd_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);
std::intptr_t auction_call_wnd_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);
std::intptr_t count_wnd_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);
std::intptr_t sub_window_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);
std::intptr_t picture_window_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);
std::intptr_t annotation_window_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);
// The question pane's commands: 100 the next question item, 101 the previous one, 104 this hook.
inline constexpr unsigned QUESTION_BOX_NEXT = 101, QUESTION_BOX_PREVIOUS = 103;
void question_pane_hook();
std::intptr_t question_pane_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp);
