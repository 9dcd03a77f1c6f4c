/*
 * Restores the reader's place at start-up and writes a position file for a later start.
 * restore_last_position reads LASTFILE, parse_position_file turns its bytes into a kind and
 * numbers, and one of three restore functions opens the start document accordingly. A place inside
 * a movie is then reached by stepping forward with seek_saved_position, steered by flags in
 * g_navigation that have to be cleared afterwards. A start document that does not open, or a
 * missing deal window, ends in a message and shutdown. The hand-series list has its own reader and
 * parser here, independent of the position.
 */
#include "shell/saved_position.h"

#include "base/path_resolver.h"
#include "base/safe_files.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "lessons/books.h"
#include "lessons/navigation.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shell/app_main.h"
#include "shell/document_opener.h"
#include "table/deal_window.h"
#include "table/layout.h"

SavedPositionState g_saved_position;

void reset_saved_position_state() { g_saved_position = SavedPositionState{}; }

namespace {

const char* const START_DOCUMENT = "BOOKS\\BOOK.LIN";
// The zero must lie at index 100 or lower, which leaves at most 100 bytes for the name, match
// marker included.
constexpr std::size_t POSITION_NAME_FIELD = 101;  // the name and its zero byte
constexpr std::size_t POSITION_READ_MAX = 4096;
constexpr std::size_t HAND_SERIES_READ_MAX = 1024u * 1024u;
constexpr int SEEK_STEP_LIMIT = 1000000;
constexpr unsigned char END_OF_FILE_BYTE = 26, MATCH_MARKER = 2;

bool line_end(unsigned char c) { return c == '\r' || c == '\n'; }

// Past the line end at pos (CR LF, CR or LF).
std::size_t skip_line_end(const unsigned char* data, std::size_t size, std::size_t pos) {
    if (pos < size && data[pos] == '\r') ++pos;
    if (pos < size && data[pos] == '\n') ++pos;
    return pos;
}

// Compares by weight: page 2 with stop count 0 is ahead of page 1 with stop count 9.
// seek_saved_position uses this to tell progress from standing still.
bool ahead_of(const MoviePosition& now, const MoviePosition& before) {
    if (now.page != before.page) return now.page > before.page;
    if (now.stop_count != before.stop_count) return now.stop_count > before.stop_count;
    return now.question > before.question;
}

// A negative target question means none is asked for, so page and stop count alone decide.
bool reached(const MoviePosition& at, const MoviePosition& target) {
    return at.page >= target.page && at.stop_count >= target.stop_count &&
           (target.question < 0 || at.question >= target.question);
}

// Without its start document the program has nothing to show: say so rather than linger unseen.
void start_document_failed() {
    platform::message_box(nullptr, "The start document \"BOOKS\\BOOK.LIN\" could not be opened.", "Error",
                          platform::BOX_OK | platform::BOX_ICON_ERROR);
    app_shutdown(nullptr);
}

// Opens "BOOKS\BOOK.LIN", plain or from the folder's pack. False when nothing could be opened.
bool open_start_document() {
    open_document_path(START_DOCUMENT);
    // The mode tells whether a document was opened; the callers turn DOC_NONE into a shutdown.
    return g_document.mode != DOC_NONE;
}

void show_deal_window(platform::ShowCommand how) {
    if (platform::is_window(g_deal_window)) platform::show_window(g_deal_window, how);
}

platform::ShowCommand layout_show() { return g_layout.large_layout ? platform::SHOW_MAXIMIZED : platform::SHOW_NORMAL; }

// The book is opened at its start: its contents, or the start chapter its declaration names.
void show_book_start() {
    g_book.start_file_allowed = true;
    // A start document that declares no chapters is shown as it stands: an empty contents page
    // would leave the reader nothing to open.
    if (g_book.code.empty() && g_book.chapters.empty()) return;
    show_book_contents();
}

void restore_without_position() {
    g_deal_window_state.shown = true;
    if (!open_start_document()) return start_document_failed();
    g_book.open = true;
    g_book.current_entry = -1;
    show_book_start();
    if (!platform::is_window(g_deal_window)) return start_document_failed();
    // The window counts as shown already, so this showing also turns the large layout off.
    show_deal_window(platform::SHOW_NORMAL);
}

void restore_match_position() {
    if (!open_start_document()) return start_document_failed();
    g_book.current_entry = 0;
    show_book_start();
    if (!platform::is_window(g_deal_window)) return start_document_failed();
    show_deal_window(platform::SHOW_NORMAL);
}

void restore_book_position(const SavedPosition& pos) {
    if (!open_start_document()) return start_document_failed();
    show_deal_window(layout_show());
    if (g_document.mode == DOC_BOOK && !g_book.open) g_book.open = true;
    if (pos.chapter < 0 || static_cast<std::size_t>(pos.chapter) >= g_book.chapters.size()) {
        // The book has no such chapter (any more): start as without a saved position.
        g_book.open = true;
        g_book.current_entry = -1;
        show_book_start();
        if (!platform::is_window(g_deal_window)) return start_document_failed();
        g_deal_window_state.shown = true;
        show_deal_window(platform::SHOW_NORMAL);
        return;
    }
    const int chapter = pos.chapter;
    // The saved step stands in as the chapter's start_a while the chapter is opened, and the last
    // line puts the kept value back. Without that, the chapter would keep the saved step as its
    // start.
    const int kept_start = g_book.chapters[chapter].start_a;
    g_book.chapters[chapter].start_a = pos.step;
    g_book.current_entry = chapter;
    g_saved_position.stored_page = pos.page;
    g_saved_position.stored_step = pos.step;
    g_saved_position.stored_question = pos.question;

    // Page bytes 0 and 0 parse to -1, which names no page; the else branch then shows the book's
    // start and seeks nothing.
    if (pos.page >= 0) {
        open_chapter(1);
        if (g_document.mode == DOC_LIN) {
            g_navigation.silent_replay = true;
            const MoviePosition target{pos.page, pos.step, pos.question};
            // A result of 1 leaves the movie at the position, and -1 means a step changed the
            // document mode, which is left as it is. Only 0 needs the chapter opened again.
            const int r = seek_saved_position(target, nav_next, movie_position, [] { return g_document.mode; });
            if (r == 0) {
                // The movie no longer reaches the position (a shortened chapter): show its start.
                g_navigation.chapter_seek = false;
                g_navigation.silent_replay = false;
                open_chapter(1);
            }
        }
        // Cleared before the window is shown and for every outcome of the seek, so that later
        // reading does not run under the seek's flags.
        g_navigation.restoring_position = false;
        g_navigation.chapter_seek = false;
        g_navigation.silent_replay = false;
        show_deal_window(layout_show());
        g_deal_window_state.shown = true;
    } else {
        show_book_start();
        g_deal_window_state.shown = true;
    }
    if (!platform::is_window(g_deal_window)) return start_document_failed();
    // Outside a movie the question number carries the text pane setting: byte 11 in the file
    // parses to question 1 and gives 1, and other values give -1.
    if (g_document.mode != DOC_LIN) g_saved_position.text_pane_setting = pos.question == 1 ? 1 : -1;
    // The index is checked again because the chapter list may have changed since kept_start was
    // read.
    if (static_cast<std::size_t>(chapter) < g_book.chapters.size()) g_book.chapters[chapter].start_a = kept_start;
}

}  // namespace

