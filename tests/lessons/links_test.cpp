// Links and hotspots: where a link name leads, following it, the glossary tooltip, web addresses,
// deal-record searches and file hotspots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bmp_builder.h"
#include "engine/document_state.h"
#include "engine/book_state.h"
#include "engine/hotspots.h"
#include "lessons/links.h"
#include "lessons/hotspot_tooltip.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/page_state.h"
#include "lessons/stop_tags.h"
#include "platform/event_loop.h"
#include "platform/shell_open.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "engine/file_pack.h"
#include "support/movie_support.h"
#include "table/deal_window.h"
#include "table/layout.h"
#include "table/painter.h"
#include "engine/match_state.h"
#include "lessons/book_files.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"

using namespace platform;

namespace {

// Each test works through the program's global state. Hotspots are there to be found only after a
// page has been painted, so the usual order is run(), paint(), hotspot_of(), then setting
// g_hotspots.hovered and calling the action, which takes its target from that index.
class Links : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        // Start-up leaves book mode on, and in that mode a link leads into the book. It is cleared
        // here so that links resolve beside the document unless a test turns it on again.
        g_book.open = false;
        g_navigation.restoring_position = false;
        g_deal_window_state.page = 0;
        // The hook takes the place of the system's opener: the address is kept for the test to
        // compare, and the 1 is what the caller gets back.
        set_shell_open_hook([this](const std::string& url) {
            opened.push_back(url);
            return 1;
        });
        // The name supplies the folder for links: rule.lin is then looked for in movies. The
        // document itself need not exist on disk, since run() loads its text directly.
        set_document_name("movies\\lesson.lin");
    }
    void run(const std::string& text) {
        load_movie(text);
        movie_run_page(1);
        pump();
    }
    void paint() {
        refresh_deal_window(1);
        pump();
    }
    // Runs the movie and paints its page, so that its hotspots are recorded; the index of the first
    // hotspot of a kind, -1 none.
    int hotspot_of(char kind) const {
        // last_index is the highest index in use, not a count, hence the <=. With -1 the loop does
        // not run and the result is -1, which callers rule out with ASSERT_GE before using it as
        // an index.
        for (int i = 0; i <= g_hotspots.last_index; ++i)
            if (g_hotspots.kind[i] == kind) return i;
        return -1;
    }
    std::vector<std::string> opened;
};

TEST_F(Links, ALinkNameLeadsIntoTheBookOrBesideTheDocument) {
    struct Case {
        bool book;
        const char* document;
        const char* expected;
    };
    // The third case has no folder at all: an empty folder, a backslash and the name give
    // \NEXT.LIN, a path at the root.
    const Case cases[] = {{true, "hands\\ABC\\X.LIN", "hands\\ABC\\NEXT.LIN"},
                          {false, "D\\X\\Y.LIN", "D\\X\\NEXT.LIN"},
                          {false, "Y.LIN", "\\NEXT.LIN"}};
    for (const Case& c : cases) {
        g_book.open = c.book;
        g_book.code = "ABC";
        g_document.name = c.document;
        EXPECT_EQ(resolve_link_path("NEXT.LIN"), c.expected) << c.document;
    }
    g_book.open = false;
}

TEST_F(Links, APictureLinkInLowerCaseLoadsTheBackground) {
    write_file("movies/back.bmp", make_bmp24(6, 5, rgb(1, 2, 3)));
    // The bare name is resolved beside movies\lesson.lin, so it finds movies/back.bmp;
    // picture_path below still holds the name as the link wrote it, without the folder.
    follow_link("back.bmp", LINK_FILE_COMMAND);
    ASSERT_TRUE(g_bitmap_slots.general.valid());
    EXPECT_EQ(g_bitmap_slots.general.width(), 6);
    EXPECT_EQ(g_bitmap_slots.picture_path, "back.bmp");
    delete_background_picture();
    EXPECT_FALSE(g_bitmap_slots.general.valid());
    // A link beside a document without a folder names the root, which is never opened.
    g_document.name = "lesson.lin";
    // The counter is compared with its value just before the call, so beeps from earlier steps do
    // not matter.
    const int beeps = beep_count();
    follow_link("x.lin", LINK_FILE_COMMAND);
    EXPECT_EQ(beep_count(), beeps + 1);
    EXPECT_EQ(g_document.name, "lesson.lin");
}

