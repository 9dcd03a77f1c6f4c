#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/messages.h"

namespace platform {

struct Window;

// Dialogs built from templates: a table of controls with ids and positions in dialog units.
struct DialogControl {
    enum Kind { Button, DefaultButton, Edit, PasswordEdit, Label, CheckBox, Radio, GroupBox, Slider, DropDown };
    Kind kind = Button;
    unsigned id = 0;
    std::string text;  // bytes in the document code page; '&' marks the accelerator letter
    int x = 0, y = 0, width = 0, height = 0;
    unsigned group = 0;  // radio buttons of one non-zero group exclude each other, as auto radio buttons do
};

struct DialogTemplate {
    std::string name;
    std::string title;
    int width = 0, height = 0;  // dialog units
    bool caption = true;        // false: a bordered popup without caption
    std::vector<DialogControl> controls;
};

// Notification codes in the high word of MSG_COMMAND's wparam.
enum : unsigned { NOTIFY_CLICKED = 0, NOTIFY_SELECTION_CHANGED = 1, NOTIFY_EDIT_CHANGED = 0x300 };

// Dialog units to pixels (the dialog font's base units).
int dialog_units_x(int du);
int dialog_units_y(int du);

using DialogProc = std::function<std::intptr_t(Window* dialog, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)>;

// Shows the dialog modally over the owner and returns the code given to end_dialog. The procedure
// gets MSG_INITDIALOG, then MSG_COMMAND for buttons and changes and MSG_HSCROLL for sliders; every
// other message goes to it first too (a procedure that paints the dialog answers MSG_PAINT). Esc
// and the close box come as the command 2 (Cancel). The owner takes no input while the dialog is
// open; its timers go on. The dialog has the keyboard focus while it is open.
int run_dialog(Window* owner, const DialogTemplate& tpl, DialogProc proc);
void end_dialog(Window* dialog, int result);
bool is_dialog(const Window* w);

void set_item_text(Window* dialog, unsigned id, const std::string& bytes);
std::string item_text(const Window* dialog, unsigned id);
void set_item_enabled(Window* dialog, unsigned id, bool enabled);
bool item_enabled(const Window* dialog, unsigned id);
// A hidden control is neither drawn nor clickable by the user; the dialog can still set and read it.
void set_item_visible(Window* dialog, unsigned id, bool visible);
bool item_visible(const Window* dialog, unsigned id);
void set_item_focus(Window* dialog, unsigned id);
// The font a control draws its text with, and the colour of that text (its ground stays clear, so the
// dialog's own painting shows through where the control has no face of its own).
void set_item_font(Window* dialog, unsigned id, const Font& font);
void set_item_text_color(Window* dialog, unsigned id, Color color);
void set_checked(Window* dialog, unsigned id, bool checked);
bool is_checked(const Window* dialog, unsigned id);
void set_edit_limit(Window* dialog, unsigned id, int characters);
void select_all_text(Window* dialog, unsigned id);
bool edit_modified(const Window* dialog, unsigned id);
void set_slider(Window* dialog, unsigned id, int minimum, int maximum, int position);
int slider_position(const Window* dialog, unsigned id);
void set_dropdown_items(Window* dialog, unsigned id, const std::vector<std::string>& items, int selected);
int dropdown_selection(const Window* dialog, unsigned id);

// A control's handling of its own mouse and keys, seen as a procedure: its presses, releases and moves
// of the left button (MSG_LBUTTONDOWN, MSG_LBUTTONUP, MSG_MOUSEMOVE, the point in lparam) and its key
// presses (MSG_KEYDOWN) go to the procedure put on it first. The control's own procedure answers
// ITEM_OWN_HANDLING: the control then handles the input as it always does; any other answer keeps
// the input from it. replace_item_proc returns the procedure the control had (its own at first), so
// that the new one can pass messages on; a control of no such id gives an empty one.
using ItemProc = std::function<std::intptr_t(Window* dialog, unsigned id, unsigned msg, std::uintptr_t wparam,
                                             std::intptr_t lparam)>;
inline constexpr std::intptr_t ITEM_OWN_HANDLING = -0x7000;
ItemProc replace_item_proc(Window* dialog, unsigned id, ItemProc proc);

// What a user's click on a button does: the dialog gets the button's notification. A radio button
// clicked becomes checked and the others of its group unchecked. Disabled and hidden controls take
// no clicks.
void click_item(Window* dialog, unsigned id);
// What a user's dragging of a slider to a position does: the dialog gets MSG_HSCROLL.
void drag_slider(Window* dialog, unsigned id, int position);
// What a user's choice of an item of a drop-down list does: the selection moves and the dialog
// gets the selection-changed notification.
void choose_dropdown_item(Window* dialog, unsigned id, int index);
// A user's typing into an edit box (replacing its text, within its limit).
void type_into_item(Window* dialog, unsigned id, const std::string& bytes);

// Tests drive a dialog while it is open: called once it is shown, inside its modal loop.
void set_dialog_driver(std::function<void(Window* dialog, const std::string& template_name)> driver);

}  // namespace platform
