// The book's chapter list page: entering and leaving it, the line under the mouse and its clicks.
#include "lessons/contents_page.h"

#include <algorithm>

#include "base/app_state.h"
#include "base/command_ids.h"
#include "base/fonts.h"
#include "base/language.h"
#include "base/main_window.h"
#include "base/table_geometry.h"
#include "base/text_encoding.h"
#include "base/user_profile.h"
#include "engine/book_state.h"
#include "engine/card_play.h"
#include "engine/document_requests.h"
#include "engine/document_state.h"
#include "engine/hotspots.h"
#include "engine/movie_state.h"
#include "engine/toolbar_requests.h"
#include "lessons/books.h"
#include "lessons/contents_layout.h"
#include "lessons/hotspot_tooltip.h"
#include "platform/controls.h"
#include "problems/install_extra_deals.h"
#include "problems/training.h"
#include "problems/training_contents.h"

// Kept apart from g_contents_pointer, whose pressed fields name what a press hit. While this flag
// or one of those fields is set, contents_button_down refuses another press.
bool g_press_in_progress = false;
void reset_contents_page_state() { g_press_in_progress = false; }

namespace {

// Toolbar commands that mean nothing on the list page.
constexpr unsigned kListPageOff[] = {1143, 1076, 1081, 1077, 1078, 1032};
// The contents button plays the chapter on while the contents are shown.

bool contains(const platform::Rect& r, int x, int y) { return !r.empty() && r.contains(platform::Point{x, y}); }

int entry_count() { return static_cast<int>(g_book.chapters.size()); }

// Stands between hit testing and a hover or click, so headings and untitled entries cannot be
// picked. On page 2 the deal test runs before the range test, so training_entry_is_deal is also
// handed the -1 of a point on no entry.
bool has_title(int entry) {
    if (g_deal_window_state.page == 2 && !training_entry_is_deal(entry)) return false;  // a heading
    return entry >= 0 && entry < entry_count() && !g_book.chapters[static_cast<std::size_t>(entry)].title.empty();
}

// The page arrow under the point: 1 previous, 2 next, 0 none (an arrow is there only while its page is).
int arrow_at(int x, int y) {
    const ContentsPageLayout& L = g_contents_layout;
    // list_page_count is used as the number of the last page, counted from 0. With a value of 2
    // there are pages 0, 1 and 2, and the next arrow is gone on page 2.
    if (L.current_list_page > 0 && contains(L.prev_page_rect, x, y)) return 1;
    if (L.current_list_page < L.list_page_count && contains(L.next_page_rect, x, y)) return 2;
    return 0;
}

// The level tab (1..5, not the current level) or list button (6..9) under the point on the training
// page, 0 none.
int tab_at(int x, int y) {
    if (g_deal_window_state.page != 2) return 0;
    const ContentsPageLayout& L = g_contents_layout;
    // The tab of the current level is passed over, so a click on it does not load the same list
    // again.
    for (int i = 0; i < 5; ++i)
        if (i + 1 != g_training_level && contains(L.level_tab[i], x, y)) return i + 1;
    for (int i = 0; i < 4; ++i)
        if (contains(L.list_button[i], x, y)) return 6 + i;
    return 0;
}

// A tab or button released: a level's list, a sort, or the install dialog.
void choose_tab(int tab) {
    // A new level drops the chosen deal, while a sort keeps it (tab 7 gives sort 1). The list is
    // loaded only after the level or sort is set, and current_entry is copied after that. Tab 9
    // leaves early, so the list and its page stay as they are.
    if (tab >= 1 && tab <= 5) {
        set_training_level(tab);
        g_training.current_deal = -1;
    } else if (tab >= 6 && tab <= 8) {
        g_training.sort = tab - 6;
    } else if (tab == 9) {
        open_install_extra_deals();
        return;
    }
    load_training_level_list(g_training_level);
    g_book.current_entry = g_training.current_deal;
    reset_contents_page_in_lessons();
}

void repaint() {
    if (platform::is_window(g_deal_window)) platform::invalidate(g_deal_window, nullptr, false);
}

// The column of the list that holds x, or -1.
int column_at(int x) {
    const ContentsPageLayout& L = g_contents_layout;
    // last_column is itself a column in use. The right edge is exclusive, so an x shared by two
    // touching columns belongs to the right-hand one.
    for (int c = 0; c <= L.last_column && c < MAX_LIST_COLUMNS; ++c)
        if (x >= L.column_left[c] && x < L.column_right[c]) return c;
    return -1;
}

// The entry of row `row` in column c, -1 beyond what that column holds.
int entry_in_column(int c, int row) {
    const ContentsPageLayout& L = g_contents_layout;
    if (c < 0 || row < 0 || row >= L.rows_per_column) return -1;
    const int entry = L.column_first_entry[c] + row;
    // The last column of a page may be only partly filled, so the row count alone is not enough.
    // With a column starting at entry 20 and a page ending at 22, row 3 gives 23 and is refused.
    // The clamp keeps the index inside the array.
    const int page_last = L.page_last_entry[std::clamp(L.current_list_page, 0, MAX_LIST_PAGES - 1)];
    if (entry >= entry_count() || entry > page_last) return -1;
    return entry;
}

// The training page's own part of entering: its title, and the user-ID box.
void enter_training_page() {
    if (!platform::is_window(g_deal_window)) return;
    const std::string words = to_code_page(book_contents_words(g_language), code_page_of_language(g_language));
    platform::set_window_text(g_deal_window, std::string("Trickwise - ") + words);
    set_command_enabled(CMD_MOVIE_START, false);
    set_command_enabled(CMD_BIG_DEAL, false);
    // A box that is still there is kept with whatever was typed in it, so entering the page again
    // does not lose the text.
    if (!platform::is_window(g_training.user_id_box)) {
        const platform::Rect r = user_id_box_rect();
        g_training.user_id_box =
            platform::create_edit_box(g_deal_window, g_app.user_id, r.left, r.top, r.width(), r.height());
        platform::invalidate(g_deal_window, &r, false);
        // Remembers the id the box started with. open_deal_from_contents compares it with the id
        // taken from the box and loads a profile only when they differ.
        g_training.shown_user_id = g_app.user_id;
        save_user_profile();
        platform::set_control_font(g_training.user_id_box, g_main_fonts.button);
        platform::update_window(g_deal_window);
    }
}

}  // namespace

