// The training contents as the user sees them: the level tabs and the headings of groups that run
// on into later columns.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/command_ids.h"
#include "base/language.h"
#include "platform/window.h"
#include "problems/training.h"
#include "problems/training_list.h"
#include "problems/training_contents.h"
#include "shell/commands.h"
#include "support/program_fixture.h"
#include "support/qt_input.h"
#include "table/contents_screen.h"
#include "table/deal_window.h"
#include "presented_picture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr Color kHeadingBlue = rgb(48, 48, 207);
constexpr Color kCyan = rgb(0, 255, 255);

bool near(Color a, Color b) {
    auto close = [](int x, int y) { return x - y <= 8 && y - x <= 8; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

class ShownTraining : public ProgramTest {
protected:
    // Three series of a level, 25 deals each: every group runs on into the next column.
    void SetUp() override {
        ProgramTest::SetUp();
        const fs::path courseware(DEALCRAFT_COURSEWARE);
        fs::copy_file(courseware / "HTYPES", folder / "HTYPES");
        fs::create_directories(folder / "HANDS" / "3");
        const char* const series[] = {"DRAW", "HOLD", "FINES"};
        for (int s = 0; s < 3; ++s)
            for (int i = 10; i < 35; ++i)
                fs::copy_file(courseware / "hands" / "STARTER" / "DRAW1.P01",
                              folder / "HANDS" / "3" /
                                  (std::string(series[s]) + std::to_string(i) + "." + static_cast<char>('A' + s) +
                                   std::to_string(i)));
        write_minimal_book();
        ASSERT_EQ(start(), 1);
    }
    void enter(int language) {
        g_language = language;
        set_training_level(3);
        dispatch_command(g_deal_window, CMD_TRAINING_CONTENTS);
        presented::settle();
        ASSERT_EQ(g_deal_window_state.page, 2);
    }
    static Point centre(const Rect& r) { return presented::centre(r); }
    static void click(Point p) { presented::click(p); }
    // The columns of the page shown that begin inside a group.
    static int continued_columns() {
        const ContentsPageLayout& L = g_contents_layout;
        int n = 0;
        for (int col = 0; col <= L.last_column; ++col) {
            const int first = L.column_first_entry[col];
            if (first > 0 && first < static_cast<int>(g_training.entries.size()) &&
                !g_training.entries[static_cast<std::size_t>(first)].heading)
                ++n;
        }
        return n;
    }
    // Runs of heading text in the row above the columns' boxes, split where 10 pixels or more are
    // free of it: one run per heading when none runs into another.
    static std::vector<std::pair<int, int>> heading_runs(const Bitmap& b) {
        const ContentsPageLayout& L = g_contents_layout;
        std::vector<std::pair<int, int>> runs;
        int gap = 1000;
        for (int x = 0; x < b.width(); ++x) {
            bool blue = false;
            for (int y = L.list_top - LIST_ROW_HEIGHT; y < L.list_top - 1 && !blue; ++y)
                blue = near(b.pixel(x, y), kHeadingBlue);
            if (blue) {
                if (gap >= 10) runs.emplace_back(x, x);
                runs.back().second = x;
                gap = 0;
            } else {
                ++gap;
            }
        }
        return runs;
    }
};

TEST_F(ShownTraining, ContinuedHeadingsStandApartAndClearOfThePageButtons) {
    enter(LANG_ENGLISH);
    click(centre(g_contents_layout.list_button[1]));  // sort by type
    ASSERT_EQ(g_training.sort, SORT_BY_TYPE);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const Bitmap shown = presented::deal_window_picture();
        const ContentsPageLayout& L = g_contents_layout;
        const int continued = continued_columns();
        EXPECT_EQ(static_cast<int>(heading_runs(shown).size()), continued) << "one separate heading a column";
        for (const auto& run : heading_runs(shown)) EXPECT_LT(run.second, shown.width() - 3) << "inside the window";
        // Nothing of a heading under a page button or its words.
        for (const Rect& b : {L.prev_page_rect, L.next_page_rect}) {
            if (b.empty()) continue;
            const Rect zone{b.left - 10, b.top, b.right + 10, b.bottom + 50};
            int blue = 0;
            for (int y = zone.top; y < zone.bottom; ++y)
                for (int x = zone.left; x < zone.right; ++x) blue += near(shown.pixel(x, y), kHeadingBlue);
            EXPECT_EQ(blue, 0) << "heading pixels under a page button";
        }
        if (L.next_page_rect.empty()) break;
        click(centre(L.next_page_rect));
    }
}

TEST_F(ShownTraining, EveryLanguagesLevelLabelsStayInsideTheirTabs) {
    for (int language = 1; language <= 10; ++language) {
        SCOPED_TRACE(language);
        enter(language);
        const Bitmap shown = presented::deal_window_picture();
        const ContentsPageLayout& L = g_contents_layout;
        // Each label is whole inside its tab, clear of its border: next to the border on either side
        // only the tab's ground shows.
        for (int i = 0; i < 5; ++i) {
            const Rect tab = L.level_tab[i];
            const Color ground = shown.pixel((tab.left + tab.right) / 2, tab.top + 4);
            int ink = 0;
            for (int y = tab.top + 6; y < tab.bottom - 6; ++y)
                for (int x : {tab.left + 2, tab.left + 3, tab.right - 4, tab.right - 3})
                    ink += !near(shown.pixel(x, y), ground);
            EXPECT_EQ(ink, 0) << "the label of tab " << i + 1 << " runs into its border";
        }
    }
}

}  // namespace
