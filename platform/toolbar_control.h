#pragma once
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/window.h"

namespace platform {

// A strip of picture buttons, as a child window. Each button shows one picture of a strip (picture n
// at x = n * picture width) and sends MSG_COMMAND to the parent with wparam = its command id |
// BN_CLICKED << 16 and lparam = the toolbar when it is clicked while shown and enabled. Buttons can be
// hidden (they then take no room), disabled (drawn greyed, no click) and checked (drawn pushed in).
// When the mouse rests on a button the toolbar asks its parent for the tooltip with MSG_NOTIFY and a
// TooltipRequest (code NOTIFY_TOOLTIP_TEXT, id the command) and shows the text it gets.
//
// Pixels of the strip in the colour (192, 192, 192) are transparent: the button face shows there.

struct ToolbarButtonSpec {
    int picture = 0;         // index in the strip
    int command = 0;         // 0 for a separator
    bool enabled = true;
    bool separator = false;
};

inline constexpr Color TOOLBAR_TRANSPARENT{192, 192, 192};
inline constexpr Color TOOLBAR_FACE{212, 208, 200};
inline constexpr int TOOLBAR_SEPARATOR_WIDTH = 8;
// A button is its picture plus this much on each side of it.
inline constexpr int TOOLBAR_BUTTON_PADDING_X = 3;
inline constexpr int TOOLBAR_BUTTON_PADDING_Y = 3;
// The button a hovering mouse must rest on this long before its tooltip shows.
inline constexpr std::uint32_t TOOLBAR_TOOLTIP_DELAY_MS = 500;

// Creates the toolbar as a visible child along the bottom edge of the parent's client area, as wide
// as the client area and as high as a button plus its borders. Null when the parent is no window.
Window* create_toolbar_control(Window* parent, unsigned id, const Bitmap& strip, int picture_width,
                               int picture_height, const std::vector<ToolbarButtonSpec>& buttons);

// Requests by command id. They return false (and change nothing) for a command without a button.
bool toolbar_set_enabled(Window* toolbar, int command, bool enabled);
bool toolbar_set_hidden(Window* toolbar, int command, bool hidden);
bool toolbar_set_checked(Window* toolbar, int command, bool checked);
bool toolbar_has_button(const Window* toolbar, int command);
bool toolbar_is_enabled(const Window* toolbar, int command);
bool toolbar_is_hidden(const Window* toolbar, int command);
bool toolbar_is_checked(const Window* toolbar, int command);

// Where a shown button lies in the toolbar's client area; an empty rectangle for a hidden button or
// a command without one.
Rect toolbar_button_rect(const Window* toolbar, int command);
// The command of the shown button at a point of the client area, 0 when none is there.
int toolbar_button_at(const Window* toolbar, Point p);
// The text the parent gives for the button's tooltip, as document bytes; empty for a hidden button,
// a command without one, or when the parent has no text.
std::string toolbar_tooltip_text(Window* toolbar, int command);
// The tooltip shown now (after the mouse rested on a button), empty when none is shown.
std::string toolbar_shown_tooltip(const Window* toolbar);

}  // namespace platform
