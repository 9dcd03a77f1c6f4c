// The toolbar buttons enabled, disabled or hidden for what the program shows.
#include "table/toolbar_states.h"

#include "base/command_ids.h"
#include "base/main_window.h"
#include "base/text_case.h"
#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/book_state.h"
#include "engine/card_play.h"
#include "engine/document_state.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/play_state.h"
#include "engine/toolbar_requests.h"
#include "lessons/navigation.h"
#include "problems/training.h"
#include "table/toolbar.h"

void set_command_enabled_in_table(unsigned command, bool enabled) { set_toolbar_button_state_in_table(command, enabled); }

// The toolbar is brought into line with the book state first, so that the states set afterwards
// land on the buttons that stay on screen.
void reset_command_states_in_table() {
    follow_book_state_in_toolbar();
    for (int i = NAV_START; i <= NAV_END; ++i) enable_nav_button(i, false);
}

// Outside a problem, the start and back buttons keep whatever state they had, because only the
// problem branch writes them.
void update_command_states_in_table() {
    set_toolbar_button_state_in_table(CMD_GO_TO_END, true);
    enable_nav_button(NAV_FORWARD, false);
    enable_nav_button(NAV_STOP, false);
    if (document_is_problem()) {
        // One card played leaves both buttons disabled; the second card enables them.
        bool played = g_play.cards_played >= 2;
        enable_nav_button(NAV_START, played);
        enable_nav_button(NAV_BACK, played);
    }
}

// Every button here needs a single-deal document with bid_along set. Given that, start and back
// need something already applied, while forward and end need something left to apply. In the
// middle of the record all four are enabled.
void update_record_nav_buttons_in_table() {
    const bool stepping = g_document.bid_along && document_is_single_deal();
    const bool applied = g_call_list.applied > 0 || g_play.cards_played > 0;
    // Calls remain while applied is below count. Cards are counted from 1, with card[0] holding
    // the number of the last one: if it is 52, next = 52 still leaves a card, while 53 or 0 leaves
    // none.
    const bool remain = g_call_list.applied < g_call_list.count ||
                        (g_played_cards.next >= 1 && g_played_cards.next <= g_played_cards.card[0]);
    enable_nav_button(NAV_START, stepping && applied);
    enable_nav_button(NAV_BACK, stepping && applied);
    enable_nav_button(NAV_STOP, false);
    enable_nav_button(NAV_FORWARD, stepping && remain);
    enable_nav_button(NAV_END, stepping && remain);
}

// An open book takes precedence: the two buttons then move between chapters, and the early return
// keeps the training deals from overwriting their states.
void update_prev_next_deal_buttons_in_table() {
    follow_book_state_in_toolbar();
    if (g_book.open) {
        int entry = g_book.current_entry;
        int count = static_cast<int>(g_book.chapters.size());
        // The start file is no chapter: nothing comes before it.
        set_toolbar_button_state_in_table(CMD_PREVIOUS_DEAL, entry > 0 && entry < count);
        // With 5 chapters, entry 0 enables only next, entry 4 only previous, and entries 1 to 3
        // both. An empty chapter list gives no next for entry 0.
        set_toolbar_button_state_in_table(CMD_NEXT_DEAL, entry < count - 1);
        return;
    }
    // Neighbouring training deals count only for a problem shown while a contents level above 0 is
    // set.
    bool from_contents = document_is_problem() && g_contents_level > 0;
    set_toolbar_button_state_in_table(CMD_PREVIOUS_DEAL, from_contents && training_deal_has_previous());
    set_toolbar_button_state_in_table(CMD_NEXT_DEAL, from_contents && training_deal_has_next());
}

// For a match document the board buttons are left alone, since update_board_nav_buttons_in_table
// sets them from the cursor.
void update_match_buttons_in_table() {
    if (!g_book.open && g_match.match_document) {
        set_toolbar_button_state_in_table(CMD_SCOREBOARD, true);
        set_toolbar_button_state_in_table(CMD_OTHER_ROOM, !g_match.pairs_event);
    }
    update_view_buttons_in_table();
    if (!g_match.match_document) {
        set_toolbar_button_state_in_table(CMD_NEXT_BOARD, false);
        set_toolbar_button_state_in_table(CMD_PREVIOUS_BOARD, false);
    }
    set_toolbar_button_state_in_table(CMD_FIRST_PAGE_OF_CHAPTER, false);
    refresh_deal_window(0);
}

