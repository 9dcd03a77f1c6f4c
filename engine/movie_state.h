#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/command_ids.h"
#include "platform/window.h"

// The movie engine's state: the loaded movie, where its run stands, and what the run leaves for the
// steps after the page. The commentary and page-style records are in engine/page_state.h.

inline constexpr int MOVIE_PAGE_COUNT = 3000;

// The loaded movie: its text is the document buffer; page k spans [offset[k], offset[k + 1]).
// Only page 1 is ever filled.
struct MovieText {
    std::size_t page_offset[MOVIE_PAGE_COUNT + 1] = {};
};

struct MovieStopState {
    int stop_count = 0;                        // stops passed on the page being run
    int page_stop_max[MOVIE_PAGE_COUNT] = {};  // the highest stop count reached per page
    int pending_stops = -1;                    // the stop at which the next run halts; -1 the first one
    std::size_t resume_offset = 0;             // just after the stop where the run halted, plus 1; 0 none
    int resume_page = 0;
    int current_page = -1;                     // the target page of the run
    int last_stop_tag = 0;                     // the last stop-like tag executed
    int back_step_defer = 0;                   // while set a stop does not halt (the back step undoes cards)
    bool next_page_suppressed = false;         // set by the back step: NE is executed, not noted
    bool link_ahead = false;                   // halted, and the next stop-like tag of the page is LF
    int text_shown = -1;                       // the run's text-shown state (-1, 0 or 1)
};

enum FastForwardState {
    FAST_FORWARD_OFF = 0,
    FAST_FORWARD_RUNNING = 1,
    FAST_FORWARD_LINK_REACHED = 2,  // an LF record was reached
    FAST_FORWARD_END_REACHED = 3,   // the end of the page was reached
};

struct MovieRunFlags {
    // The silent replay, the back-step re-run and the chapter seek are g_navigation's flags; the lesson
    // view is g_document.lesson_view.
    int fast_forward_state = FAST_FORWARD_OFF;  // a FastForwardState
    bool stop_request = false;    // ends a fast-forward or a deal-record search
    bool movie_busy = false;      // the rewind steps the movie
    int full_height_text = 0;     // 1 the commentary takes the whole window (BT), 0 below the table (ST)
    bool keep_on_link_load = false;  // an LM in a book: the movie reset keeps the page settings
    std::uint32_t pause_ms = 0;   // length of the pending PA pause, 0 none
    bool pause_pending = false;   // a PA pause waits for its timer
    bool trick_display_held = false;  // a TC record holds the trick display
};

struct MovieBoardIndex {
    // (The number of QX records the loader counted is g_document.board_count.)
    int board_cursor = 0;              // QX records passed in the run
    std::vector<int> board_stops;      // the stop count at each QX, index from 1 (0 unused)
    int side_file_return_stops = -1;   // stop count saved at a jump to a side file, -1 none
    int side_file_return_board = 0;
    int target_board = -1;             // the board a back step heads for, -1 none
};

// The answer button of an AQ stop.
struct AnswerButtonState {
    platform::Window* button = nullptr;
    char accelerator = 0;               // its letter, upper case
    platform::WindowProc previous_proc; // the procedure it had before ours
    bool quiz_button = false;           // the book contents made it a quiz button
};

// What tags leave for the run to apply after the page.
// (The seat and auction-row requests of SK and SA are the movie table's, engine/movie_table.h.)
struct MovieRunRequests {
    std::string background_picture;     // BM, at most 199 characters
    std::string popup_link;             // DB, at most 51 characters
    std::string last_link_name;         // the last file an LF or LM named, at most 29 characters
};

extern MovieText g_movie_text;
extern MovieStopState g_movie_stops;
extern MovieRunFlags g_movie_flags;
extern MovieBoardIndex g_movie_board;
extern AnswerButtonState g_answer_button;
// The answer button goes (its procedure given back first); the record forgets it and its letter.
void destroy_answer_button();
extern MovieRunRequests g_movie_requests;
// The argument of the tag being executed (a tag's text is at most 11,999 characters; the IH and IA
// wrapping adds a few).
extern std::string g_tag_argument;
// Moves on with every movie reset: a run that sees it change knows another document took over.
extern unsigned g_movie_generation;

// Every record above back to its fresh state; the movie's generation counts on (the lessons' reset
// also destroys the answer button window).
void reset_movie_records();
