// The book windows the program keeps but never shows (the book dialog and the "Contents window"),
// and the classes the lessons register.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/book_state.h"
#include "lessons/book_windows.h"
#include "lessons/books.h"
#include "lessons/questions.h"
#include "lessons/question_input.h"
#include "engine/play_hooks.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "qt_input.h"
#include "table/deal_window.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class BookWindows : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        fs::copy(fs::path(DEALCRAFT_FIXTURES) / "book", folder, fs::copy_options::recursive);
        set_dialog_driver([](Window* dialog, const std::string&) { end_dialog(dialog, 1); });
        ASSERT_EQ(start(), 1);
        ASSERT_TRUE(g_book.open);
        ASSERT_GE(g_book.chapters.size(), 3u);
    }
    void TearDown() override {
        set_dialog_driver(nullptr);
        ProgramTest::TearDown();
    }
    void key(Window* w, unsigned k) {
        Message m;
        m.window = w;
        m.id = MSG_KEYDOWN;
        m.wparam = k;
        queue_input(m);
        pump();
    }
};

// The three classes of the lessons redraw whole when their width or height changes; a move that
// keeps the size redraws nothing. They are registered once.
TEST_F(BookWindows, TheLessonClassesRedrawWholeWhenTheirSizeChanges) {
    EXPECT_EQ(register_lesson_classes(), 0) << "registered at start-up already";
    for (const char* name : {"Contents window", "Question box", "Linear box"}) {
        ASSERT_TRUE(class_exists(name)) << name;
        Window* w = create_window(name, "", STYLE_CHILD | STYLE_VISIBLE, 0, 0, 100, 50, g_deal_window, 0);
        ASSERT_TRUE(is_window(w)) << name;
        struct Case {
            int width, height;
            bool redrawn;
        };
        const Rect start = window_rect(w);
        const Case cases[] = {{start.width(), start.height(), false}, {start.width() + 10, start.height(), true},
                              {start.width() + 10, start.height() + 7, true}};
        for (const Case& c : cases) {
            pump();
            validate(w);
            move_window(w, 3, 4, c.width, c.height, false);
            EXPECT_EQ(has_invalid_area(w), c.redrawn) << name << " " << c.width << "x" << c.height;
        }
        destroy_window(w);
    }
}

// The book dialog: the program's own call shows nothing; with a template its procedure fills the
// book's fields and chapter 0's, and choosing another chapter stores the fields shown into theirs.
TEST_F(BookWindows, TheBookDialogShowsTheBookAndStoresAChaptersFields) {
    int dialogs = 0;
    set_dialog_driver([&dialogs](Window*, const std::string&) { ++dialogs; });
    EXPECT_EQ(open_book_dialog(), 0);
    EXPECT_EQ(dialogs, 0);

    DialogTemplate tpl;
    tpl.name = "OpenBook";
    tpl.title = "Book";
    tpl.width = 300;
    tpl.height = 200;
    using K = DialogControl;
    tpl.controls = {{K::DropDown, BOOK_DIALOG_LIST, "", 5, 5, 100, 80},
                    {K::Edit, BOOK_DIALOG_TITLE, "", 110, 5, 80, 12},
                    {K::Edit, BOOK_DIALOG_CODE, "", 110, 20, 80, 12},
                    {K::Edit, BOOK_DIALOG_COVER, "", 110, 35, 80, 12},
                    {K::Edit, BOOK_DIALOG_CHAPTER_TITLE, "", 110, 50, 80, 12},
                    {K::Edit, BOOK_DIALOG_CHAPTER_FILE, "", 110, 65, 80, 12},
                    {K::CheckBox, BOOK_DIALOG_FLAG, "Flag", 110, 80, 80, 12},
                    {K::Edit, BOOK_DIALOG_START_A, "", 110, 95, 80, 12},
                    {K::Edit, BOOK_DIALOG_START_B, "", 110, 110, 80, 12},
                    {K::DefaultButton, 1, "OK", 110, 130, 40, 14}};
    g_book.chapters[0].start_a = 7;
    const std::string second_title = g_book.chapters[1].title;
    std::string shown_title, shown_code, shown_start_a;
    set_dialog_driver([&](Window* d, const std::string&) {
        shown_title = item_text(d, BOOK_DIALOG_TITLE);
        shown_code = item_text(d, BOOK_DIALOG_CODE);
        shown_start_a = item_text(d, BOOK_DIALOG_START_A);
        EXPECT_EQ(item_text(d, BOOK_DIALOG_CHAPTER_TITLE), g_book.chapters[0].title);
        EXPECT_EQ(dropdown_selection(d, BOOK_DIALOG_LIST), 0);
        // The user edits chapter 0 and moves on to chapter 1.
        set_item_text(d, BOOK_DIALOG_CHAPTER_TITLE, "Renamed");
        set_item_text(d, BOOK_DIALOG_START_B, "42");
        click_item(d, BOOK_DIALOG_FLAG);
        choose_dropdown_item(d, BOOK_DIALOG_LIST, 1);
        click_item(d, 1);
    });
    EXPECT_EQ(open_book_dialog(&tpl), 1);
    EXPECT_EQ(shown_title, g_book.title);
    EXPECT_EQ(shown_code, g_book.code);
    EXPECT_EQ(shown_start_a, "7");
    EXPECT_EQ(g_book.chapters[0].title, "Renamed");
    EXPECT_EQ(g_book.chapters[0].start_b, 42);
    EXPECT_EQ(g_book.chapters[0].flag, 0);
    EXPECT_EQ(g_book.chapters[1].title, second_title);
}

// The Contents window lists the chapters under the cover; the arrow keys move the line, Enter or a
// double click opens its chapter, and closing the window leaves the book.
TEST_F(BookWindows, TheContentsWindowChoosesAChapterOrLeavesTheBook) {
    create_contents_window();
    Window* w = g_book.contents_window;
    ASSERT_TRUE(is_window(w));
    pump();
    const int top = g_book.cover_picture.valid() ? g_book.cover_picture.height() + 4 : 4;
    // The list's white ground under the yellow-cyan window.
    const Bitmap& shown = window_surface(w);
    EXPECT_EQ(shown.pixel(1, top + 1), (Color{128, 255, 128}));
    EXPECT_NE(shown.pixel(10, top + CONTENTS_WINDOW_LINE_HEIGHT + 1), (Color{128, 255, 128}));
    // The focus of the question control goes to the list while the window is there.
    focus_question_control();
    EXPECT_EQ(focus_window(), w);

    key(w, KEY_DOWN);
    key(w, KEY_DOWN);
    key(w, KEY_UP);
    EXPECT_EQ(g_book.contents_lines.chosen, 1);
    key(w, KEY_RETURN);
    EXPECT_EQ(g_book.contents_window, nullptr);
    EXPECT_EQ(g_book.current_entry, 1);

    create_contents_window();
    w = g_book.contents_window;
    ASSERT_TRUE(is_window(w));
    const Point third{20, top + 2 * CONTENTS_WINDOW_LINE_HEIGHT + 5};
    qt_input::press(w, third);
    qt_input::release(w, third);
    qt_input::double_click(w, third);
    qt_input::release(w, third);
    pump();
    EXPECT_EQ(g_book.contents_window, nullptr);
    EXPECT_EQ(g_book.current_entry, 2);

    create_contents_window();
    w = g_book.contents_window;
    send_message(w, MSG_CLOSE, 0, 0);
    EXPECT_EQ(g_book.contents_window, nullptr);
    EXPECT_FALSE(g_book.open);
}

}  // namespace
