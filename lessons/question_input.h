#pragma once

#include "platform/window.h"

// The reader's mouse, keys and commands on an inline question.

// Mouse messages of the deal window while a question is active and inline.
void question_mouse_move(int x, int y);
void question_mouse_down(int x, int y);
void question_mouse_up(int x, int y);
// Letters typed on the deal window while a question is active.
void question_key_char(unsigned ch);
void handle_question_command(platform::Window* w, int id, int code);
// With 0 (after a right answer or Tell me) the question takes no further answer, unless posed with '>'.
void enable_answer_buttons(int enable);
// The window procedure of the "Question box" class.
std::intptr_t question_box_proc(platform::Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);
void question_box_destroyed();
// Registers "Contents window", "Question box" and "Linear box". 1 done, 0 when one fails.
int register_lesson_classes();
// Gives the folders below their answers to the requests of engine/play_hooks.h.
void install_question_focus_hooks();
// The answers it installs.
void focus_question_control_in_lessons();
