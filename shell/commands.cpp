// The command dispatcher and the command states of the toolbar buttons.
#include "shell/commands.h"

#include <cctype>
#include <iterator>

#include "base/app_state.h"
#include "base/fonts.h"
#include "base/input_box.h"
#include "base/language.h"
#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/book_state.h"
#include "engine/card_play.h"
#include "engine/defenders.h"
#include "engine/document_state.h"
#include "engine/end_of_play.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/movie_table.h"
#include "engine/navigation_state.h"
#include "engine/page_state.h"
#include "engine/play_state.h"
#include "lessons/annotation.h"
#include "lessons/book_windows.h"
#include "lessons/books.h"
#include "lessons/contents_page.h"
#include "lessons/entry_questions.h"
#include "lessons/links.h"
#include "lessons/movie_engine.h"
#include "lessons/navigation.h"
#include "lessons/questions.h"
#include "platform/event_loop.h"
#include "platform/system.h"
#include "problems/played_lines.h"
#include "problems/text_stops.h"
#include "problems/training.h"
#include "problems/training_contents.h"
#include "shell/aux_windows.h"
#include "shell/options_dialog.h"
#include "shell/start_dialog.h"
#include "table/bidding_box.h"
#include "table/card_animation.h"
#include "table/printing.h"
#include "table/toolbar.h"
#include "team_matches/close_document.h"
#include "team_matches/contest.h"
#include "team_matches/match_editors.h"
#include "team_matches/match_files.h"
#include "team_matches/match_scoring.h"
#include "team_matches/score_window.h"

using platform::Window;

