/*
 * Holds the state of the loaded movie and its run, resets it, and takes down the answer button.
 */
#include "engine/movie_state.h"

#include <utility>

#include "platform/controls.h"

MovieText g_movie_text;
MovieStopState g_movie_stops;
MovieRunFlags g_movie_flags;
MovieBoardIndex g_movie_board;
AnswerButtonState g_answer_button;
MovieRunRequests g_movie_requests;
std::string g_tag_argument;
unsigned g_movie_generation = 0;

// This forgets the answer button without destroying its window, so destroy_answer_button has to
// run first while one exists.
void reset_movie_records() {
    g_movie_text = MovieText{};
    g_movie_stops = MovieStopState{};
    g_movie_flags = MovieRunFlags{};
    g_movie_board = MovieBoardIndex{};
    g_answer_button = AnswerButtonState{};
    g_movie_requests = MovieRunRequests{};
    g_tag_argument.clear();
    ++g_movie_generation;
}

void destroy_answer_button() {
    platform::Window* b = g_answer_button.button;
    // The record is cleared before the window goes, so code run during the destruction finds no
    // button there.
    g_answer_button.button = nullptr;
    g_answer_button.accelerator = 0;
    if (!platform::is_window(b)) {
        g_answer_button.previous_proc = nullptr;
        return;
    }
    if (g_answer_button.previous_proc) platform::replace_window_proc(b, std::move(g_answer_button.previous_proc));
    g_answer_button.previous_proc = nullptr;
    platform::destroy_window(b);
}