HandSeriesList parse_hand_series_list(const unsigned char* data, std::size_t size) {
    HandSeriesList list;
    std::size_t pos = 0;
    // Counts lines read, not entries made, so skipped lines use up the limit as well.
    for (std::size_t lines = 0; lines < HAND_SERIES_MAX; ++lines) {
        if (!data || pos >= size || data[pos] == END_OF_FILE_BYTE) break;
        std::size_t k = pos;
        while (k < size && data[k] != ',' && !line_end(data[k])) ++k;
        if (k >= size) break;  // the file ends inside a code: that line is not taken
        if (data[k] != ',') {
            pos = skip_line_end(data, size, k);
            continue;
        }
        // In the line "AB,One, two" the comma at index 2 ends the code "AB"; later commas stay in
        // the description "One, two".
        std::string code(reinterpret_cast<const char*>(data + pos), k - pos);
        std::size_t d = k + 1;
        while (d < size && !line_end(data[d]) && data[d] != END_OF_FILE_BYTE) ++d;
        std::string description(reinterpret_cast<const char*>(data + k + 1), d - k - 1);
        // If a byte 26 ended the description, pos stays on it and the next round ends the list.
        pos = skip_line_end(data, size, d);
        if (code.empty() || code.size() > SERIES_CODE_MAX) continue;
        if (description.size() > SERIES_DESCRIPTION_MAX) description.resize(SERIES_DESCRIPTION_MAX);
        list.entries.push_back(HandSeries{code, description});
    }
    // The index of the last entry, so an empty list gives -1.
    list.last = static_cast<int>(list.entries.size()) - 1;
    return list;
}

