#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/window.h"

// The "InstallExtraDeals" dialog of the training contents' "Install extra deals" button.
enum InstallControl : unsigned {
    INSTALL_FLOPPY = 101,
    INSTALL_CD_ROM = 102,
    INSTALL_EXIT = 103,
    INSTALL_INSTALL = 104,
    INSTALL_SOURCE_GROUP = 105,
};

// What the yellow panel on the dialog's right half says.
enum InstallPanelState { PANEL_INFORMATION, PANEL_INSTALLING, PANEL_COMPLETE };

struct InstallDialogState {
    platform::Window* dialog = nullptr;
    int panel = PANEL_INFORMATION;
    int level = 0;       // what is being installed (the installing state)
    char series = 'A';
    int deal = 0;
};
extern InstallDialogState g_install_dialog;
void reset_install_dialog_state();

platform::DialogTemplate install_dialog_template();
// How many messages the pass-through procedure of buttons 101 to 104 has passed on in the dialog
// shown; -1 when the buttons have no such procedure.
int install_button_messages(platform::Window* dlg);
// The dialog's texts in a language (the template's English for English, Polish and unknown ids), as
// bytes of the language's code page.
std::string install_dialog_title(int language);
std::string install_control_text(unsigned id, int language);
// The panel's lines for its state, centred on the panel one under the other.
std::vector<std::string> install_panel_lines(const InstallDialogState& state, int language);

// Runs the dialog over the deal window; returns what ended it (0 after Exit).
int open_install_extra_deals();
std::intptr_t install_dialog_proc(platform::Window* dialog, unsigned msg, std::uintptr_t wparam,
                                  std::intptr_t lparam);
// The install routine behind "Install": it has nothing to install.
void install_extra_deals();
