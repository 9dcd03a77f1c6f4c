/*
 * Asks the user for one line of text in a modal dialog, with all input and output passing through
 * one global state. The caller fills in the caption and initial text, runs the box, then reads the
 * answer and the cancelled flag. The dialog procedure sets up the controls and hands button
 * presses to the command handler, which stores the result.
 */
#include "base/input_box.h"

#include "base/main_window.h"
#include "platform/dialog.h"

using namespace platform;

InputBoxState g_input_box;
void reset_input_box_state() { g_input_box = InputBoxState{}; }

namespace {

DialogTemplate input_template(bool password) {
    DialogTemplate t;
    t.name = password ? "INPUT_PWORD" : "Input";
    t.width = 159;
    t.height = 30;
    t.controls = {
        {DialogControl::DefaultButton, 1, "OK", 112, 2, 44, 12},
        {DialogControl::Button, 2, "Cancel", 112, 16, 44, 12},
        {password ? DialogControl::PasswordEdit : DialogControl::Edit, INPUT_EDIT_ID, "", 4, 8, 104, 13},
    };
    return t;
}

}  // namespace

// Both buttons end the dialog with 1, so only the cancelled flag tells them apart. After Cancel
// the answer stays empty, as it was cleared before the dialog ran.
void input_box_on_command(Window* dialog, unsigned id) {
    if (id == 1) {
        // The field is read before the dialog is ended, while its controls still exist.
        g_input_box.modified = edit_modified(dialog, INPUT_EDIT_ID);
        g_input_box.answer = item_text(dialog, INPUT_EDIT_ID).substr(0, INPUT_MAX_CHARS);
        end_dialog(dialog, 1);
    } else if (id == 2) {
        g_input_box.cancelled = true;
        end_dialog(dialog, 1);
    }
}

std::intptr_t input_box_proc(Window* dialog, unsigned msg, std::uintptr_t wparam, std::intptr_t) {
    switch (msg) {
        case MSG_INITDIALOG: {
            g_input_box.dialog = dialog;
            g_input_box.cancelled = false;
            set_window_text(dialog, g_input_box.caption);
            set_item_text(dialog, INPUT_EDIT_ID, g_input_box.initial_text);
            set_edit_limit(dialog, INPUT_EDIT_ID, INPUT_MAX_CHARS);
            // Over the deal window, below its caption, kept inside its right edge.
            if (is_window(g_deal_window)) {
                Rect owner = window_rect(g_deal_window);
                Rect me = window_rect(dialog);
                int left = owner.left + 5;
                // An owner from 100 to 400 and a dialog 350 wide give 105 + 350 = 455, past the
                // edge, so left becomes 50. A dialog wider than its owner sticks out on the left.
                if (left + me.width() > owner.right) left = owner.right - me.width();
                move_window(dialog, left, owner.top + non_client_top(g_deal_window), me.width(), me.height(), false);
            }
            set_item_focus(dialog, INPUT_EDIT_ID);
            select_all_text(dialog, INPUT_EDIT_ID);
            return 1;
        }
        case MSG_COMMAND:
            input_box_on_command(dialog, low_word(wparam));
            return 1;
        case MSG_DESTROY:
            g_input_box.dialog = nullptr;
            return 0;
        default:
            return 0;
    }
}

int show_input_box() {
    g_input_box.answer.clear();
    g_input_box.modified = false;
    g_input_box.in_dialog = true;
    run_dialog(g_deal_window, input_template(g_input_box.password), input_box_proc);
    g_input_box.in_dialog = false;
    g_input_box.dialog = nullptr;
    return 1;
}
