// Running a movie's page: the scan, the stops, the end of the page and the steps after it.
#include "lessons/movie_run.h"

#include <cstring>

#include "base/app_state.h"
#include "base/language.h"
#include "base/main_window.h"
#include "base/text_encoding.h"
#include "engine/auction.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "engine/lin_scan.h"
#include "engine/lin_tags.h"
#include "engine/movie_records.h"
#include "engine/movie_state.h"
#include "engine/movie_table.h"
#include "engine/navigation_state.h"
#include "engine/page_state.h"
#include "engine/tag_arguments.h"
#include "engine/toolbar_requests.h"
#include "lessons/answer_button.h"
#include "lessons/deal_tags.h"
#include "lessons/lesson_page_state.h"
#include "lessons/links.h"
#include "lessons/movie_engine.h"
#include "lessons/navigation.h"
#include "lessons/page_tags.h"
#include "lessons/questions.h"
#include "lessons/stop_tags.h"
#include "platform/controls.h"
#include "platform/event_loop.h"

namespace {

// How a page's scan ended.
enum class ScanEnd { PageEnd, Halted, FastForwardStop, FastForwardLink, LinkMovie, ReturnToChapter, Replaced };

struct RunResult {
    ScanEnd end = ScanEnd::PageEnd;
    int stop_reached = 0;      // the stop tag where the run came to rest (halted, or a fast-forward step)
    std::string stop_argument; // its argument
    bool ne_noted = false;
};

// The run works on this document and this window only: a tag or a link that opens another document
// (or replaces the window) ends it at once.
struct RunOwner {
    unsigned generation = g_movie_generation;
    platform::Window* window = g_deal_window;
    bool still_ours() const { return generation == g_movie_generation && window == g_deal_window; }
};

bool single_deal() { return g_document.lin_document; }

void copy_argument(const char* text, const LinRecord& rec) {
    std::string& arg = g_tag_argument;
    if (rec.tag == TAG_IH || rec.tag == TAG_IA) {
        arg.clear();
        std::size_t len = g_commentary.length;
        const char* c = commentary_bytes();
        if (c && len > 1 && c[len - 1] != ' ') arg += ' ';
        arg += rec.tag == TAG_IH ? "^@" : "^!";
        arg.append(text + rec.arg_begin, rec.arg_length);
        arg += '@';
    } else {
        arg.assign(text + rec.arg_begin, rec.arg_length);
    }
}

// LM opens its file as soon as the scan reaches it, except in a chapter seek or a fast-forward, and in a
// back-step re-run only between the stop before the pending one and the pending one.
bool link_movie_acts() {
    if (g_navigation.chapter_seek || g_movie_flags.fast_forward_state == FAST_FORWARD_RUNNING) return false;
    if (g_navigation.back_step_rerun) return g_movie_stops.stop_count == g_movie_stops.pending_stops - 1;
    return true;
}

void raise_page_stop_max(int page) {
    if (g_movie_stops.page_stop_max[page] < g_movie_stops.stop_count)
        g_movie_stops.page_stop_max[page] = g_movie_stops.stop_count;
}

// A fresh run of page 1: the page's text and settings start again.
void fresh_start_of_page_one() {
    clear_movie_marks();
    g_movie_table.diagram_dealer_seat = g_contract.dealer;
    clear_commentary();
    g_text_styles.current_style = -1;
    g_colour_slots.current_slot = -1;
    g_movie_stops.text_shown = -1;
    g_page_rows.hf = 25;
    g_page_rows.hb = 0;
    g_page_rows.wb = 0;
    g_colour_slots.table_background = platform::Brush::solid(platform::rgb(255, 255, 255));
    g_movie_requests.background_picture.clear();
}

// The reset of a re-run (a of 0 or below).
void rerun_reset(int a) {
    // A pause pending for the page as it was must never continue the page as it is re-run.
    if (platform::is_window(g_deal_window)) platform::kill_timer(g_deal_window, TIMER_MOVIE_PAUSE);
    g_movie_flags.pause_pending = false;
    g_movie_flags.pause_ms = 0;
    if (a < 0) g_movie_stops.resume_offset = 0;
    g_page_frame.cq = 0;
    g_page_frame.tu = 0;
    g_page_frame.depth_3d = 0;
    bool full = a < 0 && !single_deal();
    reset_movie_table_for_rerun(full);
    stop_tags_reset_for_rerun();
    toggle_view_mode(0);
    if (a < 0) {
        // The document's own styles and corner-picture flag are rebuilt by its records from the start,
        // so that one first set on a later page is not there on an earlier one. (Colour slots are
        // shared by the documents of a book and stay.)
        reset_text_styles();
        g_page_frame.tb = 0;
    }
    if (full) {
        g_movie_board.board_cursor = 0;
        reset_for_new_deal(1);
    }
}

// Scans page p from pos to its end (or until the run comes to rest); the target page is the last one run.
void scan_page(int page, std::size_t pos, bool on_target, RunResult& result, const RunOwner& owner) {
    const char* text = g_document_text();
    std::size_t begin = g_movie_text.page_offset[page], end = g_movie_text.page_offset[page + 1];
    // Never past the text the loader put into the buffer.
    std::size_t loaded = text ? (g_document.length < DOCUMENT_TEXT_SIZE ? g_document.length : DOCUMENT_TEXT_SIZE) : 0;
    if (end > loaded) end = loaded;
    if (end < begin) end = begin;
    if (pos < begin) pos = begin;
    bool halted = false;
    LinRecord rec;
    while (pos < end) {
        if (lin_next_record(text, pos, end, rec) != LIN_SCAN_TAG) break;  // the end, or a name that is no tag
        pos = rec.next;
        int tag = rec.tag;
        if (halted) {
            // After the halt nothing is executed: the scan only looks ahead to the next stop-like tag.
            if (tag == TAG_LM && link_movie_acts()) {
                copy_argument(text, rec);
                result.stop_argument = g_tag_argument;
                result.end = ScanEnd::LinkMovie;
                return;
            }
            if (on_target && is_stop_like_tag(tag)) {
                if (tag == TAG_LF) {
                    g_movie_stops.link_ahead = true;
                    update_nav_buttons_state_in_lessons();
                }
                result.end = ScanEnd::Halted;
                return;
            }
            continue;
        }
        copy_argument(text, rec);
        int& shown = g_movie_stops.text_shown;
        switch (tag) {
            case TAG_KT: shown = -1; break;
            case TAG_BT: case TAG_ST: case TAG_AT: case TAG_IT: case TAG_NT: case TAG_IH: case TAG_IA: shown = 1; break;
            case TAG_BM: if (!g_tag_argument.empty()) shown = 1; break;
            default: break;
        }
        if (tag == TAG_NE && on_target &&
            !(g_movie_stops.next_page_suppressed && g_movie_stops.stop_count > 0 && g_movie_flags.fast_forward_state != FAST_FORWARD_RUNNING)) {
            result.ne_noted = true;
            continue;
        }
        movie_exec_tag(on_target, shown, tag);
        if (!owner.still_ours()) {
            result.end = ScanEnd::Replaced;
            return;
        }
        if (tag == TAG_LM && link_movie_acts()) {
            result.stop_argument = g_tag_argument;
            result.end = ScanEnd::LinkMovie;
            return;
        }
        if (tag == TAG_RF) {
            result.end = ScanEnd::ReturnToChapter;
            return;
        }
        if (!is_stop_like_tag(tag)) continue;
        MovieStopState& st = g_movie_stops;
        if (is_counted_stop_tag(tag)) {
            ++st.stop_count;
            raise_page_stop_max(page);
        }
        if (!on_target) continue;
        st.last_stop_tag = tag;
        if (g_movie_flags.movie_busy && !(auction_at_first_call() || (!single_deal() && auction_row() < 1))) continue;
        bool halt = g_movie_flags.fast_forward_state != FAST_FORWARD_RUNNING && !st.back_step_defer &&
                    (st.pending_stops == -1 || st.stop_count >= st.pending_stops);
        st.resume_offset = pos + 1;
        st.resume_page = page;
        if (st.back_step_defer && st.stop_count == st.page_stop_max[page]) st.back_step_defer = 0;
        if (st.pending_stops != -1 && st.stop_count >= st.pending_stops) {
            st.pending_stops = -1;
            if (!single_deal() && st.stop_count > 1) g_page_title.title_shown = 0;
        }
        if (g_movie_flags.fast_forward_state == FAST_FORWARD_RUNNING) {
            if (tag == TAG_LF) {
                g_movie_flags.fast_forward_state = FAST_FORWARD_LINK_REACHED;
                result.end = ScanEnd::FastForwardLink;
            } else {
                result.end = ScanEnd::FastForwardStop;
                result.stop_reached = tag;
                result.stop_argument = g_tag_argument;
            }
            return;
        }
        if (halt) {
            halted = true;
            result.stop_reached = tag;
            result.stop_argument = g_tag_argument;
        } else {
            // A stop passed on the way to a pending one starts the next part of the page, as continuing
            // from it would; the back step's counts are of the cards moved after it.
            g_commentary.page_start_length = g_commentary.length;
            g_movie_table.cards_played_since_stop = g_movie_table.cards_taken_back_since_stop = 0;
        }
    }
    result.end = halted ? ScanEnd::Halted : ScanEnd::PageEnd;
}

void show_answer_button(const RunResult& r, const RunOwner& owner) {
    bool aq = r.stop_reached == TAG_AQ && g_movie_stops.resume_offset != 0;
    if (!aq) {
        destroy_answer_button();
        return;
    }
    if (!g_answer_button.button && (!g_movie_flags.movie_busy || auction_at_first_call())) place_answer_button();
    if (!owner.still_ours() || !g_answer_button.button) return;
    const std::string& caption = r.stop_argument;
    // The letter upper-cased as the language's code page writes it: an accented letter answers too.
    g_answer_button.accelerator = caption.empty() ? 0 : upper_in_code_page(caption[0], code_page_of_language(g_language));
    platform::set_control_text(g_answer_button.button, "&" + caption);
    platform::update_window(g_deal_window);
    platform::show_window(g_answer_button.button, platform::SHOW_NORMAL);
}

void start_pause(const RunResult& r) {
    if (r.stop_reached != TAG_PA) return;
    if (g_movie_flags.fast_forward_state == FAST_FORWARD_RUNNING && !g_movie_flags.stop_request) return;
    if (platform::is_window(g_deal_window)) platform::kill_timer(g_deal_window, TIMER_MOVIE_PAUSE);
    long long seconds = tag_number(r.stop_argument);
    start_movie_pause_timer(seconds);
    g_movie_flags.pause_ms = movie_pause_period_ms(seconds);
}

// The steps after the page, in their order. Each one that can open a document or replace the window
// is followed by a check that the run still owns them.
void after_page(int a, const RunResult& r, const RunOwner& owner, const std::string& background_at_start,
                int full_height_at_start) {
    if (r.end == ScanEnd::ReturnToChapter) {
        nav_seek_prepare(NAV_SEEK_SIDE_FILE_RETURN);
        return;
    }
    bool link_file = r.end == ScanEnd::Halted && r.stop_reached == TAG_LF;
    bool link_movie = r.end == ScanEnd::LinkMovie;
    if ((link_file || link_movie) && !g_navigation.chapter_seek) {
        LinkCarryOver kept = save_link_carry_over();
        bool keep = link_movie && g_book.open;
        if (keep) g_movie_flags.keep_on_link_load = true;
        g_tag_argument = r.stop_argument;
        open_movie_file(0);
        if (keep) g_movie_flags.keep_on_link_load = false;
        if (link_movie) restore_link_carry_over(kept);
        return;
    }
    if (g_document.mode != DOC_BOOK && g_movie_requests.background_picture != background_at_start) {
        delete_background_picture();
        std::string name = g_movie_requests.background_picture;
        if (!name.empty()) follow_link(name, LINK_FILE_COMMAND);
        if (!owner.still_ours()) return;
    }
    if (g_movie_stops.text_shown == 1) g_document.lesson_view = true;
    update_view_buttons();
    if (g_movie_flags.full_height_text != full_height_at_start) refresh_deal_window(0);
    // A pop-up link fires when its page is reached, also when a back step re-runs the movie to it
    // (the record stores it only on the segment before the stop the run halts at); a chapter seek
    // passes it by.
    if (!g_movie_requests.popup_link.empty() && !g_navigation.chapter_seek) {
        std::string name = g_movie_requests.popup_link;
        g_movie_requests.popup_link.clear();
        follow_link(name, LINK_FILE_COMMAND);
        if (!owner.still_ours()) return;
    }
    if (r.stop_reached == TAG_LB && !g_navigation.chapter_seek) {
        g_tag_argument = r.stop_argument;
        movie_pose_question();
        if (!owner.still_ours()) return;
    }
    show_answer_button(r, owner);
    if (!owner.still_ours()) return;
    start_pause(r);
    apply_seat_selection_request(a == -1);
    if (!owner.still_ours()) return;
    apply_auction_rows_request();
    if (r.ne_noted && !g_navigation.rewind && !g_navigation.back_step_rerun && !g_navigation.restoring_position &&
        g_movie_flags.fast_forward_state != FAST_FORWARD_RUNNING)
        g_navigation.silent_replay = true;
}

}  // namespace