namespace {

using Handler = int (*)(Window* w, unsigned id);

// Flips an option kept as 1 for on and -1 for off. Any value other than 1 counts as off and
// becomes 1, so a 0 is turned on.
int negate(int v) { return v == 1 ? -1 : 1; }

// Ends a trick pause without gathering a completed trick.
void end_trick_pause() {
    // finish_trick_pause reads its mode from this flag, so it is set for the one call and then put
    // back to what it was, not simply to false, in case a rerun is already under way.
    bool before = g_navigation.back_step_rerun;
    g_navigation.back_step_rerun = true;
    finish_trick_pause();
    g_navigation.back_step_rerun = before;
}

// The common reset of the open-chooser and training-contents commands.
void common_reset() {
    // The question about the open document comes first, while its state is still whole; everything
    // after it throws that state away. The deal and auction are cleared last, once the book, match
    // and document modes are off.
    confirm_close_document();
    g_deal_window_state.page = 0;
    reset_command_states();
    if (g_book.open) leave_book_mode(false);
    g_book.current_entry = 0;
    reset_contents_page();
    g_match.match_mode = 0;
    g_document.mode = DOC_NONE;
    clear_deal_and_auction();
}

// Fills the table places of commands without an action, so the dispatcher can call an entry
// without testing for null.
int nothing(Window*, unsigned) { return 0; }

int nav_start(Window*, unsigned) {
    nav_rewind();
    return 0;
}

int first_page_of_chapter(Window*, unsigned) {
    nav_rewind(true);
    return 0;
}

int step_back(Window*, unsigned) {
    // Fast replay holds for the step back only. Afterwards the mode is normal, whatever it was
    // before the command.
    set_replay_mode(REPLAY_FAST);
    nav_back();
    set_replay_mode(REPLAY_NORMAL);
    return 0;
}

int step_forward(Window*, unsigned) {
    // The mode is recorded before it is overwritten with normal; the other way round the record
    // would say normal each time.
    g_commands.replay_mode_before_forward = replay_mode();
    set_replay_mode(REPLAY_NORMAL);
    nav_next();
    // A page that ends in an automatic next record leaves its next step silent; any other page does not.
    if (!g_navigation.silent_replay) g_movie_flags.fast_forward_state = FAST_FORWARD_OFF;
    return 0;
}

int go_to_end(Window*, unsigned) {
    nav_play();
    return 0;
}

int stop(Window*, unsigned) {
    nav_stop();
    return 0;
}

int text_pane(Window*, unsigned) {
    // This switch runs between 1 and 0, unlike the display options, which run between 1 and -1.
    g_text_pane.pane = g_text_pane.pane == 1 ? 0 : 1;
    set_question_box_focus();
    return 0;
}

int scoreboard(Window*, unsigned) {
    scoreboard_hook();
    return 0;
}

int open_chooser(Window*, unsigned) {
    common_reset();
    // The mode tested next is read after this call, so the choice must already be stored when the
    // dialog returns.
    show_start_dialog(4);
    // The chooser keeps the button pressed as its mode: "Bridge Match" goes on to the open-match
    // dialog; any other choice does nothing.
    if (g_start_dialog.mode == START_DIALOG_MATCH_CHOICE) open_match_file();
    return 0;
}

int quit(Window* w, unsigned) {
    // After the check the document counts as saved: the close message does not ask again.
    confirm_close_document();
    if (platform::is_window(w)) platform::send_message(w, platform::MSG_CLOSE);
    return 0;
}

// The boards and rooms of a loaded match.
int other_room(Window*, unsigned) {
    // The board number stays and only the room changes; any room other than the open one leads to
    // the open room. Without a loaded match nothing happens.
    if (g_match.match_document) switch_match_board(g_match.room == ROOM_OPEN ? ROOM_CLOSED : ROOM_OPEN, g_match.board);
    return 0;
}

int next_board(Window*, unsigned) {
    // The number is passed on without a range check, so from board 5 it asks for 6 and
    // switch_match_board decides. The buttons are updated only when it reports a change.
    if (g_match.match_document && switch_match_board(g_match.room, g_match.board + 1)) update_board_nav_buttons();
    return 0;
}

int previous_board(Window*, unsigned) {
    if (g_match.match_document && switch_match_board(g_match.room, g_match.board - 1)) update_board_nav_buttons();
    return 0;
}

int new_match(Window*, unsigned) {
    start_new_match();
    return 0;
}

int auction_window(Window*, unsigned) {
    // Creation does nothing outside the contest, so the handle is tested again before showing. A
    // new box is made hidden, which is why showing it is a step of its own.
    if (!platform::is_window(g_aux.auction_box)) create_auction_box();
    if (platform::is_window(g_aux.auction_box)) platform::show_window(g_aux.auction_box, platform::SHOW_NORMAL);
    return 0;
}

int place_auction(Window*, unsigned) {
    place_auction_window();
    return 0;
}

int open_match(Window*, unsigned) {
    open_match_file();
    return 0;
}

int contest(Window*, unsigned) {
    enter_contest();
    return 0;
}

int close_document(Window*, unsigned) {
    // Set before destroy_aux_windows, which closes the deal window only when no training deal is
    // current and no book is open. Leaving the book comes after that call on purpose of the same
    // test: with a book open the deal window stays.
    g_training.current_deal = -1;
    bidding_box_off();
    confirm_close_document();
    g_match.match_mode = 0;
    // A problem reached from the training contents keeps its document mode; other documents are
    // marked as none.
    if (!(document_is_problem() && g_contents_level > 0)) g_document.mode = DOC_NONE;
    destroy_aux_windows();
    reset_command_states();
    if (g_book.open) leave_book_mode(false);
    return 0;
}

int show_played_cards(Window*, unsigned) {
    toggle_show_played_cards();
    return 0;
}

int play_highest(Window*, unsigned) {
    play_highest_in_suit();
    return 0;
}

int play_lowest(Window*, unsigned) {
    play_lowest_in_suit();
    return 0;
}

// In a problem the trick solver decides whether declarer can still take his tricks; elsewhere the
// user says how many tricks are claimed.
int claim(Window*, unsigned) {
    if (document_is_problem()) {
        // A pause still running is ended first, and the two forward buttons go off, before the
        // verdict is worked out.
        end_trick_pause();
        set_toolbar_button_state(CMD_STEP_FORWARD, false);
        set_toolbar_button_state(CMD_GO_TO_END, false);
        // The trick search decides whether declarer can still take the tricks needed; when it
        // cannot tell, neither is said and the verdict is the one for an undecided problem.
        const int makeable = claim_contract_makeable();
        // A result of 1 sets made, 0 sets defeated, and any other value leaves both at 0, so the
        // two are not set together.
        g_play.contract_made = makeable == 1 ? 1 : 0;
        g_play.contract_defeated = makeable == 0 ? 1 : 0;
        show_problem_verdict();
        start_end_of_hand_feedback();
        return 0;
    }
    g_input_box.caption = "Tricks claimed:";
    // The box opens with the tricks the contract needs as its suggestion.
    g_input_box.initial_text = std::to_string(g_contract.tricks_needed);
    show_input_box();
    if (g_input_box.cancelled) return 0;
    // A number of tricks, 0 to 13; anything else claims nothing and changes nothing.
    int tricks = 0, digits = 0;
    // Reads the leading digits: "9" gives 9 and "12 tricks" gives 12, as reading stops at the
    // space. "130" reaches a third digit and is refused, "14" is above 13, and an empty answer has
    // no digit. Stopping at the third digit also keeps the number small however long the answer
    // is.
    for (char c : g_input_box.answer) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        if (++digits > 2) break;
        tricks = tricks * 10 + (c - '0');
    }
    if (digits == 0 || digits > 2 || tricks > 13) {
        platform::beep();
        return 0;
    }
    // Reached only with a number from 0 to 13, so a refused or cancelled entry leaves the document
    // unchanged.
    g_play.tricks_claimed = tricks;
    g_document.changed = true;
    int slot = match_shown_slot();
    // In a match the claim is also a board result. It is stored before it is announced and scored,
    // and a negative slot means there is no result to write to.
    if (g_match.match_mode == 1 && slot >= 0) {
        g_match.result[g_match.room][slot].tricks_made = g_play.tricks_claimed;
        announce_play_result();
        score_board_result(slot);
    }
    return 0;
}

