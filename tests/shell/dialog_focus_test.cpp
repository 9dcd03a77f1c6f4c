// A dialog takes the keyboard when it opens, also where no window manager hands it over: the
// tests also run on a real X server without one (see the tests' CMakeLists).
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QThread>
#include <QWidget>

#include <functional>
#include <string>

#include "base/input_box.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "platform/window_internal.h"
#include "program_fixture.h"
#include "shell/start_dialog.h"
#include "table/deal_window.h"

using namespace platform;

namespace {

// Qt's events as the desktop delivers them, until the window is the active one or the display
// server has had ample time to make it so (activation comes back from it a little later).
void let_the_desktop_run(QWidget* until_active) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 2000 && QApplication::activeWindow() != until_active) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    QCoreApplication::processEvents();
}

class DialogFocus : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        // The user works in the deal window: it is the active one.
        g_deal_window->widget->activateWindow();
        let_the_desktop_run(g_deal_window->widget);
    }
    // Opens a dialog through `open`; inside, notes which window holds the keyboard.
    void open_and_look(const std::function<void()>& open) {
        set_dialog_driver([&](Window* dialog, const std::string&) {
            let_the_desktop_run(dialog->widget);
            dialog_widget = dialog->widget;
            active = QApplication::activeWindow();
            focused = QApplication::focusWidget();
            end_dialog(dialog, 2);
        });
        open();
        set_dialog_driver(nullptr);
    }
    QWidget* dialog_widget = nullptr;
    QWidget* active = nullptr;
    QWidget* focused = nullptr;
};

TEST_F(DialogFocus, TheTextInputBoxTakesTheKeyboardInItsEditField) {
    g_input_box.caption = "Tricks claimed:";
    g_input_box.initial_text = "9";
    open_and_look([] { show_input_box(); });
    ASSERT_NE(dialog_widget, nullptr);
    EXPECT_EQ(active, dialog_widget) << "the input box is the active window";
    EXPECT_NE(qobject_cast<QLineEdit*>(focused), nullptr) << "typing goes to its edit field";
}

TEST_F(DialogFocus, TheAboutBoxTakesTheKeyboard) {
    g_document.mode = DOC_BOOK;
    g_book.code = "BK";
    open_and_look([] { start_dialog::run_start_dialog(1, false); });
    ASSERT_NE(dialog_widget, nullptr);
    EXPECT_EQ(active, dialog_widget) << "the about box is the active window";
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->window(), dialog_widget);
}

}  // namespace
