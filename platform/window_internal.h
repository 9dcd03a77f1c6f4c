#pragma once
#include <QWidget>

class QDialog;

#include <deque>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/host_widget.h"
#include "platform/window.h"

namespace platform {

struct Window {
    std::string class_name;
    WindowProc proc;
    std::uint32_t class_style = 0;
    std::string title;
    std::uint32_t style = 0;
    Rect rect;               // outer rectangle
    Rect normal_rect;        // outer rectangle before maximising
    Window* parent = nullptr;
    std::vector<Window*> children;
    unsigned id = 0;
    bool visible = false;
    bool enabled = true;
    int show_state = SHOW_NORMAL;  // SHOW_NORMAL, SHOW_MINIMIZED or SHOW_MAXIMIZED
    Bitmap surface;
    Rect invalid{};
    bool has_invalid = false;
    bool erase_pending = false;
    Rect kept_out{};          // a part of the invalid area the next paint must leave alone
    bool has_kept_out = false;
    bool has_background = false;
    Color background{};
    std::intptr_t user_data = 0;
    HostWidget* widget = nullptr;
    bool destroying = false;
};

std::vector<Window*>& live_windows();
int client_top_inset(const Window* w);
void sync_widget_geometry(Window* w);
void forget_window_messages(Window* w);

// Runs a Qt dialog modally over the owner in our own loop (timers and posted messages go on); true
// when it was accepted. The dialog is deleted later.
bool run_qt_dialog(QDialog* dialog, Window* owner);

}  // namespace platform
