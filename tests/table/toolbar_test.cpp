/*
 * Checks the toolbar at the bottom of the deal window: where its buttons lie, which are hidden or
 * enabled, and which pictures they show. The set of buttons depends on g_book.open and
 * g_match.match_mode, so tests change those globals and then recreate the toolbar. Buttons are
 * addressed by command number throughout. Pictures come from strips of cells 40 pixels wide and 15
 * high, where cell n starts at x = 40 * n.
 */
#include <gtest/gtest.h>

#include "engine/book_state.h"
#include "engine/navigation_state.h"
#include "platform/toolbar_control.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "base/builtin_pictures.h"
#include "base/command_ids.h"
#include "shell/commands.h"
#include "engine/file_pack.h"
#include "table/deal_window.h"
#include "table/layout.h"
#include "table/toolbar.h"
#include "engine/match_state.h"
#include "lessons/navigation.h"

using namespace platform;

namespace {

class ToolbarTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        ASSERT_NE(toolbar_window(), nullptr);
    }
    // The flag has to be set before the toolbar is recreated, since it is the rebuilt toolbar that
    // reflects it. Callers must look up button rectangles again afterwards, because the buttons
    // move.
    void recreate_with_book(bool book) {
        g_book.open = book;
        recreate_deal_toolbar();
        ASSERT_NE(toolbar_window(), nullptr);
    }
    Rect rect(unsigned command) { return toolbar_button_rect(toolbar_window(), static_cast<int>(command)); }
};

TEST_F(ToolbarTest, LiesAlongTheBottomOfTheDealWindow) {
    Window* tb = toolbar_window();
    EXPECT_EQ(tb, g_deal_toolbar);
    EXPECT_EQ(parent_window(tb), g_deal_window);
    EXPECT_EQ(window_id(tb), TOOLBAR_ID);
    EXPECT_EQ(g_layout.toolbar_height, 28);
    EXPECT_EQ(window_rect(tb).height(), 28);
    EXPECT_EQ(window_rect(tb).bottom, client_rect(g_deal_window).bottom);
    // The 6 extra pixels are 3 on each side of the picture, the same offset the pixel test further
    // down adds to reach it.
    EXPECT_EQ(rect(CMD_PRINT).height(), toolbar_button_height() + 6);
    EXPECT_EQ(rect(CMD_PRINT).width(), toolbar_button_width() + 6);
}

TEST_F(ToolbarTest, TheBookButtonsAndTheirSeparatorsComeOnlyWithABook) {
    recreate_with_book(false);
    for (unsigned c : {CMD_TABLE_OF_CONTENTS, CMD_PREVIOUS_DEAL, CMD_NEXT_DEAL}) EXPECT_TRUE(toolbar_button_hidden(c));
    const int w = toolbar_button_width() + 6;
    const int first = rect(CMD_FIRST_PAGE_OF_CHAPTER).left;
    // Two widths on, because one more button stands between these two. With no book, the buttons
    // follow each other without gaps, so plain multiples of w are enough.
    EXPECT_EQ(rect(CMD_GO_TO_END).left, first + 2 * w);
    EXPECT_EQ(rect(CMD_STEP_BACK).left, first + 3 * w) << "no separators after End outside a book";
    recreate_with_book(true);
    for (unsigned c : {CMD_TABLE_OF_CONTENTS, CMD_PREVIOUS_DEAL, CMD_NEXT_DEAL}) EXPECT_FALSE(toolbar_button_hidden(c));
    // The contents button takes over the place where the first-page button began, pushing the rest
    // to the right. Two separators follow the book buttons and two more follow the End button.
    EXPECT_EQ(rect(CMD_TABLE_OF_CONTENTS).left, first);
    EXPECT_EQ(rect(CMD_FIRST_PAGE_OF_CHAPTER).left, rect(CMD_NEXT_DEAL).right + 2 * TOOLBAR_SEPARATOR_WIDTH);
    EXPECT_EQ(rect(CMD_STEP_BACK).left, rect(CMD_GO_TO_END).right + 2 * TOOLBAR_SEPARATOR_WIDTH);
}

TEST_F(ToolbarTest, HiddenButtonsAndTheirStates) {
    for (unsigned c : {CMD_OPEN_MOVIE, CMD_STOP, CMD_MOVIE_START, CMD_OTHER_ROOM, CMD_SCOREBOARD, CMD_BIG_DEAL}) {
        EXPECT_TRUE(toolbar_button_hidden(c)) << c;
        EXPECT_EQ(toolbar_tooltip_text(toolbar_window(), static_cast<int>(c)), "") << c << " never shows a tooltip";
    }
    for (unsigned c : {CMD_OPTIONS, CMD_PICTURES_OF_CARDS, CMD_SHOW_PLAYED_CARDS, CMD_SOUND, CMD_PRINT})
        EXPECT_FALSE(toolbar_button_hidden(c)) << c;
    EXPECT_EQ(toolbar_tooltip_text(toolbar_window(), CMD_OPTIONS), "Options");
    EXPECT_EQ(toolbar_tooltip_text(toolbar_window(), CMD_PRINT), "Print");
    // Requests for commands without a button change nothing.
    EXPECT_FALSE(toolbar_button_hidden(CMD_CLAIM));
    // A command without a button reports neither hidden nor enabled, so a false from
    // toolbar_button_hidden doesn't prove that the button exists.
    EXPECT_FALSE(toolbar_button_enabled(CMD_CLAIM));
    set_toolbar_button_state(CMD_CLAIM, true);
    EXPECT_FALSE(toolbar_button_enabled(CMD_CLAIM));
    // A hidden button is not enabled through the navigation buttons.
    enable_nav_button(2, true);
    // Navigation button 2 stands for CMD_STOP, which is hidden in this toolbar.
    EXPECT_FALSE(toolbar_button_enabled(CMD_STOP));
}

