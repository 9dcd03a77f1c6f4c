#pragma once
#include <cstdint>

namespace platform {

struct Window;

// Message ids. The values are the classic ones so that ids the program fixes
// (the user base + n private messages) keep their numbers.
enum : unsigned {
    MSG_NULL = 0x0000,
    MSG_CREATE = 0x0001,
    MSG_DESTROY = 0x0002,
    MSG_MOVE = 0x0003,
    MSG_SIZE = 0x0005,
    MSG_SETFOCUS = 0x0007,
    MSG_KILLFOCUS = 0x0008,
    MSG_ENABLE = 0x000A,
    MSG_PAINT = 0x000F,
    MSG_CLOSE = 0x0010,
    MSG_QUIT = 0x0012,
    MSG_ERASEBKGND = 0x0014,
    MSG_SHOWWINDOW = 0x0018,
    MSG_GETMINMAXINFO = 0x0024,
    MSG_DRAWITEM = 0x002B,
    MSG_NOTIFY = 0x004E,
    MSG_KEYDOWN = 0x0100,
    MSG_KEYUP = 0x0101,
    MSG_CHAR = 0x0102,
    MSG_SYSKEYDOWN = 0x0104,
    MSG_SYSKEYUP = 0x0105,
    MSG_SYSCHAR = 0x0106,
    MSG_INITDIALOG = 0x0110,
    MSG_COMMAND = 0x0111,
    MSG_SYSCOMMAND = 0x0112,
    MSG_TIMER = 0x0113,
    MSG_HSCROLL = 0x0114,
    MSG_VSCROLL = 0x0115,  // a vertical scroll bar's request in the low word of wparam, a position above
    MSG_MOUSEMOVE = 0x0200,
    MSG_LBUTTONDOWN = 0x0201,
    MSG_LBUTTONUP = 0x0202,
    MSG_LBUTTONDBLCLK = 0x0203,
    MSG_RBUTTONDOWN = 0x0204,
    MSG_RBUTTONUP = 0x0205,
    MSG_RBUTTONDBLCLK = 0x0206,
    MSG_MOUSELEAVE = 0x02A3,  // the mouse left the window (sent to every window, unasked)
    MSG_DISPLAYCHANGE = 0x007E,
    MSG_USER = 0x0400,
};

// MSG_SIZE kinds (wparam).
enum : unsigned { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// MSG_SYSCOMMAND commands (wparam).
enum : unsigned { SYSCMD_MINIMIZE = 0xF020, SYSCMD_MAXIMIZE = 0xF030, SYSCMD_CLOSE = 0xF060, SYSCMD_RESTORE = 0xF120 };

// Mouse-message key state flags (wparam).
enum : unsigned { MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008 };

// Key codes of key messages (wparam). Letters and digits are their upper-case ASCII codes.
enum : unsigned {
    KEY_BACK = 0x08,
    KEY_TAB = 0x09,
    KEY_RETURN = 0x0D,
    KEY_SHIFT = 0x10,
    KEY_CONTROL = 0x11,
    KEY_MENU = 0x12,
    KEY_ESCAPE = 0x1B,
    KEY_SPACE = 0x20,
    KEY_PRIOR = 0x21,
    KEY_NEXT = 0x22,
    KEY_END = 0x23,
    KEY_HOME = 0x24,
    KEY_LEFT = 0x25,
    KEY_UP = 0x26,
    KEY_RIGHT = 0x27,
    KEY_DOWN = 0x28,
    KEY_INSERT = 0x2D,
    KEY_DELETE = 0x2E,
    KEY_F1 = 0x70,
    KEY_F2 = 0x71,
    KEY_F12 = 0x7B,
};

// The payload of MSG_GETMINMAXINFO (lparam points to it).
struct MinMaxInfo {
    int max_width = 0;
    int max_height = 0;
    int max_left = 0;
    int max_top = 0;
};

// The payload of a tooltip request (MSG_NOTIFY with code NOTIFY_TOOLTIP_TEXT).
enum : unsigned { NOTIFY_TOOLTIP_TEXT = 1 };
struct NotifyHeader {
    Window* from = nullptr;
    unsigned id = 0;    // command id of the button asked about
    unsigned code = 0;
};
struct TooltipRequest {
    NotifyHeader header;
    const char* text = nullptr;  // set by the receiver; bytes in the document code page
};

struct Message {
    Window* window = nullptr;
    unsigned id = MSG_NULL;
    std::uintptr_t wparam = 0;
    std::intptr_t lparam = 0;
    std::uint32_t char_code = 0;  // for key-downs: the character the key types (0 none)
    bool alt = false;              // key messages: Alt was held
};

}  // namespace platform
