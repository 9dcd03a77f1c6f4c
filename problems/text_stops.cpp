/*
 * Moves the current text stop and keeps the text pane's first visible line in range.
 * goto_text_stop fits the requested stop into the shared stop table and, in a problem, loads that
 * stop's deal bytes. The pane's window procedure fills and clears g_text_pane as the window comes
 * and goes, and scroll_text_pane works on the same record.
 */
#include "problems/text_stops.h"

#include <algorithm>

#include "engine/board_setup.h"
#include "engine/document_state.h"
#include "engine/play_hooks.h"
#include "platform/window.h"
#include "problems/problem_files.h"

TextPaneState g_text_pane;
void reset_text_pane_state() { g_text_pane = TextPaneState{}; }

void panel_refresh_hook(int) {}
void deal_record_hook(int) {}

void goto_text_stop(int n) {
    TextStopTable& table = g_text_stop_table;
    const int previous = table.current;
    // An empty table must leave before the clamp: std::clamp needs its lower bound not to exceed
    // its upper one.
    if (table.last < 0) {
        table.current = -1;
        return;
    }
    table.current = std::clamp(n, 0, table.last);
    if (g_document.mode == DOC_TEXT) {
        panel_refresh_hook(previous);
        deal_record_hook(previous);
    } else if (g_document.mode == DOC_PROBLEM && table.current != previous) {
        if (const TextStop* stop = text_stop(table.current)) load_text_stop_deal(stop->bytes(), TEXT_STOP_BYTES);
    }
    focus_question_control();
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
        case SCROLL_TO: line = position; break;
        default: return;
    }
    const int kept = g_document.mode == DOC_PROBLEM ? 5 : 7;
    // The upper limit is applied first and zero last, so a text shorter than the kept lines stays
    // at its start: 3 lines in a problem give 3 - 5 = -2, then 0. With 20 lines a jump to 30 ends
    // at 15.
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
            }
            return 0;
        case platform::MSG_ERASEBKGND:
        case platform::MSG_COMMAND:
        case platform::MSG_LBUTTONDOWN:
        case platform::MSG_RBUTTONDOWN:
            return 0;
        default:
            return platform::default_window_proc(w, msg, wparam, lparam);
    }
}
