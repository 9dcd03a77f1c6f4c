#pragma once

// Flags of the navigation commands and of the replays they run (the movie's own run state is in
// engine/movie_state.h).
struct NavigationState {
    bool silent_replay = false;       // replay mode 2: the movie runs without card animation or pauses
    bool fast_replay = false;         // replay mode 1: a step back, without card animation
    bool back_step_rerun = false;     // a back step or the rewind re-runs the movie
    bool repaint_suppressed = false;  // the options dialog or the rewind holds repaints
    bool chapter_seek = false;        // a book chapter is being stepped silently to a stop
    bool restoring_position = false;  // a saved reading position is being replayed
    bool rewind = false;              // the rewind re-runs the movie
    bool title_forced = false;        // a chapter reopened by navigation sets the window title
    // Back from a chapter's first stop: the chapter before sets the title as it opens and runs to its
    // end (opening a chapter clears only the flag above).
    bool title_forced_back = false;
    bool saved_line_replay = false;   // the end command replays a problem's saved line
    bool auto_step = false;           // a document that is neither movie nor problem is being stepped
    bool seeking_chapter = false;     // a chapter is being reopened and stepped to its position
};

extern NavigationState g_navigation;
void reset_navigation_state();

// Where a movie stands: the page run, the stops passed on it and the inline question shown (-1 none).
struct MoviePosition {
    int page = -1;
    int stop_count = 0;
    int question = -1;
    bool operator==(const MoviePosition&) const = default;
};
// Where the movie stands now; the question is -1 (none) while no question set is showing.
MoviePosition movie_position();

// The navigation buttons by index, and the toolbar command each one stands for.
enum NavButton { NAV_START = 0, NAV_BACK = 1, NAV_STOP = 2, NAV_FORWARD = 3, NAV_END = 4, NAV_FIRST_PAGE = 5 };
// The command of a navigation button, 0 for an index without one.
unsigned nav_button_command(int index);

bool is_variation_at_end();