TEST_F(Links, AGlossaryTopicShowsItsDefinitionAboveOrBelowTheTopic) {
    // The text is 24 characters long (1 + 4 + 1 + 17 + 1), so a length of 25 takes in the
    // terminating zero as well. The entry is in capitals while the movie marks "ruff": the lookup
    // has to ignore case.
    g_glossary = parse_glossary(reinterpret_cast<const unsigned char*>("\\RUFF\\To trump a trick.\\"), 25);
    run("bt||nt|You can ^*Bruff^*N the third round, or ^*Bdiscard^*N a loser.|pg||");
    paint();
    const int ruff = hotspot_of('B');
    ASSERT_GE(ruff, 0);
    // The topic hovered without a tooltip, then with it: what differs outside the topic's own words
    // is the tooltip.
    g_hotspots.hovered = ruff;
    // -1 means that no glossary entry belongs to the hovered hotspot, so this paint gives the
    // picture without a tooltip.
    g_hotspots.hover_target = -1;
    paint();
    // A copy is needed because the next paint() draws a new page picture; comparing with the live
    // one would find no difference.
    const Bitmap before = offscreen_picture().clone();
    g_hotspots.hovered = ruff;
    lookup_topic_link(0);
    EXPECT_EQ(g_hotspots.hover_target, 0);
    paint();
    const Rect hot = g_hotspots.rect[ruff];
    const Bitmap& pic = offscreen_picture();
    int top = -1, bottom = -1;
    // Rows are scanned from the top, so the first differing row sets top and the last one seen
    // stays in bottom. Both are inclusive, hence the + 1 in the height below. If nothing differs,
    // top stays -1 and the assertion stops the test.
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (pic.pixel(x, y) != before.pixel(x, y) && !hot.contains(Point{x, y})) {
                if (top < 0) top = y;
                bottom = y;
            }
    // On the first line there is no room above: the tooltip is drawn below the topic, one line high.
    ASSERT_GE(top, 0);
    EXPECT_EQ(top, hot.bottom + 4);
    EXPECT_EQ(bottom - top + 1, g_layout.line_height - 3);

    // A topic the glossary does not have: no tooltip, nothing to press.
    g_hotspots.hovered = ruff + 1;
    // ruff + 1 is "discard", the next hotspot in text order. The earlier lookup left the target at
    // 0, so the -1 shows that a failed lookup clears it.
    lookup_topic_link(0);
    EXPECT_EQ(g_hotspots.hover_target, -1);
    clear_hotspot_hover();
    g_glossary = Glossary{};
}

TEST_F(Links, AWebTooltipIsAtMostThreeQuartersOfNineTenthsOfTheWindow) {
    run("bt||nt|Visit ^*Hwww.example.com^*N now.|pg||");
    paint();
    const int web = hotspot_of('H');
    ASSERT_GE(web, 0);
    // Drawn for a window 400 wide: 400 x 0.9 = 360, x 0.75 = 270.
    destroy_window(g_deal_window);
    // The pointer is cleared because the window it named is gone. The tooltip is then drawn
    // straight on the test's own canvas, with the width taken from g_layout.
    g_deal_window = nullptr;
    g_hotspots.hovered = web;
    g_hotspots.hover_target = 9999;
    g_layout.client_width = 400;
    Bitmap pic(400, 300);
    pic.fill(rgb(255, 255, 255));
    {
        // The inner block destroys the canvas before the pixels are read.
        Canvas c(pic);
        draw_hotspot_tooltip(c);
    }
    // Both start outside the picture, so the first blue pixel replaces them; right stays -1 if no
    // blue was drawn.
    int left = 400, right = -1;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (pic.pixel(x, y) == rgb(0, 0, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, 0);
    EXPECT_LE(right - left + 1, 270);
    // The lower bound shows that the width really reached the limit of 270 and did not merely stay
    // under it.
    EXPECT_GE(right - left + 1, 268);
}

TEST_F(Links, AWebHotspotOpensItsTextAsAnAddress) {
    run("nt|See ^*Hwww.example.com/a~~b ^*N.|pg||");
    paint();
    g_hotspots.hovered = hotspot_of('H');
    ASSERT_GE(g_hotspots.hovered, 0);
    open_web_link();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "http://www.example.com/a~b");
}

