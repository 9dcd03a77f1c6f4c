/*
 * Works on the chapters of g_book through two windows: a modal dialog that edits them one at a
 * time, and a list from which one is opened. The dialog keeps the index of the chapter on show and
 * writes its fields back when another is selected. The list keeps its chosen line and first
 * visible line in g_book, so painting, mouse and keys all work from the same numbers. Opening a
 * line makes it the book's current entry, destroys the window and hands over to open_chapter.
 * Geometry is worked out separately for sizing, painting and hit testing, and the three must
 * agree.
 */
#include "lessons/book_windows.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/main_window.h"
#include "base/text_format.h"
#include "engine/book_state.h"
#include "lessons/books.h"
#include "platform/geometry.h"
#include "platform/graphics.h"
#include "platform/messages.h"

using namespace platform;

namespace {

int chapter_count() { return static_cast<int>(g_book.chapters.size()); }

std::vector<std::string> chapter_titles() {
    std::vector<std::string> titles;
    for (const BookChapter& c : g_book.chapters) titles.push_back(c.title);
    return titles;
}

// An index outside the book, such as the -1 of an empty list, leaves the fields as they are.
void show_chapter_fields(Window* dialog, int chapter) {
    if (chapter < 0 || chapter >= chapter_count()) return;
    const BookChapter& c = g_book.chapters[static_cast<std::size_t>(chapter)];
    set_item_text(dialog, BOOK_DIALOG_CHAPTER_TITLE, c.title);
    set_item_text(dialog, BOOK_DIALOG_CHAPTER_FILE, c.file);
    set_checked(dialog, BOOK_DIALOG_FLAG, c.flag != 0);
    set_item_text(dialog, BOOK_DIALOG_START_A, format_int("%i", c.start_a));
    set_item_text(dialog, BOOK_DIALOG_START_B, format_int("%i", c.start_b));
}

// A number field as "%i" reads it: leading digits with an optional sign, 0 without any.
int field_number(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long v = 0;
    // The value is pinned at 1000000000 after each digit, so v * 10 cannot overflow and the result
    // fits an int. "-12ab" gives -12, and "99999999999" gives 1000000000.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = std::min<long long>(v * 10 + (text[i] - '0'), 1000000000);
    return static_cast<int>(negative ? -v : v);
}

// The fields read back into the chapter; a changed title renames its line of the list.
void store_chapter_fields(Window* dialog, int chapter) {
    if (chapter < 0 || chapter >= chapter_count()) return;
    BookChapter& c = g_book.chapters[static_cast<std::size_t>(chapter)];
    // Titles are cut to 59 characters and file names to 19. The cut comes before the comparison
    // below, so it is the stored form that decides whether the list is rebuilt.
    const std::string title = item_text(dialog, BOOK_DIALOG_CHAPTER_TITLE).substr(0, 59);
    c.file = item_text(dialog, BOOK_DIALOG_CHAPTER_FILE).substr(0, 19);
    c.flag = is_checked(dialog, BOOK_DIALOG_FLAG) ? 1 : 0;
    c.start_a = field_number(item_text(dialog, BOOK_DIALOG_START_A));
    c.start_b = field_number(item_text(dialog, BOOK_DIALOG_START_B));
    if (title != c.title) {
        c.title = title;
        // The whole list is rebuilt with its present selection passed back in. During a selection
        // change that is already the newly picked line, not the chapter being stored, so the
        // user's pick survives the renaming.
        set_dropdown_items(dialog, BOOK_DIALOG_LIST, chapter_titles(), dropdown_selection(dialog, BOOK_DIALOG_LIST));
    }
}

// The list's line under a point of the Contents window, -1 none.
int contents_line_at(int y, int first_line) {
    const int top = g_book.cover_picture.valid() ? g_book.cover_picture.height() + 4 : 4;
    if (y < top) return -1;
    const int row = (y - top) / CONTENTS_WINDOW_LINE_HEIGHT;
    const int line = first_line + row;
    if (row >= CONTENTS_WINDOW_LINES || line >= chapter_count()) return -1;
    return line;
}

// The window argument is ignored: there is one set of lines, kept in g_book.
ContentsWindowLines& lines_of(Window*) { return g_book.contents_lines; }

void choose_line(Window* w, int line) {
    ContentsWindowLines& l = lines_of(w);
    if (line < 0 || line >= chapter_count()) return;
    l.chosen = line;
    if (l.chosen < l.first) l.first = l.chosen;
    if (l.chosen >= l.first + CONTENTS_WINDOW_LINES) l.first = l.chosen - CONTENTS_WINDOW_LINES + 1;
    invalidate(w, nullptr, true);
}

// Enter or a double click: the chapter of the line is opened, and the window goes.
void open_chosen_chapter(Window* w) {
    const int line = lines_of(w).chosen;
    if (line < 0 || line >= chapter_count()) return;
    g_book.current_entry = line;
    // The window goes first because open_chapter can fall back to show_book_contents, which may
    // need to create this window again, and create_contents_window refuses while one exists.
    destroy_window(w);
    open_chapter(1);
}

void paint_contents_window(Window* w) {
    PaintContext pc;
    Canvas c = begin_paint(w, pc);
    const Rect r = client_rect(w);
    c.fill_rect(r, Color{128, 255, 128});  // yellow-cyan
    int top = 4;
    if (g_book.cover_picture.valid()) {
        const Bitmap& cover = g_book.cover_picture;
        c.blit((r.width() - cover.width()) / 2, 0, cover.width(), cover.height(), cover, 0, 0);
        top = cover.height() + 4;
    }
    const ContentsWindowLines& l = lines_of(w);
    // This is negative when first lies beyond the end of the chapters. The box is then held to
    // zero height, and the loop below draws nothing.
    const int seen = std::min(CONTENTS_WINDOW_LINES, chapter_count() - l.first);
    const Rect box{4, top, r.right - 4, top + std::max(0, seen) * CONTENTS_WINDOW_LINE_HEIGHT};
    c.fill_rect(box, Color{255, 255, 255});
    c.set_background_mode(BackgroundMode::Transparent);
    for (int i = 0; i < seen; ++i) {
        const int line = l.first + i;
        const Rect row{box.left, top + i * CONTENTS_WINDOW_LINE_HEIGHT, box.right, top + (i + 1) * CONTENTS_WINDOW_LINE_HEIGHT};
        const bool chosen = line == l.chosen;
        if (chosen) c.fill_rect(row, Color{0, 0, 128});
        c.set_text_color(chosen ? Color{255, 255, 255} : Color{0, 0, 0});
        c.text_out(row.left + 3, row.top + 2, g_book.chapters[static_cast<std::size_t>(line)].title);
    }
    end_paint(w, pc);
}

}  // namespace

