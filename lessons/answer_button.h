#pragma once

#include "engine/movie_state.h"

// The answer button a movie page may show, and the keys that reach it.

// The answer button's accelerator letter (upper case), 0 while there is no button.
char answer_button_accelerator();

// Continues the movie when ch upper-cased is the button's letter (and returns 0); else returns ch
// upper-cased.
int answer_button_char(int ch);

std::intptr_t answer_button_subclass_proc(platform::Window* w, unsigned msg, std::uintptr_t wparam,
                                          std::intptr_t lparam);

// The lesson-page keys (Return, Home, End, arrows); returns the key when it is not one of them, else 0.
unsigned movie_nav_key(unsigned key);

// The answer button: created or moved to where the layout puts it.
void place_answer_button();
