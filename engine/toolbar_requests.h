#pragma once

// What the folders below the table ask of the toolbar: the buttons enabled or disabled for what the
// program shows, and the view mode a movie chooses. The table installs the answers at start-up;
// before that the requests do nothing.
struct ToolbarHooks {
    void (*reset_command_states)() = nullptr;
    void (*update_command_states)() = nullptr;
    void (*update_prev_next_deal_buttons)() = nullptr;
    void (*update_match_buttons)() = nullptr;
    void (*set_command_enabled)(unsigned command, bool enabled) = nullptr;
    void (*update_view_buttons)() = nullptr;
    void (*update_board_nav_buttons)() = nullptr;
    void (*disable_deal_buttons)() = nullptr;
    void (*toggle_view_mode)(char letter) = nullptr;
    void (*update_record_nav_buttons)() = nullptr;
};
extern ToolbarHooks g_toolbar_hooks;

// Command states: the toolbar buttons enabled, disabled or hidden for what the program shows.
void reset_command_states();
void update_command_states();
// The previous and next buttons (chapters in a book, training deals from the training contents).
void update_prev_next_deal_buttons();
void update_match_buttons();
// Enables or disables the toolbar button of one command (the contents page switches some off).
void set_command_enabled(unsigned command, bool enabled);
// Brings the view buttons (lesson page or table) up to date.
void update_view_buttons();
void update_board_nav_buttons();
// The navigation buttons of a record stepped call by call and card by card (the record-navigation
// flag, bid-along): start and back once something was applied, forward and end while stored calls
// or cards remain; with the flag off, buttons 0 to 4 are off.
void update_record_nav_buttons();
// Disables the deal buttons (a link named a deal record the movie does not hold).
void disable_deal_buttons();

// A movie's choice of view: 'Y' pictures of cards, 'N' hand diagrams, anything else the saved mode.
void toggle_view_mode(char letter);

// The toolbar's buttons by command.
struct ToolbarButtonHooks {
    bool (*toolbar_button_enabled)(unsigned command) = nullptr;
    bool (*toolbar_button_hidden)(unsigned command) = nullptr;
    void (*set_toolbar_button_state)(unsigned command, bool enabled) = nullptr;
    int (*toolbar_picture_x)(int command) = nullptr;
};
extern ToolbarButtonHooks g_toolbar_button_hooks;

bool toolbar_button_enabled(unsigned command);

bool toolbar_button_hidden(unsigned command);

// Button states by command; requests for a command without a button change nothing.
void set_toolbar_button_state(unsigned command, bool enabled);

// x of a command's picture in the page mark-up strip "TOOLBAR", -1 when the command has no button.
int toolbar_picture_x(int command);

// Enables or disables one navigation button (0 start, 1 back, 2 stop, 3 forward, 4 end, 5 first page);
// a hidden button, or one while there is no deal window, is left as it is.
void enable_nav_button(int index, bool on);

struct NavButtonHooks {
    void (*update_nav_buttons_state)() = nullptr;
};
extern NavButtonHooks g_nav_button_hooks;

// Sets the navigation buttons for a movie, deal or problem.
void update_nav_buttons_state();
