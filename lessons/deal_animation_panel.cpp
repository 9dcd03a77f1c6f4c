/*
 * Captures the cards on the table into a text stop and words the panel's captions from that stop's
 * fields. Turning hands up with save_restore_hand_flags(0) comes first; store_card_layout then
 * copies the owners and calls it with 1 to put the hand states back. g_animation_panel carries the
 * pending mark and the saved states between these calls. Window updates check their window first,
 * so the record work goes on without a panel.
 */
#include "lessons/deal_animation_panel.h"

#include <cstdio>
#include <cstdlib>

#include "engine/board_setup.h"
#include "engine/play_state.h"
#include "platform/controls.h"
#include "problems/problem_files.h"

using namespace platform;

DealAnimationPanel g_animation_panel;

void reset_animation_panel_state() { g_animation_panel = DealAnimationPanel{}; }

std::string animation_panel_title() {
    const TextStop* s = text_stop(g_animation_panel.current_stop);
    // Large enough: the fixed text takes 13 characters, two 32-bit numbers at most 11 each, and
    // the ending NUL one, 36 in all.
    char title[48];
    std::snprintf(title, sizeof title, "Animate I=%i P=%d", g_animation_panel.current_stop, s ? s->text_offset : 0);
    return title;
}

void show_animation_panel_title() {
    if (is_window(g_animation_panel.panel)) set_window_text(g_animation_panel.panel, animation_panel_title());
}

std::pair<std::string, std::string> animation_panel_button_texts() {
    const TextStop* s = text_stop(g_animation_panel.current_stop);
    // Without a stop the captions are "Reset" and "Instant".
    return {s && s->reset_flag == 1 ? "Unreset" : "Reset", s && s->slow_flag == 1 ? "Slow" : "Instant"};
}

void update_animation_panel_buttons() {
    Window* panel = g_animation_panel.panel;
    if (!is_window(panel)) return;
    const auto [reset, speed] = animation_panel_button_texts();
    if (Window* b = child_by_id(panel, PANEL_RESET_BUTTON)) set_control_text(b, reset);
    if (Window* b = child_by_id(panel, PANEL_SPEED_BUTTON)) set_control_text(b, speed);
}

void store_card_layout(int stop_index) {
    DealAnimationPanel& p = g_animation_panel;
    TextStop* stop = text_stop(stop_index);
    // When the stop does not exist the pending mark stays set, so the layout can still be stored
    // for another stop.
    if (!p.layout_pending || !stop) return;
    const TextStop* before = stop_index > 0 ? text_stop(stop_index - 1) : nullptr;
    bool changed = false;
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) {
            // The sign of the table's owner value is dropped; the stop keeps only the seat number.
            // Suits count from 1 and ranks from 2, so the first suit's two goes to owners[0][0].
            const int owner = std::abs(g_deal.card_owner[suit][rank]);
            stop->owners[suit - 1][rank - 2] = static_cast<std::int8_t>(owner);
            if (stop_index == 0 ? owner != 0 : (before && before->owners[suit - 1][rank - 2] != owner)) changed = true;
        }
    // The flag is only ever raised here: storing a layout equal to the one before does not clear
    // an earlier mark.
    if (changed) stop->changed_flag = 1;
    save_restore_hand_flags(1);
    if (is_window(p.panel)) {
        if (Window* b = child_by_id(p.panel, PANEL_STORE_BUTTON)) enable_window(b, false);
        if (Window* b = child_by_id(p.panel, PANEL_EDIT_BUTTON)) enable_window(b, true);
    }
    p.layout_pending = false;
}

void save_restore_hand_flags(int restore) {
    DealAnimationPanel& p = g_animation_panel;
    if (restore == 0) {
        // All four states are saved before any is changed, otherwise a hand turned up here would
        // be restored face up.
        for (int seat = SOUTH; seat <= EAST; ++seat) p.saved_hand_shown[seat] = g_hand_shown[seat];
        p.hands_saved = true;
        bool turned = false;
        for (int seat = SOUTH; seat <= EAST; ++seat)
            if (g_hand_shown[seat] == HAND_FACE_DOWN) {
                g_hand_shown[seat] = HAND_FACE_UP;
                turned = true;
            }
        if (turned) recount_suit_lengths(1, 4, 1, 4);
        return;
    }
    // A restore without a save does nothing, so a second one cannot overwrite later changes with
    // old states.
    if (!p.hands_saved) return;
    p.hands_saved = false;
    for (int seat = SOUTH; seat <= EAST; ++seat) g_hand_shown[seat] = p.saved_hand_shown[seat];
}

void open_hilite_dialog() {
    DealAnimationPanel& p = g_animation_panel;
    if (is_window(p.panel)) enable_window(p.panel, false);
    // The "Hilite" template is not among the program's resources: the dialog does not come up.
    p.hilite_done = true;
    if (is_window(p.panel)) enable_window(p.panel, true);
}

std::intptr_t hilite_dialog_proc(Window*, unsigned, std::uintptr_t, std::intptr_t) { return 0; }

int identity_stub(int value) { return value; }
void typed_char_hook() {}
void empty_panel_stub_first() {}
void empty_panel_stub_second() {}
void empty_panel_stub_third() {}
void hilite_done_hook() {}
