#include "lessons/movie_state.h"

MovieRunFlags g_movie_flags;
MovieStopState g_movie_stops;
MovieBoardIndex g_movie_board;

void movie_reset() {
    g_movie_flags = MovieRunFlags{};
    g_movie_stops = MovieStopState{};
    g_movie_board = MovieBoardIndex{};
}

int movie_run_page(int) { return 0; }
void movie_continue() {}
char answer_button_accelerator() { return 0; }
void place_answer_button() {}