int movie_run_page(int a) {
    RunOwner owner;
    std::string background_at_start = g_movie_requests.background_picture;
    int full_height_at_start = g_movie_flags.full_height_text;
    MovieStopState& st = g_movie_stops;
    g_movie_stops.link_ahead = false;
    g_movie_requests.popup_link.clear();
    // Every run starts from a stop (or the start): the back step counts the cards moved from here on.
    g_movie_table.cards_played_since_stop = g_movie_table.cards_taken_back_since_stop = 0;

    int first = 1, last = 0;
    bool resuming = false;
    std::size_t resume_at = 0;
    if (a > 1000) {
        first = last = a - 1000;
        if (last >= MOVIE_PAGE_COUNT || st.resume_offset == 0) return 0;
        resuming = true;
    } else if (a <= 0) {
        rerun_reset(a);
        last = a < -(MOVIE_PAGE_COUNT - 1) ? MOVIE_PAGE_COUNT - 1 : -a;
    } else {
        if (a >= MOVIE_PAGE_COUNT) return 0;
        first = last = a;
        resuming = st.resume_offset != 0;
    }
    if (resuming) {
        resume_at = st.resume_offset - 1;
        st.resume_offset = 0;
    }
    st.current_page = last;

    RunResult result;
    for (int page = first; page <= last; ++page) {
        bool on_target = page == last;
        bool page_resume = resuming && page == first;
        if (page_resume) {
            g_commentary.page_start_length = g_commentary.length;
        } else {
            if (page == 1) fresh_start_of_page_one();
            g_movie_flags.full_height_text = 0;
            st.stop_count = 0;
            st.last_stop_tag = 0;
            g_page_rows.hq = 26;
        }
        result = RunResult{};
        scan_page(page, page_resume ? resume_at : g_movie_text.page_offset[page], on_target, result, owner);
        if (result.end == ScanEnd::Replaced) return 1;
        if (!on_target) continue;
        if (result.end == ScanEnd::PageEnd) {
            // A single deal's variation list is always at its end: no producer builds one.
            if (g_movie_flags.fast_forward_state == FAST_FORWARD_RUNNING && !question_set_open())
                g_movie_flags.fast_forward_state = FAST_FORWARD_END_REACHED;
            if (st.stop_count > 0 && !result.ne_noted) {
                // The end of a page that has stops is one more stop.
                st.resume_offset = 0;
                if (!g_movie_flags.movie_busy) ++st.stop_count;
                raise_page_stop_max(page);
                if (st.pending_stops != -1 && st.stop_count >= st.pending_stops) st.pending_stops = -1;
            }
        }
    }
    after_page(a, result, owner, background_at_start, full_height_at_start);
    return last >= first ? 1 : 0;
}
