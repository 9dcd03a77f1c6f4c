// The demo lesson as the user sees it: every page reached with the Right key, and the way back.
#include "screens/demo_screens.h"

#include <cstdio>
#include <string>

#include "lessons/movie_state.h"
#include "platform/event_loop.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "shell/app_main.h"
#include "table/deal_window.h"

namespace {

void press(unsigned key) {
    platform::Message m;
    m.window = g_deal_window;
    m.id = platform::MSG_KEYDOWN;
    m.wparam = key;
    platform::queue_input(m);
    app_pump_messages();
}

bool save(const std::string& dir, const std::string& name) {
    app_pump_messages();
    platform::invalidate(g_deal_window, nullptr, false);
    platform::update_window(g_deal_window);
    platform::Bitmap shot = platform::grab_window(g_deal_window);
    std::string path = dir + "/" + name + ".png";
    if (!shot.valid() || !shot.save_png(path)) {
        std::fprintf(stderr, "screens: could not write %s\n", path.c_str());
        return false;
    }
    std::printf("screens: wrote %s (%dx%d)\n", path.c_str(), shot.width(), shot.height());
    return true;
}

}  // namespace

void render_demo_screens(const std::string& dir, int& failures) {
    if (!platform::is_window(g_deal_window)) {
        std::fprintf(stderr, "screens: no deal window for the demo lesson\n");
        ++failures;
        return;
    }
    // Forward to the end: each Right shows the next page, until the last page comes.
    int page = 1;
    for (;; ++page) {
        char name[32];
        std::snprintf(name, sizeof name, "demo_page_%02d", page);
        if (!save(dir, name)) ++failures;
        int before = g_movie_stops.stop_count;
        press(platform::KEY_RIGHT);
        if (g_movie_stops.stop_count == before || page > 20) break;
    }
    std::printf("screens: the demo lesson has %d pages\n", page);
    // And back to the first page with Left, each page as the step back shows it.
    for (int i = page - 1; i >= 1; --i) {
        press(platform::KEY_LEFT);
        if (g_movie_stops.stop_count != i) {
            std::fprintf(stderr, "screens: Left did not lead back to page %d (stop %d)\n", i, g_movie_stops.stop_count);
            ++failures;
        }
        char name[32];
        std::snprintf(name, sizeof name, "demo_back_to_page_%02d", i);
        if (!save(dir, name)) ++failures;
    }
}
