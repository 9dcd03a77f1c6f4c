#pragma once
#include "platform/window.h"
#include "base/command_ids.h"

// The modes the commands switch and the keys read.
// (Match entry is g_match.match_mode, entered only by command 1046.)
struct CommandState {
    bool blank_deal_entry = false;  // a blank deal is being entered card by card (command 1061)
    int user_entry_mode = 0;        // the user's own entry of calls and cards into a record (2 cards)
    int replay_mode_before_forward = 0;  // the replay mode in force when the last forward command came
    bool contest_mode = false;      // the bidding-panel contest
};

extern CommandState g_commands;
void reset_command_state();

// The one dispatcher of toolbar, key, dialog and answer-button commands. An id that names no command
// does nothing. Returns the handler's result (no caller uses it).
int dispatch_command(platform::Window* w, unsigned id, unsigned notify_code = 0);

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
// Disables the deal buttons (a link named a deal record the movie does not hold).
void disable_deal_buttons();

// A movie's choice of view: 'Y' pictures of cards, 'N' hand diagrams, anything else the saved mode.
void toggle_view_mode(char letter);
// Puts back the view mode a movie saved, when it saved one (the deal window is destroyed).
void restore_saved_view_mode();

// From the training contents only: the played line is saved and the contents (flag 1) or the current
// training deal (flag 0) shown; 0 when no problem from the training contents is open.
int show_problem_or_list(int flag);