int colour(Window* w, unsigned id) {
    // From the options dialog the chooser stands over the dialog.
    if (choose_color(g_options_dialog ? g_options_dialog : w, id) == 1) refresh_deal_window(1);
    return 0;
}

// A blank deal, for entry card by card.
int new_deal(Window*, unsigned) {
    // The user is asked about the old document before anything is wiped; after this line its deal,
    // text and name are gone.
    confirm_close_document();
    clear_deal_and_auction();
    g_movie_flags.full_height_text = 0;
    // The text is ended at its first byte and the length set to 0 together, so that code using
    // either one sees an empty document.
    if (char* text = g_document_text()) text[0] = '\0';
    g_document.length = 0;
    clear_commentary();
    // Marks the deal as one being entered card by card; the settings below give the rest of the
    // program a neutral start with no match, no file name and nobody vulnerable.
    g_commands.blank_deal_entry = true;
    g_links.deal_record_missing = false;
    g_match.match_mode = 0;
    g_match.match_document = false;
    g_movie_board.board_cursor = 0;
    g_contract.ns_vulnerable = g_contract.ew_vulnerable = 0;
    g_document.lin_document = true;
    g_auction.pass_count = -1;
    g_document.name.clear();
    g_commands.user_entry_mode = 0;
    g_document.mode = DOC_LIN;
    g_play.seat_on_play = SOUTH;
    g_play.selected_suit = SPADES;
    g_play.selected_rank = NO_RANK;
    // Dealer, seat to act, auction column and dealer column must agree: all four are set to West,
    // with the auction at row 1.
    g_contract.dealer = WEST;
    g_play.turn_seat = WEST;
    g_auction.row = 1;
    g_auction.column = COLUMN_WEST;
    g_auction.dealer_column = COLUMN_WEST;
    if (g_book.open) leave_book_mode(false);
    // Cleared after the steps above, so the blank deal starts as unchanged; changes made from here
    // on count.
    g_document.changed = false;
    g_play.tricks_claimed = 0;
    g_contract.dummy = 0;
    g_auction.last_bid_level = 0;
    g_movie_table.play_flow = 0;
    set_up_board_window();
    // The hands are laid face up, and the names in room 0 are replaced by the plain seat names, so
    // no player of the former document remains.
    for (int seat = SOUTH; seat <= EAST; ++seat) {
        g_hand_shown[seat] = HAND_FACE_UP;
        g_player_names.room_seat[0][seat] = seat_name(seat);
    }
    // The counts are taken again because the cards were cleared above; is_card_button_allowed, for
    // one, relies on them.
    recount_suit_lengths(1, 4, 1, 4);
    recreate_deal_toolbar();
    update_match_buttons();
    // An empty deal has nothing to step through, so the whole range of navigation buttons goes
    // off, both ends included.
    for (int i = NAV_START; i <= NAV_END; ++i) enable_nav_button(i, false);
    return 0;
}

