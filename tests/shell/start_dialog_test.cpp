// The start dialog: the splash and the about box, their pictures, sizes, titles and ways to close.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "bmp_builder.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "engine/book_state.h"
#include "platform/bmp_reader.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "platform/controls.h"
#include "program_fixture.h"
#include "qt_input.h"
#include "shell/app_main.h"
#include "engine/file_pack.h"
#include "base/language.h"
#include "shell/start_dialog.h"
#include "base/text_encoding.h"

using namespace platform;

namespace {

// Fills the whole picture with palette index 0 and gives the palette a single entry, so `c` covers
// it. The result is the bytes of a BMP file, ready to be decoded in memory or written to the test
// folder.
std::string flat_bmp(int w, int h, Color c) {
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(h), std::vector<int>(static_cast<std::size_t>(w), 0));
    return make_bmp8(w, rows, {c});
}

// Starts the program on a minimal book and then sets the book's fields by hand, so a test decides
// which dialog appears by filling a picture slot, writing a cover file or choosing the mode.
class StartDialogTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        // Set after start(), so that opening the minimal book cannot overwrite these values. The
        // code and cover name lead to HANDS/BK/BK.bmp, which does not exist until a test writes
        // it.
        g_document.mode = DOC_BOOK;
        g_book.code = "BK";
        g_book.cover_file = "BK.bmp";
    }
    // Shows the dialog; `inside` runs while it is open. A dialog still open afterwards is closed
    // here (closed_with stays 0), so a test never waits on the manual clock.
    void show(int mode, const std::function<void(Window*)>& inside, bool startup = false) {
        opened = 0;
        // Replaces the driver from reset_all_state(), which would close the splash and the about
        // box before `inside` could look at them. TearDown() puts that one back through the same
        // reset.
        set_dialog_driver([&](Window* dialog, const std::string& name) {
            ++opened;
            template_name = name;
            inside(dialog);
            if (g_start_dialog.closed_with == 0) end_dialog(dialog, 99);
        });
        start_dialog::run_start_dialog(mode, startup);
    }
    // The clock moves on while the queue runs, as it does while the dialog is open.
    void wait(std::uint32_t ms) {
        // Small steps let a timer fire near its due time instead of after one big jump. The time
        // is rounded up to whole steps: 4900 gives 49 of them, while 4950 would give 50.
        for (std::uint32_t t = 0; t < ms; t += 100) {
            manual_clock.advance(100);
            app_pump_messages();
        }
    }
    int opened = 0;
    std::string template_name;
};

TEST_F(StartDialogTest, ABookWithASplashPictureShowsItForFiveSeconds) {
    const std::string sp = flat_bmp(300, 120, rgb(200, 0, 0));
    g_bitmap_slots.book_pictures[2] = read_bmp(reinterpret_cast<const std::uint8_t*>(sp.data()), sp.size(), 256);
    ASSERT_TRUE(g_bitmap_slots.book_pictures[2].valid());
    int before = 0, after = 0;
    Rect outer;
    Color middle{};
    show(0, [&](Window* dialog) {
        outer = window_rect(dialog);
        update_window(dialog);
        // The point is the centre of the 300 x 120 picture. It also lies on the picture if that is
        // centred in the 420 wide window, where it would cover x from 60 to 359.
        middle = grab_window(dialog).pixel(150, 60);
        // The two readings, at 4.9 and 5.1 seconds, bracket the five-second limit without
        // depending on the exact tick.
        wait(4900);
        before = g_start_dialog.closed_with;
        wait(200);
        after = g_start_dialog.closed_with;
    });
    EXPECT_EQ(template_name, "Splash");
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, START_DIALOG_OK);
    // The splash takes the picture's size (at least 420 wide) and shows it.
    EXPECT_EQ(outer.width(), 420);
    EXPECT_EQ(outer.height(), 120);
    EXPECT_EQ(middle, rgb(200, 0, 0));
}

