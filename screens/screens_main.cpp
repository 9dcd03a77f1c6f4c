// Renders fixed states of the program to PNG files for people to look at.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/book_state.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/system.h"
#include "platform/window.h"
#include "screens/table_screens.h"
#include "shell/app_main.h"
#include "base/fonts.h"
#include "base/language.h"
#include "base/path_resolver.h"
#include "base/text_encoding.h"
#include "table/contents_screen.h"
#include "screens/demo_screens.h"
#include "screens/book_screens.h"
#include "screens/flight_screens.h"
#include "screens/lesson_screens.h"
#include "screens/options_screens.h"
#include "platform/dialog.h"
#include "screens/question_screens.h"
#include "screens/training_screens.h"
#include "table/deal_window.h"
#include "base/main_window.h"
#include "table/painter.h"
#include "shell/program_hooks.h"

namespace fs = std::filesystem;

namespace {
// Tally of pictures that failed. Most render functions add to it by reference, and main turns any
// nonzero value into exit status 1.
int g_failures = 0;

// Draws the deal window in its present state and writes it as dir/name.png. A missing window or a
// failed write is counted and the run goes on, so one bad picture does not cost the rest.
void save(const std::string& dir, const std::string& name) {
    if (!platform::is_window(g_deal_window)) {
        std::fprintf(stderr, "screens: no deal window for %s\n", name.c_str());
        ++g_failures;
        return;
    }
    // Queued messages are handled first because they may still change what the window shows. The
    // whole window is then marked stale and painted at once, so the grab cannot pick up an earlier
    // state.
    app_pump_messages();
    platform::invalidate(g_deal_window, nullptr, false);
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

// Made-up titles for main's book. Forty of them carry the list on to a second list page, which
// main saves as the last one.
const char* const kChapters[40] = {
    "1. The finesse",
    "2. Counting your winners",
    "3. Drawing trumps",
    "4. Ruffing losers in dummy",
    "5. Establishing a long suit",
    "6. The hold-up play",
    "7. Entries and communication",
    "8. Discarding losers",
    "9. The double finesse",
    "10. Safety plays",
    "11. Trump control",
    "12. The crossruff",
    "13. Avoidance play",
    "14. The ruffing finesse",
    "15. Unblocking",
    "16. Loser on loser",
    "17. Elimination and throw-in",
    "18. The simple squeeze",
    "19. Counting the hidden hands",
    "20. Deceptive declarer play",
    "21. Opening leads",
    "22. Third hand play",
    "23. Second hand low",
    "24. Attitude signals",
    "25. Count signals",
    "26. Suit preference",
    "27. Defending notrump",
    "28. Defending suit contracts",
    "29. The trump promotion",
    "30. Killing dummy's entries",
    "31. Active and passive defence",
    "32. Opening one of a suit",
    "33. Opening one notrump",
    "34. Responding to partner",
    "35. Opener's rebid",
    "36. Stayman",
    "37. Transfers",
    "38. Overcalls",
    "39. Takeout doubles",
    "40. Slam bidding",
};

// A cover of our own: the book's title on a dark ground with the four suits.
platform::Bitmap make_cover() {
    platform::Bitmap cover(420, 160);
    platform::Canvas c(cover);
    c.fill_rect(platform::Rect{0, 0, 420, 160}, platform::rgb(20, 40, 90));
    c.fill_rect(platform::Rect{6, 6, 414, 154}, platform::rgb(250, 246, 232));
    c.fill_rect(platform::Rect{10, 10, 410, 150}, platform::rgb(20, 40, 90));
    c.set_background_mode(platform::BackgroundMode::Transparent);
    c.set_text_color(platform::rgb(250, 246, 232));
    c.select_font(g_table_fonts.heading);
    c.draw_text(platform::Rect{10, 18, 410, 70}, "Play and Defence",
                platform::TEXT_CENTER | platform::TEXT_VCENTER | platform::TEXT_SINGLELINE);
    c.select_font(g_table_fonts.name);
    c.draw_text(platform::Rect{10, 70, 410, 96}, "Forty lessons at the table",
                platform::TEXT_CENTER | platform::TEXT_VCENTER | platform::TEXT_SINGLELINE);
    c.select_font(g_table_fonts.symbol_31);
    // The same four codes, in the same order, as init_instance puts in g_app.suit_symbols[1] to
    // [4]. They are meant for the symbol font selected just above.
    const char suits[4] = {'\xAA', '\xA9', '\xA8', '\xA7'};
    for (int i = 0; i < 4; ++i) {
        c.set_text_color(i == 1 || i == 2 ? platform::rgb(230, 60, 60) : platform::rgb(250, 246, 232));
        // Each suit gets a cell 40 pixels wide: i = 0 spans 130 to 170 and i = 3 spans 250 to 290,
        // which leaves 130 on both sides of the 420 wide cover.
        c.draw_text(platform::Rect{130 + i * 40, 104, 170 + i * 40, 144}, std::string(1, suits[i]),
                    platform::TEXT_CENTER | platform::TEXT_VCENTER | platform::TEXT_SINGLELINE);
    }
    return cover;
}

// Only sets state; nothing is drawn until the next save. The list page counts from 0, and
// repaginate asks for the list to be laid out again, as the language or window size may have
// changed.
void show_contents(int page) {
    g_deal_window_state.page = 1;
    g_contents_layout.current_list_page = page;
    g_deal_window_state.repaginate = 1;
}

}  // namespace

// The order matters: platform, clock, screen size and dialog hooks are all in place before
// app_start, which already reads the screen size and may open dialogs. Later blocks share the
// program's global state, so each puts back what the next relies on.
int main(int argc, char** argv) {
    // Qt reads this variable when its application object is created, so it is set before
    // platform_init. The final 0 keeps a value already present in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string out = argc > 1 ? argv[1] : "screens";
    fs::create_directories(out);
    platform::platform_init(argc, argv);
    install_program_hooks();
    // Static, so the address handed to set_clock outlives main's own locals.
    static platform::ManualClock clock;
    platform::set_clock(&clock);
    // A fixed size above the 800 by 600 that app_start demands.
    platform::set_screen_override(platform::Size{1280, 1024}, platform::Rect{0, 0, 1280, 1000});
    // Answers OK at once, since nobody is there to click. The text goes to stderr but does not
    // count as a failure.
    platform::set_message_box_hook([](const platform::MessageBoxRequest& r) {
        std::fprintf(stderr, "screens: message box \"%s\": %s\n", r.caption.c_str(), r.text.c_str());
        return platform::RESULT_OK;
    });
    set_working_folder(DEALCRAFT_COURSEWARE);
    // The book's greeting would wait for its timer on the manual clock: it is closed at once here and
    // shown on its own by the book screens.
    platform::set_dialog_driver([](platform::Window* dialog, const std::string&) { platform::end_dialog(dialog, 1); });
    if (app_start() != 1) {
        std::fprintf(stderr, "screens: the program did not start\n");
        return 1;
    }
    app_pump_messages();
    // The program opens the bundled book: its contents, a lesson, questions, a problem and the match.
    render_demo_screens(out, g_failures);
    save(out, "table_empty");
    render_options_screens(out, g_failures);
    platform::show_window(g_deal_window, platform::SHOW_MAXIMIZED);
    save(out, "table_empty_large");
    platform::show_window(g_deal_window, platform::SHOW_RESTORE);
    app_pump_messages();

    g_book.open = true;
    g_book.title = "Play and Defence";
    // Chapters left from the bundled book would shift the made-up ones, so the list is emptied
    // first.
    g_book.chapters.clear();
    for (int i = 0; i < 40; ++i) g_book.chapters.push_back(BookChapter{kChapters[i], "", 1, 0, 0});
    g_book.cover_picture = make_cover();
    // Languages are numbered from 1 and LANGUAGE_COUNT itself is included. Setting g_language is
    // not enough: apply_language_strings has to follow each change.
    for (int language = 1; language <= LANGUAGE_COUNT; ++language) {
        g_language = language;
        apply_language_strings();
        show_contents(0);
        std::string file;
        // Builds a plain ASCII file name: letters are lowered by setting bit 0x20 ('G', 0x47,
        // becomes 'g', 0x67), and every other byte becomes an underscore.
        for (char ch : std::string(language_name(language)))
            file += (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch | 0x20) : '_';
        save(out, "contents_" + file);
        show_contents(1);
        save(out, "contents_" + file + "_last_page");
    }
    g_language = LANG_ENGLISH;
    apply_language_strings();
    show_contents(1);
    g_book.current_entry = 33;
    g_contents_pointer.hovered_entry = 35;
    save(out, "contents_current_and_hovered");
    // Clears the hover and the current entry again, so the large contents picture shows neither
    // mark.
    g_contents_pointer = ContentsPointer{};
    g_book.current_entry = -1;
    platform::show_window(g_deal_window, platform::SHOW_MAXIMIZED);
    show_contents(0);
    save(out, "contents_large");
    // Back to the table page at normal size for the lesson pages.
    platform::show_window(g_deal_window, platform::SHOW_RESTORE);
    g_deal_window_state.page = 0;
    reset_book_state();
    app_pump_messages();
    render_lesson_screens(out, g_failures);
    // This one keeps its own count and returns it, so the result is added here.
    g_failures += render_table_screens(out);
    render_flight_screens(out, g_failures);
    render_book_screens(out, g_failures);
    render_question_screens(out, g_failures);
    render_training_screens(out, g_failures);
    // The count itself is not returned: an exit status usually keeps only eight bits, so 256
    // failures would read as success.
    return g_failures == 0 ? 0 : 1;
}
