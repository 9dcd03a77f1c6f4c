#pragma once
#include <vector>

#include "lessons/table_requests.h"
#include "platform/window.h"

inline constexpr unsigned TOOLBAR_ID = 120;
// The buttons' pictures: strip "TOOLBAR_BUTTONS" in picture order; "TOOLBAR" is the same pictures in
// button order for the lesson pages.
inline constexpr const char* TOOLBAR_BUTTON_PICTURES = "TOOLBAR_BUTTONS";

// One entry of the button table; a separator has command 0, and the table ends with command -1.
struct ToolbarEntry {
    int picture = 0;
    int command = 0;
    bool enabled = true;
    bool separator = false;
};

// The button table, rebuilt every time the toolbar is created.
struct ToolbarButtons {
    std::vector<ToolbarEntry> entries;
    bool book_buttons = false;  // the table was built with the book buttons
};

extern platform::Window* g_deal_toolbar;
extern ToolbarButtons g_toolbar_buttons;
void reset_toolbar_state();

int toolbar_button_width();
int toolbar_button_height();

// Creates the toolbar along the bottom edge of the parent; returns it.
platform::Window* create_deal_toolbar(platform::Window* parent);
// Destroys the toolbar and makes it again (its buttons start from the table's states); the deal
// window shows the table.
void recreate_deal_toolbar();
// Builds the toolbar again, keeping its buttons' states, when whether it should have the book
// buttons has changed since it was built (a book opened or closed, match entry begun).
void follow_book_state_in_toolbar();
platform::Window* toolbar_window();
void destroy_toolbar_pictures();

void hide_toolbar_button(unsigned command);

// Gives the folders below their answers to the requests of lessons/table_requests.h.
void install_toolbar_button_hooks();
// The answers it installs.
int toolbar_picture_x_in_table(int command);
void set_toolbar_button_state_in_table(unsigned command, bool enabled);
bool toolbar_button_enabled_in_table(unsigned command);
bool toolbar_button_hidden_in_table(unsigned command);
