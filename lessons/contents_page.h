#pragma once
#include "platform/geometry.h"
#include "platform/window.h"
#include "problems/lesson_requests.h"

// The book's chapter list page of the deal window: entering and leaving it, the list line under a
// point, and the mouse on it. (The list is drawn by table/contents_screen.cpp.)

// Set while a press on the list page that hit nothing is held.
extern bool g_press_in_progress;
void reset_contents_page_state();

// A chapter or problem is opened in place of the list page.
void leave_contents_page();
// The entry under a point of the client area, or -1.
int hit_test_list_line(int x, int y);
// Opens an entry of the training contents: the user id of the box is taken, then the entry's
// problem file is looked up and opened.
void open_deal_from_contents(int entry);
// The words "Table of Contents" in the language (UTF-8).
const char* book_contents_words(int language);
// The user-ID box of the training contents (left 10, top 314, 70 x 33; 152 lower in the large
// layout).
platform::Rect user_id_box_rect();
// Takes the box's first three characters as the user id and destroys the box.
void take_user_id_from_box();

// The mouse on the list page (the deal window hands these over while its page is above 0).
void contents_mouse_move(platform::Window* w, int x, int y);
void contents_button_down(platform::Window* w, int x, int y);
void contents_button_up(platform::Window* w, int x, int y);
// A press on the list page is held (on an arrow, an entry or nothing).
bool contents_pointer_pressed();

// Gives the folders below their answers to the requests of problems/lesson_requests.h.
void install_contents_page_hooks();
// The answers it installs.
void reset_contents_page_in_lessons();
void enter_contents_page_in_lessons();
