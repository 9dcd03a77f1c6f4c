/*
 * Drives the modal input box without a user. Each test installs a dialog driver that runs while
 * show_input_box has the dialog open, and the driver types and clicks by item number. Caption and
 * start text go in through the global g_input_box, and the answer and flags come back through it,
 * so they are checked after the call returns.
 */
#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "program_fixture.h"
#include "base/input_box.h"

using namespace platform;

namespace {

class InputBoxTest : public ProgramTest {
protected:
    // The drivers capture locals of the test body by reference, so the driver is removed before
    // the program is torn down, and the shared state is reset for the next test.
    void TearDown() override {
        set_dialog_driver(nullptr);
        g_input_box = InputBoxState{};
        ProgramTest::TearDown();
    }
};

TEST_F(InputBoxTest, OkWithoutChangesReturnsTheInitialTextUnmodified) {
    g_input_box.caption = "Claim";
    g_input_box.initial_text = "10 tricks";
    std::string seen_caption;
    bool was_in_dialog = false;
    set_dialog_driver([&](Window* dlg, const std::string& name) {
        EXPECT_EQ(name, "Input");
        seen_caption = window_text(dlg);
        was_in_dialog = g_input_box.in_dialog;
        click_item(dlg, 1);
    });
    EXPECT_EQ(show_input_box(), 1);
    EXPECT_EQ(seen_caption, "Claim");
    EXPECT_TRUE(was_in_dialog);
    EXPECT_FALSE(g_input_box.in_dialog);
    EXPECT_EQ(g_input_box.answer, "10 tricks");
    EXPECT_FALSE(g_input_box.modified);
    EXPECT_FALSE(g_input_box.cancelled);
}

TEST_F(InputBoxTest, TypingIsLimitedTo480AndMarksTheText) {
    set_dialog_driver([&](Window* dlg, const std::string&) {
        type_into_item(dlg, INPUT_EDIT_ID, std::string(600, 'a'));
        click_item(dlg, 1);
    });
    show_input_box();
    EXPECT_EQ(g_input_box.answer.size(), 480u);
    EXPECT_TRUE(g_input_box.modified);
}

TEST_F(InputBoxTest, CancelLeavesTheAnswerEmpty) {
    g_input_box.initial_text = "keep";
    set_dialog_driver([&](Window* dlg, const std::string&) {
        type_into_item(dlg, INPUT_EDIT_ID, "new");
        click_item(dlg, 2);
    });
    show_input_box();
    EXPECT_TRUE(g_input_box.cancelled);
    EXPECT_TRUE(g_input_box.answer.empty());
}

}  // namespace