void read_hand_series_list() {
    // Emptied first, so a failed read leaves an empty list rather than the previous one.
    g_hand_series = HandSeriesList{};
    std::string bytes;
    if (!read_file_range("HTYPES.", 0, HAND_SERIES_READ_MAX, bytes)) return;
    g_hand_series = parse_hand_series_list(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

SavedPosition parse_position_file(const unsigned char* data, std::size_t size) {
    SavedPosition pos;
    if (!data) return pos;
    std::size_t zero = 0;
    while (zero < size && zero < POSITION_NAME_FIELD && data[zero] != 0) ++zero;
    // The kind is still POSITION_NONE here, which restores as if nothing had been saved.
    if (zero >= size || zero >= POSITION_NAME_FIELD) return pos;
    pos.name.assign(reinterpret_cast<const char*>(data), zero);
    // A byte 2 just before the zero tells the match form from the book form. It is taken off the
    // name, and the bytes after the zero are not read.
    if (!pos.name.empty() && static_cast<unsigned char>(pos.name.back()) == MATCH_MARKER) {
        pos.name.pop_back();
        pos.kind = POSITION_MATCH;
        return pos;
    }
    const unsigned char* b = data + zero + 1;
    // Returns a fresh record, so a file cut short does not even leave its name behind.
    if (size - zero - 1 < 6) return SavedPosition{};
    pos.kind = POSITION_BOOK;
    pos.chapter = b[0];
    // Two bytes hold a number in base 100, stored one higher than the page: 2 and 35 give page
    // 234.
    pos.page = b[1] * 100 + b[2] - 1;
    // The offset lets a byte hold a negative number: 10 is question 0, and 9 is -1, no question.
    pos.question = b[3] - 10;
    pos.step = b[4] * 100 + b[5];
    return pos;
}

std::string make_match_position(const std::string& path, int first_line, int chosen_line) {
    // At most 99 bytes of path, the marker and the zero fit the 101-byte field exactly, so
    // parse_position_file still finds the zero after a cut path.
    std::string out = path.substr(0, POSITION_NAME_FIELD - 2);
    out += static_cast<char>(MATCH_MARKER);
    out += '\0';
    // Values outside 0 to 255 are clamped, not wrapped: 300 is written as 255.
    auto byte = [](int v) { return static_cast<char>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    out += byte(first_line);
    out += byte(chosen_line);
    return out;
}

int seek_saved_position(const MoviePosition& target, const std::function<void()>& step,
                        const std::function<MoviePosition()>& where, const std::function<int()>& mode) {
    const int start_mode = mode();
    for (int i = 0; i < SEEK_STEP_LIMIT; ++i) {
        const MoviePosition at = where();
        if (reached(at, target)) return 1;
        // For a target stop count of 5 the flag is on at stop 3 and off at stop 4, so the step
        // from 4 to 5 runs with it off.
        g_navigation.chapter_seek = at.stop_count + 1 < target.stop_count;
        step();
        // Checked before positions are compared, because a position in another kind of document
        // says nothing about progress in this one.
        if (mode() != start_mode) return -1;
        if (!ahead_of(where(), at)) return 0;
    }
    return 0;
}

void restore_last_position() {
    std::string bytes;
    SavedPosition pos;
    if (read_file_range("LASTFILE", 0, POSITION_READ_MAX, bytes)) {
        pos = parse_position_file(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        // Removed before anything is opened, so that a restore that breaks off does not meet the
        // same position at the next start.
        remove_file("LASTFILE");
    }
    g_document.name = START_DOCUMENT;
    g_saved_position.text_pane_setting = -1;
    g_saved_position.stored_page = -1;
    g_book.current_entry = -1;
    g_navigation.restoring_position = true;
    switch (pos.kind) {
        case POSITION_BOOK: restore_book_position(pos); break;
        case POSITION_MATCH: restore_match_position(); break;
        default: restore_without_position(); break;
    }
    // Whichever way the restore ended, it is over: left set, the mark would keep sounds, videos and
    // shell documents silent and the window unshown for the rest of the run.
    g_navigation.restoring_position = false;
}

void save_last_position() {
    // Without a document name nothing is written, and an existing file is left alone.
    if (g_document.name.empty()) return;
    write_file_safely("lastfile", make_match_position(g_document.name, 0, 0));
}
