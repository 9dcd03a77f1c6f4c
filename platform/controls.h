#pragma once
#include <cstddef>
#include <string>

#include "platform/graphics.h"
#include "platform/window.h"

namespace platform {

// Notification code of a push button in the high word of MSG_COMMAND's wparam.
inline constexpr unsigned BN_CLICKED = 0;
// Style of the default push button of a dialog: drawn with a dark frame; Return presses it.
inline constexpr std::uint32_t BUTTON_DEFAULT = 0x00000001u;

// A push button: a child window drawn raised with its caption centred, where '&' marks the next
// letter as the accelerator (drawn underlined; "&&" is a plain '&'). A left click (press and release
// over the button) sends MSG_COMMAND to the parent with wparam = id | BN_CLICKED << 16 and lparam =
// the button. The button does not take the keyboard focus. Created hidden unless style has
// STYLE_VISIBLE.
Window* create_button(Window* parent, unsigned id, const std::string& caption, int x, int y, int width, int height,
                      std::uint32_t style = 0);
// A one-line edit box: a bordered child window showing its window text; a click gives it the
// keyboard focus, typed characters are added (up to limit, 0 none) and Backspace takes the last one
// off. Its text is the window text. Created visible.
Window* create_edit_box(Window* parent, const std::string& text, int x, int y, int width, int height,
                        std::size_t limit = 0);
// A dialog's keyboard way to its buttons: its visible, enabled default button, and the visible,
// enabled button whose caption marks the letter (upper case) as its accelerator; null when none.
Window* default_button(const Window* parent);
Window* button_for_accelerator(const Window* parent, char letter);
// What a click on the button does: the parent gets the button's command.
void press_button(Window* button);
// A list box: a bordered child window showing a column of items, each item_height pixels high, from
// its top. Owner-drawn: every item it shows is drawn by its parent, which gets MSG_DRAWITEM with
// lparam pointing to a DrawItem; a parent that answers 0 leaves the item to the box, which writes its
// text. A left click on an item selects it and sends the parent MSG_COMMAND with wparam = id |
// LIST_SELECTION_CHANGED << 16 and lparam = the box. Created visible.
inline constexpr unsigned LIST_SELECTION_CHANGED = 1;
struct DrawItem {
    Window* control = nullptr;
    unsigned control_id = 0;
    int item = -1;
    std::string text;
    Rect rect{};            // in the box's client area
    bool selected = false;
    Canvas* canvas = nullptr;  // draws into the box
};
Window* create_list_box(Window* parent, unsigned id, int x, int y, int width, int height, int item_height);
// Adds an item at the end; its index.
int list_add_item(Window* list, const std::string& text);
void list_clear(Window* list);
int list_item_count(const Window* list);
std::string list_item_text(const Window* list, int item);
int list_item_height(const Window* list);
// The selected item, -1 when none; selecting -1 clears it.
int list_selection(const Window* list);
void list_set_selection(Window* list, int item);
// Sets a control's caption and repaints it.
void set_control_text(Window* control, const std::string& caption);
// The font a button draws its caption with (a default face until one is set).
void set_control_font(Window* control, const Font& font);

// Puts a new procedure on a window and returns the one it had (so that the new one can pass messages on).
WindowProc replace_window_proc(Window* w, WindowProc proc);

// The accelerator letter a caption marks with '&', upper case; 0 when it marks none.
char caption_accelerator(const std::string& caption);

}  // namespace platform
