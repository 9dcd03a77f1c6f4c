/*
 * Gives a test a running program in a temporary folder of its own, with a clock, a screen and
 * message boxes under the test's control. SetUp() puts these in place and resets the global state;
 * the test then writes its files and calls start(). Input helpers queue messages as a user's mouse
 * or keyboard would and run the program's loop, so their effects can be checked on return.
 * TearDown() resets the state again, because the globals outlive the fixture.
 */
#include "program_fixture.h"

#include "base/folder_listings.h"

#include <fstream>
#include <iterator>

#include "base/main_window.h"
#include "base/path_resolver.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/graphics.h"
#include "platform/media.h"
#include "platform/shell_open.h"
#include "platform/toolbar_control.h"
#include "platform/window.h"
#include "shell/app_main.h"
#include "shell/program_state.h"
#include "table/toolbar.h"
#include "table/table_panels.h"
#include "table/trick_view.h"
#include "team_matches/contest.h"
#include "engine/match_state.h"
#include "lessons/movie_engine.h"
#include "user_view.h"

namespace fs = std::filesystem;

void reset_all_state() {
    reset_program_state();
    // What tests set in the layer for themselves.
    platform::set_media_hook(nullptr);
    platform::set_shell_open_hook(nullptr);
    platform::set_picture_pixel_limit(0);
    // A start dialog waits for its timer, a click or a key: tests that do not look at it have it
    // closed at once, so that opening a book never waits on the manual clock.
    platform::set_dialog_driver([](platform::Window* dialog, const std::string& name) {
        // Dialogs of other names stay open. A test that opens one sets its own driver, which lasts
        // until the next reset.
        if (name == "Splash" || name == "About") platform::end_dialog(dialog, 1);
    });
}

void ProgramTest::SetUp() {
    // The process id and the test's name keep test processes running side by side out of each
    // other's folders.
    folder = fs::temp_directory_path() /
             ("dealcraft-test-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    set_working_folder(folder);
    platform::set_clock(&manual_clock);
    // The work area is 24 rows shorter than the screen, as with a task bar at the bottom. Layouts
    // then do not depend on the real monitor.
    platform::set_screen_override(platform::Size{1280, 1024}, platform::Rect{0, 0, 1280, 1000});
    // Records the request and answers at once, so no box waits for a user. The hook holds `this`,
    // so TearDown() must remove it before the fixture goes.
    platform::set_message_box_hook([this](const platform::MessageBoxRequest& r) {
        boxes.push_back(r);
        return box_answer;
    });
    reset_all_state();
}

void ProgramTest::TearDown() {
    // Comes first, while the test's clock and message box hook still stand, so nothing done by the
    // reset can reach the real ones.
    reset_all_state();
    platform::set_message_box_hook(nullptr);
    platform::set_clock(nullptr);
    platform::clear_screen_override();
    std::error_code ec;
    // With an error code, a folder that cannot be removed does not throw out of the teardown.
    fs::remove_all(folder, ec);
}

void ProgramTest::write_file(const std::string& relative, const std::string& bytes) {
    fs::path p = folder / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The folder changed behind the program's back: a listing kept for the step is out of date (in
    // the program a key or a click lies between such a change and the next look).
    forget_folder_listings();
}

// A missing file reads as an empty string; exists() tells the two apart.
std::string ProgramTest::read_file(const std::string& relative) const {
    std::ifstream in(folder / relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool ProgramTest::exists(const std::string& relative) const { return fs::exists(folder / relative); }

void ProgramTest::write_minimal_book() { write_file("BOOKS/BOOK.LIN", "pg||\n"); }

void ProgramTest::copy_demo_problem() {
    const fs::path courseware(DEALCRAFT_COURSEWARE);
    // copy_file throws when the target exists, so this works once per test folder.
    fs::copy_file(courseware / "HTYPES", folder / "HTYPES");
    fs::create_directories(folder / "hands" / "STARTER");
    for (const char* name : {"DRAW1.P01", "HOLD1.P01", "FINES1.P01"})
        fs::copy_file(courseware / "hands" / "STARTER" / name, folder / "hands" / "STARTER" / name);
}

int ProgramTest::start() {
    int r = app_start();
    pump();
    return r;
}

void ProgramTest::pump() { app_pump_messages(); }

// Advances in steps and runs the loop after each, so timers set along the way can fire too: 250 ms
// in steps of 100 goes 100, 100, 50. The step must be above 0, or the loop never ends.
void ProgramTest::advance(std::uint32_t ms, std::uint32_t step) {
    while (ms > 0) {
        std::uint32_t d = ms < step ? ms : step;
        manual_clock.advance(d);
        ms -= d;
        pump();
    }
}

void ProgramTest::close_program() {
    if (platform::is_window(g_deal_window)) {
        platform::Message m;
        m.window = g_deal_window;
        m.id = platform::MSG_SYSCOMMAND;
        m.wparam = platform::SYSCMD_CLOSE;
        platform::queue_input(m);
    }
    // The queued close command has to be handled before app_finish() runs. If the window is
    // already gone, only the pump and the finish remain.
    pump();
    app_finish();
}

bool ProgramTest::press_toolbar_button(unsigned command) {
    platform::Window* tb = toolbar_window();
    if (!tb) return false;
    const platform::Rect r = platform::toolbar_button_rect(tb, static_cast<int>(command));
    if (r.width() <= 0) return false;
    // While the window is shown, only a button its picture shows can be clicked.
    const QImage picture = user_view::presented();
    const platform::Rect at = platform::window_rect(tb);
    // The button's rectangle is relative to the toolbar, so it is shifted by the toolbar's
    // position to find it in the picture. The click below keeps the toolbar's own coordinates.
    if (!picture.isNull() && user_view::blank(picture, platform::Rect{at.left + r.left, at.top + r.top, at.left + r.right,
                                                                       at.top + r.bottom}))
        return false;
    for (unsigned id : {platform::MSG_LBUTTONDOWN, platform::MSG_LBUTTONUP}) {
        platform::Message m;
        m.window = tb;
        m.id = id;
        m.lparam = platform::pack_point(r.left + r.width() / 2, r.top + r.height() / 2);
        platform::queue_input(m);
    }
    pump();
    return true;
}

void ProgramTest::press_key(unsigned key) {
    platform::Message m;
    m.window = g_deal_window;
    m.id = platform::MSG_KEYDOWN;
    m.wparam = key;
    platform::queue_input(m);
    pump();
}

void ProgramTest::type_char(char c) {
    platform::Message m;
    m.window = g_deal_window;
    m.id = platform::MSG_CHAR;
    // Without the cast a byte such as 0xC9 would be sign-extended to a huge value where char is
    // signed, instead of 201.
    m.wparam = static_cast<unsigned char>(c);
    platform::queue_input(m);
    pump();
}

void ProgramTest::click_at(int x, int y) {
    for (unsigned id : {platform::MSG_MOUSEMOVE, platform::MSG_LBUTTONDOWN, platform::MSG_LBUTTONUP}) {
        platform::Message m;
        m.window = g_deal_window;
        m.id = id;
        // Only the press reports the left button as held; the move comes before it and the release
        // after. The loop runs between the three, so each is handled before the next is queued.
        m.wparam = id == platform::MSG_LBUTTONDOWN ? static_cast<std::uintptr_t>(platform::MK_LBUTTON) : 0u;
        m.lparam = platform::pack_point(x, y);
        platform::queue_input(m);
        pump();
    }
}
