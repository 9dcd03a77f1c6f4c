#pragma once

struct MovieRunFlags {
    bool trick_display_held = false;  // a TC record holds the trick display
    bool pause_pending = false;       // a PA pause is waiting for its timer
};

struct MovieStopState {
    int stop_count = 0;               // stops passed so far on this page run
};

struct MovieBoardIndex {
    int marker_stop_count = 0;        // the stop count at the current board marker
};

extern MovieRunFlags g_movie_flags;
extern MovieStopState g_movie_stops;
extern MovieBoardIndex g_movie_board;

void movie_reset();
// Runs the movie's page: 1 from the start up to its first stop (see the movie engine for the other
// arguments). Returns 1 done, 0 not run.
int movie_run_page(int argument);
// Resumes the movie after a stop.
void movie_continue();
// The answer button's accelerator letter (upper case), 0 while there is no button.
char answer_button_accelerator();
// Puts the answer button where the layout wants it, when it exists.
void place_answer_button();
