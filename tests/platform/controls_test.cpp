/*
 * Drives push buttons and list boxes by handing them mouse messages, and checks what they report
 * to their parent. The parent's window procedure records the command messages it gets, and the
 * tests compare that record, and at times pixels of the control's surface, with what the input
 * should have caused. The fixture gives a test a fresh parent window and an empty record, which
 * the procedure reaches through a global pointer. Sent messages are checked straight away, while
 * queued ones have to be drained first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/event_loop.h"
#include "platform/window.h"

using namespace platform;

namespace {

struct Command {
    std::uintptr_t wparam;
    std::intptr_t lparam;
};
// parent_proc is a free function, so it finds the running test's record through this pointer. It
// is null outside a test, and commands are then not recorded.
std::vector<Command>* g_commands = nullptr;

std::intptr_t parent_proc(Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    if (msg == MSG_COMMAND && g_commands) g_commands->push_back(Command{wp, lp});
    return default_window_proc(w, msg, wp, lp);
}

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_event_loop();
        unregister_all_classes();
        g_commands = &commands_;
        WindowClass cls;
        cls.name = "Parent";
        cls.proc = parent_proc;
        ASSERT_EQ(register_class(cls), 1);
        parent_ = create_window("Parent", "", STYLE_POPUP | STYLE_VISIBLE, 0, 0, 300, 200, nullptr, 0);
        ASSERT_NE(parent_, nullptr);
    }
    void TearDown() override {
        // The window goes while its class is still registered. The pointer is cleared here too,
        // because commands_ dies with the fixture.
        destroy_window(parent_);
        g_commands = nullptr;
        reset_event_loop();
        unregister_all_classes();
    }
    void drain() {
        Message m;
        while (peek_message(m, PEEK_REMOVE)) dispatch_message(m);
    }
    std::vector<Command> commands_;
    Window* parent_ = nullptr;
};

TEST_F(ButtonTest, AClickOverTheButtonSendsItsCommandToTheParent) {
    Window* b = create_button(parent_, 1087, "&Go", 10, 20, 80, 30, STYLE_VISIBLE);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(parent_window(b), parent_);
    send_message(b, MSG_LBUTTONDOWN, MK_LBUTTON, pack_point(5, 5));
    EXPECT_TRUE(commands_.empty()) << "a press alone is no click";
    send_message(b, MSG_LBUTTONUP, 0, pack_point(6, 6));
    ASSERT_EQ(commands_.size(), 1u);
    // The low half of wparam is the control's id, the high half the notification code, and lparam
    // the button's own window pointer.
    EXPECT_EQ(low_word(commands_[0].wparam), 1087u);
    EXPECT_EQ(high_word(commands_[0].wparam), BN_CLICKED);
    EXPECT_EQ(commands_[0].lparam, reinterpret_cast<std::intptr_t>(b));
}

TEST_F(ButtonTest, ReleasingOutsideOrADisabledButtonSendsNothing) {
    Window* b = create_button(parent_, 7, "Go", 10, 20, 80, 30, STYLE_VISIBLE);
    send_message(b, MSG_LBUTTONDOWN, MK_LBUTTON, pack_point(5, 5));
    // The button is 80 wide, so x = 200 lies outside it. The release there is no click, yet the
    // mouse capture must still be given up.
    send_message(b, MSG_MOUSEMOVE, MK_LBUTTON, pack_point(200, 5));
    send_message(b, MSG_LBUTTONUP, 0, pack_point(200, 5));
    EXPECT_TRUE(commands_.empty());
    EXPECT_EQ(capture_window(), nullptr);
    enable_window(b, false);
    send_message(b, MSG_LBUTTONDOWN, MK_LBUTTON, pack_point(5, 5));
    send_message(b, MSG_LBUTTONUP, 0, pack_point(5, 5));
    EXPECT_TRUE(commands_.empty());
}

TEST_F(ButtonTest, IsCreatedHiddenUnlessAskedAndShowsItsCaption) {
    Window* b = create_button(parent_, 7, "", 10, 20, 80, 30);
    EXPECT_FALSE(is_visible(b));
    set_control_text(b, "&Next");
    show_window(b, SHOW_NORMAL);
    drain();
    const Bitmap& px = window_surface(b);
    EXPECT_EQ(px.pixel(5, 0), rgb(255, 255, 255));
    EXPECT_EQ(px.pixel(5, 29), rgb(64, 64, 64));
    // Counts dark pixels 3 in from each edge, so that the border checked above adds nothing. More
    // than 20 of them means the caption set after creation was drawn.
    int dark = 0;
    for (int y = 3; y < 27; ++y)
        for (int x = 3; x < 77; ++x) dark += px.pixel(x, y).r < 100;
    EXPECT_GT(dark, 20);
}

TEST(Caption, TheAmpersandMarksTheAcceleratorLetter) {
    // The letter comes back in upper case, so "Te&ll me" gives 'L'. A doubled ampersand marks no
    // letter, and neither does one with nothing after it.
    EXPECT_EQ(caption_accelerator("&Continue"), 'C');
    EXPECT_EQ(caption_accelerator("Te&ll me"), 'L');
    EXPECT_EQ(caption_accelerator("A && B"), 0);
    EXPECT_EQ(caption_accelerator("Plain"), 0);
    EXPECT_EQ(caption_accelerator("&"), 0);
}

TEST_F(ButtonTest, AReplacedProcedureCanPassMessagesOn) {
    Window* b = create_button(parent_, 9, "Go", 0, 0, 50, 20, STYLE_VISIBLE);
    // Static, so that the lambda can use both without capturing them. The count is set to 0
    // separately because a static keeps its value if the test is repeated in one process.
    static WindowProc previous;
    static int seen = 0;
    seen = 0;
    previous = replace_window_proc(b, [](Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
        if (msg == MSG_LBUTTONUP) ++seen;
        return previous(w, msg, wp, lp);
    });
    ASSERT_TRUE(static_cast<bool>(previous));
    send_message(b, MSG_LBUTTONDOWN, MK_LBUTTON, pack_point(5, 5));
    send_message(b, MSG_LBUTTONUP, 0, pack_point(5, 5));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(commands_.size(), 1u);
    // The lambda calls through previous, so the old procedure goes back on the button before
    // previous is emptied.
    replace_window_proc(b, previous);
    previous = nullptr;
}

}  // namespace

namespace {

struct ListCase {
    const char* name;
    int click_y;   // in the box
    int selected;  // -1: the click hit no item
};

TEST_F(ButtonTest, AListBoxSelectsTheClickedItemAndTellsItsParent) {
    Window* list = create_list_box(parent_, 40, 10, 10, 120, 100, 20);
    ASSERT_NE(list, nullptr);
    for (const char* t : {"one", "two", "three"}) list_add_item(list, t);
    EXPECT_EQ(list_item_count(list), 3);
    EXPECT_EQ(list_item_text(list, 1), "two");
    EXPECT_EQ(list_selection(list), -1);
    // Items are 20 high below a 1 pixel edge: y = 1 + 40 + 10 = 51 is the middle of the third, and
    // y = 66 is past its end at 61 but inside the box, which is 100 high. The order matters, as
    // the last case expects the selection made by the one before it.
    const ListCase cases[] = {
        {"first item", 5, 0},
        {"third item", 1 + 2 * 20 + 10, 2},
        {"below the last item", 1 + 3 * 20 + 5, 2},  // the selection stays
    };
    for (const ListCase& c : cases) {
        commands_.clear();
        queue_input(Message{list, MSG_LBUTTONDOWN, MK_LBUTTON, pack_point(30, c.click_y)});
        drain();
        EXPECT_EQ(list_selection(list), c.selected) << c.name;
        const bool hit = std::string(c.name) != "below the last item";
        ASSERT_EQ(commands_.size(), hit ? 1u : 0u) << c.name;
        if (hit) {
            EXPECT_EQ(low_word(commands_[0].wparam), 40u) << c.name;
            EXPECT_EQ(high_word(commands_[0].wparam), LIST_SELECTION_CHANGED) << c.name;
        }
    }
    // A parent that draws nothing leaves the items to the box: the selected one on dark blue.
    update_window(list);
    // Sampled at x = 100, well to the right of the short texts, to read the background: y = 51 is
    // in the selected third item and y = 31 in the second.
    EXPECT_EQ(window_surface(list).pixel(100, 1 + 2 * 20 + 10), rgb(0, 0, 128));
    EXPECT_EQ(window_surface(list).pixel(100, 1 + 20 + 10), rgb(255, 255, 255));
    list_clear(list);
    EXPECT_EQ(list_item_count(list), 0);
    EXPECT_EQ(list_selection(list), -1);
}

}  // namespace