int annotation(Window*, unsigned) {
    open_annotation_window();
    return 0;
}

int about(Window*, unsigned) {
    show_start_dialog(1);
    return 0;
}

int confirm_end_of_trick(Window*, unsigned) {
    // Changes the setting only; nothing is repainted.
    g_display_options.confirm_end_of_trick = negate(g_display_options.confirm_end_of_trick);
    return 0;
}

int bid_along(Window*, unsigned) {
    // A book page keeps its own course, so the command is ignored there. Otherwise it works as a
    // switch: an entry mode other than 0 is ended and a playable suit selected, while 0 starts
    // bidding along.
    if (g_book.open) return 0;
    if (g_commands.user_entry_mode != 0) {
        g_commands.user_entry_mode = 0;
        select_playable_suit();
    } else {
        start_bid_along();
    }
    refresh_deal_window(1);
    return 0;
}

int table_of_contents(Window*, unsigned) {
    end_trick_pause();
    // This call acts only for a problem opened from the training contents. The book's list is
    // shown as well when a book is open.
    show_problem_or_list(1);
    if (g_book.open) show_book_contents();
    return 0;
}

int previous_deal(Window*, unsigned) {
    end_trick_pause();
    // The button goes off before the move begins. A problem outside a book steps the training deal
    // by -1 and then opens it; everything else, a problem inside a book included, goes by chapter.
    set_toolbar_button_state(CMD_PREVIOUS_DEAL, false);
    if (document_is_problem() && !g_book.open) {
        step_training_deal(-1);
        show_problem_or_list(0);
    } else {
        previous_chapter();
    }
    return 0;
}

int next_deal(Window*, unsigned) {
    set_toolbar_button_state(CMD_NEXT_DEAL, false);
    end_trick_pause();
    if (document_is_problem() && !g_book.open) {
        step_training_deal(1);
        // The step only chooses the deal; this call opens it, and does nothing when the contents
        // level is 0.
        show_problem_or_list(0);
    } else {
        next_chapter();
    }
    return 0;
}

int open_book(Window*, unsigned) {
    // The document is confirmed before book mode is entered, so the question still concerns the
    // old document.
    confirm_close_document();
    enter_book_mode();
    // The book dialog's template is not among the program's resources: nothing is shown.
    open_book_dialog();
    return 0;
}

int pictures_of_cards(Window*, unsigned) {
    toggle_pictures_of_cards();
    // The saved mode follows the new setting so that the two agree, but a value of -99 is left
    // alone.
    if (g_play_settings.saved_view_mode != -99) g_play_settings.saved_view_mode = g_display_options.pictures_of_cards;
    return 0;
}

int answer_button(Window*, unsigned) {
    // The lesson goes on first and the repaint follows, so the window shows the state after the
    // step.
    movie_continue();
    refresh_deal_window(0);
    return 0;
}

int print(Window* w, unsigned) {
    print_deal_window(w);
    return 0;
}

int training_contents(Window*, unsigned) {
    common_reset();
    show_training_contents();
    return 0;
}

int count_window(Window*, unsigned) {
    // The setting flips in every case, but a window is made only when a problem is open. Switching
    // off destroys the window, and its destroy message clears the handle.
    g_display_options.count_window = negate(g_display_options.count_window);
    if (g_display_options.count_window != 1) {
        if (platform::is_window(g_aux.count_window)) platform::destroy_window(g_aux.count_window);
    } else if (document_is_problem()) {
        create_count_window();
        if (g_display_options.big_deal != 1 && platform::is_window(g_aux.count_window))
            platform::show_window(g_aux.count_window, platform::SHOW_NORMAL);
    }
    return 0;
}

int options(Window*, unsigned) {
    show_options_dialog();
    return 0;
}

int restore_default_colours(Window*, unsigned) {
    load_color_file();
    refresh_deal_window(1);
    return 0;
}

