// The answer button of an AQ stop and the lesson-page keys.
#include "lessons/answer_button.h"

#include "base/fonts.h"
#include "base/language.h"
#include "base/main_window.h"
#include "base/table_geometry.h"
#include "base/text_encoding.h"
#include "engine/movie_state.h"
#include "lessons/lesson_page_state.h"
#include "lessons/movie_engine.h"
#include "lessons/table_requests.h"
#include "platform/controls.h"
#include "platform/event_loop.h"

using namespace platform;

// Works in fractions of the deal window above the toolbar, so it has to run again when the layout
// changes. The button starts at 40% of the width and takes 20%, which centres it: a width of 1000
// gives x 400 and w 200. The row g_page_rows.hq counts in 26ths of the height: 520 high and row 13
// give top 260.
void place_answer_button() {
    if (!is_window(g_deal_window)) return;
    Rect client = client_rect(g_deal_window);
    double width = client.width();
    double height = client.height() - g_layout.toolbar_height;
    double line = g_layout.line_height;
    double top = height / 26.0 * g_page_rows.hq;
    double lowest = height - 5 - 1.5 * line;
    if (top > lowest) top = lowest;
    if (top < 0) top = 0;
    int x = static_cast<int>(width * 0.4), w = static_cast<int>(width * 0.2);
    int h = static_cast<int>(line * 1.5), y = static_cast<int>(top);
    Window* b = g_answer_button.button;
    if (is_window(b)) {
        move_window(b, x, y, w, h, true);
    } else {
        b = create_button(g_deal_window, CMD_ANSWER_BUTTON, "", x, y, w, h);
        if (!b) return;
        g_answer_button.button = b;
        // The former procedure is kept both for forwarding messages and for linear_box_proc, which
        // puts it back when the strip is destroyed.
        g_answer_button.previous_proc = replace_window_proc(b, answer_button_subclass_proc);
    }
    // The main fonts' button face, remade with the card size and the language.
    set_control_font(b, g_main_fonts.button.valid() ? g_main_fonts.button
                                                    : Font(FontSpec{18, 0, 0, 400, false, false, false, 0, "Arial"}));
}

char answer_button_accelerator() {
    return is_window(g_answer_button.button) ? g_answer_button.accelerator : 0;
}

namespace {

// The cast to unsigned char keeps letters above 127 positive where char is signed: a code of 196
// stays 196 instead of becoming -60, and so still equals the accelerator, which the callers cast
// the same way. Values outside 0 to 255 come back unchanged.
int upper_key(int ch) {
    return ch >= 0 && ch < 256
               ? static_cast<unsigned char>(upper_in_code_page(static_cast<char>(ch), code_page_of_language(g_language)))
               : ch;
}

}  // namespace

int answer_button_char(int ch) {
    int up = upper_key(ch);
    if (is_window(g_answer_button.button) && g_answer_button.accelerator != 0 &&
        up == static_cast<unsigned char>(g_answer_button.accelerator)) {
        movie_continue();
        return 0;
    }
    return up;
}

std::intptr_t answer_button_subclass_proc(Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
    // The range test comes before the cast to int, so a large wparam cannot be cut down to a
    // matching letter. A match is not forwarded to the button's former procedure.
    if (msg == MSG_CHAR && wparam < 256 && g_answer_button.accelerator != 0 &&
        upper_key(static_cast<int>(wparam)) == static_cast<unsigned char>(g_answer_button.accelerator)) {
        movie_continue();
        return 1;
    }
    // A copy: the call may give the button its old procedure back and destroy it.
    WindowProc previous = g_answer_button.previous_proc;
    if (previous) previous(w, msg, wparam, lparam);
    else default_window_proc(w, msg, wparam, lparam);
    return 1;
}

// Each key depends on its toolbar twin: while that button is disabled the key does nothing, yet
// still counts as used and returns 0. The command is posted, not sent, so it runs after this
// handler has returned.
unsigned movie_nav_key(unsigned key) {
    auto post_if_enabled = [](unsigned twin, unsigned command) {
        if (toolbar_button_enabled(twin) && is_window(g_deal_window))
            post_message(g_deal_window, MSG_COMMAND, command, 0);
    };
    switch (key) {
        case KEY_RETURN:
            if (is_window(g_answer_button.button)) movie_continue();
            return 0;
        case KEY_HOME: post_if_enabled(CMD_START_OF_DEAL, CMD_NAV_START); return 0;
        case KEY_END: post_if_enabled(CMD_GO_TO_END, CMD_NAV_END); return 0;
        case KEY_LEFT:
        case KEY_DOWN: post_if_enabled(CMD_STEP_BACK, CMD_NAV_BACK); return 0;
        case KEY_RIGHT:
        case KEY_UP: post_if_enabled(CMD_STEP_FORWARD, CMD_NAV_FORWARD); return 0;
        default: return key;
    }
}
