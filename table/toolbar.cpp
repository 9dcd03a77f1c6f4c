/*
 * Builds the button strip of the deal window and answers questions about its buttons. A table of
 * entries is filled from the current mode (book, match entry or training) and turned into the
 * control, after which the buttons that do not apply are hidden. Table and control pointer are
 * shared state: picture positions come from the table, while enabled, checked and hidden states
 * are read from the live control. When the book buttons come or go, the control is destroyed and
 * built again.
 */
#include "table/toolbar.h"

#include "base/command_ids.h"
#include "engine/book_state.h"
#include "engine/file_pack.h"
#include "engine/match_state.h"
#include "platform/toolbar_control.h"
#include "problems/training.h"
#include "table/deal_window.h"
#include "table/layout.h"

using namespace platform;

// May still be set after its window has gone, so it is tested with is_window before use.
platform::Window* g_deal_toolbar = nullptr;
ToolbarButtons g_toolbar_buttons;

void reset_toolbar_state() {
    g_deal_toolbar = nullptr;
    g_toolbar_buttons = ToolbarButtons{};
}

namespace {

constexpr int PICTURE_WIDTH = 40, PICTURE_HEIGHT = 16;
// Upper bound for the position search; the table has 28 entries with the book separators and 24
// without, end mark included.
constexpr int TABLE_WALK_LIMIT = 100;

// The book buttons and their separators are there in a book, in match entry and for a problem opened
// from the training contents.
bool match_entry() { return g_match.match_mode == 1; }
bool book_buttons_wanted() { return g_book.open || match_entry() || g_contents_level > 0; }

void fill_button_table() {
    const bool b = book_buttons_wanted();
    g_toolbar_buttons.book_buttons = b;
    std::vector<ToolbarEntry>& t = g_toolbar_buttons.entries;
    t.clear();
    auto button = [&](int picture, unsigned command, bool enabled) {
        t.push_back(ToolbarEntry{picture, static_cast<int>(command), enabled, false});
    };
    auto separator = [&] { t.push_back(ToolbarEntry{0, 0, true, true}); };
    button(0, CMD_OPEN_MOVIE, true);
    button(2, CMD_TABLE_OF_CONTENTS, true);
    // Match entry puts the board commands in the places of the deal commands, so a lookup must use
    // the command of the current mode.
    button(3, match_entry() ? CMD_PREVIOUS_BOARD : CMD_PREVIOUS_DEAL, false);
    button(4, match_entry() ? CMD_NEXT_BOARD : CMD_NEXT_DEAL, false);
    if (b) separator(), separator();
    button(5, CMD_FIRST_PAGE_OF_CHAPTER, false);
    button(6, CMD_START_OF_DEAL, false);
    button(7, CMD_GO_TO_END, false);
    if (b) separator(), separator();
    button(8, CMD_STEP_BACK, false);
    button(9, CMD_STOP, false);
    button(10, CMD_STEP_FORWARD, false);
    separator(), separator();
    button(11, CMD_MOVIE_START, true);
    button(12, CMD_SCOREBOARD, true);
    button(13, CMD_OTHER_ROOM, true);
    separator();
    button(16, CMD_OPTIONS, true);
    button(17, CMD_PICTURES_OF_CARDS, true);
    button(18, CMD_BIG_DEAL, true);
    button(19, CMD_SHOW_PLAYED_CARDS, true);
    button(20, CMD_SOUND, true);
    separator();
    button(22, CMD_PRINT, true);
    // End mark: the negative command stops both the building of the specs and the position search,
    // so it must stay last.
    t.push_back(ToolbarEntry{0, -1, true, false});
}

}  // namespace

int toolbar_button_width() { return PICTURE_WIDTH; }
int toolbar_button_height() { return PICTURE_HEIGHT; }

// Returns null when the control cannot be created; the button table has been refilled by then all
// the same.
platform::Window* create_deal_toolbar(platform::Window* parent) {
    fill_button_table();
    std::vector<ToolbarButtonSpec> specs;
    for (const ToolbarEntry& e : g_toolbar_buttons.entries) {
        if (e.command < 0) break;
        specs.push_back(ToolbarButtonSpec{e.picture, e.command, e.enabled, e.separator});
    }
    Bitmap strip = load_named_picture(TOOLBAR_BUTTON_PICTURES);
    Window* tb = create_toolbar_control(parent, TOOLBAR_ID, strip, toolbar_button_width(), toolbar_button_height(), specs);
    if (!tb) return nullptr;
    const bool b = book_buttons_wanted();
    toolbar_set_hidden(tb, CMD_OPEN_MOVIE, true);
    toolbar_set_hidden(tb, CMD_STOP, true);
    if (!match_entry()) {
        toolbar_set_hidden(tb, CMD_OTHER_ROOM, true);
        toolbar_set_hidden(tb, CMD_SCOREBOARD, true);
    }
    // The button for a problem's movie: no document here marks a movie as available for its problem.
    const bool movie_available = false;
    if (!movie_available) toolbar_set_hidden(tb, CMD_MOVIE_START, true);
    if (!b) {
        // (Match entry always has them.)
        toolbar_set_hidden(tb, CMD_TABLE_OF_CONTENTS, true);
        // Without book buttons match entry is off, so the table holds the deal commands here, not
        // the board ones.
        toolbar_set_hidden(tb, CMD_PREVIOUS_DEAL, true);
        toolbar_set_hidden(tb, CMD_NEXT_DEAL, true);
    }
    toolbar_set_hidden(tb, CMD_BIG_DEAL, true);
    // Bid-along and claim have no buttons: asking to hide them changes nothing.
    toolbar_set_hidden(tb, CMD_BID_ALONG_KEY, true);
    toolbar_set_hidden(tb, CMD_CLAIM, true);
    // For another parent the pointer and the layout height stay as they were, though the shared
    // button table has been refilled.
    if (parent == g_deal_window) {
        g_deal_toolbar = tb;
        g_layout.toolbar_height = window_rect(tb).height();
    }
    return tb;
}