int annotate_cards(Window*, unsigned) {
    g_display_options.annotate_cards = negate(g_display_options.annotate_cards);
    refresh_deal_window(1);
    // The question box goes when annotating is switched off, except in a text document.
    if (g_document.mode != DOC_TEXT && g_display_options.annotate_cards != 1) destroy_question_box();
    return 0;
}

int reopen(Window*, unsigned) {
    // Only a chapter can be reopened; the window it is shown in goes first and comes back with it.
    if (!g_book.open || g_book.current_entry < 0) return 0;
    // The test above must come before this line: outside a book there would be no chapter to bring
    // the window back.
    if (platform::is_window(g_deal_window)) platform::destroy_window(g_deal_window);
    reopen_chapter();
    return 0;
}

int sound(Window*, unsigned) {
    g_display_options.sound = negate(g_display_options.sound);
    return 0;
}

int big_deal(Window*, unsigned) {
    // Besides the repaint, this setting decides whether the auction box draws its bottom line.
    g_display_options.big_deal = negate(g_display_options.big_deal);
    refresh_deal_window(1);
    return 0;
}

int font(Window*, unsigned id) {
    // The id is passed on because one handler serves three font commands.
    font_command(id);
    return 0;
}

int fancy_deck(Window*, unsigned) {
    // The deck choice is 1 or 0, not 1 or -1, so negate would not fit here.
    g_play_settings.deck_choice = g_play_settings.deck_choice == 1 ? 0 : 1;
    refresh_deal_window(1);
    return 0;
}

// 102 to 113.
const Handler kLowTable[12] = {
    nav_start,   // 102
    step_back,   // 103
    stop,        // 104
    step_forward,  // 105
    go_to_end,   // 106
    bid_along,   // 107
    text_pane,   // 108
    nothing,     // 109 scrolls a solution text pane the program never shows
    nothing,     // 110
    scoreboard,  // 111
    other_room,  // 112
    next_board,  // 113
};

// First and last id of the upper command range, both included: 1147 - 1025 + 1 = 123 entries.
constexpr unsigned HIGH_FIRST = 1025, HIGH_LAST = 1147;

// Names the handler for an id without running it. Ids with the same action share a handler, such
// as step back and previous page; the nine colour commands share one that tells them apart by the
// id it receives.
Handler high_handler(unsigned id) {
    switch (id) {
        case CMD_OPEN_CHOOSER: return open_chooser;
        case CMD_QUIT: return quit;
        case CMD_CLOSE_DOCUMENT: return close_document;
        case CMD_STEP_BACK: case CMD_PREVIOUS_PAGE: return step_back;
        case CMD_START_OF_DEAL: return nav_start;
        case CMD_FIRST_PAGE_OF_CHAPTER: return first_page_of_chapter;
        case CMD_SHOW_PLAYED_CARDS: return show_played_cards;
        case CMD_PLAY_HIGHEST: return play_highest;
        case CMD_PLAY_LOWEST: return play_lowest;
        case CMD_SCOREBOARD: return scoreboard;
        case CMD_CLAIM: return claim;
        case CMD_COLOUR_DEAL: case CMD_COLOUR_AUCTION: case CMD_COLOUR_CURRENT_TRICK: case CMD_COLOUR_NAMES:
        case CMD_COLOUR_SPARE: case CMD_COLOUR_HAND: case CMD_COLOUR_DUMMY: case CMD_COLOUR_PLAYED_CARDS:
        case CMD_COLOUR_WHOS_TURN: return colour;
        case CMD_NEW_DEAL: return new_deal;
        case CMD_STEP_FORWARD: case CMD_NEXT_PAGE: return step_forward;
        case CMD_GO_TO_END: return go_to_end;
        case CMD_STOP_PLAY: return stop;
        case CMD_ANNOTATION: return annotation;
        case CMD_ABOUT: return about;
        case CMD_CONFIRM_END_OF_TRICK: return confirm_end_of_trick;
        case CMD_BID_ALONG: return bid_along;
        case CMD_TABLE_OF_CONTENTS: return table_of_contents;
        case CMD_PREVIOUS_DEAL: return previous_deal;
        case CMD_NEXT_DEAL: return next_deal;
        case CMD_OPEN_BOOK: return open_book;
        case CMD_PICTURES_OF_CARDS: return pictures_of_cards;
        case CMD_ANSWER_BUTTON: return answer_button;
        case CMD_PRINT: return print;
        case CMD_TRAINING_CONTENTS: return training_contents;
        case CMD_COUNT_WINDOW: return count_window;
        case CMD_RESTORE_DEFAULT_COLOURS: return restore_default_colours;
        case CMD_ANNOTATE_CARDS: return annotate_cards;
        case CMD_REOPEN_CHAPTER: return reopen;
        case CMD_SOUND: return sound;
        case CMD_BIG_DEAL: return big_deal;
        case CMD_FONT_ARIAL: case CMD_FONT_TIMES: case CMD_FONT_VERDANA: return font;
        case CMD_FANCY_DECK: return fancy_deck;
        case CMD_OTHER_ROOM: return other_room;
        case CMD_NEXT_BOARD: return next_board;
        case CMD_PREVIOUS_BOARD: return previous_board;
        case CMD_NEW_MATCH: return new_match;
        case CMD_CONTEST: return contest;
        case CMD_OPTIONS: return options;
        case CMD_AUCTION_WINDOW: return auction_window;
        case CMD_PLACE_AUCTION_WINDOW: return place_auction;
        case CMD_OPEN_MATCH: return open_match;
        // The rest do nothing by design (help, the unsupported ids, the match panel, saving without a
        // file choice).
        default: return nothing;
    }
}

