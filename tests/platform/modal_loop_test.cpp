// Every box runs a nested loop of our queue; it must end as soon as the user closes the box, even
// though closing a Qt dialog queues nothing of ours.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/printing.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/window_internal.h"
#include "support/qt_input.h"

using namespace platform;

namespace {

using qt_input::click_widget;
using qt_input::shown_dialog;

// The calls in these tests block until their box closes, so a test queues its click first and
// makes the call after it.
class ModalLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_event_loop();
        unregister_all_classes();
        set_clock(nullptr);
        set_message_box_hook(nullptr);
        set_color_dialog_hook(nullptr);
        set_fake_printer(nullptr);
        // Should the loop wait for more than the click, a message of ours arrives after a while and
        // ends the wait; the test then fails instead of hanging.
        watchdog.setSingleShot(true);
        // The message goes to no window, which is enough to wake a loop waiting on the queue. The
        // flag tells this way out from the click's.
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            late = true;
            post_message(nullptr, MSG_USER + 77);
        });
        watchdog.start(3000);
    }
    void TearDown() override {
        watchdog.stop();
        // The driver that the template test sets captures the fixture, so it must be gone before
        // the fixture is destroyed.
        set_dialog_driver(nullptr);
        reset_event_loop();
        unregister_all_classes();
    }
    // Clicks, once the loop runs, the button that find gives.
    void click_when_shown(std::function<QAbstractButton*()> find) {
        // A zero timer fires when Qt next handles events, which is inside the nested loop because
        // the caller is blocked there. The finder is captured by value since this function has
        // returned by then.
        QTimer::singleShot(0, [this, find] {
            QAbstractButton* b = find();
            // Recorded apart from the late flag, so that a button that could not be found shows up
            // as its own failure.
            found = b != nullptr;
            if (b) click_widget(b);
        });
    }
    QTimer watchdog;
    bool late = false;
    bool found = false;
};

TEST_F(ModalLoopTest, AMessageBoxEndsAtTheClickOfItsButton) {
    click_when_shown([]() -> QAbstractButton* {
        auto* box = shown_dialog<QMessageBox>();
        return box ? box->button(QMessageBox::No) : nullptr;
    });
    const int answer = message_box(nullptr, "Save?", "Dealcraft", BOX_YES_NO);
    EXPECT_TRUE(found);
    EXPECT_EQ(answer, RESULT_NO);
    EXPECT_FALSE(late);
}

TEST_F(ModalLoopTest, TheColourChooserEndsAtTheClickOfOk) {
    click_when_shown([]() -> QAbstractButton* {
        auto* d = shown_dialog<QColorDialog>();
        auto* box = d ? d->findChild<QDialogButtonBox*>() : nullptr;
        return box ? box->button(QDialogButtonBox::Ok) : nullptr;
    });
    // Nothing is picked before OK is clicked, so the starting colour must come back unchanged.
    Color c{10, 20, 30};
    Color custom[16] = {};
    EXPECT_TRUE(choose_color_dialog(nullptr, c, custom));
    EXPECT_TRUE(found);
    EXPECT_EQ(c.r, 10);
    EXPECT_EQ(c.b, 30);
    EXPECT_FALSE(late);
}

TEST_F(ModalLoopTest, ThePrintDialogEndsAtTheClickOfCancel) {
    click_when_shown([]() -> QAbstractButton* {
        auto* d = shown_dialog<QPrintDialog>();
        auto* box = d ? d->findChild<QDialogButtonBox*>() : nullptr;
        return box ? box->button(QDialogButtonBox::Cancel) : nullptr;
    });
    EXPECT_EQ(choose_printer_dialog(nullptr), nullptr);
    EXPECT_TRUE(found);
    EXPECT_FALSE(late);
}

TEST_F(ModalLoopTest, ADialogOfATemplateEndsAtTheClickOfItsButton) {
    DialogTemplate t;
    t.name = "TEST";
    t.title = "Test";
    t.width = 120;
    t.height = 60;
    t.controls = {{DialogControl::DefaultButton, 1, "OK", 10, 30, 40, 14}, {DialogControl::Button, 2, "Cancel", 60, 30, 40, 14}};
    // The window exists only once run_dialog has made it, so the click is queued from the driver,
    // which receives the pointer. The finder copies that pointer because it runs after the driver
    // has returned.
    set_dialog_driver([this](Window* dlg, const std::string&) {
        click_when_shown([dlg]() -> QAbstractButton* {
            return qt_input::dialog_button(dlg, "OK");
        });
    });
    const int result = run_dialog(nullptr, t, [](Window* dlg, unsigned msg, std::uintptr_t wp, std::intptr_t) {
        // The low word of wp is the control's id, 1 for OK. Ending with 7, which is neither
        // button's id, shows that run_dialog returns the value given to end_dialog.
        if (msg == MSG_COMMAND && low_word(wp) == 1) end_dialog(dlg, 7);
        return std::intptr_t{msg == MSG_COMMAND};
    });
    EXPECT_TRUE(found);
    EXPECT_EQ(result, 7);
    EXPECT_FALSE(late);
}

}  // namespace
