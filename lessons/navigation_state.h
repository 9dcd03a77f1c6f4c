#pragma once

// Flags of the navigation commands (the movie's run flags are in lessons/movie_state.h).
struct NavigationState {
    bool repaint_suppressed = false;  // the options dialog or the rewind holds repaints
    bool rewind = false;              // the rewind re-runs the movie
    bool first_page = false;          // the first-page command runs
    bool title_forced = false;        // a chapter reopened by navigation sets the window title
    bool restoring_position = false;  // a saved reading position is being replayed
};

extern NavigationState g_navigation;
void reset_navigation_state();

// One step back: a movie re-runs silently from its start to the stop before the current one.
void nav_back();
// Enables the navigation buttons for what the document can do next.
void update_nav_buttons_state();
// Navigation that must reopen the book chapter (0 start, 1 back, 3 forward, 4 end, 9 return from a
// side file); 1 when it handled the step.
int nav_seek_prepare(int operation);
