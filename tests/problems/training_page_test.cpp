// The training contents page through the whole program: its list, results and tabs painted, the
// user-ID box, and an entry clicked open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/document_state.h"
#include "engine/play_state.h"
#include "engine/book_state.h"
#include "lessons/contents_page.h"
#include "platform/event_loop.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "problems/played_lines.h"
#include "problems/training.h"
#include "problems/training_contents.h"
#include "problems/training_list.h"
#include "base/app_state.h"
#include "base/command_ids.h"
#include "shell/commands.h"
#include "support/program_fixture.h"
#include "table/contents_screen.h"
#include "table/deal_window.h"
#include "table/painter.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Starts the program on level 3 with three copies of one deal, so that the entries differ just by
// file extension, and with play records for two of them. The page is opened and painted before
// each test, because the tests read pixels and click at places taken from the painted layout.
class TrainingPage : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        const fs::path courseware(DEALCRAFT_COURSEWARE);
        fs::copy_file(courseware / "HTYPES", folder / "HTYPES");
        fs::create_directories(folder / "HANDS" / "3");
        for (const char* name : {"DRAW1.AA5", "DRAW2.A12", "DRAW3.AB3"})
            fs::copy_file(courseware / "hands" / "STARTER" / "DRAW1.P01", folder / "HANDS" / "3" / name);
        // This name carries no deal extension, so it must not turn up in the list: the tests
        // expect three entries.
        write_file("HANDS/3/README", "no deal");
        // The user made the first one and went down in the last.
        write_file("LINES/3/DRAW1.QDM", std::string(1, '\x1f') + std::string(57, '\x1e'));
        write_file("LINES/3/DRAW3.QDM", std::string(58, '\x1e'));
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        set_training_level(3);
        dispatch_command(g_deal_window, CMD_TRAINING_CONTENTS);
        paint();
    }
    // Tests that change the list call this before reading pixels, since at() sees the offscreen
    // picture as last painted.
    void paint() {
        refresh_deal_window(1);
        pump();
    }
    // Sends one mouse message to the deal window and pumps, so its effects are complete on return.
    // The button flag goes with the press alone; the move and the release carry 0.
    void mouse(unsigned msg, Point p) {
        Message m;
        m.window = g_deal_window;
        m.id = msg;
        m.wparam = msg == MSG_LBUTTONDOWN ? static_cast<std::uintptr_t>(MK_LBUTTON) : 0u;
        m.lparam = pack_point(p.x, p.y);
        queue_input(m);
        pump();
    }
    void click(Point p) {
        mouse(MSG_MOUSEMOVE, p);
        mouse(MSG_LBUTTONDOWN, p);
        mouse(MSG_LBUTTONUP, p);
    }
    static Point centre(const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // Gives a point in the middle of a row of the first column, 15 pixels in from its left edge.
    // It holds only for entries that stand in that column; heading lines count as rows too.
    Point entry_point(int entry) const {
        const ContentsPageLayout& L = g_contents_layout;
        return Point{L.column_left[0] + 15, L.list_top + entry * LIST_ROW_HEIGHT + LIST_ROW_HEIGHT / 2};
    }
    // Reads the offscreen picture, not the window, so child windows such as the user-ID box do not
    // show up in it.
    Color at(Point p) const { return offscreen_picture().pixel(p.x, p.y); }
    static Point top_middle(const Rect& r) { return Point{(r.left + r.right) / 2, r.top + 4}; }
    // The picture keeps 5 bits a colour.
    static bool near(Color a, Color b) {
        // Five bits leave steps of 8, so a channel of 207 may come back as 200; a difference of up
        // to 8 either way is therefore accepted.
        auto close = [](int x, int y) { return x - y <= 8 && y - x <= 8; };
        return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
    }
};

