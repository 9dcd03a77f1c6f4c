#pragma once

// Replays that run the movie without painting.
struct NavigationState {
    bool silent_replay = false;
    bool back_step_rerun = false;
    bool fast_forward = false;
    bool repaint_suppressed = false;
};

extern NavigationState g_navigation;
void reset_navigation_state();
