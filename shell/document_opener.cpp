/*
 * Opens whatever g_document.name holds: it clears the state of the previous document, reads
 * series, level and deal number out of the path, then picks a reader by file name and first byte.
 * LIN text runs as a movie, byte 201 marks a deal and byte 222 a book index; the rest is a
 * training problem when its series code is listed, otherwise plain text. The readers work through
 * shared globals, chiefly g_document, whose mode decides what finish_opening does. A slice in
 * g_pack_lookup serves one opening and is then dropped. A page being opened may open another
 * document in turn, so openings can nest.
 */
#include "shell/document_opener.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/app_state.h"
#include "base/language.h"
#include "base/path_resolver.h"
#include "base/text_case.h"
#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/book_state.h"
#include "engine/card_play.h"
#include "engine/document_state.h"
#include "engine/file_pack.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/page_state.h"
#include "engine/play_state.h"
#include "engine/question_state.h"
#include "lessons/annotation.h"
#include "lessons/books.h"
#include "lessons/links.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"
#include "lessons/navigation.h"
#include "platform/event_loop.h"
#include "platform/system.h"
#include "platform/window.h"
#include "problems/played_lines.h"
#include "problems/text_stops.h"
#include "problems/training.h"
#include "shell/saved_position.h"
#include "shell/start_dialog.h"
#include "table/deal_window.h"
#include "table/layout.h"