TEST_F(Links, ADealRecordHotspotFindsItsBoard) {
    const std::string movie =
        "qx|o1|nt|Board one: see ^*Go2,board two^*N or ^*Go9,board nine^*N.|pg||"
        "qx|o2|nt|Board two.|pg||qx|o3|nt|Board three.|pg||";
    run(movie);
    paint();
    // hotspot_of() gives the first G hotspot, whose text before the comma, o2, names the record.
    // The movie has halted on board one, so the search has to run past the current stop.
    g_hotspots.hovered = hotspot_of('G');
    ASSERT_GE(g_hotspots.hovered, 0);
    goto_deal_record();
    EXPECT_EQ(commentary(), "Board two.");
    EXPECT_EQ(g_movie_board.board_cursor, 2);
    // The search leaves nothing behind: a leftover id or silent mode would affect the next
    // ordinary step.
    EXPECT_TRUE(g_search_id.empty());
    EXPECT_FALSE(g_navigation.silent_replay);

    // The first board, before the movie's first stop, is found too.
    g_hotspots.hovered = -1;
    // Here the search has to go backwards: after movie_continue() the page shows board two, while
    // o1 stands ahead of the first stop.
    run("qx|o1|nt|First.|pg||qx|o2|nt|Second ^*Go1,back^*N.|pg||");
    movie_continue();
    paint();
    g_hotspots.hovered = hotspot_of('G');
    ASSERT_GE(g_hotspots.hovered, 0);
    goto_deal_record();
    EXPECT_EQ(commentary(), "First.");
}

TEST_F(Links, AMissingDealRecordOfAMatchIsReported) {
    run("qx|o1|nt|Board one: ^*Go9,board nine^*N.|pg||qx|o2|nt|Board two.|pg||");
    paint();
    g_match.match_document = true;
    g_hotspots.hovered = hotspot_of('G');
    ASSERT_GE(g_hotspots.hovered, 0);
    goto_deal_record();
    EXPECT_TRUE(g_links.deal_record_missing);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Deal record not found.");
    EXPECT_EQ(boxes[0].caption, "Error");
    // The mask keeps just the icon bits, so the choice of buttons does not affect the comparison.
    EXPECT_EQ(boxes[0].flags & 0xF0u, static_cast<unsigned>(BOX_ICON_WARNING));
    g_match.match_document = false;
}

TEST_F(Links, AFileHotspotOpensItsMovie) {
    write_file("movies/RULE.LIN", "nt|The rule of seven.|pg||");
    run("nt|See ^*Frule.lin,the rule^*N or ^*Fnone.lin,nothing^*N.|pg||");
    paint();
    const int file = hotspot_of('F');
    ASSERT_GE(file, 0);
    // The link to the missing file is tried first, because following the other one replaces the
    // document and its hotspots.
    g_hotspots.hovered = file + 1;
    open_linked_text();
    EXPECT_EQ(g_document.name, "movies\\lesson.lin");
    EXPECT_FALSE(g_links.file_hotspot_opened);
    paint();
    g_hotspots.hovered = file;
    open_linked_text();
    // The name ends in capitals although the link writes rule.lin.
    EXPECT_EQ(g_document.name, "movies\\RULE.LIN");
    EXPECT_TRUE(g_links.file_hotspot_opened);
    EXPECT_EQ(commentary(), "The rule of seven.");
}

}  // namespace
