// Answering the inline question with the mouse and the keys, the question commands, and the hidden
// "Question box" window of a question-box link.
#include "lessons/question_input.h"

#include "base/language.h"
#include "base/main_window.h"
#include "base/table_geometry.h"
#include "base/text_encoding.h"
#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/bidding_box_state.h"
#include "engine/book_state.h"
#include "engine/card_play.h"
#include "engine/deal_types.h"
#include "lessons/annotation.h"
#include "lessons/answer_checking.h"
#include "lessons/book_windows.h"
#include "lessons/hand_evaluation.h"
#include "lessons/navigation.h"
#include "lessons/questions.h"
#include "lessons/table_requests.h"
#include "platform/system.h"
#include "platform/window.h"

using platform::Point;
using platform::Rect;

namespace {

// Active must be exactly 1 and the current slot must exist and be marked inline.
// question_mouse_down uses this test to decide whether a press belongs to the question at all.
bool inline_question_active() {
    const QuestionSlot* q = current_question();
    return g_question_state.active == 1 && q && q->inline_flag == 1;
}

// A negative top marks an area as not shown even when its size is not empty, so hit tests and
// repaints both go through this check.
bool area_shown(const Rect& r) { return !r.empty() && r.top >= 0; }

// Gives an empty rectangle for an index out of range, so callers may pass -1 for "none" straight
// from hovered or pressed; repaint_area then ignores it. last_choice is itself a valid index: with
// last_choice 3, areas 0 to 3 count.
Rect choice_area(int i) {
    const QuestionHitAreas& h = g_question_hits;
    if (i < 0 || i > h.last_choice || i >= QUESTION_CHOICE_AREAS) return Rect{};
    return h.choice[i];
}

// The first choice area holding the point, -1 none.
int choice_at(Point p) {
    const QuestionHitAreas& h = g_question_hits;
    // last_choice is included, and -1 makes the loop run zero times. The second bound keeps the
    // index inside the array.
    for (int i = 0; i <= h.last_choice && i < QUESTION_CHOICE_AREAS; ++i)
        if (area_shown(h.choice[i]) && h.choice[i].contains(p)) return i;
    return -1;
}

bool on_tell_me(Point p) { return area_shown(g_question_hits.tell_me) && g_question_hits.tell_me.contains(p); }

// Repaints an area of the box (its outline included) without erasing.
void repaint_area(const Rect& r) {
    if (!platform::is_window(g_deal_window) || !area_shown(r)) return;
    // The outline lies outside the area, so the rectangle grows by 2 on each side: 10,20,110,50
    // becomes 8,18,112,52.
    Rect grown{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2};
    platform::invalidate(g_deal_window, &grown, false);
}

// Paints what repaint_area has invalidated at once, instead of waiting for the next paint message.
void update_now() {
    if (platform::is_window(g_deal_window)) platform::update_window(g_deal_window);
}

// The key is upper case because question_key_char raises the typed character first. 0 means the
// language has no such key, and the caller tests for it before comparing.
int tell_me_key() {
    switch (g_language) {
        case LANG_ENGLISH: return 'T';
        case LANG_DUTCH: return 'V';
        case LANG_DANISH: return 'G';
        default: return 0;
    }
}

// Brings the other notrump value to the one typed_call_key ranks by, where a smaller index is the
// higher strain.
int strain_index(int strain) { return strain == NOTRUMP_FILE ? NOTRUMP : strain; }

// The lowest level a typed digit may name after the auction so far.
int lowest_typed_level() {
    // A suit bid can still be topped at its own level, notrump cannot: after 3 in a suit the
    // answer is 3, after 3 notrump it is 4. After 7 notrump it is 8, which no accepted digit
    // reaches.
    const int last = g_auction.last_bid_level;
    if (last < 1) return 1;
    return is_notrump(g_auction.last_bid_strain) ? last + 1 : last;
}

// Builds a call in the shared auction entry one key at a time. Level -1 means nothing chosen, 0 a
// pass, double or redouble, and 1 to 7 a bid; a strain of -1 beside a level means the bid is half
// typed.
void typed_call_key(char c) {
    int& level = g_auction.entry_level;
    int& strain = g_auction.entry_strain;
    const int old_level = level, old_strain = strain;
    // A wrong call stays chosen: a strain letter then changes its strain, a digit starts a new bid,
    // and Double and Redouble wait for nothing to be chosen.
    const int building = level;
    const bool nothing_chosen = level < 0;
    if (c == 'P') {
        level = 0, strain = CALL_PASS;
    } else if (c == 'D' && nothing_chosen && can_double()) {
        // D also stands for diamonds. With a level already typed, nothing_chosen is false and the
        // key falls through to the strain letters below.
        level = 0, strain = CALL_DOUBLE;
    } else if (c == 'R' && nothing_chosen && can_redouble()) {
        level = 0, strain = CALL_REDOUBLE;
    } else if (c >= '1' && c <= '7') {
        // A level that is too low leaves the entry as it was. An accepted digit clears the strain,
        // so a strain letter must follow before the call is checked.
        if (c - '0' >= lowest_typed_level()) level = c - '0', strain = -1;
    } else if (building >= 1 && building <= 7) {
        static const char strains[] = "NSHDC";
        for (int i = 0; i < 5; ++i) {
            if (strains[i] != c) continue;
            // At the level of the last bid only a higher strain will do. After 2 hearts (index 2),
            // typing 2 then S (index 1) is taken, while 2 then H or C changes nothing.
            if (level == g_auction.last_bid_level && i >= strain_index(g_auction.last_bid_strain)) break;
            strain = i;
            break;
        }
    }
    // Only a complete call that differs from the entry before this key is checked; a half-typed
    // bid is just redrawn below.
    if (level >= 0 && strain >= 0 && (level != old_level || strain != old_strain)) {
        check_call_answer();
        return;
    }
    if (level != old_level || strain != old_strain) refresh_deal_window(1);
}

}  // namespace

