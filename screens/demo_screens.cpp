// The bundled book as the user sees it: its contents page, the hold-up lesson page by page, one
// open question of each kind, a problem's verdict and a match board with its result line, each
// reached with the keys and clicks a reader uses, and each taken as Qt presents it after the step.
#include "screens/demo_screens.h"

#include <cstdio>
#include <string>

#include "engine/deal_types.h"
#include "engine/play_state.h"
#include "engine/book_state.h"
#include "engine/movie_state.h"
#include "engine/question_state.h"
#include "platform/event_loop.h"
#include "platform/messages.h"
#include "platform/toolbar_control.h"
#include "platform/window.h"
#include "shell/app_main.h"
#include "base/app_state.h"
#include "base/command_ids.h"
#include "table/contents_screen.h"
#include "table/deal_window.h"
#include "table/toolbar.h"
#include "engine/match_state.h"
#include "user_view.h"

namespace {

void send(platform::Window* w, unsigned id, std::uintptr_t wparam, int x = 0, int y = 0) {
    platform::Message m;
    m.window = w;
    m.id = id;
    m.wparam = wparam;
    m.lparam = platform::pack_point(x, y);
    platform::queue_input(m);
    app_pump_messages();
}

void press(unsigned key) { send(g_deal_window, platform::MSG_KEYDOWN, key); }
void type(char c) { send(g_deal_window, platform::MSG_CHAR, static_cast<unsigned char>(c)); }

void click(int x, int y) { user_view::click(platform::Point{x, y}); }

// The window as Qt presents it once the program's own loop has run: nothing is repainted for the
// picture, so a page the program failed to paint shows as the user would see it.
bool save(const std::string& dir, const std::string& name) {
    app_pump_messages();
    const std::string path = dir + "/" + name + ".png";
    if (!user_view::save_presented(path)) {
        std::fprintf(stderr, "screens: could not write %s\n", path.c_str());
        return false;
    }
    std::printf("screens: wrote %s\n", path.c_str());
    return true;
}

bool press_button(unsigned command) {
    platform::Window* tb = toolbar_window();
    if (!tb) return false;
    const platform::Rect r = platform::toolbar_button_rect(tb, static_cast<int>(command));
    if (r.width() <= 0) return false;
    const int x = r.left + r.width() / 2, y = r.top + r.height() / 2;
    send(tb, platform::MSG_LBUTTONDOWN, platform::MK_LBUTTON, x, y);
    send(tb, platform::MSG_LBUTTONUP, 0, x, y);
    return true;
}

// Chapter `entry` from the contents page, by a click on its line where the window shows it.
bool open_chapter_line(int entry) {
    if (g_deal_window_state.page != 1 && !press_button(CMD_TABLE_OF_CONTENTS)) return false;
    if (!user_view::click_shown(user_view::chapter_line(entry))) return false;
    return g_book.current_entry == entry && g_deal_window_state.page == 0;
}

// A click on the page's link to `target`, where the window shows it.
bool follow(const std::string& target) { return user_view::click_link(target); }

// Plays a line of the problem by typing each card (suit, rank, Return): for the seat on play the
// first listed card it holds and may play. A finished trick is cleared by a click on the table.
bool play_line(const char* const* south, const char* const* north) {
    for (int guard = 0; guard < 120; ++guard) {
        if (g_play.trick_position == 5) {
            click(300, 200);
            continue;
        }
        if (g_play.contract_made || g_play.contract_defeated) return true;
        const int seat = g_play.seat_on_play;
        if (seat != SOUTH && seat != NORTH) return false;
        const int led = g_play.trick_position > 1 ? g_play.trick_suit_led[g_play.trick_number] : 0;
        const char* chosen = nullptr;
        for (const char* const* c = seat == SOUTH ? south : north; *c && !chosen; ++c) {
            const int suit = static_cast<int>(std::string(" SHDC").find((*c)[0]));
            const int rank = static_cast<int>(std::string("  23456789TJQKA").find((*c)[1]));
            if (g_deal.card_owner[suit][rank] != seat) continue;
            if (led && suit != led && g_deal.suit_length[seat][led] > 0) continue;
            chosen = *c;
        }
        if (!chosen) return false;
        type(static_cast<char>(chosen[0] + 32));
        type(chosen[1]);
        press(platform::KEY_RETURN);
    }
    return false;
}

void fail(int& failures, const char* what) {
    std::fprintf(stderr, "screens: %s\n", what);
    ++failures;
}

}  // namespace

void render_demo_screens(const std::string& dir, int& failures) {
    if (!platform::is_window(g_deal_window) || g_deal_window_state.page != 1) {
        fail(failures, "the program did not open the bundled book at its contents");
        return;
    }
    if (!save(dir, "book_start_contents")) ++failures;

    // The hold-up lesson, forward to its last page and back.
    if (!open_chapter_line(0)) return fail(failures, "the first chapter did not open");
    int page = 1;
    for (;; ++page) {
        char name[32];
        std::snprintf(name, sizeof name, "book_holdup_page_%02d", page);
        if (!save(dir, name)) ++failures;
        int before = g_movie_stops.stop_count;
        if (!toolbar_button_enabled(CMD_STEP_FORWARD) || g_book.current_entry != 0) break;
        press(platform::KEY_RIGHT);
        if (g_book.current_entry != 0 || g_movie_stops.stop_count == before || page > 20) break;
    }
    std::printf("screens: the hold-up lesson has %d pages\n", page);

    // One open question of each kind.
    if (!open_chapter_line(4)) return fail(failures, "the question chapter did not open");
    const char* const kinds[] = {"call", "card", "points_high_cards", "points_length", "points_total",
                                 "hand", "yes_no", "choice"};
    for (const char* kind : kinds) {
        press(platform::KEY_RIGHT);
        if (!g_question_state.active) fail(failures, "a question of the chapter is not posed");
        if (!save(dir, std::string("book_question_") + kind)) ++failures;
    }

    // A problem from its link, played on its right line to the verdict.
    if (!open_chapter_line(5)) return fail(failures, "the problems chapter did not open");
    press(platform::KEY_RIGHT);
    if (!follow("DRAW1.P01")) return fail(failures, "the problem link is not on its page");
    const char* const south[] = {"HA", "SA", "SK", "SQ", "D5", "D3", "H6", "H3", "CA", "SJ", "ST", "C5", "C4", nullptr};
    const char* const north[] = {"H5", "S4", "S6", "S8", "DA", "DK", "DQ", "DJ", "C2", "C6", "C7", "C8", "H7", nullptr};
    if (!play_line(south, north) || g_play.status_text != "Correct") fail(failures, "the problem's right line was not judged right");
    if (!save(dir, "book_problem_verdict")) ++failures;

    // The match from its chapter's link: its first page, and board 2's open room with its result.
    if (!open_chapter_line(6)) return fail(failures, "the match chapter did not open");
    press(platform::KEY_RIGHT);
    if (!follow("DEMOCUP.LIN")) return fail(failures, "the match link is not on its page");
    if (!save(dir, "book_match_first_page")) ++failures;
    if (!follow("o2")) return fail(failures, "the match's first page has no link to board 2");
    for (int i = 0; i < 10 && g_match.result_text.empty() && toolbar_button_enabled(CMD_STEP_FORWARD); ++i)
        press(platform::KEY_RIGHT);
    if (g_match.result_text.empty()) fail(failures, "board 2 shows no result line");
    if (!save(dir, "book_match_board_result")) ++failures;
}