int open_book_dialog(const DialogTemplate* tpl) {
    // The program's resources hold no "OpenBook" template: its own call shows nothing.
    if (!tpl) return 0;
    // The chapter whose fields are on show, -1 for none. It outlives each message because the
    // dialog procedure captures it by reference and the dialog is modal. Edits reach the chapter
    // only through a selection change; closing the dialog does not store them.
    int shown = -1;
    return run_dialog(g_deal_window, *tpl, [&shown](Window* dialog, unsigned msg, std::uintptr_t wp, std::intptr_t) -> std::intptr_t {
        if (msg == MSG_INITDIALOG) {
            set_item_text(dialog, BOOK_DIALOG_TITLE, g_book.title);
            set_item_text(dialog, BOOK_DIALOG_CODE, g_book.code);
            set_item_text(dialog, BOOK_DIALOG_COVER, g_book.cover_file);
            set_dropdown_items(dialog, BOOK_DIALOG_LIST, chapter_titles(), chapter_count() > 0 ? 0 : -1);
            shown = chapter_count() > 0 ? 0 : -1;
            show_chapter_fields(dialog, shown);
            return 1;
        }
        if (msg != MSG_COMMAND) return 0;
        const unsigned id = low_word(wp), code = high_word(wp);
        if (id == BOOK_DIALOG_LIST && code == NOTIFY_SELECTION_CHANGED) {
            // The fields shown go back into their chapter before the next chapter is shown.
            store_chapter_fields(dialog, shown);
            shown = dropdown_selection(dialog, BOOK_DIALOG_LIST);
            show_chapter_fields(dialog, shown);
            return 1;
        }
        // The dialog's commands change nothing; OK and Cancel only close it, so that it can be left.
        if (id == 1 || id == 2) end_dialog(dialog, static_cast<int>(id));
        return 1;
    });
}

void create_contents_window() {
    if (is_window(g_book.contents_window) || chapter_count() == 0) return;
    // The cover or margin, the visible lines and 8 pixels below them: a cover 100 high and four
    // chapters give 104 + 80 + 8 = 192.
    const int height = (g_book.cover_picture.valid() ? g_book.cover_picture.height() + 4 : 4) +
                       std::min(CONTENTS_WINDOW_LINES, chapter_count()) * CONTENTS_WINDOW_LINE_HEIGHT + 8;
    const int width = std::max(300, g_book.cover_picture.valid() ? g_book.cover_picture.width() : 0);
    // The result is not kept here: the window procedure records the window in g_book when it gets
    // MSG_CREATE.
    create_window("Contents window", g_book.title, STYLE_POPUP | STYLE_CAPTION | STYLE_SYSMENU | STYLE_VISIBLE, 0, 0,
                  width, height, nullptr, 0);
}

std::intptr_t contents_window_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    switch (msg) {
        case MSG_CREATE:
            g_book.contents_window = w;
            lines_of(w) = ContentsWindowLines{};
            return 0;
        case MSG_DESTROY:
            // Only the recorded window clears the record, so the end of another window of this
            // class leaves it alone.
            if (g_book.contents_window == w) g_book.contents_window = nullptr;
            return 0;
        // Reports the background as erased, since the paint fills the whole client area itself.
        case MSG_ERASEBKGND: return 1;
        case MSG_PAINT: paint_contents_window(w); return 0;
        case MSG_LBUTTONDOWN:
            choose_line(w, contents_line_at(point_y(lp), lines_of(w).first));
            return 0;
        case MSG_LBUTTONDBLCLK:
            // The press that precedes a double click has already chosen the line. This test only
            // keeps a double click outside the list from opening the earlier choice.
            if (contents_line_at(point_y(lp), lines_of(w).first) >= 0) open_chosen_chapter(w);
            return 0;
        case MSG_KEYDOWN:
            if (wp == KEY_RETURN) open_chosen_chapter(w);
            else if (wp == KEY_DOWN) choose_line(w, lines_of(w).chosen + 1);
            else if (wp == KEY_UP) choose_line(w, lines_of(w).chosen - 1);
            return 0;
        case MSG_CLOSE:
            // Closing the list leaves the book.
            leave_book_mode_in_lessons(false);
            destroy_window(w);
            return 0;
        default: return default_window_proc(w, msg, wp, lp);
    }
}
