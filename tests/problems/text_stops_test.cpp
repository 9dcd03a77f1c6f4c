/*
 * Checks how a document's text is divided into stops, how moving between stops updates the card
 * table, and how the text pane scrolls, measures lines, lists headings and closes. The tests work
 * on global state such as g_text_stop_table, g_text_pane and g_document, so each fixture sets that
 * state up before its test body runs. TextStops calls the engine directly without starting the
 * program, while OpeningDeals and TextPane write their files, start the program and then open
 * documents or create real windows. Control mostly enters through goto_text_stop,
 * scroll_text_pane, open_document_path or a window message, and the globals are read back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/auction.h"
#include "engine/board_setup.h"
#include "shell/document_opener.h"
#include "engine/document_state.h"
#include "engine/play_state.h"
#include "platform/system.h"
#include "platform/window.h"
#include "problem_bytes.h"
#include "problems/problem_files.h"
#include "problems/text_stops.h"
#include "base/app_state.h"
#include "support/program_fixture.h"
#include "base/fonts.h"
#include "base/main_window.h"
#include "platform/geometry.h"
#include "platform/graphics.h"
#include "platform/messages.h"
#include "platform/event_loop.h"
#include "table/deal_window.h"
#include <cstring>
#include <vector>

namespace {

// Works without start(), so the text buffer and the document mode have to be set by hand. The
// globals are reset both before and after a test, so nothing carries over to the next one. The
// mode begins as DOC_PROBLEM; tests about plain text switch it themselves.
class TextStops : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_state();
        g_app.document_text.reset(new char[DOCUMENT_TEXT_SIZE]);
        g_document.mode = DOC_PROBLEM;
    }
    void TearDown() override { reset_all_state(); }
    // A problem whose text has three card references: stops 0 to 3.
    void read_three_stops() {
        // Stop 0 stands before any card, and each card reference adds one more: stop 1 for the
        // spade ace, 2 for the heart king, 3 for the diamond queen. The closing 0 of the text is
        // appended by hand.
        ProblemBytes p;
        p.text = text_values("{S}A {H}K {D}Q");
        p.text.push_back(0);
        // Held in a named string so that the pointer passed to the reader stays valid during the
        // call.
        const std::string bytes = p.bytes();
        ProblemContract contract;
        // A failed ASSERT returns from this helper only; the calling test carries on after it.
        ASSERT_EQ(read_problem_file(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), contract), 1);
        ASSERT_EQ(g_text_stop_table.last, 3);
    }
};

TEST_F(TextStops, AStopBeyondTheLastIsTheLast) {
    read_three_stops();
    // Requests are clamped to the range from 0 to last: 99 becomes 3 and -4 becomes 0.
    goto_text_stop(99);
    EXPECT_EQ(g_text_stop_table.current, 3);
    goto_text_stop(-4);
    EXPECT_EQ(g_text_stop_table.current, 0);
    // With an empty table there is nothing to clamp to, so current stays at -1 whatever is asked
    // for.
    reset_text_stop_table();
    goto_text_stop(2);
    EXPECT_EQ(g_text_stop_table.current, -1) << "no stops";
}

TEST_F(TextStops, AProblemsStopPutsItsSnapshotOnTheTableOnceWhenItChanges) {
    read_three_stops();
    // A snapshot is applied only when the stop number changes. Setting current to -1 makes the
    // next goto_text_stop count as a change, whichever stop it names.
    g_text_stop_table.current = -1;
    goto_text_stop(2);
    EXPECT_EQ(g_marks.card_highlight[HEARTS][13], 1);
    EXPECT_EQ(g_marks.card_highlight[SPADES][14], 0);
    for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(g_hand_shown[seat], -1) << "display 3 is face up";
    // Moving to the stop already shown leaves the table alone.
    g_marks.card_highlight[HEARTS][13] = 0;
    // Both values now differ from the snapshot of stop 2. They survive a repeated move to 2, and
    // the move to 3 then overwrites West's value with -1.
    g_hand_shown[WEST] = 1;
    goto_text_stop(2);
    EXPECT_EQ(g_marks.card_highlight[HEARTS][13], 0);
    EXPECT_EQ(g_hand_shown[WEST], 1);
    goto_text_stop(3);
    EXPECT_EQ(g_marks.card_highlight[DIAMONDS][12], 1);
    EXPECT_EQ(g_hand_shown[WEST], -1);
}

TEST_F(TextStops, ASnapshotsSpecialViewsAndRemovedCards) {
    read_three_stops();
    TextStop* s = text_stop(1);
    // The snapshot arrays count seats and suits from 0, the table's arrays from 1. Display codes
    // turn into g_hand_shown values: 1 gives 1, 2 gives -2, 4 gives -99, and South's untouched 3
    // gives -1.
    s->hand_display[WEST - 1] = 1;
    s->hand_display[NORTH - 1] = 2;
    s->hand_display[EAST - 1] = 4;
    // Ranks are stored from 2 upward, so index 12 is rank 14, the ace. The negative owner still
    // tells whose card it was, but the card no longer counts in the suit length, which drops from
    // 13 to 12.
    s->owners[SPADES - 1][12] = -SOUTH;  // removed from the diagram
    g_text_stop_table.current = -1;
    goto_text_stop(1);
    EXPECT_EQ(g_hand_shown[SOUTH], -1);
    EXPECT_EQ(g_hand_shown[WEST], 1);
    EXPECT_EQ(g_hand_shown[NORTH], -2);
    EXPECT_EQ(g_hand_shown[EAST], -99);
    EXPECT_EQ(g_deal.card_owner[SPADES][14], -SOUTH);
    EXPECT_EQ(g_deal.suit_length[SOUTH][SPADES], 12);
}

TEST_F(TextStops, ThePanesScrollingStaysWithinTheText) {
    g_text_pane.line_count = 40;
    g_text_pane.lines_per_page = 10;
    scroll_text_pane(SCROLL_LINE_UP, 0);
    EXPECT_EQ(g_text_pane.first_line, 0);
    // A page moves by one line less than lines_per_page, so one line stays visible as overlap: 0 +
    // 9 = 9.
    scroll_text_pane(SCROLL_PAGE_DOWN, 0);
    EXPECT_EQ(g_text_pane.first_line, 9);
    scroll_text_pane(SCROLL_TO, 100);
    EXPECT_EQ(g_text_pane.first_line, 35) << "a problem keeps five lines";
    g_document.mode = DOC_TEXT;
    // A plain text keeps seven lines in view where a problem keeps five, so the limit is 40 - 7 =
    // 33. Line down at the limit does nothing, and page up gives 33 - 9 = 24.
    scroll_text_pane(SCROLL_TO, 100);
    EXPECT_EQ(g_text_pane.first_line, 33);
    scroll_text_pane(SCROLL_LINE_DOWN, 0);
    EXPECT_EQ(g_text_pane.first_line, 33);
    scroll_text_pane(SCROLL_PAGE_UP, 0);
    EXPECT_EQ(g_text_pane.first_line, 24);
    // The limit would now be 3 - 7 = -4; the first line is held at 0 instead.
    g_text_pane.line_count = 3;
    scroll_text_pane(SCROLL_LINE_DOWN, 0);
    EXPECT_EQ(g_text_pane.first_line, 0);
}

TEST_F(TextStops, ClosingThePaneOfATextDocumentFreesItsStops) {
    g_document.mode = DOC_TEXT;
    ASSERT_EQ(add_text_stop(0), 0);
    g_text_pane.pane = 1;
    // The messages go straight to the window procedure with a null window, so no real pane is
    // needed here.
    text_pane_proc(nullptr, platform::MSG_CREATE, 0, 0);
    EXPECT_EQ(g_text_pane.right_button, 1);
    text_pane_proc(nullptr, platform::MSG_DESTROY, 0, 0);
    EXPECT_EQ(g_text_pane.pane, 0);
    EXPECT_EQ(g_text_stop_table.last, -1);
}

TEST_F(TextStops, NoMoreThanSevenHundredStops) {
    g_document.mode = DOC_TEXT;
    // add_text_stop returns the index of the new stop, or -1 once the table is full. Stop 0 of a
    // plain text gets its answer and reset flags set, unlike the answer flag of the last stop.
    for (int i = 0; i < MAX_TEXT_STOPS; ++i) ASSERT_EQ(add_text_stop(i), i);
    EXPECT_EQ(add_text_stop(0), -1);
    EXPECT_EQ(text_stop(MAX_TEXT_STOPS - 1)->answer_flag, 0);
    EXPECT_EQ(text_stop(0)->answer_flag, 1) << "stop 0 of a plain text";
    EXPECT_EQ(text_stop(0)->reset_flag, 1);
}

class OpeningDeals : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Both files are written before start(). XYZ is also the prefix of the problem files
        // opened below.
        write_file("HTYPES", "XYZ,Test series\r\n");
        write_minimal_book();
        ASSERT_EQ(start(), 1);
    }
};

TEST_F(OpeningDeals, ADamagedDealFileBeepsAndOpensNothing) {
    write_file("hands/B/DEAL.DLX", std::string(1, '\xC9') + std::string(60, '\x01'));
    // The counter is compared with its earlier value, so beeps made before this point don't
    // matter.
    const int beeps = platform::beep_count();
    EXPECT_EQ(open_document_path("hands\\B\\DEAL.DLX"), 0);
    EXPECT_EQ(platform::beep_count(), beeps + 1);
    EXPECT_EQ(g_document.mode, DOC_NONE);
    EXPECT_FALSE(g_document.lin_document);
    EXPECT_FALSE(g_document.bid_along);
}

TEST_F(OpeningDeals, ADealFileOpensAsARecordReadyForStepping) {
    // Fifty-two owner bytes, suit by suit from the ace down. The owner equals the suit number, so
    // each seat holds one complete suit and West's heart length must be 13.
    std::string owners;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 14; rank >= 2; --rank) owners.push_back(static_cast<char>(suit));
    write_file("hands/B/DEAL.DLX", std::string(1, '\xC9') + "x\x80yz" + owners + "end");
    // The result is 0 here just as for the damaged file, so success shows in the document mode,
    // not in the return value. A problem file returns 1 when it opens.
    EXPECT_EQ(open_document_path("hands\\B\\DEAL.DLX"), 0);
    EXPECT_EQ(g_document.mode, DOC_LIN);
    EXPECT_TRUE(g_document.lin_document);
    EXPECT_TRUE(g_document.bid_along);
    EXPECT_EQ(g_deal.suit_length[WEST][HEARTS], 13);
    EXPECT_EQ(g_play.seat_on_play, WEST);
    EXPECT_EQ(g_auction.pass_count, -1);
    EXPECT_EQ(g_auction.row, 1);
    EXPECT_EQ(g_auction.column, g_auction.dealer_column);
}

TEST_F(OpeningDeals, APlainTextHasOneStopAndSouthOnPlay) {
    write_file("notes/NOTE.TXT", "Some words");
    EXPECT_EQ(open_document_path("notes\\NOTE.TXT"), 0);
    EXPECT_EQ(g_document.mode, DOC_TEXT);
    EXPECT_EQ(g_text_stop_table.last, 0);
    EXPECT_EQ(g_text_stop_table.current, 0);
    EXPECT_EQ(text_stop(0)->answer_flag, 1);
    EXPECT_EQ(g_play.seat_on_play, SOUTH);
    EXPECT_EQ(g_play.selected_suit, SPADES);
    // Ranks run from 2 to 14, so 15 lies one above the ace and matches no card.
    EXPECT_EQ(g_play.selected_rank, 15);
    EXPECT_EQ(g_contract.dealer, SOUTH);
    EXPECT_EQ(g_auction.rows_in_use, 3);
    EXPECT_EQ(g_auction.text_stop_call_index, 99);
}

TEST_F(OpeningDeals, AProblemOpensAtItsFirstStop) {
    ProblemBytes p;
    p.text = text_values("Lead the {S}A.");
    p.text.push_back(0);
    write_file("hands/B/XYZ1.P01", p.bytes());
    EXPECT_EQ(open_document_path("hands\\B\\XYZ1.P01"), 1);
    EXPECT_EQ(g_document.mode, DOC_PROBLEM);
    EXPECT_EQ(g_text_stop_table.last, 1);
    EXPECT_EQ(g_text_stop_table.current, 0);
    EXPECT_EQ(g_hand_shown[SOUTH], -1);
    EXPECT_EQ(g_hand_shown[WEST], 1);
    // A refused problem beeps and leaves nothing open.
    p.tricks = 3;
    // The first problem is still open at this point, so DOC_NONE and a last stop of -1 afterwards
    // show that a refusal also clears the document that was there before.
    write_file("hands/B/XYZ2.P01", p.bytes());
    const int beeps = platform::beep_count();
    EXPECT_EQ(open_document_path("hands\\B\\XYZ2.P01"), 0);
    EXPECT_EQ(platform::beep_count(), beeps + 1);
    EXPECT_EQ(g_document.mode, DOC_NONE);
    EXPECT_EQ(g_text_stop_table.last, -1);
}

}  // namespace

namespace {

class TextPane : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
    }
    // Creates the pane as a child of the deal window, which is why SetUp starts the program first.
    // The check is an EXPECT because ASSERT can't be used in a function that returns a value. The
    // caller destroys the window.
    platform::Window* make_pane() {
        platform::Window* w =
            platform::create_window("Movi Name", "", platform::STYLE_CHILD | platform::STYLE_VISIBLE, 0, 0, 300, 200,
                                    g_deal_window, 0);
        EXPECT_EQ(g_text_pane.window, w);
        return w;
    }
    // Nothing is drawn, so a bitmap of one pixel is enough to measure with.
    static int width_in(const platform::Font& f, const std::string& s) {
        platform::Canvas c(platform::Bitmap(1, 1));
        c.select_font(f);
        return c.text_extent(s).cx;
    }
};

// One line measured as the pane draws it: tabs at eighths of the pane, the three font switches, and
// suit symbols in the symbol font; the line ends at its CR.
TEST_F(TextPane, TheLineWidthMeasurerFollowsTabsFontsAndSymbols) {
    const MainFonts& f = g_main_fonts;
    // Tab stops lie 50 apart. A tab moves to the next multiple of 50 and doesn't add 50, so a tab
    // after a letter ends where a tab from the start does. This holds only while the letter is
    // narrower than 50, hence the check on its width below.
    const int pane = 400, tab = pane / 8;
    const std::string spade(1, static_cast<char>(g_app.suit_symbols[SPADES]));
    const int a = width_in(f.page_text, "a"), b = width_in(f.page_text, "b");
    ASSERT_GT(a, 0);
    ASSERT_LT(a, tab);
    struct Case {
        const char* what;
        std::string line;
        int width;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"plain", "ab", a + b},
        {"up to the line end", "ab\rcd", a + b},
        {"a tab from the start", "\tb", tab + b},
        {"a tab after a letter", "a\tb", tab + b},
        {"two tabs", "a\t\tb", 2 * tab + b},
        {"the heavy font, then back", "^a`b", width_in(f.page_text_heavy, "a") + b},
        {"the italic font", "~ab", width_in(f.page_text_italic, "ab")},
        {"a spade symbol", std::string("a") + '\x06', a + width_in(f.page_symbol, spade)},
    };
    // The switch characters ^, ` and ~ take no width themselves, and each call begins in the plain
    // font even when the line before ended in italics.
    for (const Case& c : cases) EXPECT_EQ(text_pane_line_width(c.line, 0, pane), c.width) << c.what;
    EXPECT_EQ(text_pane_line_width("xx\rab", 3, pane), a + b) << "measured from a line's start";
}

TEST_F(TextPane, TheHeadingMenuListsTheLinesThatBeginWithAnAtSign) {
    const std::string text = "\r\t@Introduction\r\tThe lead.\r\t@The play\r\tmail@home\r@End";
    const std::vector<TextPaneMenuEntry> menu = text_pane_heading_menu(text);
    ASSERT_EQ(menu.size(), 3u);
    const char* const titles[] = {"Introduction", "The play", "End"};
    const int lines[] = {1, 3, 5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu[i].id, 1024u + static_cast<unsigned>(i));
        EXPECT_EQ(menu[i].title, titles[i]);
        EXPECT_EQ(menu[i].line, lines[i]);
    }
    EXPECT_TRUE(text_pane_heading_menu("no headings\r\there").empty());
}

// The pane's scroll bar requests reach its scrolling; a thumb let go and a thumb dragged both move it.
TEST_F(TextPane, ScrollRequestsToThePaneMoveItsFirstLine) {
    platform::Window* w = make_pane();
    ASSERT_TRUE(platform::is_window(w));
    g_document.mode = DOC_TEXT;
    g_text_pane.line_count = 40;
    g_text_pane.lines_per_page = 10;
    struct Case {
        unsigned request, position;
        int first_line;
    };
    // The cases build on each other, since each starts from the first line the previous one left:
    // 1, then 1 + 9 = 10, then 9. Position 99 is cut to 40 - 7 = 33, and a page up gives 24.
    const Case cases[] = {{SCROLL_LINE_DOWN, 0, 1}, {SCROLL_PAGE_DOWN, 0, 10}, {SCROLL_LINE_UP, 0, 9},
                          {SCROLL_THUMB_AT, 20, 20}, {SCROLL_TO, 30, 30}, {SCROLL_TO, 99, 33}, {SCROLL_PAGE_UP, 0, 24}};
    for (const Case& c : cases) {
        platform::Message m;
        m.window = w;
        m.id = platform::MSG_VSCROLL;
        // Request and position travel packed in one wparam, and the message passes through the
        // input queue, so pump() must run before the result is read.
        m.wparam = platform::make_wparam(c.request, c.position);
        platform::queue_input(m);
        pump();
        EXPECT_EQ(g_text_pane.first_line, c.first_line) << c.request << " " << c.position;
    }
    platform::destroy_window(w);
}

// With the pane there, a stop that becomes current scrolls its line into view; one in view stays.
TEST_F(TextPane, ThePaneScrollsTheCurrentStopIntoView) {
    g_document.mode = DOC_TEXT;
    std::string text;
    for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\r";
    std::memcpy(g_document_text(), text.data(), text.size());
    g_document.length = text.size();
    reset_text_stop_table();
    for (int line : {0, 5, 30}) {
        const int n = add_text_stop(0);
        ASSERT_GE(n, 0);
        text_stop(n)->text_offset = static_cast<int>(line * 7 + (line >= 10 ? line - 10 : 0));
    }
    ASSERT_EQ(text_stop_line(2), 30);
    platform::Window* w = make_pane();
    g_text_pane.line_count = 40;
    g_text_pane.lines_per_page = 10;
    goto_text_stop(1);
    EXPECT_EQ(g_text_pane.first_line, 0) << "line 5 is in view";
    goto_text_stop(2);
    EXPECT_EQ(g_text_pane.first_line, 30);
    goto_text_stop(0);
    EXPECT_EQ(g_text_pane.first_line, 0);
    platform::destroy_window(w);
}

// Closing the pane of a text document takes the auction box and the two side windows with it.
TEST_F(TextPane, ClosingTheTextsPaneClosesTheAuctionBoxAndTheSideWindows) {
    g_document.mode = DOC_TEXT;
    ASSERT_EQ(add_text_stop(0), 0);
    platform::Window* pane = make_pane();
    // These three windows are popups without a parent, so they don't vanish as children of the
    // pane; its closing has to destroy them explicitly.
    g_aux.auction_box = platform::create_window("Auct Dialog", "", platform::STYLE_POPUP, 0, 0, 50, 20, nullptr, 0);
    g_aux.picture_panel = platform::create_window("ZORP Window", "", platform::STYLE_POPUP, 0, 0, 50, 20, nullptr, 0);
    g_aux.annotation = platform::create_window("Sub Window", "", platform::STYLE_POPUP, 0, 0, 50, 20, nullptr, 0);
    ASSERT_TRUE(platform::is_window(g_aux.auction_box));
    ASSERT_TRUE(platform::is_window(g_aux.picture_panel));
    ASSERT_TRUE(platform::is_window(g_aux.annotation));
    platform::destroy_window(pane);
    EXPECT_EQ(g_aux.auction_box, nullptr);
    EXPECT_FALSE(platform::is_window(g_aux.picture_panel));
    EXPECT_FALSE(platform::is_window(g_aux.annotation));
    EXPECT_EQ(g_text_stop_table.last, -1);
}

}  // namespace