void question_mouse_move(int x, int y) {
    QuestionHitAreas& h = g_question_hits;
    const Point p{x, y};
    const int old_hover = h.hovered, old_tell = h.tell_me_hover;
    // Hover is worked out afresh on each move and compared with the old values, so only areas
    // whose look changes are repainted.
    h.hovered = -1;
    h.tell_me_hover = -1;
    // While the Tell-me button is held down, the bidding box is not told of moves.
    if (h.tell_me_press != 1 && g_bidding_box.open) {
        g_bidding_box.moving = 1;
        bidding_box_track_mouse(g_deal_window, x, y);
    }
    // Once the verdict is 1 nothing can be hovered, so the next move also clears a highlight left
    // from before.
    if (g_question_state.verdict != 1) {
        const int i = choice_at(p);
        // While a choice is held down only that one may light up: with 2 pressed and the pointer
        // over 3, hovered stays -1.
        if (i >= 0 && h.tell_me_press != 1 && (h.pressed == -1 || h.pressed == i)) h.hovered = i;
        if (on_tell_me(p) && h.pressed == -1 && g_bidding_box.pressed == BOX_BUTTON_NONE) h.tell_me_hover = 1;
    }
    if (h.hovered == old_hover && h.tell_me_hover == old_tell) return;
    if (h.tell_me_hover != old_tell) repaint_area(h.tell_me);
    if (h.hovered != old_hover) {
        repaint_area(choice_area(old_hover));
        repaint_area(choice_area(h.hovered));
    }
    update_now();
}

void question_mouse_down(int x, int y) {
    // Runs on each press, even one that the test below then turns away.
    finish_trick_pause();
    if (g_question_state.verdict == 1 || !inline_question_active()) return;
    QuestionHitAreas& h = g_question_hits;
    const Point p{x, y};
    // Capture brings the release here even when the pointer has left the window. The flag tells
    // question_mouse_up that this press was accepted.
    if (platform::is_window(g_deal_window)) platform::set_capture(g_deal_window);
    h.capture = 1;
    if (g_bidding_box.open) {
        // Marks the tracking call as a press; question_mouse_move sets 1 before the same call.
        g_bidding_box.moving = 0;
        bidding_box_track_mouse(g_deal_window, x, y);
    }
    const int old_pressed = h.pressed, old_tell = h.tell_me_press;
    h.pressed = choice_at(p);
    h.tell_me_press = on_tell_me(p) ? 1 : -1;
    if (h.tell_me_press != old_tell) repaint_area(h.tell_me);
    if (h.pressed != old_pressed) repaint_area(choice_area(h.pressed));
    update_now();
}

