/*
 * Runs dialogs from templates built in memory and operates them from code. A driver set before the
 * dialog starts receives its window and acts as the user would, while the dialog procedure records
 * the command and slider notices that result. The dialog ends when a notice for id 1 or 2 arrives,
 * so the driver has to cause one of them, directly or through a queued message. One test goes a
 * level lower and sends Qt mouse events to the button widgets, to check procedures put on a
 * control.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/window_internal.h"
#include "platform/event_loop.h"
#include "platform/window.h"

using namespace platform;

namespace {

// A notice as the dialog procedure received it, with wparam split into the control's id (low half)
// and the notification code (high half).
struct Notice {
    unsigned msg;
    unsigned id;
    unsigned code;
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_event_loop();
        unregister_all_classes();
    }
    void TearDown() override {
        // The driver set by run refers to objects of the test body, so it is taken out before
        // another test can start a dialog.
        set_dialog_driver(nullptr);
        reset_event_loop();
        unregister_all_classes();
    }

    // Runs a dialog of the controls; act runs in it and the notices it causes are recorded until it
    // ends (the procedure ends it with 7 on id 1 and with 2 on id 2).
    int run(const std::vector<DialogControl>& controls, const std::function<void(Window*)>& act) {
        DialogTemplate t;
        t.name = "TEST";
        t.title = "Test";
        t.width = 160;
        t.height = 100;
        t.controls = controls;
        // The driver has to be in place first, because run_dialog returns only once the dialog has
        // ended.
        set_dialog_driver([&](Window* dlg, const std::string&) { act(dlg); });
        return run_dialog(nullptr, t, [this](Window* dlg, unsigned msg, std::uintptr_t wp, std::intptr_t) {
            if (msg == MSG_COMMAND || msg == MSG_HSCROLL) {
                // Recorded before the dialog is ended, so the notice that closes it is in the list
                // and counts in the tests' totals.
                notices.push_back(Notice{msg, low_word(wp), high_word(wp)});
                if (low_word(wp) == 1) end_dialog(dlg, 7);
                if (low_word(wp) == 2) end_dialog(dlg, 2);
                return std::intptr_t{1};
            }
            return std::intptr_t{0};
        });
    }
    // Grows over repeated calls of run, so a test that runs several dialogs clears it before each
    // one.
    std::vector<Notice> notices;
};

using C = DialogControl;

TEST_F(DialogTest, RadioButtonsOfAGroupExcludeEachOther) {
    // The last number of a radio button is its group: 10, 11 and 12 form group 1, 20 and 21 form
    // group 2.
    std::vector<DialogControl> controls = {
        {C::Radio, 10, "A", 4, 4, 40, 10, 1},   {C::Radio, 11, "B", 4, 16, 40, 10, 1},
        {C::Radio, 12, "C", 4, 28, 40, 10, 1},  {C::Radio, 20, "X", 60, 4, 40, 10, 2},
        {C::Radio, 21, "Y", 60, 16, 40, 10, 2}, {C::Button, 1, "OK", 100, 80, 40, 12},
    };
    int result = run(controls, [](Window* dlg) {
        set_checked(dlg, 10, true);
        set_checked(dlg, 20, true);
        click_item(dlg, 12);
        EXPECT_FALSE(is_checked(dlg, 10));
        EXPECT_FALSE(is_checked(dlg, 11));
        EXPECT_TRUE(is_checked(dlg, 12));
        EXPECT_TRUE(is_checked(dlg, 20));  // the other group is left alone
        click_item(dlg, 12);               // a checked radio stays checked when clicked again
        EXPECT_TRUE(is_checked(dlg, 12));
        click_item(dlg, 21);
        EXPECT_FALSE(is_checked(dlg, 20));
        EXPECT_TRUE(is_checked(dlg, 12));
        click_item(dlg, 1);
    });
    EXPECT_EQ(result, 7);
    // The clicks on 12, 12 again, 21 and 1 make four notices, and set_checked makes none. The
    // second click on 12 is reported although it changes nothing, which puts 21 at index 2.
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ(notices[0].id, 12u);
    EXPECT_EQ(notices[0].code, NOTIFY_CLICKED);
    EXPECT_EQ(notices[2].id, 21u);
}

TEST_F(DialogTest, HiddenAndDisabledControlsTakeNoUserInput) {
    std::vector<DialogControl> controls = {
        {C::CheckBox, 10, "Hidden", 4, 4, 60, 10},   {C::CheckBox, 11, "Off", 4, 16, 60, 10},
        {C::Slider, 12, "", 4, 28, 80, 14},          {C::DropDown, 13, "", 4, 46, 80, 14},
        {C::Button, 1, "OK", 100, 80, 40, 12},
    };
    run(controls, [](Window* dlg) {
        set_item_visible(dlg, 10, false);
        EXPECT_FALSE(item_visible(dlg, 10));
        set_checked(dlg, 10, true);  // the dialog itself still sets and reads it
        EXPECT_TRUE(is_checked(dlg, 10));
        // The box was checked from code just before, so a click that got through would have
        // unchecked it.
        click_item(dlg, 10);
        EXPECT_TRUE(is_checked(dlg, 10));
        set_item_enabled(dlg, 11, false);
        click_item(dlg, 11);
        EXPECT_FALSE(is_checked(dlg, 11));
        set_item_visible(dlg, 12, false);
        // This drag falls on a hidden slider and must leave no notice. The same call counts once
        // the slider is shown again.
        drag_slider(dlg, 12, 5);
        set_item_visible(dlg, 12, true);
        set_slider(dlg, 12, 0, 25, 3);
        drag_slider(dlg, 12, 25);
        EXPECT_EQ(slider_position(dlg, 12), 25);
        set_dropdown_items(dlg, 13, {"one", "two", "three"}, 0);
        choose_dropdown_item(dlg, 13, 5);  // no such item
        choose_dropdown_item(dlg, 13, 2);
        EXPECT_EQ(dropdown_selection(dlg, 13), 2);
        click_item(dlg, 1);
    });
    // One notice each for the drag to 25, the choice of item 2 and the OK click. The hidden and
    // disabled boxes, the hidden slider, the missing item 5 and the setters called by the dialog
    // itself add nothing.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].msg, MSG_HSCROLL);
    EXPECT_EQ(notices[0].id, 12u);
    EXPECT_EQ(notices[1].msg, MSG_COMMAND);
    EXPECT_EQ(notices[1].id, 13u);
    EXPECT_EQ(notices[1].code, NOTIFY_SELECTION_CHANGED);
    EXPECT_EQ(notices[2].id, 1u);
}

TEST_F(DialogTest, APictureOfTheDialogShowsItsControls) {
    std::vector<DialogControl> controls = {
        {C::Button, 1, "OK", 10, 10, 100, 40},
        {C::Button, 2, "Hidden", 10, 55, 100, 40},
    };
    Bitmap shot;
    run(controls, [&](Window* dlg) {
        set_item_visible(dlg, 2, false);
        // The dialog's own surface does not include its controls, which makes it the background to
        // compare with. It is cloned so that later painting cannot change it.
        Bitmap bare = window_surface(dlg).clone();
        shot = grab_window(dlg);
        ASSERT_TRUE(shot.valid());
        // Somewhere over the visible button the picture differs from the bare dialog; over the hidden
        // one it does not.
        auto differs = [&](int top, int bottom) {
            // Template positions are in dialog units and pixels are not, so the bounds are
            // converted. The columns run from 10 to 10 + 100 = 110, the width of both buttons.
            for (int y = top; y < bottom; ++y)
                for (int x = dialog_units_x(10); x < dialog_units_x(110); ++x)
                    if (!(shot.pixel(x, y) == bare.pixel(x, y))) return true;
            return false;
        };
        // The visible button covers rows 10 to 10 + 40 = 50, and the hidden one 55 to 55 + 40 =
        // 95.
        EXPECT_TRUE(differs(dialog_units_y(10), dialog_units_y(50)));
        EXPECT_FALSE(differs(dialog_units_y(55), dialog_units_y(95)));
        click_item(dlg, 1);
    });
}

TEST_F(DialogTest, EscAndTheCloseBoxAreCancel) {
    std::vector<DialogControl> controls = {{C::Button, 1, "OK", 100, 80, 40, 12}};
    // The template has no control with id 2, yet both the Esc key and the close message must reach
    // the procedure as a command with that id.
    for (unsigned msg : {MSG_KEYDOWN, MSG_CLOSE}) {
        notices.clear();
        int result = run(controls, [&](Window* dlg) {
            EXPECT_EQ(focus_window(), dlg);
            Message m;
            m.window = dlg;
            m.id = msg;
            m.wparam = msg == MSG_KEYDOWN ? static_cast<std::uintptr_t>(KEY_ESCAPE) : 0;
            // Queued for the dialog's loop to read, so this driver ends the dialog without
            // clicking a control.
            queue_input(m);
        });
        EXPECT_EQ(result, 2);
        ASSERT_EQ(notices.size(), 1u) << msg;
        EXPECT_EQ(notices[0].id, 2u) << msg;
    }
}

}  // namespace

namespace {

// Matches the whole text of the button and returns null if there is none. The widget still belongs
// to the dialog, so the pointer is good only while the dialog lives.
QPushButton* button_of(Window* dlg, const char* text) {
    for (QPushButton* b : dlg->widget->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Presses and releases at the widget's centre. sendEvent delivers at once, so both events have
// been handled on return. The release lists no button as held, since Qt gives the state after the
// event.
void click(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0), global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// A procedure put on a control sees its clicks first: passed on, the control acts as ever; kept
// back, the control never sees them. Putting the old procedure back restores the control.
TEST_F(DialogTest, AProcedurePutOnAControlSeesItsInputFirst) {
    struct Case {
        const char* what;
        bool pass_on;
        bool clicked;
    };
    for (const Case& c : {Case{"passed on", true, true}, Case{"kept back", false, false}}) {
        notices.clear();
        std::vector<unsigned> seen;
        run({{C::Button, 10, "Go", 5, 5, 40, 14}, {C::Button, 2, "Cancel", 50, 5, 40, 14}}, [&](Window* dlg) {
            EXPECT_FALSE(replace_item_proc(dlg, 99, ItemProc()));  // no such control
            ItemProc own;
            // own is declared before it is assigned because the lambda captures it by reference.
            // It is read only when a message arrives, and by then it holds the control's earlier
            // procedure.
            own = replace_item_proc(dlg, 10, [&](Window* d, unsigned id, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
                seen.push_back(msg);
                return c.pass_on ? own(d, id, msg, wp, lp) : std::intptr_t{1};
            });
            ASSERT_TRUE(own);
            click(button_of(dlg, "Go"));
            // The control's own handling back again: the next click acts whatever the case.
            replace_item_proc(dlg, 10, own);
            const std::size_t before = seen.size();
            click(button_of(dlg, "Go"));
            EXPECT_EQ(seen.size(), before) << c.what;
            click_item(dlg, 2);
        });
        // Both cases see the same two messages: keeping back the press does not stop the release
        // from being offered to the procedure.
        const std::vector<unsigned> down_up = {MSG_LBUTTONDOWN, MSG_LBUTTONUP};
        EXPECT_EQ(seen, down_up) << c.what;
        int go_clicks = 0;
        for (const Notice& n : notices) go_clicks += n.id == 10 && n.code == NOTIFY_CLICKED;
        // Passed on, both clicks make a notice. Kept back, only the second does, as it comes after
        // the control's own procedure was restored.
        EXPECT_EQ(go_clicks, c.clicked ? 2 : 1) << c.what;
    }
}

}  // namespace