platform::Rect user_id_box_rect() {
    const int top = 314 + (g_layout.large_layout ? 152 : 0);
    return platform::Rect{10, top, 80, top + 33};
}

// The shared pointer is cleared before the window goes, so nothing finds a box that is being
// destroyed. The text has to be read before the destruction. A box that is already gone leaves the
// user id alone, while an empty one makes the id empty.
void take_user_id_from_box() {
    platform::Window* box = g_training.user_id_box;
    g_training.user_id_box = nullptr;
    if (!platform::is_window(box)) return;
    g_app.user_id = platform::window_text(box).substr(0, 3);
    platform::destroy_window(box);
}

// Only marks the pages for measuring again; the caller has to see to the repaint, as
// contents_button_up does after choose_tab.
void reset_contents_page_in_lessons() {
    g_contents_layout.current_list_page = 0;
    g_deal_window_state.repaginate = 1;
}

void enter_contents_page_in_lessons() {
    clear_hotspot_hover();
    if (!g_answer_button.quiz_button) destroy_answer_button();
    g_hotspots.last_index = -1;
    toggle_view_mode(0);
    if (g_deal_window_state.page == 2) enter_training_page();
    for (unsigned command : kListPageOff) set_command_enabled(command, false);
    // The pages are measured at the next paint: the one holding the current chapter is shown then.
    g_contents_layout.show_entry = g_book.current_entry;
    // With no current entry there is no page to look for, so the list starts at its first page.
    if (g_book.current_entry < 0) g_contents_layout.current_list_page = 0;
    // Clearing hover and press means that a button held since before the page was entered does
    // nothing on its release.
    g_contents_pointer = ContentsPointer{};
    g_press_in_progress = false;
}

void leave_contents_page() {
    clear_hotspot_hover();
    g_hotspots.last_index = -1;
    g_movie_board.board_cursor = 0;
    // A movie without boards rewinds to its first stop.
    if (g_movie_board.board_stops.empty()) g_movie_board.board_stops.resize(1, 0);
    g_movie_board.board_stops[0] = 1;
    g_movie_flags.stop_request = false;
    toggle_view_mode(0);
    set_command_enabled(CMD_TABLE_OF_CONTENTS, true);
    // While the text takes the full height, the two card commands are left as they are.
    if (!g_movie_flags.full_height_text) {
        set_command_enabled(CMD_PICTURES_OF_CARDS, true);
        set_command_enabled(CMD_SHOW_PLAYED_CARDS, true);
    }
    g_contents_pointer = ContentsPointer{};
    g_press_in_progress = false;
}

int hit_test_list_line(int x, int y) {
    const ContentsPageLayout& L = g_contents_layout;
    // A book with its own list font has one unpaged list of evenly spaced bands. Otherwise the
    // measured columns and pages of g_contents_layout apply.
    if (g_book.list_layout.font.valid()) {
        const BookListLayout& b = g_book.list_layout;
        const int left = b.left + (g_layout.large_layout ? 112 : 0);
        const int top = b.top + (g_layout.large_layout ? 84 : 0);
        // The whole client area from the list's corner holds the bands: entry i lies at top plus i
        // times (line height + gap), one line height high; a point in a gap is on no entry.
        const platform::Rect client = platform::client_rect(g_deal_window);
        if (x < left || y < top || x >= client.right || y >= client.bottom) return -1;
        for (int i = 0; i < entry_count(); ++i) {
            // With top 100, line height 20 and gap 5, entry 2 covers y 150 to 169, and y 172 falls
            // in the gap after it.
            const long long band = top + static_cast<long long>(i) * (b.line_height + b.gap);
            if (y >= band && y < band + b.line_height) return i;
        }
        return -1;
    }
    if (x < L.list_left || x >= L.list_right || y < L.list_top || y >= L.list_bottom) return -1;
    return entry_in_column(column_at(x), (y - L.list_top) / LIST_ROW_HEIGHT);
}

