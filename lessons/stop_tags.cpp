// The tags that play media, load pictures, keep answer comments, mark boards, declare the book,
// carry match records, switch the language and end the program.
#include "lessons/stop_tags.h"

#include "base/language.h"
#include "base/main_window.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "engine/file_pack.h"
#include "engine/lin_tags.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/tag_arguments.h"
#include "lessons/books.h"
#include "lessons/links.h"
#include "lessons/movie_engine.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "team_matches/match_records.h"

// Empty means no search is running. board_marker compares it with an upper-cased id, so it has to
// be stored in upper case.
std::string g_search_id;
StopTagState g_stop_tags;

void reset_stop_tags_state() {
    g_answer_comments = AnswerComments{};
    g_stop_tags = StopTagState{};
    g_search_id.clear();
}

namespace {

constexpr std::size_t BACKGROUND_NAME_MAX = 199, POPUP_LINK_MAX = 51, BOARD_FIELD_MAX = 99;

// No replay of any kind runs: the user is looking at this page as it is reached.
bool live_run() {
    return !g_navigation.silent_replay && !g_navigation.back_step_rerun && !g_navigation.chapter_seek &&
           !g_navigation.restoring_position && g_movie_flags.fast_forward_state != FAST_FORWARD_RUNNING && !g_movie_flags.movie_busy &&
           !g_navigation.rewind;
}

void follow_media_link(const std::string& name, int media_type) {
    if (name.empty()) return;
    follow_link(name, LINK_FILE_COMMAND, media_type);
}

// The leading digit picks the slot and the rest is the file name. The old picture goes first, so a
// digit alone just empties its slot.
void inline_picture(const std::string& arg) {
    const int digit = tag_digit(arg, 0);
    if (digit < 0) return;
    BitmapSlots& slots = g_bitmap_slots;
    slots.inline_pictures[digit] = platform::Bitmap();
    const std::string name = arg.substr(1);
    if (name.empty()) return;
    load_bitmap_slot(g_deal_window, SLOT_INLINE_PICTURES + digit, resolve_link_path(name), name, 256);
    slots.picture_path = name;
}

void set_board_title(const std::string& subtitle) {
    if (!platform::is_window(g_deal_window)) return;
    std::string chapter;
    const int entry = g_book.current_entry;
    // An entry outside the chapter list leaves the chapter name empty, but the " - " after the
    // book title stays.
    if (entry >= 0 && entry < static_cast<int>(g_book.chapters.size()))
        chapter = g_book.chapters[static_cast<std::size_t>(entry)].title;
    std::string title = g_book.title + " - " + chapter;
    if (!subtitle.empty()) title += " - " + subtitle;
    platform::set_window_text(g_deal_window, title);
}

void board_marker(const std::string& arg) {
    const std::string id = tag_field(arg, 0, BOARD_FIELD_MAX);
    const std::size_t comma = arg.find(',');
    // The subtitle is all that follows the first comma, later commas included, cut to
    // BOARD_FIELD_MAX characters.
    const std::string subtitle = comma == std::string::npos ? std::string() : arg.substr(comma + 1, BOARD_FIELD_MAX);
    MovieBoardIndex& b = g_movie_board;
    ++b.board_cursor;
    record_board_stop(b.board_cursor, g_movie_stops.stop_count);
    g_links.deal_record_missing = false;
    if (g_match.match_document && !id.empty()) {
        // An id starting with 'O' or 'o' selects room 0 and any other letter room 1; the number is
        // read from the second character on, so "O12" is board 12 in room 0.
        const bool open_room = upper_ascii(id[0]) == 'O';
        if (open_room) g_match.it_state = -1;
        g_match.room = open_room ? 0 : 1;
        g_match.board = clamp_to_int(tag_number(id, 1));
    }
    bool title_may_change = false;
    // With no search id every board matches, unless the title is forced. A match asks the run to
    // stop here and ends fast forward.
    if (!g_navigation.title_forced && (g_search_id.empty() || upper_ascii(id) == g_search_id)) {
        g_movie_flags.stop_request = true;
        if (g_movie_flags.fast_forward_state == FAST_FORWARD_RUNNING) g_movie_flags.fast_forward_state = FAST_FORWARD_OFF;
        // A return from a side file is pending while side_file_return_stops is not negative. It
        // completes at the board after the stored one: with 4 stored, at board 5. Setting the
        // stops to -1 keeps it from firing twice.
        title_may_change = true;
    } else if (b.side_file_return_stops >= 0 && b.board_cursor == b.side_file_return_board + 1) {
        g_navigation.chapter_seek = false;
        b.side_file_return_stops = -1;
        b.side_file_return_board = 0;
        if (g_movie_flags.fast_forward_state == FAST_FORWARD_RUNNING) g_movie_flags.fast_forward_state = FAST_FORWARD_OFF;
    } else if (g_movie_flags.fast_forward_state != FAST_FORWARD_RUNNING) {
        title_may_change = true;
    }
    if (!g_book.open || !title_may_change) return;
    const bool towards_here = g_navigation.back_step_rerun && b.target_board == b.board_cursor;
    // Stops still pending mean this board is only being passed, so the title waits, except when a
    // back step is heading for this very board.
    if (!towards_here && g_movie_stops.pending_stops > 0) return;
    // A chapter seek changes the title only at its target board, so the boards on the way do not
    // flash through; restoring a position is exempt.
    if (g_navigation.chapter_seek && !g_navigation.restoring_position && b.target_board != b.board_cursor) return;
    set_board_title(subtitle);
}

}  // namespace

