#pragma once
#include <cstdint>

#include "lessons/shell_requests.h"
#include "platform/window.h"

// The dialog that greets the user when a book opens: the book's splash picture for five seconds,
// or, without one, the about box with the book's cover and the program's logo. Modes 2 to 4 are
// menu forms that no control opens.
struct StartDialogState {
    int mode = 1;            // 1 about box or splash, 2 book menu, 3 main menu, 4 open chooser; after a
                             // menu button 104 to 113, the id of that button
    bool splash = false;     // the form is the splash
    int width = 0, height = 0;  // the size of the splash picture
    bool timer_started = false;
    bool startup = false;    // shown by the opener of a book index: the about box closes itself
    int closed_with = 0;     // the code the dialog closed itself with, 0 while it is open
    platform::Window* dialog = nullptr;  // while it is open
};

extern StartDialogState g_start_dialog;
void reset_start_dialog_state();

inline constexpr unsigned START_DIALOG_TIMER = 1;
inline constexpr unsigned START_DIALOG_OK = 1, START_DIALOG_CANCEL = 2, START_DIALOG_EXIT = 103;
// The open chooser's "Bridge Match" button (also the main menu's "Open Bridge Match").
inline constexpr int START_DIALOG_MATCH_CHOICE = 108;

namespace start_dialog {
// Shows the dialog modally (0 or 1 the about box or splash) and returns when it closes. startup: a
// book index is being opened, and the about box closes after ten seconds.
void run_start_dialog(int mode, bool startup);
}  // namespace start_dialog
std::intptr_t start_dialog_proc(platform::Window* dialog, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);
void start_dialog_on_command(platform::Window* dialog, unsigned id);
void start_dialog_erase(platform::Window* dialog);
void start_dialog_paint(platform::Window* dialog);
void start_dialog_on_timer(platform::Window* dialog);
void start_dialog_on_destroy(platform::Window* dialog);
// The about box's title in a language ("About %s" with the program's title).
const char* start_dialog_title_format(int language);

// Gives the folders below their answers to the requests of lessons/shell_requests.h.
void install_start_dialog_hooks();
// The answer it installs: the dialog asked for by a book (not the start-up one).
void show_start_dialog_in_shell(int mode);
