// The program's boxes closed by real clicks on their buttons return at once: no further event of
// the desktop is needed to see that the box has ended.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <vector>

#include "engine/document_state.h"
#include "engine/book_state.h"
#include "platform/dialog.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/system.h"
#include "base/main_window.h"
#include "program_fixture.h"
#include "base/input_box.h"
#include "shell/options_dialog.h"
#include "shell/start_dialog.h"
#include "base/user_profile.h"
#include "support/qt_input.h"

using namespace platform;

namespace {

// The stepper timer runs one closure of steps at a time, and done counts those that have
// succeeded. Each test fills steps before it opens its box and then checks that done has reached
// their number, so a box that ended without the expected clicks is noticed as well as one that
// ended late.
class ModalDialogs : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        // Should a box wait for more than its click, a message of ours comes after a while and ends
        // the wait: the test then fails instead of hanging.
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            late = true;
            post_message(nullptr, MSG_USER + 77);
        });
        // Each step is a user's click, made once the thing it clicks is on screen.
        QObject::connect(&stepper, &QTimer::timeout, [this] {
            // A step that returns false is tried again at the next tick, so a step can simply wait
            // for a window that is not up yet.
            if (done < steps.size() && steps[done]()) ++done;
        });
    }
    void TearDown() override {
        // Both timers and the driver call into this fixture, so they are silenced before the base
        // class takes the program down.
        watchdog.stop();
        stepper.stop();
        set_dialog_driver(nullptr);
        ProgramTest::TearDown();
    }
    // The call to open_box blocks until the box has ended. The driver only notes the dialog and
    // starts the stepper, so the clicks come from the box's own event loop. Neither steps nor done
    // is reset here.
    void run_steps_while(const std::function<void()>& open_box) {
        set_dialog_driver([this](Window* dlg, const std::string&) {
            dialog = dlg;
            stepper.start(1);
        });
        watchdog.start(3000);
        open_box();
        stepper.stop();
        watchdog.stop();
    }
    std::function<bool()> click_button_of_dialog(const char* caption) {
        // The member dialog is read when the step runs, not when it is built, because the list of
        // steps is written before the dialog exists. The caption is kept as a bare pointer, so
        // pass a literal.
        return [this, caption] {
            QPushButton* b = qt_input::dialog_button(dialog, caption);
            if (!b) return false;
            qt_input::click_widget(b);
            return true;
        };
    }
    QTimer watchdog, stepper;
    bool late = false;
    Window* dialog = nullptr;
    std::vector<std::function<bool()>> steps;
    std::size_t done = 0;
};

TEST_F(ModalDialogs, TheOptionsDialogAndItsColourChooserEndAtTheirOk) {
    steps = {click_button_of_dialog("Deal"),
             [] {
                 // The chooser is looked up by its type, as dialog still means the options dialog,
                 // which the third step needs for its own OK.
                 auto* chooser = qt_input::shown_dialog<QColorDialog>();
                 if (!chooser) return false;
                 chooser->setCurrentColor(QColor(10, 20, 30));
                 qt_input::click_widget(chooser->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
                 return true;
             },
             click_button_of_dialog("OK")};
    int result = 0;
    run_steps_while([&] { result = show_options_dialog(); });
    EXPECT_EQ(done, steps.size());
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(late);
    // The chosen colour (10, 20, 30) must have reached slot 0, the one behind "Deal".
    EXPECT_EQ(g_display_colors.color[0].r, 10);
    EXPECT_EQ(g_display_colors.color[0].b, 30);
}

TEST_F(ModalDialogs, TheTextInputDialogEndsAtItsOk) {
    g_input_box.caption = "Claim";
    g_input_box.initial_text = "10 tricks";
    steps = {click_button_of_dialog("OK")};
    int result = 0;
    run_steps_while([&] { result = show_input_box(); });
    EXPECT_EQ(done, 1u);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(g_input_box.answer, "10 tricks");
    EXPECT_FALSE(late);
    // The state is global, so the caption and text are cleared for whatever runs next.
    g_input_box = InputBoxState{};
}

TEST_F(ModalDialogs, TheAboutBoxEndsAtItsOk) {
    g_document.mode = DOC_BOOK;
    steps = {[this] {
        // This OK is found by its id and pressed through window input at (5, 5), not by its
        // caption.
        Window* ok = child_by_id(dialog, START_DIALOG_OK);
        if (!ok || !ok->widget) return false;
        qt_input::press(ok, Point{5, 5});
        qt_input::release(ok, Point{5, 5});
        return true;
    }};
    run_steps_while([] { show_start_dialog(1); });
    EXPECT_EQ(done, 1u);
    EXPECT_EQ(g_start_dialog.closed_with, START_DIALOG_OK);
    EXPECT_FALSE(late);
}

// A closed dialog or box is freed by the program's own loop: thirty openings leave no window behind.
TEST_F(ModalDialogs, ClosedDialogsAndBoxesAreFreed) {
    auto answer_box = [this] {
        QMessageBox* box = qt_input::shown_dialog<QMessageBox>();
        if (!box || box->buttons().isEmpty()) return false;
        qt_input::click_widget(box->buttons().first());
        return true;
    };
    pump();
    // Taken after a pump, so that widgets already waiting to be deleted do not count.
    const auto before = QApplication::allWidgets().size();
    for (int round = 0; round < 30; ++round) {
        steps = {click_button_of_dialog("OK")};
        // Without this the second round would find its only step already done and never click.
        done = 0;
        run_steps_while([] { show_options_dialog(); });
        ASSERT_EQ(done, 1u) << round;
        pump();
    }
    platform::set_message_box_hook(nullptr);
    for (int round = 0; round < 30; ++round) {
        steps = {answer_box};
        done = 0;
        // The driver is not used for a message box, so both timers are started by hand.
        watchdog.start(3000);
        stepper.start(1);
        message_box(g_deal_window, "Deal record not found.", "Error", BOX_OK);
        stepper.stop();
        watchdog.stop();
        ASSERT_EQ(done, 1u) << round;
        pump();
    }
    EXPECT_FALSE(late);
    // A single widget left behind by each round would make this at least 30 too high.
    EXPECT_EQ(QApplication::allWidgets().size(), before);
}

}  // namespace
