#include "table/painter.h"

#include "platform/event_loop.h"
#include "platform/system.h"
#include "shell/user_profile.h"
#include "table/layout.h"

namespace {
platform::Bitmap g_offscreen;
bool g_reported_failure = false;
}  // namespace

void delete_offscreen_picture() { g_offscreen = platform::Bitmap(); }
const platform::Bitmap& offscreen_picture() { return g_offscreen; }

void paint_deal_window(platform::Window* w) {
    platform::PaintContext pc;
    platform::Canvas screen = platform::begin_paint(w, pc);
    platform::Rect client = platform::client_rect(w);
    int table_height = client.height() - g_layout.toolbar_height;
    if (table_height < 1) table_height = 1;
    if (!g_offscreen.valid() || g_offscreen.width() != client.width() || g_offscreen.height() != table_height) {
        g_offscreen = platform::Bitmap(client.width(), table_height, platform::PixelFormat::Rgb555);
        if (!g_offscreen.valid()) {
            platform::end_paint(w, pc);
            if (!g_reported_failure) {
                g_reported_failure = true;
                platform::message_box(w, "The picture for drawing the window could not be made.", "Error",
                                      platform::BOX_OK | platform::BOX_ICON_ERROR);
            }
            platform::send_message(w, platform::MSG_CLOSE);
            return;
        }
    }
    platform::Canvas c(g_offscreen);
    c.fill_rect(platform::Rect{0, 0, g_offscreen.width(), g_offscreen.height()}, g_display_colors.color[SLOT_DEAL]);
    screen.blit(0, 0, g_offscreen.width(), g_offscreen.height(), g_offscreen, 0, 0);
    platform::end_paint(w, pc);
}
