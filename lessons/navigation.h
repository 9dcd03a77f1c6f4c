#pragma once

#include "engine/navigation_state.h"
#include "engine/toolbar_requests.h"

// Moving through a movie: the navigation buttons, replays and seeks.

// The navigation buttons for the solution-text stops of a problem.
void enable_nav_by_mode();

// Esc in a problem: the user's turn ends and the verdict is shown.
void finish_turn_and_verdict();

// Runs the movie forward to the next board or file link or its end.
void movie_fast_forward();

// One step back: a movie re-runs silently from its start to the stop before the current one; at the
// first stop of a book chapter the previous chapter opens at its end; a problem or a single deal takes
// back its last card or call.
void nav_back();

// One step forward: a movie continues from its stop, a single deal makes its next call.
void nav_next();

// On to the end: a movie fast-forwards to its next file link or its end.
void nav_play();

// Back to the start of the board, deal or problem; with first_page (the first-page command) a movie
// goes back to its first page, whatever board it shows.
void nav_rewind(bool first_page = false);

// The steps that may have to reopen the book chapter: the navigation buttons' own, and the return
// from a side file.
enum SeekOperation {
    NAV_SEEK_START = NAV_START,
    NAV_SEEK_BACK = NAV_BACK,
    NAV_SEEK_FORWARD = NAV_FORWARD,
    NAV_SEEK_END = NAV_END,
    NAV_SEEK_SIDE_FILE_RETURN = 9,
};
// Navigation that must reopen the book chapter (a SeekOperation); 1 when it handled the step.
// first_page: the step is the first-page command's start.
int nav_seek_prepare(int operation, bool first_page = false);

// Stops stepping (command 104).
void nav_stop();

// The replay mode: how a movie step runs.
enum ReplayMode {
    REPLAY_NORMAL = 0,
    REPLAY_FAST = 1,    // a step back, without card animation
    REPLAY_SILENT = 2,  // without card animation or pauses
};
int replay_mode();

void set_replay_mode(int mode);

// The variation list has no producer: every query answers as on an empty list.
void variation_clear();

// Gives the folders below their answers to the requests of engine/toolbar_requests.h.
void install_nav_button_hooks();
// The answers it installs.
void update_nav_buttons_state_in_lessons();
