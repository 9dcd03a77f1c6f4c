#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/navigation_state.h"
#include "problems/hand_series.h"

// The saved reading position being restored at start-up (the restore mark itself, which keeps the
// opener from showing the window, is g_navigation.restoring_position).
struct SavedPositionState {
    int stored_page = -1;
    int stored_step = 0;
    int stored_question = -1;
    int text_pane_setting = -1;  // 1 or -1
};

extern SavedPositionState g_saved_position;
void reset_saved_position_state();

// Reads the hand-series list "HTYPES.".
void read_hand_series_list();
// The list's format on its own: lines of code, comma, description, ended by CR LF or LF; a byte 26
// or the end ends the list. A line with no comma, an empty code or a code longer than 5 characters
// gives no entry (it could never name the series it means); a longer description is cut to 49.
HandSeriesList parse_hand_series_list(const unsigned char* data, std::size_t size);

// The position file "LASTFILE" on its own.
enum PositionKind { POSITION_NONE = 0, POSITION_BOOK = 1, POSITION_MATCH = 2 };
struct SavedPosition {
    int kind = POSITION_NONE;
    std::string name;   // the book index name, or the match document's path
    int chapter = 0;
    int page = -1;
    int question = -1;
    int step = 0;
};
// POSITION_NONE for a file that is cut short or has no name within its first 101 bytes.
SavedPosition parse_position_file(const unsigned char* data, std::size_t size);
// The bytes of the match form: path (cut to what the name field holds), the marker 2, a zero byte,
// the match list's first visible line and chosen line.
std::string make_match_position(const std::string& path, int first_line, int chosen_line);

// Steps a movie forward until it stands at or after the target (page, then stop count, then
// question when one is given). Stops when a step changes the document mode or makes no progress, so
// that a position the movie can no longer reach never hangs. 1 reached, 0 not.
int seek_saved_position(const MoviePosition& target, const std::function<void()>& step,
                        const std::function<MoviePosition()>& where, const std::function<int()>& mode);

// Opens the start document and puts the reader back where the saved position says.
void restore_last_position();
// Writes the match-entry form of the saved position.
void save_last_position();
