// The movie engine's state, its resets, the tag dispatch, continuing after a stop and linked files.
#include "lessons/movie_engine.h"

#include <algorithm>
#include <cctype>

#include "base/main_window.h"
#include "base/path_resolver.h"
#include "base/random.h"
#include "base/text_case.h"
#include "base/user_profile.h"
#include "base/work_budget.h"
#include "engine/board_setup.h"
#include "engine/book_state.h"
#include "engine/document_requests.h"
#include "engine/document_state.h"
#include "engine/file_pack.h"
#include "engine/lin_scan.h"
#include "engine/lin_tags.h"
#include "engine/movie_records.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/page_state.h"
#include "engine/toolbar_requests.h"
#include "lessons/books.h"
#include "lessons/deal_tags.h"
#include "lessons/hotspot_tooltip.h"
#include "lessons/lesson_page_state.h"
#include "lessons/movie_run.h"
#include "lessons/navigation.h"
#include "lessons/page_tags.h"
#include "lessons/stop_tags.h"
#include "platform/event_loop.h"

namespace {

// A movie's board list cannot have more markers than its text has room for.
constexpr int kMaxBoards = 200000;

const platform::Color kTitleColours[10] = {
    platform::rgb(255, 0, 0),   platform::rgb(0, 0, 255),    platform::rgb(0, 196, 0),
    platform::rgb(255, 0, 255), platform::rgb(196, 196, 0),  platform::rgb(127, 0, 196),
    platform::rgb(64, 196, 196), platform::rgb(196, 0, 127), platform::rgb(0, 127, 196),
    platform::rgb(0, 127, 0)};

void kill_pause_timer() {
    if (platform::is_window(g_deal_window)) platform::kill_timer(g_deal_window, TIMER_MOVIE_PAUSE);
    g_movie_flags.pause_pending = false;
    g_movie_flags.pause_ms = 0;
}

// A name a movie gives for a file beside it: no folder of its own above the document's, no drive, no
// absolute path.
bool is_name_inside_folder(const std::string& name) {
    if (name.empty() || name[0] == '\\' || name[0] == '/' || name.find(':') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t sep = name.find_first_of("\\/", start);
        std::size_t end = sep == std::string::npos ? name.size() : sep;
        std::string part = name.substr(start, end - start);
        if (part == "." || part == "..") return false;
        if (sep == std::string::npos) break;
        start = sep + 1;
    }
    return true;
}

// Whether the INDEX of a folder's pack lists the name (without regard to case, one trailing full stop
// dropped).
bool pack_lists(const std::string& folder, const std::string& name) {
    const std::string* index = pack_index_bytes(folder + "INDEX");
    if (!index) return false;
    std::string wanted = upper_ascii(name);
    if (!wanted.empty() && wanted.back() == '.') wanted.pop_back();
    long start = -1, end = -1;
    return find_in_index(reinterpret_cast<const unsigned char*>(index->data()), index->size(), wanted, start, end) == 1;
}

}  // namespace

int board_stop_count(int board) {
    if (board <= 0 || static_cast<std::size_t>(board) >= g_movie_board.board_stops.size()) return 0;
    return g_movie_board.board_stops[static_cast<std::size_t>(board)];
}

void record_board_stop(int board, int stops) {
    if (board <= 0 || board > kMaxBoards) return;
    auto& v = g_movie_board.board_stops;
    if (v.size() <= static_cast<std::size_t>(board)) v.resize(static_cast<std::size_t>(board) + 1, 0);
    v[static_cast<std::size_t>(board)] = stops;
}

void clear_movie_pages() { g_movie_text = MovieText{}; }

void set_movie_single_page(std::size_t text_length) {
    g_movie_text = MovieText{};
    g_movie_text.page_offset[1] = 0;
    g_movie_text.page_offset[2] = text_length;
}

void reset_for_new_deal(int dealer) {
    if (!is_seat(dealer)) dealer = SOUTH;
    reset_deal_state_for_new_deal(dealer);
    stop_tags_reset_for_new_deal();
}