// The way back from file extension to entry name: a second character A stands for 10 and B for 11,
// so AA5 reads A-105, while a digit is kept, so A12 reads A-12. Lower case is accepted and comes
// out as upper case.
TEST(TrainingList, EntryNamesAndResults) {
    EXPECT_EQ(entry_name_of_key("AA5"), "A-105");
    EXPECT_EQ(entry_name_of_key("cb7"), "C-117");
    EXPECT_EQ(entry_name_of_key("A12"), "A-12");
    EXPECT_EQ(entry_name_of_key("P01"), "P-01");
    // Refused in turn: three wrong lengths, a first character that is no letter, a second letter
    // beyond the known ones, and a last character that is no digit.
    for (const char* no : {"", "AA", "AAAA", "1A2", "AX5", "A1X"}) EXPECT_EQ(entry_name_of_key(no), "") << no;
    for (const char* key : {"AA5", "CB7", "A12"}) {
        // The name goes back to the same key.
        const std::string name = entry_name_of_key(key);
        EXPECT_EQ(deal_lookup_key(name), key) << name;
    }
    // Line files mark a result with one byte. In the fixture just the first of DRAW1's 58 bytes is
    // 31, the rest being 30, and that deal is listed as correct.
    EXPECT_EQ(result_of_line_byte(30), RESULT_INCORRECT);
    EXPECT_EQ(result_of_line_byte(31), RESULT_CORRECT);
    EXPECT_EQ(result_of_line_byte(32), RESULT_INCOMPLETE);
    EXPECT_EQ(result_of_line_byte(0), RESULT_UNPLAYED);
}

TEST_F(TrainingPage, TheLevelsDealsAreListedWithTheirResults) {
    ASSERT_EQ(g_deal_window_state.page, 2);
    ASSERT_EQ(g_training.entries.size(), 3u);
    // The entries stand in the text order of their names: A-113 comes before A-12 because 1 sorts
    // before 2 in the fourth place. Ordered by extension, A12 would come first.
    EXPECT_EQ(g_training.entries[0].name, "A-105");
    EXPECT_EQ(g_training.entries[1].name, "A-113");
    EXPECT_EQ(g_training.entries[2].name, "A-12");
    EXPECT_EQ(g_training.entries[0].result, RESULT_CORRECT);
    EXPECT_EQ(g_training.entries[1].result, RESULT_INCORRECT);
    // DRAW2 has no file under LINES, which is what makes it unplayed.
    EXPECT_EQ(g_training.entries[2].result, RESULT_UNPLAYED);
    EXPECT_EQ(window_text(g_deal_window), "Trickwise - Table of Contents");
    // The page: cyan ground, the list right of the course picture, white boxes behind the entries.
    const ContentsPageLayout& L = g_contents_layout;
    // Compared exactly, because channels of 0 and 255 come through the reduced colour depth
    // unchanged.
    EXPECT_EQ(at(Point{L.list_right - 3, 5}), rgb(0, 255, 255));
    EXPECT_GE(L.list_left, 304);
    EXPECT_EQ(L.list_bottom, client_rect(g_deal_window).bottom - 28 - 13);
    EXPECT_EQ(at(Point{L.column_right[0] - 2, L.list_top + 3}), rgb(255, 255, 255));
    // Tabs in the box styles of their levels: level 3 green, level 4 blue.
    EXPECT_TRUE(near(at(top_middle(L.level_tab[2])), rgb(64, 255, 64)));
    // The tabs count from 0, so index 3 is the tab of level 4 and index 1, expected white, that of
    // level 2.
    EXPECT_TRUE(near(at(top_middle(L.level_tab[3])), rgb(48, 48, 207)));
    EXPECT_TRUE(near(at(top_middle(L.level_tab[1])), rgb(255, 255, 255)));
    // The correct deal's tick is drawn in green after its name.
    bool tick = false;
    // The tick's place depends on the width of the name before it, so the whole first row of the
    // column is searched for a pixel of its colour.
    for (int x = L.column_left[0]; x < L.column_right[0]; ++x)
        for (int y = L.list_top; y < L.list_top + LIST_ROW_HEIGHT; ++y)
            if (near(at(Point{x, y}), rgb(0, 128, 0))) tick = true;
    EXPECT_TRUE(tick);
}