// "Yes^No" fills entries 0 and 1 and returns 1. An empty argument still counts as one empty
// comment and returns 0, so -1 is left to the reset functions as the sign for no comments.
int split_answer_comments(const std::string& argument, std::string (&comments)[ANSWER_COMMENT_MAX]) {
    int last = -1;
    std::size_t start = 0;
    while (last + 1 < ANSWER_COMMENT_MAX) {
        const std::size_t caret = argument.find('^', start);
        std::string text = argument.substr(start, caret == std::string::npos ? std::string::npos : caret - start);
        if (text.size() > ANSWER_COMMENT_CHARS) text = text.substr(0, ANSWER_COMMENT_CHARS - 1) + text.back();
        comments[++last] = text;
        if (caret == std::string::npos) break;
        start = caret + 1;
    }
    // Clears what a longer, earlier list left in the array.
    for (int i = last + 1; i < ANSWER_COMMENT_MAX; ++i) comments[i].clear();
    return last;
}

void exec_stop_tag(int tag, bool on_target_page, int) {
    const std::string& arg = g_tag_argument;
    switch (tag) {
        case TAG_SE:
            // Media starts only on the page being headed for and outside any replay; otherwise
            // rerunning the movie would play it again.
            if (on_target_page && live_run()) follow_media_link(arg, LINK_VIDEO);
            break;
        case TAG_PV:
            if (on_target_page && live_run()) follow_media_link(arg, LINK_SHELL);
            break;
        case TAG_BM:
            if (g_document.mode != DOC_BOOK) delete_background_picture();
            g_movie_requests.background_picture = arg.substr(0, BACKGROUND_NAME_MAX);
            g_bitmap_slots.palette_request = 256;
            break;
        case TAG_BS: inline_picture(arg); break;
        case TAG_DB:
            // The link is kept only near the end of a run to a stop: with 5 pending it counts from
            // stop 4 on, and with -1 at any stop.
            if (on_target_page &&
                (g_movie_stops.pending_stops == -1 || g_movie_stops.stop_count >= g_movie_stops.pending_stops - 1))
                g_movie_requests.popup_link = arg.substr(0, POPUP_LINK_MAX);
            break;
        case TAG_AC: g_answer_comments.right_last = split_answer_comments(arg, g_answer_comments.right); break;
        case TAG_AI: g_answer_comments.wrong_last = split_answer_comments(arg, g_answer_comments.wrong); break;
        case TAG_AS: g_answer_comments.video_list = arg.substr(0, ANSWER_VIDEO_LIST_CHARS); break;
        case TAG_QX: board_marker(arg); break;
        case TAG_VG: parse_lin_vg(); break;
        case TAG_PN: parse_lin_pn(); break;
        case TAG_RS: parse_lin_rs(); break;
        case TAG_MP: parse_lin_mp(); break;
        case TAG_BN: parse_lin_bn(); break;
        case TAG_PW: parse_lin_pw(); break;
        case TAG_BK: declare_book(arg); break;
        case TAG_SL:
            if (g_stop_tags.sl_armed) set_language_by_name(arg);
            break;
        case TAG_EP: platform::post_quit_message(0); break;
        default: break;  // AG, AR, BF and the stops the run handles itself
    }
}

// This has to run after exec_stop_tag, not before: it disarms SL, so an earlier call would keep
// even the first tag from switching the language.
void stop_tags_note_executed(int) { g_stop_tags.sl_armed = false; }

void stop_tags_movie_reset() {
    for (platform::Bitmap& b : g_bitmap_slots.inline_pictures) b = platform::Bitmap();
    g_answer_comments.video_list.clear();
    g_player_names.names_given = false;
    g_stop_tags.sl_armed = true;
}

// Unlike the movie reset, this keeps the inline pictures and does not arm SL. The comment texts
// stay in their arrays; an index of -1 marks them as not given.
void stop_tags_reset_for_rerun() {
    g_answer_comments.video_list.clear();
    g_player_names.names_given = false;
    g_answer_comments.right_last = -1;
    g_answer_comments.wrong_last = -1;
}

void stop_tags_reset_for_new_deal() {
    g_answer_comments.right_last = -1;
    g_answer_comments.wrong_last = -1;
}

namespace {
constexpr std::uint32_t LONGEST_TIMER_MS = 0x7FFFFFFF;
}  // namespace

// Comparing in seconds before multiplying avoids overflow: 2147482 becomes 2147482000, while
// 2147483 and above give the longest period. Zero and negative values give 0.
std::uint32_t movie_pause_period_ms(long long seconds) {
    if (seconds <= 0) return 0;
    if (seconds >= static_cast<long long>(LONGEST_TIMER_MS / 1000)) return LONGEST_TIMER_MS;
    return static_cast<std::uint32_t>(seconds * 1000);
}

void start_movie_pause_timer(long long seconds) {
    // Without a window no timer can run, so no pause is marked pending that nothing would end.
    if (!platform::is_window(g_deal_window)) return;
    platform::set_timer(g_deal_window, TIMER_MOVIE_PAUSE, movie_pause_period_ms(seconds));
    g_movie_flags.pause_pending = true;
}
