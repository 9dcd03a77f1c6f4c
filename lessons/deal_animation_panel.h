#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "platform/window.h"

// The editing panel for the card layouts of a problem's text stops, and a parser that would turn a
// record's argument into the author's play tree or a defenders' rule. No panel window is ever made
// and nothing calls the parser; the operations work on the records when called.

struct DealAnimationPanel {
    platform::Window* panel = nullptr;  // stays empty
    int current_stop = 0;               // the text stop being edited
    bool layout_pending = false;        // cards were moved on the table for the stop
    int saved_hand_shown[5] = {};       // seats 1..4
    bool hands_saved = false;
    bool hilite_done = false;           // the "Hilite" dialog was asked for
};
extern DealAnimationPanel g_animation_panel;
void reset_animation_panel_state();

// Panel controls.
enum : unsigned { PANEL_RESET_BUTTON = 3011, PANEL_SPEED_BUTTON = 3017, PANEL_STORE_BUTTON = 3018,
                  PANEL_EDIT_BUTTON = 3002 };

// "Animate I=%i P=%d": the current stop's index and its first value (its text offset).
std::string animation_panel_title();
void show_animation_panel_title();
// The captions of 3011 ("Unreset" while the stop's reset flag is 1, else "Reset") and 3017 ("Slow"
// while its slow flag is 1, else "Instant").
std::pair<std::string, std::string> animation_panel_button_texts();
void update_animation_panel_buttons();
// With a layout change pending, the absolute owner of every card goes into the stop's card bytes;
// the stop counts as changed when it is the first and any card has an owner, or a later one and any
// owner differs from the stop before's. The saved hand states come back and the mark is cleared.
void store_card_layout(int stop_index);
// 0: the four hand states are saved and every face-down hand turned face up (suit lengths
// recounted); 1: saved states are put back once.
void save_restore_hand_flags(int restore);
// Asks for the "Hilite" dialog, which the program does not have.
void open_hilite_dialog();
std::intptr_t hilite_dialog_proc(platform::Window* dialog, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);

// Hooks of the panel that never exists; live code calls some of them and they do nothing.
int identity_stub(int value);     // the link follower's hook: gives its argument back
void typed_char_hook();           // typed-call entry's hook: no effect
void empty_panel_stub_first();    // the panel's own hook, no caller: no effect
void empty_panel_stub_second();   // the panel's own hook, no caller: no effect
void empty_panel_stub_third();    // the panel's own hook, no caller: no effect
void hilite_done_hook();          // the panel's own hook, no caller: no effect

