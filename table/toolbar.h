#pragma once
#include "platform/window.h"

inline constexpr unsigned TOOLBAR_ID = 200;

// Creates the toolbar along the bottom edge of the deal window; returns it.
platform::Window* create_toolbar(platform::Window* parent);
platform::Window* toolbar_window();
void destroy_toolbar_pictures();
// x of a command's picture in the page mark-up strip "TOOLBAR", -1 when the command has no button.
int toolbar_picture_x(int command);
// Whether the toolbar button of a command is there and enabled.
bool toolbar_button_enabled(unsigned command);