// The user id comes first, because a changed id brings in another profile before the deal is
// recorded and opened. The list page is left even when the file lookup does not return 1; then no
// document is opened.
void open_deal_from_contents(int entry) {
    if (platform::is_window(g_training.user_id_box)) {
        take_user_id_from_box();
        if (g_app.user_id != g_training.shown_user_id) load_user_profile();
    }
    g_book.current_entry = entry;
    g_training.current_deal = entry;
    g_document.lesson_view = false;
    g_deal_window_state.page = 0;
    if (locate_deal_file() == 1) {
        g_contents_level = g_training_level;
        open_document();
    }
    leave_contents_page();
}

void contents_mouse_move(platform::Window* w, int x, int y) {
    ContentsPointer& p = g_contents_pointer;
    // While an arrow is held, only that arrow can light up: moving off it shows no arrow, and
    // moving back lights it again.
    const int arrow = p.pressed_arrow ? (arrow_at(x, y) == p.pressed_arrow ? p.pressed_arrow : 0) : arrow_at(x, y);
    const int tab = arrow ? 0 : tab_at(x, y);
    int entry = arrow || tab ? -1 : hit_test_list_line(x, y);
    if (!has_title(entry)) entry = -1;
    // Most moves stay on the same thing; returning here spares a repaint for each of them.
    if (arrow == p.hovered_arrow && entry == p.hovered_entry && tab == p.hovered_tab) return;
    p.hovered_arrow = arrow;
    p.hovered_entry = entry;
    p.hovered_tab = tab;
    // The capture is taken on hover, not just on a press, so that the move that leaves the window
    // still arrives and clears the highlight. It is given back once nothing is hovered or held.
    if (arrow || entry >= 0 || tab) platform::set_capture(w);
    else if (!g_press_in_progress && p.pressed_arrow == 0 && p.pressed_entry < 0 && p.pressed_tab == 0)
        platform::release_capture();
    repaint();
}

bool contents_pointer_pressed() {
    const ContentsPointer& p = g_contents_pointer;
    return g_press_in_progress || p.pressed_arrow != 0 || p.pressed_entry >= 0;
}

void contents_button_down(platform::Window* w, int x, int y) {
    ContentsPointer& p = g_contents_pointer;
    if (g_press_in_progress || p.pressed_arrow || p.pressed_entry >= 0 || p.pressed_tab) return;
    // Brings the hover up to date for this very point, since the press is taken from the hovered
    // fields and no move need have come before it.
    contents_mouse_move(w, x, y);
    if (p.hovered_tab) {
        p.pressed_tab = p.hovered_tab;
    } else if (p.hovered_arrow) {
        p.pressed_arrow = p.hovered_arrow;
    } else if (p.hovered_entry >= 0) {
        p.pressed_entry = p.hovered_entry;
    } else {
        g_press_in_progress = true;
        return;
    }
    platform::set_capture(w);
    repaint();
}

void contents_button_up(platform::Window* w, int x, int y) {
    ContentsPointer& p = g_contents_pointer;
    // The press is copied and then cleared at once, so the contents_mouse_move calls below see no
    // button held. A click counts only when the release is on the same tab, arrow or entry as the
    // press.
    const int arrow = p.pressed_arrow, entry = p.pressed_entry, tab = p.pressed_tab;
    p.pressed_arrow = 0;
    p.pressed_entry = -1;
    p.pressed_tab = 0;
    g_press_in_progress = false;
    finish_trick_pause();
    if (tab && tab_at(x, y) == tab) {
        platform::release_capture();
        p.hovered_tab = 0;
        choose_tab(tab);
        repaint();
        contents_mouse_move(w, x, y);
        return;
    }
    if (arrow && arrow_at(x, y) == arrow) {
        ContentsPageLayout& L = g_contents_layout;
        L.current_list_page = std::clamp(L.current_list_page + (arrow == 2 ? 1 : -1), 0, L.list_page_count);
        // Forgetting the hover lets contents_mouse_move notice an arrow still under the point and
        // take the capture again; otherwise it would return early as unchanged.
        p.hovered_arrow = 0;
        repaint();
        platform::release_capture();
        contents_mouse_move(w, x, y);
        return;
    }
    if (entry >= 0 && hit_test_list_line(x, y) == entry && has_title(entry)) {
        platform::release_capture();
        // Cleared before anything is opened, because the references to hover and press belong to
        // the list that is being left.
        p = ContentsPointer{};
        if (g_deal_window_state.page == 2) {
            open_deal_from_contents(entry);
            return;
        }
        g_book.current_entry = entry;
        open_chapter(1);
        return;
    }
    platform::release_capture();
    repaint();
    contents_mouse_move(w, x, y);
}

void install_contents_page_hooks() {
    g_contents_page_hooks.enter_contents_page = enter_contents_page_in_lessons;
    g_contents_page_hooks.reset_contents_page = reset_contents_page_in_lessons;
}