// A press counts only if it is released on the area where it began, so dragging off a button
// cancels it.
void question_mouse_up(int x, int y) {
    QuestionHitAreas& h = g_question_hits;
    if (!h.capture) return;
    h.capture = 0;
    platform::release_capture();
    const Point p{x, y};
    const int pressed = h.pressed, tell = h.tell_me_press;
    // The pressed state is copied and cleared before any answer is checked, so whatever repaints
    // during the check no longer sees a held button.
    h.pressed = -1;
    h.tell_me_press = -1;
    if (tell == 1 && on_tell_me(p)) {
        handle_question_command(g_deal_window, QUESTION_CMD_TELL_ME, 0);
        return;
    }
    if (g_bidding_box.open) {
        // A release in the bidding box answers only when level and strain are both set; otherwise
        // control goes on to the choice areas.
        if (bidding_box_release(x, y) && g_auction.entry_level >= 0 && g_auction.entry_strain >= 0) {
            check_call_answer();
            return;
        }
    }
    const QuestionSlot* q = current_question();
    if (q && pressed >= 0 && pressed <= h.last_choice && choice_area(pressed).contains(p)) {
        switch (q->kind) {
            case QUESTION_CARD:
                h.chosen = pressed;
                check_card_answer();
                return;
            case QUESTION_HAND:
                h.chosen = h.chosen_hand = pressed;
                check_hand_answer();
                return;
            case QUESTION_POINTS:
                h.chosen = pressed;
                // Turns the area index into the number it stands for. With base 12 and offset 2,
                // area 3 answers 13.
                check_number_answer(g_question_state.number_base - g_question_state.random_offset + pressed);
                return;
            default:
                handle_question_command(g_deal_window, QUESTION_CMD_CHOICE + pressed, 0);
                return;
        }
    }
    // Reached when the release answered nothing; the areas are repainted to lose their pressed
    // look.
    if (tell == 1) repaint_area(h.tell_me);
    repaint_area(choice_area(pressed));
    update_now();
}

void question_key_char(unsigned ch) {
    const QuestionSlot* q = current_question();
    if (!q || g_question_state.verdict == 1) return;
    // Codes above one byte are refused because the cast below would fold them onto other letters:
    // 0x154 would become 0x54, a T.
    if (ch == 0 || ch > 0xFF) return;
    // Letters compare as the code page of the language writes them: an accented accelerator answers
    // in either case.
    const char c = upper_in_code_page(static_cast<char>(ch), code_page_of_language(g_language));
    // Tested before the question's kind, so the key works for each kind of question.
    if (tell_me_key() && c == tell_me_key()) {
        handle_question_command(g_deal_window, QUESTION_CMD_TELL_ME, 0);
        return;
    }
    switch (q->kind) {
        case QUESTION_CALL:
            typed_call_key(c);
            return;
        case QUESTION_YES_NO:
        case QUESTION_CHOICE: {
            const QuestionHitAreas& h = g_question_hits;
            // An accelerator of 0 means the choice has none. If two choices share a letter, the
            // first one answers.
            for (int i = 0; i <= h.last_choice && i < QUESTION_CHOICE_AREAS; ++i)
                if (h.accelerator[i] != 0 && h.accelerator[i] == c) {
                    handle_question_command(g_deal_window, QUESTION_CMD_CHOICE + i, 0);
                    return;
                }
            return;
        }
        default:
            return;
    }
}

void handle_question_command(platform::Window*, int id, int) {
    QuestionState& st = g_question_state;
    QuestionHitAreas& h = g_question_hits;
    const QuestionSlot* q = current_question();
    // Choice ids are open-ended upwards from QUESTION_CMD_CHOICE, the difference being the choice
    // index. The index is recorded even when the kind or the verdict keeps it from being checked.
    if (id >= QUESTION_CMD_CHOICE) {
        h.chosen = id - QUESTION_CMD_CHOICE;
        if (q && (q->kind == QUESTION_YES_NO || q->kind == QUESTION_CHOICE) && st.verdict != 1)
            check_choice_answer(id - QUESTION_CMD_CHOICE);
        return;
    }
    if (id == QUESTION_CMD_TELL_ME) {
        h.chosen = -1;
        // Kept from before the call, since nav_next may put another question in place.
        const unsigned generation = st.generation;
        if (st.explain) nav_next();
        else reveal_quiz_answer();
        // A '>' question has moved the movie on: the question shown now is not the one asked.
        if (st.generation == generation && st.active == 1) enable_answer_buttons(0);
        return;
    }
    if (id == QUESTION_CMD_NEXT) {
        // Before the last question of the set, this command changes nothing here.
        if (g_question_set.current >= g_question_set.last) close_question_in_lessons();
        return;
    }
}

