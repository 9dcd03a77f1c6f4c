// The training contents page: a level's list with results, a hovered tab and the German texts.
#include "screens/training_screens.h"

#include "engine/book_state.h"
#include "platform/window.h"
#include "screens/book_screens.h"
#include "problems/training.h"
#include "problems/training_contents.h"
#include "shell/app_main.h"
#include "base/app_state.h"
#include "base/language.h"
#include "table/contents_screen.h"
#include "table/deal_window.h"
#include "base/main_window.h"
#include "table/painter.h"

namespace {

// Forty deals of a level, as the level's folder would list them, with a few results.
void fill_level() {
    g_training.entries.clear();
    g_book.chapters.clear();
    for (int i = 0; i < 40; ++i) {
        TrainingEntry e;
        e.name = std::string(1, static_cast<char>('A' + i / 20)) + "-" + std::to_string(101 + i % 20);
        e.file = "DEAL" + std::to_string(i);
        e.result = i % 7 == 0 ? RESULT_CORRECT : i % 7 == 3 ? RESULT_INCORRECT : i % 11 == 5 ? RESULT_INCOMPLETE
                                                                                               : RESULT_UNPLAYED;
        g_training.entries.push_back(e);
        BookChapter c;
        c.title = e.name;
        g_book.chapters.push_back(c);
    }
}

// The same level grouped by series, each group under its series' heading: the groups run on over
// several columns and pages.
void fill_level_by_type() {
    g_training.entries.clear();
    g_book.chapters.clear();
    const char* const series[] = {"Drawing trumps", "The hold-up play", "Finesses and other ways"};
    for (int s = 0; s < 3; ++s) {
        TrainingEntry h;
        h.name = series[s];
        h.heading = true;
        g_training.entries.push_back(h);
        for (int i = 0; i < 24; ++i) {
            TrainingEntry e;
            e.name = std::string(1, static_cast<char>('A' + s)) + "-" + std::to_string(101 + i);
            e.file = "DEAL" + std::to_string(s * 24 + i);
            g_training.entries.push_back(e);
        }
    }
    for (const TrainingEntry& e : g_training.entries) {
        BookChapter c;
        c.title = e.name;
        g_book.chapters.push_back(c);
    }
    g_training.sort = SORT_BY_TYPE;
}

}  // namespace

void render_training_screens(const std::string& dir, int& failures) {
    const bool book_was_open = g_book.open;
    const auto chapters = g_book.chapters;
    g_book.open = false;
    // Entering saves the user's profile: with no user the bundled folder is left as it is.
    const std::string user = g_app.user_id;
    g_app.user_id.clear();
    set_training_level(2);
    enter_training_contents();
    g_app.user_id = user;
    if (platform::is_window(g_training.user_id_box)) platform::set_window_text(g_training.user_id_box, user);
    fill_level();
    reset_contents_screen();
    g_deal_window_state.repaginate = 1;
    save_deal_window_png(dir, "training_contents", failures);
    g_contents_pointer.hovered_tab = 4;
    g_contents_pointer.hovered_entry = 3;
    save_deal_window_png(dir, "training_contents_hover", failures);
    g_contents_pointer = ContentsPointer{};
    g_language = LANG_GERMAN;
    save_deal_window_png(dir, "training_contents_de", failures);
    g_language = LANG_ENGLISH;
    fill_level_by_type();
    reset_contents_screen();
    g_deal_window_state.repaginate = 1;
    save_deal_window_png(dir, "training_contents_by_type", failures);
    g_contents_layout.current_list_page = 1;
    save_deal_window_png(dir, "training_contents_by_type_page_2", failures);
    g_training.sort = SORT_BY_NAME;
    if (platform::is_window(g_training.user_id_box)) platform::destroy_window(g_training.user_id_box);
    g_training.user_id_box = nullptr;
    g_deal_window_state.page = 0;
    g_book.chapters = chapters;
    g_book.open = book_was_open;
}