TEST_F(StartDialogTest, AClickOrAKeyClosesTheSplash) {
    // Filled once for both passes, so the second one needs the picture to outlast the first
    // dialog. With slot 2 empty the about box would come up instead.
    g_bitmap_slots.book_pictures[2] = Bitmap(430, 100);
    for (unsigned msg : {MSG_LBUTTONDOWN, MSG_KEYDOWN}) {
        show(0, [&](Window* dialog) {
            Message m;
            m.window = dialog;
            m.id = msg;
            m.wparam = msg == MSG_KEYDOWN ? static_cast<std::uintptr_t>(KEY_SPACE) : static_cast<std::uintptr_t>(MK_LBUTTON);
            m.lparam = pack_point(10, 10);
            queue_input(m);
            app_pump_messages();
        });
        EXPECT_EQ(g_start_dialog.closed_with, START_DIALOG_OK) << msg;
    }
}

// One key press on the about box and the result expected from it. `text` is the character that
// goes with the key, handed to Qt as Latin-1.
struct AboutKeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    const char* text;
    int closed_with;  // 0: the box stays
};

// The button's label is "&OK", so O is its access key. Alt+X and O alone show that both Alt and
// the right letter are needed.
TEST_F(StartDialogTest, TheAboutBoxsOkIsTheDefaultButtonReturnEscAndAltOCloseIt) {
    const AboutKeyCase cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, "\r", START_DIALOG_OK},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", START_DIALOG_OK},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, "\x1b", START_DIALOG_CANCEL},
        {"Alt+O", Qt::Key_O, Qt::AltModifier, "o", START_DIALOG_OK},
        {"Alt+X", Qt::Key_X, Qt::AltModifier, "x", 0},
        {"O alone", Qt::Key_O, Qt::NoModifier, "o", 0},
        {"Space", Qt::Key_Space, Qt::NoModifier, " ", 0},
    };
    for (const AboutKeyCase& c : cases) {
        // Matches none of the expected results, so a pass that never reaches the reading below
        // fails.
        int closed = -1;
        bool default_style = false;
        show(1, [&](Window* dialog) {
            Window* ok = child_by_id(dialog, START_DIALOG_OK);
            // A failed ASSERT leaves only the lambda. show() then closes the box with 99, and the
            // checks after it still run.
            ASSERT_NE(ok, nullptr);
            default_style = (window_style(ok) & BUTTON_DEFAULT) != 0;
            qt_input::key(dialog, c.key, c.mods, QString::fromLatin1(c.text));
            app_pump_messages();
            closed = g_start_dialog.closed_with;
        });
        EXPECT_TRUE(default_style) << c.name;
        EXPECT_EQ(closed, c.closed_with) << c.name;
    }
}

TEST_F(StartDialogTest, WithoutASplashTheAboutBoxShowsCoverAndLogoUntilOk) {
    // Slot 2 stays empty here, so mode 0 falls through to the about box, which loads this cover
    // into slot 1.
    write_file("HANDS/BK/BK.bmp", flat_bmp(300, 100, rgb(0, 0, 200)));
    Bitmap shot;
    std::string title;
    bool cover_loaded = false;
    int after_a_minute = -1;
    show(0, [&](Window* dialog) {
        cover_loaded = g_bitmap_slots.splash.valid();
        title = window_text(dialog);
        update_window(dialog);
        shot = grab_window(dialog);
        // Without the start-up flag no timer may close the box, so a whole minute on the manual
        // clock must leave closed_with at 0.
        wait(60000);
        after_a_minute = g_start_dialog.closed_with;
        Window* ok = child_by_id(dialog, START_DIALOG_OK);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(window_text(ok), "&OK");
        Rect r = window_rect(ok);
        // A button acts on the release that follows a press, so both messages are queued. The
        // point is relative to the button itself; its window rectangle serves only for the size.
        for (unsigned msg : {MSG_LBUTTONDOWN, MSG_LBUTTONUP}) {
            Message m;
            m.window = ok;
            m.id = msg;
            m.lparam = pack_point(r.width() / 2, r.height() / 2);
            queue_input(m);
        }
        app_pump_messages();
    });
    EXPECT_EQ(template_name, "About");
    EXPECT_TRUE(cover_loaded);
    EXPECT_EQ(title, "About Dealcraft");
    EXPECT_EQ(after_a_minute, 0);
    EXPECT_EQ(g_start_dialog.closed_with, START_DIALOG_OK);
    // The picture of slot 1 goes with the dialog.
    EXPECT_FALSE(g_bitmap_slots.splash.valid());
    ASSERT_TRUE(shot.valid());
    // Cyan ground, the cover centred at the top, the logo above the button.
    EXPECT_EQ(shot.pixel(3, shot.height() / 2), rgb(0, 255, 255));
    EXPECT_EQ(shot.pixel(shot.width() / 2, 50), rgb(0, 0, 200));
    const Color logo = shot.pixel(shot.width() / 2, shot.height() - 245 + 2);
    EXPECT_NE(logo, rgb(0, 255, 255));
    EXPECT_NE(logo, rgb(0, 0, 200));
}

