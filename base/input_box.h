#pragma once
#include <string>

#include "platform/window.h"

inline constexpr unsigned INPUT_EDIT_ID = 1066;
inline constexpr int INPUT_MAX_CHARS = 480;

struct InputBoxState {
    std::string caption;
    std::string initial_text;
    std::string answer;        // at most 480 characters
    bool modified = false;
    bool cancelled = false;
    bool in_dialog = false;
    bool password = false;     // the password form; nothing sets it
    platform::Window* dialog = nullptr;
};

extern InputBoxState g_input_box;
void reset_input_box_state();

// Asks for one line of text over the deal window; always returns 1.
int show_input_box();
std::intptr_t input_box_proc(platform::Window* dialog, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);
void input_box_on_command(platform::Window* dialog, unsigned id);
