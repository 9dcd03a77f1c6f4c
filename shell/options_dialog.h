#pragma once
#include <cstdint>
#include <string>

#include "platform/dialog.h"
#include "platform/window.h"

// Control ids of the "OPTIONS" dialog.
enum OptionsControl : unsigned {
    OPT_OK = 1,
    OPT_CANCEL = 2,
    OPT_APPLY = 1061,
    OPT_HELP = 1155,
    OPT_PICTURES_OF_CARDS = 1044,
    OPT_ANNOTATE_CARDS = 1047,
    OPT_ANIMATE_CARDS = 1065,
    OPT_SPEED_SLIDER = 1073,
    OPT_SLOW_LABEL = 1076,
    OPT_FAST_LABEL = 1075,
    OPT_CONFIRM_END_OF_TRICK = 1064,
    OPT_ANIMATE_MESSAGES = 1066,
    OPT_SHOW_PLAYED_CARDS = 1045,
    OPT_BIG_DEAL = 1048,
    OPT_AUTOPLAY_SINGLETONS = 1074,
    OPT_SOUND = 1046,
    OPT_FONT_GROUP = 1070,
    OPT_FONT_ARIAL = 1049,
    OPT_FONT_VERDANA = 1077,
    OPT_FONT_TIMES = 1050,
    OPT_DECK_GROUP = 1071,
    OPT_DECK_WINDOWS = 1051,
    OPT_DECK_FANCY = 1052,
    OPT_BIG_CARDS = 1069,
    OPT_BOTTOM_GROUP = 1079,
    OPT_BOTTOM_SOUTH = 1037,
    OPT_BOTTOM_YOU = 1038,
    OPT_BOTTOM_DECLARER = 1205,
    OPT_LANGUAGE_LABEL = 1068,
    OPT_LANGUAGE_LIST = 1067,
    OPT_COLOR_GROUP = 1072,
    OPT_COLOR_DEAL = 1053,
    OPT_COLOR_HAND = 1054,
    OPT_COLOR_DUMMY = 1055,
    OPT_COLOR_PLAYED_CARDS = 1058,
    OPT_COLOR_CURRENT_TRICK = 1059,
    OPT_COLOR_AUCTION = 1060,
    OPT_COLOR_NAMES = 1056,
    OPT_COLOR_WHOS_TURN = 1057,
    OPT_RESTORE_DEFAULTS = 1063,
    // Controls of the template that are always hidden.
    OPT_USE_FELT = 1201,
    OPT_ONLINE_COLORS = 1202,
    OPT_COLOR_SECOND_TEAM = 1203,
    OPT_CUSTOMIZE_FIRST = 1204,
    OPT_CUSTOMIZE_SECOND = 1206,
    OPT_KEYBOARD_ENTRY = 1207,
    OPT_SMALL_CHAT_FONT = 1208,
    OPT_VOICE = 1209,
    OPT_NSEW_GROUP = 1210,
    OPT_SHOW = 1211,
    OPT_FLASH = 1212,
};

struct OptionsDialogState {
    platform::Window* dialog = nullptr;  // the open dialog, null while it is closed
    int keyboard_entry = 0;              // the hidden "Keyboard entry for bidding/play" value
};

extern OptionsDialogState g_options;
// The open options dialog (the colour chooser's owner); null while it is closed.
extern platform::Window*& g_options_dialog;
void reset_options_dialog_state();

// The template with its English texts: "OPTIONS", or the Japanese form "JOPTIONS" with the same
// controls, which no language can choose.
platform::DialogTemplate options_dialog_template(bool japanese = false);
// The texts of the dialog in a language (English for ids without their own), as bytes of the
// language's code page.
std::string options_dialog_title(int language);
std::string options_control_text(unsigned id, int language);

// Runs the dialog modally over the deal window; returns 1 after OK, 2 after Cancel.
int show_options_dialog();
std::intptr_t options_dialog_proc(platform::Window* dialog, unsigned msg, std::uintptr_t wparam,
                                  std::intptr_t lparam);
// Sets every control from the settings and the display language.
void options_init(platform::Window* dialog);
void options_on_command(platform::Window* dialog, unsigned id, unsigned notify_code);
// Reads the controls back into the settings: toggles with a command of their own go to the deal
// window as that command, the rest are stored here.
void options_apply(platform::Window* dialog);
