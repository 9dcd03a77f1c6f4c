#include "engine/navigation_state.h"

#include "base/command_ids.h"
#include "engine/movie_state.h"
#include "engine/question_state.h"

NavigationState g_navigation;
void reset_navigation_state() { g_navigation = NavigationState{}; }

MoviePosition movie_position() {
    // The question counts only while its set is showing: a closed set leaves nothing to return to.
    const int question = question_set_open() ? g_question_set.current : -1;
    return MoviePosition{g_movie_stops.current_page, g_movie_stops.stop_count, question};
}

unsigned nav_button_command(int index) {
    switch (index) {
        case NAV_START: return CMD_START_OF_DEAL;
        case NAV_BACK: return CMD_STEP_BACK;
        case NAV_STOP: return CMD_STOP;
        case NAV_FORWARD: return CMD_STEP_FORWARD;
        case NAV_END: return CMD_GO_TO_END;
        case NAV_FIRST_PAGE: return CMD_FIRST_PAGE_OF_CHAPTER;
        default: return 0;
    }
}