TEST_F(ToolbarTest, PicturePositionsInTheMarkUpStrip) {
    // Each pair gives a command number and its cell in the mark-up strip, so 1024 with cell 12
    // must yield x = 480. The numbers skip cells 10 and 11. A command that has no button yields
    // -1.
    struct Case {
        int command, count;
    } cases[] = {{1146, 0}, {1076, 1}, {1077, 2}, {1078, 3}, {1143, 4}, {1031, 5}, {1065, 6},
                 {1030, 7}, {104, 8},  {1064, 9}, {1024, 12}, {1047, 13}, {1043, 14}, {1142, 15},
                 {1081, 16}, {1111, 17}, {1032, 18}, {1109, 19}, {1095, 20}};
    // The cells must be the same with and without a book: hiding the book buttons must not shift
    // the pictures of the others.
    for (bool book : {false, true}) {
        recreate_with_book(book);
        for (const Case& c : cases) EXPECT_EQ(toolbar_picture_x(c.command), 40 * c.count) << c.command;
        EXPECT_EQ(toolbar_picture_x(1095), 800);
        EXPECT_EQ(toolbar_picture_x(CMD_CLAIM), -1);
        EXPECT_EQ(toolbar_picture_x(0), -1) << "a separator is no command";
    }
    // In a match the previous-board command has cell 2, at x = 80, and the previous-deal command
    // has no picture. The scoreboard button, hidden otherwise, appears.
    g_match.match_mode = 1;
    recreate_deal_toolbar();
    EXPECT_EQ(toolbar_picture_x(CMD_PREVIOUS_BOARD), 80);
    EXPECT_EQ(toolbar_picture_x(CMD_PREVIOUS_DEAL), -1);
    EXPECT_FALSE(toolbar_button_hidden(CMD_SCOREBOARD));
}

TEST_F(ToolbarTest, TheStripsAreOurOwnPicturesInTheirSizes) {
    Bitmap buttons = load_builtin_picture(TOOLBAR_BUTTON_PICTURES);
    ASSERT_TRUE(buttons.valid());
    // 1080 pixels are 27 cells of 40.
    EXPECT_EQ(buttons.width(), 1080);
    EXPECT_EQ(buttons.height(), 15);
    Bitmap markup = load_named_picture("TOOLBAR");
    ASSERT_TRUE(markup.valid());
    EXPECT_EQ(markup.width(), 928);
    EXPECT_EQ(markup.height(), 15);
    // Each picture of the mark-up strip is the button's picture: forward (button picture 10) is the
    // tenth counted button, print (picture 22) the twentieth.
    for (auto [picture, count] : {std::pair{10, 9}, std::pair{22, 20}, std::pair{17, 16}})
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(buttons.pixel(picture * 40 + x, y), markup.pixel(count * 40 + x, y)) << picture;
    // Unused cells are empty.
    for (int x = 0; x < 40; ++x) EXPECT_EQ(buttons.pixel(40 + x, 7), TOOLBAR_TRANSPARENT);
}

TEST_F(ToolbarTest, AnEnabledButtonShowsItsPictureAndADisabledOneIsGreyed) {
    Bitmap strip = load_builtin_picture(TOOLBAR_BUTTON_PICTURES);
    // A pixel of the print picture that is neither ground nor light.
    int px = -1, py = -1;
    // The inner break leaves just one row, so the outer loop also tests px to stop at the first
    // black pixel found.
    for (int y = 0; y < 15 && px < 0; ++y)
        for (int x = 0; x < 40; ++x)
            if (strip.pixel(22 * 40 + x, y) == rgb(0, 0, 0)) {
                px = x;
                py = y;
                break;
            }
    ASSERT_GE(px, 0);
    // Any pending repaint is carried out before the window is grabbed; otherwise the picture could
    // show the earlier state.
    update_window(toolbar_window());
    Rect r = rect(CMD_PRINT);
    Bitmap shot = grab_window(toolbar_window());
    EXPECT_EQ(shot.pixel(r.left + 3 + px, r.top + 3 + py), rgb(0, 0, 0));
    // The same pixel is read again after disabling, so the change from black to mid-grey comes
    // from the button's state alone.
    set_toolbar_button_state(CMD_PRINT, false);
    update_window(toolbar_window());
    EXPECT_EQ(grab_window(toolbar_window()).pixel(r.left + 3 + px, r.top + 3 + py), rgb(128, 128, 128));
}

TEST_F(ToolbarTest, AfterTheNewDealCommandTheToolbarShowsItsInitialStates) {
    // Two buttons are enabled first, so that finding them disabled later shows that the command
    // reset them and not that they had never been on.
    set_toolbar_button_state(CMD_STEP_FORWARD, true);
    set_toolbar_button_state(CMD_GO_TO_END, true);
    dispatch_command(g_deal_window, CMD_NEW_DEAL);
    ASSERT_NE(toolbar_window(), nullptr);
    for (unsigned c : {CMD_FIRST_PAGE_OF_CHAPTER, CMD_START_OF_DEAL, CMD_GO_TO_END, CMD_STEP_BACK, CMD_STEP_FORWARD})
        EXPECT_FALSE(toolbar_button_enabled(c)) << c;
    EXPECT_TRUE(toolbar_button_enabled(CMD_OPTIONS));
    EXPECT_EQ(g_deal_window_state.page, 0);
    EXPECT_EQ(g_layout.toolbar_height, 28);
}

}  // namespace