void movie_reset() {
    // Whatever a run of the document before is still doing, it no longer works on this one.
    ++g_movie_generation;
    kill_pause_timer();
    destroy_answer_button();
    stop_tags_movie_reset();
    // The loader fills page 1 anew: a page of the document before must never be run on this one.
    clear_movie_pages();
    g_play_settings.saved_view_mode = -99;
    fill_lin_tag_table();
    bool keep = g_movie_flags.keep_on_link_load;
    g_page_frame.tb = 0;
    g_page_frame.depth_3d = 0;
    g_page_frame.cq = 0;
    g_page_frame.tu = 0;
    reset_movie_table_for_movie(keep);
    clear_hotspot_hover();
    g_movie_requests.popup_link.clear();
    g_page_title.title_shown = 0;
    int colour = g_book.open ? std::max(0, g_book.current_entry) % 10 : random_below(10);
    g_page_title.title_colour_brush = platform::Brush();
    g_page_title.title_colour_brush = platform::Brush::solid(kTitleColours[colour]);
    // "0" is no name a movie gives: the next run finds the background changed.
    g_movie_requests.background_picture = "0";
    g_page_title.text = "0";
    if (!keep) g_colour_slots.current_slot = -1;
    g_movie_stops.current_page = -1;
    g_movie_flags.fast_forward_state = FAST_FORWARD_OFF;
    g_movie_stops.resume_offset = 0;
    g_movie_stops.stop_count = 0;
    g_movie_stops.pending_stops = -1;
    g_movie_stops.back_step_defer = 0;
    g_movie_stops.link_ahead = false;
    g_movie_stops.text_shown = -1;
    g_movie_flags.movie_busy = false;
    // Only the length: a problem opened from a chapter shows the chapter's text as it was (a movie's
    // first page empties the text itself). The page's marks go with it, so none lies past the end.
    g_commentary.length = 0;
    g_commentary.page_start_length = 0;
    g_commentary.grey_limit = 0;
    g_navigation.silent_replay = false;
    g_text_styles.current_style = -1;
    std::fill(std::begin(g_movie_stops.page_stop_max), std::end(g_movie_stops.page_stop_max), 0);
    reset_text_styles();
    if (!g_document.lin_document) reset_for_new_deal(1);
}

void movie_exec_tag(bool on_target_page, int text_shown, int tag) {
    if (tag < 0 || tag >= LIN_TAG_COUNT) return;
    // A silent re-run rebuilds the page; the sounds and videos of its records were heard when the
    // page was first reached.
    if ((tag == TAG_SE || tag == TAG_PV) && g_navigation.silent_replay) return;
    // Once the step has done its share of work, the records that would read files are skipped.
    if ((tag == TAG_BS || tag == TAG_BM || tag == TAG_SE || tag == TAG_PV || tag == TAG_DB) && !step_budget_left()) {
        note_skipped_for_budget("the record " + std::string(g_lin_tags.names[tag], 2) + "|" + g_tag_argument.substr(0, 60) + "|");
        return;
    }
    if (!exec_page_tag(tag, on_target_page, text_shown)) {
        if (is_deal_tag(tag)) exec_deal_tag(tag, on_target_page, text_shown);
        else exec_stop_tag(tag, on_target_page, text_shown);
    }
    stop_tags_note_executed(tag);
}

void movie_continue() {
    // A manual continue takes the place of a pending pause: the pause must not continue once more.
    kill_pause_timer();
    if (!g_document.lin_document) g_page_title.title_shown = 0;
    if (g_answer_button.quiz_button) {
        g_answer_button.quiz_button = false;
        destroy_answer_button();
        show_book_contents();
        return;
    }
    // Nothing to resume once the movie has run to its end.
    if (g_movie_stops.resume_offset == 0) return;
    movie_run_page(g_movie_stops.resume_page + 1000);
    update_nav_buttons_state_in_lessons();
}

int open_movie_file(int from_search) {
    std::string name = g_tag_argument.substr(0, 29);
    g_movie_requests.last_link_name = name;
    if (from_search == 1) {
        name = g_search_id;
        g_search_id.clear();
    }
    const std::string& doc = g_document.name;
    std::size_t slash = doc.find_last_of("\\/");
    if (slash == std::string::npos || !is_name_inside_folder(name)) return 0;
    std::string folder = doc.substr(0, slash + 1);
    std::string path = folder + name;
    // A document naming itself, or one of the documents whose opening led here: as if missing.
    if (document_link_refused(path)) return 0;
    // Nothing changes for a file that is neither packed beside the document nor there as a file.
    if (!pack_lists(folder, name) && !file_exists(path)) return 0;
    // Nor for one more of a chain of documents opened without the user's key or click between.
    if (!allow_automatic_open(path)) return 0;
    bool side_file = true;
    if (g_book.open) {
        std::string wanted = upper_ascii(name);
        for (std::size_t i = 0; i < g_book.chapters.size(); ++i) {
            if (upper_ascii(g_book.chapters[i].file) == wanted) {
                g_book.current_entry = static_cast<int>(i);
                g_movie_board.side_file_return_stops = -1;
                side_file = false;
                break;
            }
        }
        if (side_file) {
            g_movie_board.side_file_return_stops = g_movie_stops.stop_count;
            g_movie_board.side_file_return_board = g_movie_board.board_cursor;
        }
    }
    clear_deal_and_auction();
    open_document_path(path);
    if (side_file) {
        update_view_buttons();
        if (g_book.open) update_prev_next_deal_buttons();
    }
    return 1;
}