TEST_F(StartDialogTest, DuringTheStartUpSetUpTheAboutBoxClosesAfterTenSeconds) {
    int at_nine = -1;
    show(0, [&](Window*) {
        // Readings at 9.9 and 10.1 seconds bracket the ten-second limit.
        wait(9900);
        at_nine = g_start_dialog.closed_with;
        wait(200);
    }, true);
    EXPECT_EQ(at_nine, 0);
    EXPECT_EQ(g_start_dialog.closed_with, START_DIALOG_OK);
    // Shown at another time (a book record, the about command), it waits for the user.
    for (int mode : {0, 1}) {
        // The start-up flag is left at false. The expected 0 also needs a new run to clear the
        // result of the one before, which was OK.
        show(mode, [&](Window*) { wait(10100); });
        EXPECT_EQ(g_start_dialog.closed_with, 0) << mode;
    }
}

TEST_F(StartDialogTest, SizesTitleAndCloseBox) {
    // A tall cover is cut to 295 for the size.
    write_file("HANDS/BK/BK.bmp", flat_bmp(200, 400, rgb(9, 9, 9)));
    Rect outer;
    std::string title;
    // Set before the dialog opens, since the title is chosen by language, and put back once the
    // box has closed.
    g_language = LANG_GERMAN;
    show(1, [&](Window* dialog) {
        outer = window_rect(dialog);
        title = window_text(dialog);
        send_message(dialog, MSG_CLOSE);
    });
    g_language = LANG_ENGLISH;
    // The 400 rows of the cover count as 295, which gives 555.
    EXPECT_EQ(outer.height(), 295 + 260);
    // The 200 wide cover plus margins stays below the minimum of 420 unless the frame is at least
    // 105 pixels wide, so normally 420 is expected.
    EXPECT_EQ(outer.width(), 200 + 2 * system_metric(METRIC_DIALOG_FRAME_WIDTH) + 10 < 420
                                 ? 420
                                 : 200 + 2 * system_metric(METRIC_DIALOG_FRAME_WIDTH) + 10);
    // Window texts hold code page bytes, so the expected title is converted first: the Ü is a
    // single byte in 1252 but two in UTF-8.
    EXPECT_EQ(title, to_code_page("Über die Dealcraft", 1252));
    EXPECT_EQ(g_start_dialog.closed_with, START_DIALOG_CANCEL);

    // Without a cover: 419 x 190 grown by the frame and 260.
    std::filesystem::remove(folder / "HANDS/BK/BK.bmp");
    show(1, [&](Window* dialog) { outer = window_rect(dialog); });
    EXPECT_EQ(outer.height(), 190 + 260);
    // 419 + 10 is already above 420, so the minimum width plays no part here.
    EXPECT_EQ(outer.width(), 419 + 2 * system_metric(METRIC_DIALOG_FRAME_WIDTH) + 10);
}

TEST_F(StartDialogTest, TheMenuFormsStoreTheChosenButton) {
    show(4, [&](Window* dialog) {
        EXPECT_EQ(window_text(dialog), "Open");
        ASSERT_NE(child_by_id(dialog, 109), nullptr);
        send_message(dialog, MSG_COMMAND, 109);
    });
    // The same field that selected the form carries the choice back: 4 went in and the pressed
    // button's id comes out.
    EXPECT_EQ(g_start_dialog.mode, 109);
    show(3, [&](Window* dialog) { send_message(dialog, MSG_COMMAND, START_DIALOG_EXIT); });
    // Exit is not stored as a choice. The mode keeps its 3, and only closed_with tells that the
    // user left.
    EXPECT_EQ(g_start_dialog.mode, 3);
    EXPECT_EQ(g_start_dialog.closed_with, START_DIALOG_EXIT);
}

}  // namespace