// Full-height text disables both buttons except in a problem.
void update_view_buttons_in_table() {
    bool on = !(g_movie_flags.full_height_text == 1 && !document_is_problem());
    set_toolbar_button_state_in_table(CMD_SHOW_PLAYED_CARDS, on);
    // A saved view mode other than -99 means the page has imposed its own choice, so the user
    // cannot switch pictures until it is given back. A problem ignores this.
    set_toolbar_button_state_in_table(CMD_PICTURES_OF_CARDS, on && !(g_play_settings.saved_view_mode != -99 && !document_is_problem()));
}

// Boards count from 1: of 16 boards, the first enables only next and the last only previous.
void update_board_nav_buttons_in_table() {
    if (!g_match.match_document) return;
    set_toolbar_button_state_in_table(CMD_PREVIOUS_BOARD, g_movie_board.board_cursor > 1);
    set_toolbar_button_state_in_table(CMD_NEXT_BOARD, g_movie_board.board_cursor < g_document.board_count);
}

void disable_deal_buttons_in_table() {
    for (unsigned command : {CMD_SCOREBOARD, CMD_OTHER_ROOM, CMD_NEXT_BOARD, CMD_PREVIOUS_BOARD, CMD_CLAIM,
                             CMD_BIG_DEAL, CMD_PICTURES_OF_CARDS, CMD_SHOW_PLAYED_CARDS})
        set_toolbar_button_state_in_table(command, false);
    for (int i = NAV_START; i <= NAV_END; ++i) enable_nav_button(i, false);
}

// Y or N imposes a view for the page, in either case of letter; another letter hands the user's
// own setting back. During full-height text that return is skipped and the saved value is kept for
// later.
void toggle_view_mode_in_table(char letter) {
    int before = g_display_options.pictures_of_cards;
    bool full_height = g_movie_flags.full_height_text == 1;
    char c = upper_ascii(letter);
    if (c == 'Y' || c == 'N') {
        // Only the first Y or N saves. If the user has -1, Y saves -1 and sets 1; a following N
        // sets -1 without touching the saved value, which would otherwise become the movie's 1.
        if (g_play_settings.saved_view_mode == -99) g_play_settings.saved_view_mode = before;
        g_display_options.pictures_of_cards = c == 'Y' ? 1 : -1;
        set_toolbar_button_state_in_table(CMD_PICTURES_OF_CARDS, false);
    } else if (g_play_settings.saved_view_mode != -99 && !full_height) {
        g_display_options.pictures_of_cards = g_play_settings.saved_view_mode;
        g_play_settings.saved_view_mode = -99;
        set_toolbar_button_state_in_table(CMD_PICTURES_OF_CARDS, true);
    }
    // The window is redrawn only when the value really changed, so a repeated Y costs nothing.
    if (g_display_options.pictures_of_cards != before && !full_height) refresh_deal_window(0);
}


void install_toolbar_state_hooks() {
    g_toolbar_hooks.reset_command_states = reset_command_states_in_table;
    g_toolbar_hooks.update_command_states = update_command_states_in_table;
    g_toolbar_hooks.update_prev_next_deal_buttons = update_prev_next_deal_buttons_in_table;
    g_toolbar_hooks.update_match_buttons = update_match_buttons_in_table;
    g_toolbar_hooks.set_command_enabled = set_command_enabled_in_table;
    g_toolbar_hooks.update_view_buttons = update_view_buttons_in_table;
    g_toolbar_hooks.update_board_nav_buttons = update_board_nav_buttons_in_table;
    g_toolbar_hooks.disable_deal_buttons = disable_deal_buttons_in_table;
    g_toolbar_hooks.toggle_view_mode = toggle_view_mode_in_table;
    g_toolbar_hooks.update_record_nav_buttons = update_record_nav_buttons_in_table;
}

// The deal window is going: the user's own setting comes back whatever the page shows, so that the
// profile saves his choice and not the movie's.
void restore_saved_view_mode() {
    if (g_play_settings.saved_view_mode == -99) return;
    g_display_options.pictures_of_cards = g_play_settings.saved_view_mode;
    // Back at -99, a second call does nothing and the next Y or N saves afresh.
    g_play_settings.saved_view_mode = -99;
}
