/*
 * Moves a document between its text stops and keeps a scrollable text pane in step. A change of
 * stop goes through goto_text_stop, which settles the index in g_text_stop_table, loads the stop's
 * deal in a problem and then asks the pane to follow. The pane's scroll state sits in g_text_pane:
 * the window procedure fills and clears it, and scroll_text_pane is where scrolling changes its
 * first line. Lines are counted by CR both for stops and for the heading menu, so their line
 * numbers agree.
 */
#include "problems/text_stops.h"

#include <algorithm>

#include "base/app_state.h"
#include "base/fonts.h"
#include "base/main_window.h"
#include "engine/board_setup.h"
#include "engine/document_state.h"
#include "engine/play_hooks.h"
#include "platform/geometry.h"
#include "platform/graphics.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "problems/problem_files.h"

TextPaneState g_text_pane;
void reset_text_pane_state() { g_text_pane = TextPaneState{}; }

void panel_refresh_hook(int) {}
void deal_record_hook(int) {}

// With no stops (last below 0) current becomes -1 and nothing is loaded, scrolled or focused.
// Otherwise n is clamped: with last 4, a request for 9 gives 4 and one for -2 gives 0.
void goto_text_stop(int n) {
    TextStopTable& table = g_text_stop_table;
    const int previous = table.current;
    if (table.last < 0) {
        table.current = -1;
        return;
    }
    table.current = std::clamp(n, 0, table.last);
    if (g_document.mode == DOC_TEXT) {
        panel_refresh_hook(previous);
        deal_record_hook(previous);
    } else if (g_document.mode == DOC_PROBLEM && table.current != previous) {
        // The comparison uses the clamped index, so asking to go past the last stop while already
        // on it does not load the deal again.
        if (const TextStop* stop = text_stop(table.current)) load_text_stop_deal(stop->bytes(), TEXT_STOP_BYTES);
    }
    if (table.current != previous) scroll_text_pane_to_current_stop();
    focus_question_control();
}

int text_stop_line(int n) {
    const TextStop* stop = text_stop(n);
    const char* text = g_document_text();
    if (!stop || !text || stop->text_offset < 0) return 0;
    // The offset is capped at the document's length, so a stop that points past the end counts the
    // CRs of the whole text and reads no further.
    const std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(stop->text_offset), g_document.length);
    int line = 0;
    for (std::size_t i = 0; i < end; ++i) line += text[i] == '\r';
    return line;
}

void scroll_text_pane_to_current_stop() {
    TextPaneState& p = g_text_pane;
    if (!platform::is_window(p.window) || g_text_stop_table.current < 0) return;
    const int line = text_stop_line(g_text_stop_table.current);
    if (line >= p.first_line && line < p.first_line + std::max(1, p.lines_per_page)) return;
    scroll_text_pane(SCROLL_TO, line);
    platform::invalidate(p.window, nullptr, true);
}

int text_pane_line_width(const std::string& text, std::size_t from, int pane_width) {
    const MainFonts& f = g_main_fonts;
    // Nothing is drawn; the one-pixel bitmap only gives the canvas something to measure text on.
    platform::Canvas c(platform::Bitmap(1, 1));
    c.select_font(f.page_text);
    const int tab = std::max(1, pane_width / 8);
    int x = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == '\r' || b == '\n' || b == 0) break;
        if (b == '\t') {
            // A tab moves on to the next multiple, even from exactly on one: with a pane 400 wide
            // the step is 50, so x 49 goes to 50 and x 50 to 100.
            x = (x / tab + 1) * tab;
        } else if (b == '^') {
            c.select_font(f.page_text_heavy);
        } else if (b == '~') {
            c.select_font(f.page_text_italic);
        } else if (b == '`') {
            c.select_font(f.page_text);
        } else if (b >= 3 && b <= 6) {
            // Heart, diamond, club and spade, in the symbol font.
            static const int suit_of_byte[] = {0, 0, 0, 2, 3, 4, 1};
            // The font in force is put back after the symbol, so heavy or italic text continues
            // past a suit.
            const platform::Font kept = c.font();
            c.select_font(f.page_symbol);
            const char glyph = static_cast<char>(g_app.suit_symbols[suit_of_byte[b]]);
            x += c.text_extent(&glyph, 1).cx;
            c.select_font(kept);
        } else {
            const char ch = static_cast<char>(b);
            x += c.text_extent(&ch, 1).cx;
        }
    }
    return x;
}

std::vector<TextPaneMenuEntry> text_pane_heading_menu(const std::string& text) {
    std::vector<TextPaneMenuEntry> menu;
    int line = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\r', start);
        if (end == std::string::npos) end = text.size();
        // A line may begin after the tab that follows every line end.
        std::size_t first = start;
        while (first < end && text[first] == '\t') ++first;
        if (first < end && text[first] == '@') {
            TextPaneMenuEntry e;
            e.id = TEXT_PANE_MENU_FIRST_ID + static_cast<unsigned>(menu.size());
            e.title = text.substr(first + 1, end - first - 1);
            e.line = line;
            menu.push_back(std::move(e));
        }
        if (end == text.size()) break;
        start = end + 1;
        ++line;
    }
    return menu;
}

void scroll_text_pane(int request, int position) {
    TextPaneState& p = g_text_pane;
    int line = p.first_line;
    // A page is the pane's height in lines less half a line.
    const int page = std::max(1, p.lines_per_page - 1);
    switch (request) {
        case SCROLL_LINE_UP: line -= 1; break;
        case SCROLL_LINE_DOWN: line += 1; break;
        case SCROLL_PAGE_UP: line -= page; break;
        case SCROLL_PAGE_DOWN: line += page; break;
        case SCROLL_THUMB_AT:
        case SCROLL_TO: line = position; break;
        default: return;
    }
    const int kept = g_document.mode == DOC_PROBLEM ? 5 : 7;
    // The upper limit comes before the floor of 0, so a short text stays at the top: 3 lines in a
    // problem give a limit of -2, which becomes 0. With 40 lines the limit is 35.
    line = std::min(line, p.line_count - kept);
    p.first_line = std::max(0, line);
}

std::intptr_t text_pane_proc(platform::Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
    switch (msg) {
        case platform::MSG_CREATE:
            g_text_pane.right_button = 1;
            g_text_pane.window = w;
            g_text_pane.first_line = 0;
            g_text_pane.line_count = 0;
            return 0;
        case platform::MSG_DESTROY:
            g_text_pane.pane = 0;
            g_text_pane.window = nullptr;
            if (g_document.mode == DOC_TEXT) {
                free_problem_data();
                close_question_box();
                // The auction box and the two side windows went with the text.
                for (platform::Window* side : {g_aux.auction_box, g_aux.picture_panel, g_aux.annotation})
                    if (platform::is_window(side)) platform::destroy_window(side);
            }
            return 0;
        case platform::MSG_VSCROLL: {
            const int before = g_text_pane.first_line;
            // The low word is the request and the high word the thumb position, which counts only
            // for SCROLL_THUMB_AT and SCROLL_TO.
            scroll_text_pane(static_cast<int>(platform::low_word(wparam)), static_cast<int>(platform::high_word(wparam)));
            if (g_text_pane.first_line != before && w) platform::invalidate(w, nullptr, true);
            return 0;
        }
        case platform::MSG_ERASEBKGND:
        case platform::MSG_COMMAND:
        case platform::MSG_LBUTTONDOWN:
        case platform::MSG_RBUTTONDOWN:
            return 0;
        default:
            return platform::default_window_proc(w, msg, wparam, lparam);
    }
}