TEST_F(TrainingPage, TheUserIdBoxStandsBesideItsLabelAndIsKeptWhenTheWindowGoes) {
    Window* box = g_training.user_id_box;
    ASSERT_TRUE(is_window(box));
    EXPECT_EQ(window_text(box), "QDM");
    const Rect r = window_rect(box);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 314);
    EXPECT_EQ(r.width(), 70);
    EXPECT_EQ(r.height(), 33);
    // A click puts the keys in the box; typing there changes the user id when the deal window goes.
    Message press;
    // The message is addressed to the box, so the point 5,5 counts from the box's own corner. The
    // press alone must move the focus; no release is sent.
    press.window = box;
    press.id = MSG_LBUTTONDOWN;
    press.wparam = MK_LBUTTON;
    press.lparam = pack_point(5, 5);
    queue_input(press);
    pump();
    ASSERT_EQ(focus_window(), box);
    // Backspace, then X: QDM becomes QD and then QDX. Each key message carries the key code and
    // the character separately.
    for (std::uint32_t ch : {8u, static_cast<std::uint32_t>('X')}) {
        Message key;
        key.window = focus_window();
        key.id = MSG_KEYDOWN;
        key.wparam = ch == 8 ? static_cast<int>(KEY_BACK) : static_cast<int>('X');
        key.char_code = ch;
        queue_input(key);
        pump();
    }
    EXPECT_EQ(window_text(box), "QDX");
    // The typed text reaches g_app.user_id when the window is destroyed, and the pointer to the
    // box must be cleared along with it.
    destroy_window(g_deal_window);
    EXPECT_EQ(g_app.user_id, "QDX");
    EXPECT_EQ(g_training.user_id_box, nullptr);
}

TEST_F(TrainingPage, ARefreshLeavesThePixelsUnderTheUserIdBoxAlone) {
    // The point lies inside the box, which covers x 10 to 80 and y 314 to 347. The magenta is set
    // on the window's own surface, so it stays just as long as the refresh leaves that area out;
    // the point 200,320 beside it must be painted.
    const Point under{20, 320};
    window_canvas(g_deal_window).set_pixel(under.x, under.y, rgb(255, 0, 255));
    refresh_deal_window(1);
    EXPECT_EQ(window_surface(g_deal_window).pixel(under.x, under.y), rgb(255, 0, 255));
    EXPECT_TRUE(near(window_surface(g_deal_window).pixel(200, 320), rgb(0, 255, 255)));
    // A repaint of the whole window covers it.
    invalidate(g_deal_window, nullptr, false);
    update_window(g_deal_window);
    EXPECT_TRUE(near(window_surface(g_deal_window).pixel(under.x, under.y), rgb(0, 255, 255)));
}

TEST_F(TrainingPage, ALevelTabLoadsItsListAndASortButtonRegroups) {
    // The folder is made while the program is already running, so the list of level 4 has to be
    // read when its tab is clicked.
    fs::create_directories(folder / "HANDS" / "4");
    fs::copy_file(fs::path(DEALCRAFT_COURSEWARE) / "hands" / "STARTER" / "DRAW1.P01", folder / "HANDS" / "4" / "X.B07");
    click(centre(g_contents_layout.level_tab[3]));
    EXPECT_EQ(g_training_level, 4);
    ASSERT_EQ(g_training.entries.size(), 1u);
    EXPECT_EQ(g_training.entries[0].name, "B-07");
    click(centre(g_contents_layout.level_tab[2]));
    ASSERT_EQ(g_training_level, 3);
    paint();
    click(centre(g_contents_layout.list_button[2]));  // by result: incorrect, correct, unplayed
    EXPECT_EQ(g_training.sort, SORT_BY_RESULT);
    const char* const lines[] = {"Incorrect", "A-113", "Correct", "A-105", "Unplayed", "A-12"};
    // Three deals in three result groups make six lines, a heading before each deal, so the even
    // indexes are headings.
    ASSERT_EQ(g_training.entries.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(g_training.entries[i].name, lines[i]) << i;
        EXPECT_EQ(g_training.entries[i].heading, i % 2 == 0) << i;
        // The book's chapters must mirror the list line by line, headings included, since one
        // index is used for both.
        EXPECT_EQ(g_book.chapters[i].title, lines[i]) << i;
    }
    paint();
    // A heading line is no entry: a click on it opens nothing.
    click(entry_point(0));
    EXPECT_EQ(g_deal_window_state.page, 2);
    EXPECT_NE(g_document.mode, DOC_PROBLEM);
    click(entry_point(1));
    EXPECT_EQ(g_document.name, "HANDS\\3\\DRAW3.AB3");
    // The next deal steps over the heading.
    dispatch_command(g_deal_window, CMD_NEXT_DEAL);
    // Deals are numbered by list line, so from A-113 at 1 the next one is A-105 at 3, past the
    // heading "Correct" at 2.
    EXPECT_EQ(g_training.current_deal, 3);
    EXPECT_EQ(g_document.name, "HANDS\\3\\DRAW1.AA5");
}

