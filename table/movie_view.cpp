#include "table/movie_view.h"

#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "lessons/lesson_page_state.h"
#include "lessons/text_styles.h"

bool movie_full_height_text() { return g_movie_flags.full_height_text == 1; }

bool movie_title_style_made() { return g_chapter_title_style.font1.valid(); }

bool movie_current_colour(platform::Color* out) {
    // The slot is range-checked before the lookup, and a null out only asks whether a current slot
    // exists.
    const int slot = g_colour_slots.current_slot;
    if (slot < 0 || slot >= COLOUR_SLOT_COUNT) return false;
    if (out) *out = colour_slot_colour(slot);
    return true;
}

bool movie_colour_slot(int slot, platform::Color* out) {
    if (slot < 0 || slot >= COLOUR_SLOT_COUNT) return false;
    if (out) *out = colour_slot_colour(slot);
    return true;
}

MatchTitle match_title() {
    MatchTitle t;
    t.pairs = g_match.pairs_event;
    // The room of the board marker last run: every board's page names its own room.
    t.room = g_match.room == ROOM_CLOSED ? 1 : 0;
    // The board shown, by its real number when the match gives one.
    t.board = g_match.board;
    const int slot = match_slot_of_board(g_match.board);
    if (slot >= 0 && g_match.real_board[slot] > 0) t.board = g_match.real_board[slot];
    return t;
}

bool match_player_names_in_force() { return g_match.match_document; }
