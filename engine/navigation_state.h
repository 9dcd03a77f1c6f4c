#pragma once

// Flags of the navigation commands and of the replays they run (the movie's own run state is in
// engine/movie_state.h).
struct NavigationState {
    bool silent_replay = false;       // REPLAY_SILENT: the movie runs without card animation or pauses
    bool fast_replay = false;         // REPLAY_FAST: a step back, without card animation
    bool back_step_rerun = false;     // a back step or the rewind re-runs the movie
    bool repaint_suppressed = false;  // the options dialog or the rewind holds repaints
    bool chapter_seek = false;        // a book chapter is being stepped silently to a stop
    bool restoring_position = false;  // a saved reading position is being replayed
    bool rewind = false;              // the rewind re-runs the movie
    bool first_page = false;          // the first-page command runs
    bool title_forced = false;        // a chapter reopened by navigation sets the window title
    bool saved_line_replay = false;   // the end command replays a problem's saved line
    bool auto_step = false;           // a document that is neither movie nor problem is being stepped
    bool seeking_chapter = false;     // a chapter is being reopened and stepped to its position
};

extern NavigationState g_navigation;
void reset_navigation_state();

// The replay mode: how a movie step runs.
enum ReplayMode {
    REPLAY_NORMAL = 0,
    REPLAY_FAST = 1,    // a step back, without card animation
    REPLAY_SILENT = 2,  // without card animation or pauses
};
int replay_mode();
void set_replay_mode(int mode);

// Where a movie stands: the page run, the stops passed on it and the inline question shown (-1 none).
struct MoviePosition {
    int page = -1;
    int stop_count = 0;
    int question = -1;
    bool operator==(const MoviePosition&) const = default;
};
MoviePosition movie_position();

// The navigation buttons by index, and the toolbar command each one stands for.
enum NavButton { NAV_START = 0, NAV_BACK = 1, NAV_STOP = 2, NAV_FORWARD = 3, NAV_END = 4, NAV_FIRST_PAGE = 5 };
// The command of a navigation button, 0 for an index without one.
unsigned nav_button_command(int index);

// One step forward: a movie continues from its stop, a single deal makes its next call.
void nav_next();
// One step back: a movie re-runs silently from its start to the stop before the current one; at the
// first stop of a book chapter the previous chapter opens at its end; a problem or a single deal takes
// back its last card or call.
void nav_back();
// Back to the start of the board, deal or problem.
void nav_rewind();
// On to the end: a movie fast-forwards to its next file link or its end.
void nav_play();
// Stops stepping (command 104).
void nav_stop();
// Runs the movie forward to the next board or file link or its end.
void movie_fast_forward();
// Sets the navigation buttons for a movie, deal or problem.
void update_nav_buttons_state();
// Enables or disables one navigation button (0 start, 1 back, 2 stop, 3 forward, 4 end, 5 first page).
void enable_nav_button(int index, bool on);
// The navigation buttons for the solution-text stops of a problem.
void enable_nav_by_mode();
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
int nav_seek_prepare(int operation);
// Esc in a problem: the user's turn ends and the verdict is shown.
void finish_turn_and_verdict();

// The variation list has no producer: every query answers as on an empty list.
void variation_clear();
bool is_variation_at_end();
