// Renders fixed states of the program to PNG files for people to look at.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shell/app_main.h"
#include "shell/path_resolver.h"
#include "screens/lesson_screens.h"
#include "table/deal_window.h"

namespace fs = std::filesystem;

namespace {
int g_failures = 0;

void save(const std::string& dir, const std::string& name) {
    if (!platform::is_window(g_deal_window)) {
        std::fprintf(stderr, "screens: no deal window for %s\n", name.c_str());
        ++g_failures;
        return;
    }
    platform::update_window(g_deal_window);
    platform::Bitmap shot = platform::grab_window(g_deal_window);
    std::string path = dir + "/" + name + ".png";
    if (!shot.valid() || !shot.save_png(path)) {
        std::fprintf(stderr, "screens: could not write %s\n", path.c_str());
        ++g_failures;
        return;
    }
    std::printf("screens: wrote %s (%dx%d)\n", path.c_str(), shot.width(), shot.height());
}
}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string out = argc > 1 ? argv[1] : "screens";
    fs::create_directories(out);
    platform::platform_init(argc, argv);
    static platform::ManualClock clock;
    platform::set_clock(&clock);
    platform::set_screen_override(platform::Size{1280, 1024}, platform::Rect{0, 0, 1280, 1000});
    platform::set_message_box_hook([](const platform::MessageBoxRequest& r) {
        std::fprintf(stderr, "screens: message box \"%s\": %s\n", r.caption.c_str(), r.text.c_str());
        return platform::RESULT_OK;
    });
    set_working_folder(DEALCRAFT_COURSEWARE);
    if (app_start() != 1) {
        std::fprintf(stderr, "screens: the program did not start\n");
        return 1;
    }
    app_pump_messages();
    save(out, "table_empty");
    render_lesson_screens(out, g_failures);
    return g_failures == 0 ? 0 : 1;
}
