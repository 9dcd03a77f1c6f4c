#pragma once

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