// Only 0 has an effect, and only when the question is not an explaining one: the verdict becomes
// 1, which the mouse and key handlers read as "no more answers".
void enable_answer_buttons(int enable) {
    if (enable == 0 && !g_question_state.explain) g_question_state.verdict = 1;
}

void focus_question_control_in_lessons() {
    // The Contents window's list takes the keys while there is one.
    if (platform::is_window(g_book.contents_window))
        platform::set_focus(g_book.contents_window);
    else if (platform::is_window(g_deal_window))
        platform::set_focus(g_deal_window);
}

// Resets the shared question state along with the window. With active at 0, question_mouse_down no
// longer accepts presses.
void question_box_destroyed() {
    g_question_box = nullptr;
    g_bidding_box.open = 0;
    g_question_state.card_answered = 0;
    g_question_state.evaluated_seat = SOUTH;
    g_question_hits.chosen_hand = -2;
    g_question_set.current = 0;
    g_question_set.last = 0;
    g_question_state.active = 0;
}

std::intptr_t question_box_proc(platform::Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    switch (msg) {
        case platform::MSG_CREATE: {
            g_question_box = w;
            platform::Window* parent = platform::parent_window(w);
            if (platform::is_window(parent)) {
                const Rect client = platform::client_rect(parent);
                // Three quarters of the parent's width, centred: a client width of 800 gives a box
                // 600 wide starting at 100. The height runs down to the toolbar and is kept to at
                // least 1.
                const int width = client.width() * 3 / 4;
                const int top = g_layout.lower_area_top;
                const int bottom = client.height() - g_layout.toolbar_height;
                platform::move_window(w, (client.width() - width) / 2, top, width, std::max(1, bottom - top), false);
            }
            return 0;
        }
        case platform::MSG_ERASEBKGND: {
            const QuestionSlot* q = current_question();
            // The ground follows the question's kind. The window class has no brush, so this fill
            // is what erases the box, and returning 1 reports it done.
            const int slot = q && q->kind == QUESTION_CALL ? SLOT_AUCTION : SLOT_WHOS_TURN;
            platform::Canvas c = platform::window_canvas(w);
            c.fill_rect(platform::client_rect(w), g_display_colors.color[slot]);
            return 1;
        }
        case platform::MSG_KEYDOWN:
        case platform::MSG_CHAR:
            platform::beep();
            return 0;
        case platform::MSG_TIMER:
            return 0;
        case platform::MSG_DESTROY:
            // Only the window currently recorded clears the state, so the end of an earlier box
            // cannot wipe that of a newer one.
            if (g_question_box == w) question_box_destroyed();
            return 0;
        default:
            return platform::default_window_proc(w, msg, wp, lp);
    }
}

void install_question_focus_hooks() {
    g_question_focus_hooks.focus_question_control = focus_question_control_in_lessons;
}

int register_lesson_classes() {
    // Each redraws in full when its width or height changes; none has a brush of its own (each
    // paints or erases its own ground), a menu, or an icon of its own (the platform's default).
    // The Contents window draws its chapter list itself, so the double click that chooses a line
    // comes to the window.
    struct Class {
        const char* name;
        platform::WindowProc proc;
        std::uint32_t more_style;
    };
    const Class classes[] = {{"Contents window", contents_window_proc, platform::CLASS_DBLCLKS},
                             {"Question box", question_box_proc, 0},
                             {"Linear box", linear_box_proc, 0}};
    bool ok = true;
    for (const Class& c : classes) {
        platform::WindowClass cls;
        cls.name = c.name;
        cls.style = platform::CLASS_HREDRAW | platform::CLASS_VREDRAW | c.more_style;
        cls.proc = c.proc;
        cls.has_background = false;
        // The &= does not short-circuit: after one class fails the rest are still registered, and
        // the result is 1 only if all succeed.
        ok &= platform::register_class(cls) == 1;
    }
    return ok ? 1 : 0;
}
