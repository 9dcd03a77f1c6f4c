#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/geometry.h"

namespace platform {

struct Window;

Size screen_size();
Rect work_area();
// Tests and the screens program pin the screen; an empty size returns to the real one.
void set_screen_override(Size screen, Rect work_area);
void clear_screen_override();

enum SystemMetric {
    METRIC_CAPTION_HEIGHT,
    METRIC_SIZING_FRAME_WIDTH,
    METRIC_SIZING_FRAME_HEIGHT,
    METRIC_DIALOG_FRAME_WIDTH,
    METRIC_DIALOG_FRAME_HEIGHT,
    METRIC_BORDER_WIDTH,
    METRIC_BORDER_HEIGHT,
    METRIC_MAXIMIZED_HEIGHT,
};
int system_metric(SystemMetric m);

struct OsVersion {
    int major = 0;
    int minor = 0;
    int platform_id = 3;        // 0, 1, 2 are the Windows families; anything else is another system
    std::string service_pack;   // empty here
};
OsVersion os_version();

// Message boxes: flags and results.
enum : unsigned {
    BOX_OK = 0x0,
    BOX_OK_CANCEL = 0x1,
    BOX_YES_NO_CANCEL = 0x3,
    BOX_YES_NO = 0x4,
    BOX_ICON_ERROR = 0x10,
    BOX_ICON_QUESTION = 0x20,
    BOX_ICON_WARNING = 0x30,
    BOX_ICON_INFORMATION = 0x40,
};
enum : int { RESULT_OK = 1, RESULT_CANCEL = 2, RESULT_YES = 6, RESULT_NO = 7 };

// Shows a modal box (a nested loop: timers and posted messages keep running). Text and caption are
// bytes in the document code page.
int message_box(Window* owner, const std::string& text, const std::string& caption, unsigned flags);

struct MessageBoxRequest {
    Window* owner = nullptr;
    std::string text;
    std::string caption;
    unsigned flags = 0;
};
// Replaces the real box (tests answer boxes at once and record them). An empty function restores it.
void set_message_box_hook(std::function<int(const MessageBoxRequest&)> hook);

void beep();
int beep_count();

// The wait cursor over every window of the program while a long task runs; calls nest.
void set_wait_cursor(bool on);
bool wait_cursor_shown();

}  // namespace platform