TEST_F(TrainingPage, SortByTypeHeadsEachSeriesWithItsText) {
    click(centre(g_contents_layout.list_button[1]));
    EXPECT_EQ(g_training.sort, SORT_BY_TYPE);
    // The three deals are all of series A and share a single heading, hence four lines.
    ASSERT_EQ(g_training.entries.size(), 4u);
    EXPECT_TRUE(g_training.entries[0].heading);
    EXPECT_EQ(g_training.entries[0].name, "Draw trumps first");
    EXPECT_EQ(g_training.entries[1].name, "A-105");
}

TEST_F(TrainingPage, AnEntryClickedOpensItsProblemFromTheContents) {
    click(entry_point(2));
    EXPECT_EQ(g_document.mode, DOC_PROBLEM);
    EXPECT_EQ(g_document.name, "HANDS\\3\\DRAW2.A12");
    EXPECT_EQ(g_contents_level, 3);
    EXPECT_EQ(g_training.current_deal, 2);
    EXPECT_EQ(g_deal_window_state.page, 0);
    EXPECT_FALSE(is_window(g_training.user_id_box));
    // The opening lead is played from the message loop and not during the click, so the loop has
    // to run before cards are counted.
    pump();
    EXPECT_GT(g_play.cards_played, 0);  // West has led
    // The contents command goes back to the page, the previous and next deals step the list.
    dispatch_command(g_deal_window, CMD_PREVIOUS_DEAL);
    EXPECT_EQ(g_document.name, "HANDS\\3\\DRAW3.AB3");
    EXPECT_EQ(g_training.current_deal, 1);
    dispatch_command(g_deal_window, CMD_TABLE_OF_CONTENTS);
    // The problem was opened from the training page, so the command returns to page 2 and makes
    // the user-ID box again.
    EXPECT_EQ(g_deal_window_state.page, 2);
    EXPECT_TRUE(is_window(g_training.user_id_box));
}

TEST_F(TrainingPage, AGroupRunningIntoTheNextColumnIsHeadedThereAsContinued) {
    // Forty deals of one series: more than a column holds.
    for (int i = 0; i < 40; ++i) {
        // The tens become the letter after B: i = 13 gives BB3. The loop ends once that letter
        // would pass B, which leaves BA0 to BB9.
        const std::string key = std::string("B") + static_cast<char>('A' + i / 10) + std::to_string(i % 10);
        if (key[1] > 'B') break;
        fs::copy_file(fs::path(DEALCRAFT_COURSEWARE) / "hands" / "STARTER" / "DRAW1.P01",
                      folder / "HANDS" / "3" / ("DRAW9." + key));
    }
    // The new files came after the page was listed, so the test counts on this click to bring them
    // in, grouped by series.
    click(centre(g_contents_layout.list_button[1]));
    paint();
    const ContentsPageLayout& L = g_contents_layout;
    ASSERT_GE(L.last_column, 1);
    const int first = L.column_first_entry[1];
    // Should the column happen to begin with a heading, its group would start there and nothing
    // would be continued, so the test needs a deal in that place.
    ASSERT_FALSE(g_training.entries[static_cast<std::size_t>(first)].heading);
    // Blue text stands above the second column's box, none above the first.
    auto blue_above = [&](int col) {
        for (int x = L.column_left[col]; x < L.column_right[col]; ++x)
            for (int y = L.list_top - LIST_ROW_HEIGHT; y < L.list_top - 2; ++y)
                if (near(at(Point{x, y}), rgb(48, 48, 207))) return true;
        return false;
    };
    EXPECT_TRUE(blue_above(1));
    EXPECT_FALSE(blue_above(0));
}

}  // namespace
