#pragma once

// Flags of the navigation commands and of the replays they run (the movie's own run state is in
// lessons/movie_state.h).
struct NavigationState {
    bool silent_replay = false;       // the movie runs without card animation or pauses
    bool back_step_rerun = false;     // a back step or the rewind re-runs the movie
    bool repaint_suppressed = false;  // the options dialog or the rewind holds repaints
    bool chapter_seek = false;        // a book chapter is being stepped silently to a stop
    bool restoring_position = false;  // a saved reading position is being replayed
    bool rewind = false;              // the rewind re-runs the movie
    bool first_page = false;          // the first-page command runs
    bool title_forced = false;        // a chapter reopened by navigation sets the window title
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
MoviePosition movie_position();

// One step forward: a movie continues from its stop.
void nav_next();
// One step back: a movie re-runs silently from its start to the stop before the current one.
void nav_back();
// Sets the navigation buttons for a movie, deal or problem.
void update_nav_buttons_state();
// Empties the variation list.
void variation_clear();
// Enables or disables one navigation button (0 start, 1 back, 2 stop, 3 forward, 4 end, 5 first page).
void enable_nav_button(int index, bool on);
// Navigation that must reopen the book chapter (0 start, 1 back, 3 forward, 4 end, 9 return from a
// side file); 1 when it handled the step.
int nav_seek_prepare(int operation);