// The table of ids 1025 to 1147, built once from the switch above.
struct HighTable {
    Handler handler[HIGH_LAST - HIGH_FIRST + 1];
    HighTable() {
        // Ids without a case of their own receive the empty handler, so no place in the array
        // stays unset.
        for (unsigned id = HIGH_FIRST; id <= HIGH_LAST; ++id) handler[id - HIGH_FIRST] = high_handler(id);
    }
};

}  // namespace

// Entry point for command ids. The low and high ranges go through tables, and the result is 0 for
// an id that belongs to neither. The third argument is not used.
int dispatch_command(Window* w, unsigned id, unsigned) {
    // Built at the first call and kept, so later commands cost one array access.
    static const HighTable high;
    // Tested before the tables, so the contest's ids cannot reach a handler even where the ranges
    // might overlap.
    if (id >= CMD_CONTEST_FIRST && id <= CMD_CONTEST_LAST) return 0;  // the contest's hook
    // The limit comes from the table's size: twelve entries from 102 cover 102 to 113, so id 105
    // takes entry 3, step_forward. A new entry widens the range by itself, but its place must
    // match its id.
    if (id >= CMD_NAV_START && id < CMD_NAV_START + std::size(kLowTable)) return kLowTable[id - CMD_NAV_START](w, id);
    if (id == CMD_MOVIE_START) return 0;
    // Id 1025 takes entry 0 and id 1147 entry 122; the range test keeps the subtraction from going
    // below zero or past the end.
    if (id >= HIGH_FIRST && id <= HIGH_LAST) return high.handler[id - HIGH_FIRST](w, id);
    return 0;
}

// Returns 1 when it has shown something and 0 when the document is not a problem from the training
// contents. A flag of 1 shows the list, any other value opens the current training deal.
int show_problem_or_list(int flag) {
    if (!(document_is_problem() && g_contents_level > 0)) return 0;
    // The line played so far is saved before the list or another deal takes over, and only when
    // there is a user to save it for.
    if (!g_app.user_id.empty()) save_played_line();
    if (flag == 1)
        show_training_contents();
    else
        open_training_deal();
    return 1;
}

void font_command(unsigned command) {
    int choice;
    switch (command) {
        case CMD_FONT_ARIAL: choice = -1; break;
        case CMD_FONT_TIMES: choice = 1; break;
        case CMD_FONT_VERDANA: choice = 2; break;
        // An unknown command leaves before any setting is touched, so choice has a value whenever
        // it is used below.
        default: return;
    }
    g_display_options.font_choice = choice;
    // The face name is derived from the choice, so both are changed together and before the three
    // font sets are made again. The repaint comes last so that it draws with the new fonts.
    g_display_options.font_face = font_face_for_choice(choice);
    create_text_fonts();
    make_main_fonts();
    create_table_fonts();
    refresh_deal_window(0);
}
