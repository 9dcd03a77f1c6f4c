/*
 * Moves the movie between the boards of a loaded match and handles the keys of the list that
 * chooses one. A board is reached by writing a link to its deal record into the page text and
 * following it as if it had been clicked. Only when the record is found do the shared g_match, the
 * other room's auction grid and the totals move on to that board, and the deal window is redrawn
 * last, from the finished state.
 */
#include "team_matches/score_window.h"

#include <algorithm>

#include "base/app_state.h"
#include "base/main_window.h"
#include "base/text_case.h"
#include "engine/auction.h"
#include "engine/document_state.h"
#include "engine/hotspots.h"
#include "engine/lin_scan.h"
#include "engine/lin_tags.h"
#include "engine/link_state.h"
#include "engine/match_state.h"
#include "engine/movie_records.h"
#include "engine/page_state.h"
#include "platform/event_loop.h"
#include "team_matches/lesson_requests.h"
#include "team_matches/match_scoring.h"

using namespace platform;

namespace {

// The id of a QX argument: up to its ',' (at most 99 characters), upper case.
std::string marker_id(const char* text, std::size_t begin, std::size_t length) {
    std::string id;
    for (std::size_t i = 0; i < length && i < 99; ++i) {
        const char c = text[begin + i];
        if (c == ',') break;
        id += upper_ascii(c);
    }
    return id;
}

void move_choice(int step) {
    MatchState& m = g_match;
    const int count = match_board_count();
    // Without boards the upper bound of the clamp would be -1, below its lower bound, which
    // std::clamp does not allow.
    if (count == 0) return;
    m.chosen_line = std::clamp(m.chosen_line + step, 0, count - 1);
    while (m.chosen_line < m.first_line) m.first_line = std::max(0, m.first_line - SCORE_LIST_PAGE);
    while (m.chosen_line >= m.first_line + SCORE_LIST_PAGE) m.first_line += SCORE_LIST_PAGE;
}

}  // namespace

std::string board_record_id(int room, int board) {
    return (room == ROOM_CLOSED ? "c" : "o") + std::to_string(board);
}

int read_other_room_auction(int room, int board) {
    AuctionState& a = g_auction;
    // The grid is emptied before anything can fail, so calls of the board shown earlier never
    // remain when no record is found.
    for (int r = 0; r <= AUCTION_ROWS; ++r)
        for (int c = 0; c <= 4; ++c) a.other_room.cell[r][c] = AuctionCell{};
    a.other_row = 1;
    a.other_column = a.dealer_column >= 1 && a.dealer_column <= 4 ? a.dealer_column : COLUMN_SOUTH;
    a.other_rows = 0;
    const char* text = g_document_text();
    if (!text) return 0;
    const std::string id = board_record_id(1 - room, board);
    // Passing the wanted id through the same function gives both sides upper case, so "o7" matches
    // a record written "O7,".
    const std::string wanted = marker_id(id.data(), 0, id.size());
    const std::size_t end = std::min(g_document.length, DOCUMENT_TEXT_SIZE - 1);
    bool inside = false, found = false;
    LinRecord rec;
    for (std::size_t pos = 0; pos < end;) {
        const LinScanResult kind = lin_next_record(text, pos, end, rec);
        // A record that does not move the position forward ends the scan, which would otherwise
        // loop for ever on it.
        if (kind == LIN_SCAN_END || rec.next <= pos) break;
        pos = rec.next;
        if (kind != LIN_SCAN_TAG) continue;
        if (rec.tag == TAG_QX) {
            // The next QX record closes the wanted one, so calls of later boards are not added and
            // only the first matching record is used.
            if (inside) break;
            inside = marker_id(text, rec.arg_begin, rec.arg_length) == wanted;
            found = found || inside;
        } else if (inside && rec.tag == TAG_MB) {
            make_other_room_calls_from_record(std::string_view(text + rec.arg_begin, rec.arg_length));
        }
    }
    return found ? 1 : 0;
}

int switch_match_board(int room, int board) {
    if (!g_match.match_document || match_slot_of_board(board) < 0) return 0;
    room = room == ROOM_CLOSED ? ROOM_CLOSED : ROOM_OPEN;
    // Cleared first because it is tested after the jump; a value left by an earlier link would
    // make this switch fail.
    g_links.deal_record_missing = false;
    g_match.it_state = -1;
    g_match.room_viewed = room;
    // The deal-record link goes through the page's hovered hotspot, as a click on one does.
    const std::string link = "^*B" + board_record_id(room, board) + ",";
    const std::size_t at = g_commentary.length;
    append_commentary(link.data(), link.size());
    if (g_commentary.length == at + link.size()) {
        g_hotspots.last_index = std::max(g_hotspots.last_index, 0);
        g_hotspots.kind[0] = 'G';
        // The offsets leave out the leading "^*B" and the closing comma: for "^*Bo7," written at
        // 100 they are 103 and 105, around "o7".
        g_hotspots.start_offset[0] = static_cast<int>(at + 3);
        g_hotspots.end_offset[0] = static_cast<int>(at + link.size() - 1);
        g_hotspots.hovered = 0;
        goto_deal_record();
    }
    // The link named no deal record of the movie.
    if (g_links.deal_record_missing) return 0;
    g_match.room = room;
    g_match.board = board;
    read_other_room_auction(room, board);
    // The board now shown is still to be played, so the totals stop one board before it.
    compute_match_totals(board - 1);
    refresh_deal_window(0);
    return 1;
}

std::intptr_t score_window_proc(Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
    switch (msg) {
        case MSG_KEYDOWN:
            if (wparam == KEY_UP) move_choice(-1);
            if (wparam == KEY_DOWN) move_choice(1);
            if (wparam == KEY_RETURN) switch_match_board(g_match.room, g_match.first_board + g_match.chosen_line);
            return 0;
        case MSG_CLOSE:
            if (is_window(g_deal_window)) send_message(g_deal_window, MSG_COMMAND, CMD_CLOSE_DOCUMENT, 0);
            // The command sent above may have led to this window's end already, so the handle is
            // tested again before it is destroyed.
            if (is_window(w)) destroy_window(w);
            return 0;
        case MSG_PAINT:
        case MSG_MOUSEMOVE:
        case MSG_LBUTTONDOWN:
        case MSG_LBUTTONUP:
        case MSG_LBUTTONDBLCLK:
        case MSG_RBUTTONDOWN:
        case MSG_RBUTTONUP:
            return 0;
        case MSG_ERASEBKGND:
            return 1;
        default:
            return default_window_proc(w, msg, wparam, lparam);
    }
}