void recreate_deal_toolbar() {
    if (is_window(g_deal_toolbar)) destroy_window(g_deal_toolbar);
    g_deal_toolbar = nullptr;
    g_deal_window_state.page = 0;
    if (is_window(g_deal_window)) create_deal_toolbar(g_deal_window);
}

void follow_book_state_in_toolbar() {
    Window* old = toolbar_window();
    if (!old || parent_window(old) != g_deal_window) return;
    // Compares with the answer stored at the last fill, so an unchanged answer costs no rebuild.
    if (g_toolbar_buttons.book_buttons == book_buttons_wanted()) return;
    struct Kept { int command; bool enabled, checked; };
    std::vector<Kept> kept;
    // Must come before the rebuild: the states live in the old control, and create_deal_toolbar
    // refills this same table. An entry's own enabled field is just its starting value.
    for (const ToolbarEntry& e : g_toolbar_buttons.entries)
        if (e.command > 0 && toolbar_has_button(old, e.command))
            kept.push_back(Kept{e.command, toolbar_is_enabled(old, e.command), toolbar_is_checked(old, e.command)});
    destroy_window(old);
    g_deal_toolbar = nullptr;
    Window* tb = create_deal_toolbar(g_deal_window);
    if (!tb) return;
    // The new table may name other commands in match entry: only those it still has take their state.
    for (const Kept& k : kept) {
        if (!toolbar_has_button(tb, k.command)) continue;
        toolbar_set_enabled(tb, k.command, k.enabled);
        toolbar_set_checked(tb, k.command, k.checked);
    }
}

platform::Window* toolbar_window() { return is_window(g_deal_toolbar) ? g_deal_toolbar : nullptr; }

void destroy_toolbar_pictures() {
    // The button pictures belong to the toolbar control, which goes with the deal window: the handle
    // is forgotten with them.
    g_deal_toolbar = nullptr;
}


// Hidden buttons count too, separators do not. The tenth button, CMD_STEP_FORWARD, has count 9 and
// gives 360; the count then jumps from 10 to 12, so CMD_MOVIE_START gives 480. An unknown command
// gives -1.
int toolbar_picture_x_in_table(int command) {
    int count = 0;
    const std::vector<ToolbarEntry>& t = g_toolbar_buttons.entries;
    for (std::size_t i = 0; i < t.size() && i < TABLE_WALK_LIMIT; ++i) {
        if (t[i].command < 0) return -1;
        if (t[i].command == 0) continue;
        if (t[i].command == command) return 40 * count;
        ++count;
        // Two picture cells stay free after the tenth button.
        if (count == 10) count = 12;
    }
    return -1;
}

void set_toolbar_button_state_in_table(unsigned command, bool enabled) {
    if (Window* tb = toolbar_window()) toolbar_set_enabled(tb, static_cast<int>(command), enabled);
}

bool toolbar_button_enabled_in_table(unsigned command) {
    Window* tb = toolbar_window();
    return tb && toolbar_is_enabled(tb, static_cast<int>(command));
}

// Without a toolbar the answer is false, so false alone does not prove that the button is showing.
bool toolbar_button_hidden_in_table(unsigned command) {
    Window* tb = toolbar_window();
    return tb && toolbar_is_hidden(tb, static_cast<int>(command));
}


void hide_toolbar_button(unsigned command) {
    if (Window* tb = toolbar_window()) toolbar_set_hidden(tb, static_cast<int>(command), true);
}

// The hooks look up the toolbar or table at each call, so they stay valid when the toolbar is
// rebuilt.
void install_toolbar_button_hooks() {
    g_toolbar_button_hooks.toolbar_button_enabled = toolbar_button_enabled_in_table;
    g_toolbar_button_hooks.toolbar_button_hidden = toolbar_button_hidden_in_table;
    g_toolbar_button_hooks.set_toolbar_button_state = set_toolbar_button_state_in_table;
    g_toolbar_button_hooks.toolbar_picture_x = toolbar_picture_x_in_table;
}