namespace {

// Deal files, book indexes and problems are small, and a plain text stops at the buffer's size: what
// lies beyond this is never needed.
constexpr std::size_t PLAIN_TEXT_READ_MAX = 16u * 1024u * 1024u;
// Both values are at least 128, the point where convert_plain_text stops, so no text that yields
// any characters can begin with one of them.
constexpr unsigned char FIRST_BYTE_DEAL = 201, FIRST_BYTE_BOOK = 222;

// `end` is the position just past the part compared, so a caller can leave trailing characters
// out: "a.lin1" with end 5 compares ".lin" and matches ".LIN".
bool ends_with_ignoring_case(const std::string& s, std::size_t end, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    // Without the second test end - n would wrap round, since both are unsigned.
    if (end > s.size() || end < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (upper_ascii(s[end - n + i]) != upper_ascii(suffix[i])) return false;
    return true;
}

// The second test lets one extra character follow the extension, whatever it is.
bool is_lin_name(const std::string& path) {
    return ends_with_ignoring_case(path, path.size(), ".LIN") ||
           (!path.empty() && ends_with_ignoring_case(path, path.size() - 1, ".LIN"));
}

// The bytes of the document: its pack slice when one is set, else its file (at most max_bytes).
bool read_document_bytes(std::string& out, std::size_t max_bytes, bool& from_slice) {
    // Offset 0 is a valid slice start; -1 stands for no slice.
    from_slice = g_pack_lookup.start >= 0;
    if (from_slice) return read_pack_slice(1, out, max_bytes);
    return read_file_range(g_document.name, 0, max_bytes, out);
}

// Step 1: the previous document's state goes.
void reset_for_new_document() {
    // A pause timer left running would fire into the new document.
    if (platform::is_window(g_deal_window)) platform::kill_timer(g_deal_window, TIMER_TRICK_PAUSE);
    g_match.result_text.clear();
    g_match.match_document = false;
    g_text_pane.pane = 0;
    g_links.deal_record_missing = false;
    g_links.file_hotspot_opened = false;
    g_document.mode = DOC_NONE;
    update_command_states();
    free_problem_data();
    clear_page_offsets();
    clear_deal_and_auction();
    movie_reset();
    g_document.bid_along = false;
    // parse_document_name takes a zero here to mean that no number has been found yet, and does
    // not set the level of a path without a backslash, so both must be cleared before it runs.
    g_document.deal_number = 0;
    g_document.training_level = 0;
    g_document.changed = false;
    g_document.lin_document = false;
    g_question_state.active = 0;
    g_document.board_count = 0;
    g_document.length = 0;
    clear_auction_for_document();
    // This is only the starting state: finish_opening sets the hands again for a deal or a
    // problem.
    for (int seat = SOUTH; seat <= EAST; ++seat) g_hand_shown[seat] = HAND_FACE_UP;
}

// Step 4. A record the buffer cannot hold is refused whole: cutting it would run a different movie.
void load_lin_text() {
    std::string bytes;
    bool from_slice = false;
    // The limit is one byte more than DOCUMENT_TEXT_MAX, so a record that is too long shows up as
    // too long below instead of arriving silently cut to fit.
    if (!read_document_bytes(bytes, DOCUMENT_TEXT_SIZE, from_slice)) return;
    // A plain file ends at its first NUL; a slice is taken whole.
    if (!from_slice) {
        // The cut comes before the size check, so bytes after the NUL do not count towards the
        // limit.
        const auto nul = bytes.find('\0');
        if (nul != std::string::npos) bytes.resize(nul);
    }
    char* text = g_document_text();
    if (!text) return;
    if (bytes.size() > DOCUMENT_TEXT_MAX) {
        platform::Window* owner = platform::is_window(g_deal_window) ? g_deal_window : nullptr;
        platform::message_box(owner,
                              "The document \"" + g_document.name +
                                  "\" is too large to open: a LIN record may hold at most 499999 characters.",
                              "Error", platform::BOX_OK | platform::BOX_ICON_ERROR);
        // The mode is still DOC_NONE from the reset, so finish_opening runs none of its LIN steps
        // on the emptied buffer.
        text[0] = '\0';
        return;
    }
    std::memcpy(text, bytes.data(), bytes.size());
    text[bytes.size()] = '\0';
    g_document.length = bytes.size();
    int markers = 0;
    // Counts each "qx|" in either case; "qx|o1|" adds one, at i = 2. Starting at 2 keeps both
    // look-backs inside the text.
    for (std::size_t i = 2; i < bytes.size(); ++i)
        if (bytes[i] == '|' && upper_ascii(bytes[i - 1]) == 'X' && upper_ascii(bytes[i - 2]) == 'Q') ++markers;
    g_document.board_count = markers;
    clear_commentary();
    g_navigation.chapter_seek = false;
    g_document.mode = DOC_LIN;
    set_movie_single_page(bytes.size());
    set_up_board_window();
    movie_run_page(1);
    update_nav_buttons_state();
    // The board set-up painted the window before the page had any text: the first page repaints it.
    refresh_deal_window(0);
}

// Step 6: line ends become spaces and paragraph breaks, LF and Ctrl-Z go, a byte of 128 or more ends.
std::size_t convert_plain_text(const std::string& bytes, char* out, std::size_t capacity) {
    std::size_t n = 0;
    int line_ends = 0;  // CRs of the run not yet written
    // Writes the pending run: one CR gives a space, and a longer run gives one CR fewer than it
    // had. "a", CR, LF, "b" becomes "a b", while CR LF CR LF leaves a single CR, because the
    // skipped LFs do not break the run.
    auto flush_line_ends = [&] {
        if (line_ends == 1 && n < capacity) out[n++] = ' ';
        for (int i = 1; i < line_ends && n < capacity; ++i) out[n++] = '\r';
        line_ends = 0;
    };
    for (unsigned char b : bytes) {
        if (b >= 128) break;
        if (b == 10 || b == 26) continue;
        if (b == 13) {
            ++line_ends;
            continue;
        }
        flush_line_ends();
        // The flush may have used up the last free place, so the room is tested again before the
        // character is written.
        if (n >= capacity) break;
        out[n++] = static_cast<char>(b);
    }
    // A run still pending when the text ends, or when a high byte stops the loop, is written too.
    flush_line_ends();
    return n;
}

void load_plain_text(const std::string& bytes) {
    char* text = g_document_text();
    if (!text) return;
    // The capacity is one less than the buffer size, which leaves room for the NUL written next.
    const std::size_t n = convert_plain_text(bytes, text, DOCUMENT_TEXT_MAX);
    text[n] = '\0';
    g_document.length = n;
    int stop = add_text_stop(0);
    // Without a first stop the table is marked empty, and the first-stop display further down is
    // skipped.
    if (stop < 0) {
        platform::beep();
        g_text_stop_table.last = g_text_stop_table.current = -1;
    } else {
        g_text_stop_table.current = stop;
    }
    set_up_text_document_auction(stop < 0 ? 1 : 99);
    if (!g_links.following_link && stop >= 0) {
        // The interval is zero only while the first stop is shown, so that step runs without
        // autoplay, and the user's setting is put back afterwards. The current stop goes to -1
        // first so that moving to stop 0 counts as a change. When a link is being followed this
        // whole step is left out.
        const int interval = g_play_settings.autoplay_interval;
        g_play_settings.autoplay_interval = 0;
        g_text_stop_table.current = -1;
        goto_text_stop(0);
        g_play_settings.autoplay_interval = interval;
    }
}

// Drops the pack slice itself because the refusal of a problem returns without finish_opening. A
// slice left set would make the next opening skip its own lookup and read the old range.
void reject_problem() {
    platform::beep();
    g_document.mode = DOC_NONE;
    g_pack_lookup.start = g_pack_lookup.end = -1;
}

// Step 5. Returns 1 loaded, 0 rejected.
int load_problem(const std::string& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The loop below looks at bytes 1 to 3, so four bytes are the least it can work on.
    if (bytes.size() < 4) {
        log_file_refusal(g_document.name, file_refusal("series", "cut short"));
        return 0;
    }
    for (int i = 1; i <= 3; ++i)
        if (data[i] == 'B' || data[i] == 'D' || data[i] == '[') {
            log_file_refusal(g_document.name, file_refusal("series", "holds 'B', 'D' or '['"));
            return 0;
        }
    set_problem_declarer();
    ProblemContract contract;
    FileRefusal why;
    if (read_problem_file(data, bytes.size(), contract, &why) != 1) {
        log_file_refusal(g_document.name, why);
        return 0;
    }
    // The first stop counts as changed.
    g_text_stop_table.current = -1;
    goto_text_stop(0);
    // Inside a book the commentary stays as it is; elsewhere the introduction replaces it.
    if (!g_book.open) {
        const std::string intro = format_problem_introduction(g_language, contract);
        clear_commentary();
        append_commentary(intro.data(), intro.size());
    }
    // A stored line is looked for only when the problem comes from the training contents and a
    // user is known. It comes after the first stop is set, so it builds on a problem that is ready
    // to play.
    if (g_contents_level > 0 && !g_app.user_id.empty()) load_played_line();
    return 1;
}

// The caller has already matched the first byte, so there is at least one byte and size() - 1
// cannot wrap. That marker byte is not passed to the reader.
void load_book_index(const std::string& bytes) {
    enter_book_mode();
    g_document.mode = DOC_BOOK;
    g_book.chapters.clear();
    g_navigation.chapter_seek = true;
    read_book_file(reinterpret_cast<const unsigned char*>(bytes.data()) + 1, bytes.size() - 1);
    read_glossary();
    start_dialog::run_start_dialog(0, true);
    g_trick_pause.end_state = 0;
}

// Step 7, after every branch.
void finish_opening() {
    if (g_document.mode == DOC_PROBLEM) {
        if (g_book.open) {
            g_document.lesson_view = true;
            g_movie_flags.full_height_text = 0;
        } else {
            update_prev_next_deal_buttons();
        }
        show_problem_hands_at_start();
        // Posted rather than called, so play starts from the event loop and not inside the
        // opening.
        if (platform::is_window(g_deal_window)) platform::post_message(g_deal_window, MSG_START_PLAY);
    }
    if (g_document.mode == DOC_LIN) variation_clear();
    // lin_document is set only on the path for first byte 201, a board restart included. A LIN
    // text leaves it false, as its first page has already been run by load_lin_text.
    if (g_document.mode == DOC_LIN && g_document.lin_document) {
        // A deal shows its table, also when it was opened from a full-height page.
        g_movie_flags.full_height_text = 0;
        const int alone = selected_seat();
        // With selected_seat() 0 every hand gets -1; with a seat number that seat gets -1 and the
        // other three get 1.
        for (int seat = SOUTH; seat <= EAST; ++seat) g_hand_shown[seat] = (alone == 0 || alone == seat) ? -1 : 1;
        clear_call_count();
        g_play.cards_played = 0;
        set_up_board_window();
        reset_card_play();
        reset_record_navigation(1);
        if (!g_navigation.back_step_rerun) {
            refresh_auction_display();
            open_annotation_window();
            update_nav_buttons_state();
        }
    }
    if (g_document.mode == DOC_PROBLEM) g_play.selected_rank = 0;
    // The next opening must find no slice here, or it would take this one for a lookup made by its
    // caller.
    g_pack_lookup.start = g_pack_lookup.end = -1;
    // While a saved position is being restored, focus and window size are left alone.
    if (platform::is_window(g_deal_window) && !g_navigation.restoring_position) {
        platform::set_focus(g_deal_window);
        platform::show_window(g_deal_window, g_layout.large_layout ? platform::SHOW_MAXIMIZED : platform::SHOW_NORMAL);
    }
    if (g_document.mode == DOC_LIN && g_links.deal_record_missing) disable_deal_buttons();
}

}  // namespace

// Walks the path from its end, so the extension is met before the folder, and stops at the last
// backslash. "C:\L3\ABC12.P25" gives letter P, number 25, level 3 and series code "ABC". A path
// without a backslash gets an empty series code and so never counts as a problem.
void parse_document_name() {
    const std::string& path = g_document.name;
    g_document.series_code.clear();
    for (std::size_t i = path.size(); i-- > 0;) {
        const char c = path[i];
        // A dot that yields number 0 does not end the search: a dot further left in the file name
        // then sets letter and number anew.
        if (c == '.' && g_document.deal_number == 0) {
            g_document.series_letter = i + 1 < path.size() ? upper_ascii(path[i + 1]) : 0;
            int number = 0;
            std::size_t at = i + 2;
            // A capital A or B stands for the tens 10 or 11: "A5" gives 105, "B0" gives 110 and
            // "A" alone gives 10. Since the number is then already 10 or more, no second digit is
            // taken. Plain digits give at most two places, 0 to 99.
            if (at < path.size() && (path[at] == 'A' || path[at] == 'B')) {
                number = path[at] == 'A' ? 10 : 11;
                ++at;
            }
            if (at < path.size() && std::isdigit(static_cast<unsigned char>(path[at]))) {
                number = number * 10 + (path[at] - '0');
                ++at;
                if (number < 10 && at < path.size() && std::isdigit(static_cast<unsigned char>(path[at])))
                    number = number * 10 + (path[at] - '0');
            }
            g_document.deal_number = number;
        } else if (c == '\\') {
            // Only the last character of the folder name counts, so a level is a single digit, and
            // 0 when the folder does not end in one.
            const char before = i > 0 ? path[i - 1] : '\0';
            g_document.training_level = std::isdigit(static_cast<unsigned char>(before)) ? before - '0' : 0;
            // The code is at most five characters, put in upper case, and ends before the first
            // digit.
            for (std::size_t k = i + 1; k < path.size() && g_document.series_code.size() < 5; ++k) {
                if (std::isdigit(static_cast<unsigned char>(path[k]))) break;
                g_document.series_code += upper_ascii(path[k]);
            }
            return;
        }
    }
}

// The comparison is exact; parse_document_name must have run first, as it fills in the code in
// upper case.
void lookup_series_code() {
    g_document.mode = DOC_TEXT;
    if (g_document.series_code.empty()) return;
    for (const HandSeries& s : g_hand_series.entries) {
        if (s.code == g_document.series_code) {
            g_document.mode = DOC_PROBLEM;
            set_problem_auction_complete();
            return;
        }
    }
}

// Works only once the mode is DOC_LIN, so the opener sets the mode first. All five buttons go off,
// and 3 and 4 come back only if the dealer is kept and calls are left to step through.
void reset_record_navigation(int keep_dealer) {
    if (g_document.mode != DOC_LIN) return;
    const int calls_remain = prepare_record_auction(keep_dealer);
    g_document.bid_along = true;
    for (int i = 0; i <= 4; ++i) enable_nav_button(i, false);
    if (keep_dealer && calls_remain) {
        enable_nav_button(3, true);
        enable_nav_button(4, true);
    }
}

int is_room_available(int) { return 1; }

namespace {

// A board restart reads nothing: the opener keeps the dealt cards and sets the record up again.
int open_or_restart_document(bool board_restart) {
    // Marks this document as being opened until its opening, and whatever its first page opens in
    // turn, has ended.
    struct Opening {
        explicit Opening(std::string key) { g_document.opening.push_back(std::move(key)); }
        // Runs on every way out, the early returns included. A nested opening ends before the one
        // around it, so the last key is its own.
        ~Opening() {
            if (!g_document.opening.empty()) g_document.opening.pop_back();
        }
    } opening(document_identity(g_document.name));
    reset_for_new_document();
    parse_document_name();
    // A caller that has not looked the file up in its folder's pack gets the lookup here, so that
    // every way of opening a document finds packed files alike.
    if (g_pack_lookup.start < 0 && !board_restart) {
        lookup_name_from_path();
        find_pack_entry();
    }
    // Becomes 1 only for a loaded problem. Movies, deals, books and texts return 0 even when they
    // opened, so 0 does not mean failure.
    int result = 0;
    const std::string& path = g_document.name;
    if (ends_with_ignoring_case(path, path.size(), "QPN")) {
        // The contest reader never has a document to give: nothing is loaded.
    } else if (is_lin_name(path) && !board_restart) {
        load_lin_text();
    } else {
        std::string bytes;
        bool opened = true, from_slice = false;
        // The single marker byte leads a restart into the deal branch, where the reading step is
        // skipped.
        if (board_restart) bytes.assign(1, static_cast<char>(FIRST_BYTE_DEAL));
        else opened = read_document_bytes(bytes, PLAIN_TEXT_READ_MAX, from_slice);
        if (opened) {
            // An empty file gives -1 and matches neither marker. It goes on to the series lookup
            // and ends as a problem refused as cut short or as an empty text.
            const int first = bytes.empty() ? -1 : static_cast<unsigned char>(bytes[0]);
            if (first == FIRST_BYTE_DEAL) {
                g_document.mode = DOC_LIN;
                g_document.lin_document = true;
                g_navigation.chapter_seek = false;
                DealFileReport report;
                if (!board_restart &&
                    read_deal_file(reinterpret_cast<const unsigned char*>(bytes.data()) + 1, bytes.size() - 1,
                                   &report) != 1) {
                    // A damaged deal file opens nothing, as a refused problem does, and says why.
                    log_file_refusal(path, deal_file_refusal(report));
                    // With this flag off and the mode back at DOC_NONE, the finish_opening call
                    // below does no deal set-up; it drops the slice and brings the window forward.
                    g_document.lin_document = false;
                    reject_problem();
                    platform::message_box(platform::is_window(g_deal_window) ? g_deal_window : nullptr,
                                          deal_file_fault_text(g_language, report, path), "Error",
                                          platform::BOX_OK | platform::BOX_ICON_ERROR);
                    finish_opening();
                    return 0;
                }
            } else if (first == FIRST_BYTE_BOOK) {
                load_book_index(bytes);
            } else {
                lookup_series_code();
                if (g_document.mode == DOC_PROBLEM) {
                    if (load_problem(bytes) != 1) {
                        reject_problem();
                        return 0;
                    }
                    result = 1;
                } else {
                    load_plain_text(bytes);
                }
            }
        }
    }
    finish_opening();
    return result;
}

}  // namespace

int open_document_in_shell() { return open_or_restart_document(false); }

// The name is stored first because every step of the opening reads the path from g_document.
int open_document_path_in_shell(const std::string& path) {
    g_document.name = path;
    return open_or_restart_document(false);
}

// Uses the name already in g_document, which also supplies the deal number and series again after
// the reset.
int reopen_document_for_board_restart_in_shell() { return open_or_restart_document(true); }

void install_document_opener_hooks() {
    g_document_hooks.open_document = open_document_in_shell;
    g_document_hooks.open_document_path = open_document_path_in_shell;
    g_document_hooks.reopen_document_for_board_restart = reopen_document_for_board_restart_in_shell;
}
