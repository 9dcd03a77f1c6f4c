#pragma once

// Replays that run the movie without painting.
struct NavigationState {
    bool silent_replay = false;
    bool back_step_rerun = false;
    bool fast_forward = false;
    bool repaint_suppressed = false;
    bool chapter_seek = false;   // a book chapter is being stepped silently to a stop
    bool restoring_position = false;  // a saved reading position is being replayed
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

// One step forward.
void nav_next();
// Sets the navigation buttons for a movie, deal or problem.
void update_nav_buttons_state();
// Empties the variation list.
void variation_clear();
// Enables or disables one navigation button (0 start, 1 back, 2 stop, 3 forward, 4 end, 5 first page).
void enable_nav_button(int index, bool on);
