// The mouse on the deal window: hovering and clicking the lesson page's links.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

#include "engine/book_state.h"
#include "engine/hotspots.h"
#include "lessons/links.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "platform/event_loop.h"
#include "platform/shell_open.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "support/movie_support.h"
#include "table/deal_window.h"
#include "table/bidding_box.h"
#include "table/card_animation.h"
#include "shell/commands.h"
#include "table/mouse_input.h"
#include "table/table_panels.h"
#include "table/toolbar.h"
#include "table_fixture.h"
#include "support/qt_input.h"
#include "lessons/book_files.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"

using namespace platform;

namespace {

// The mouse as the desktop delivers it to the deal window's widget.
bool g_button_held = false;
// Turns a message id into the matching Qt input on the deal window. The held flag outlives a test,
// because it is not part of a fixture, so a press has to be paired with a release, or the moves of
// the next test arrive as drags.
void send_to_deal_window(unsigned id, Point p) {
    switch (id) {
        // A move carries the left button while one is held, so the moves between a press and its
        // release reach the window as a drag and not as plain hovering.
        case MSG_MOUSEMOVE: qt_input::move(g_deal_window, p, g_button_held ? Qt::LeftButton : Qt::NoButton); break;
        case MSG_LBUTTONDOWN:
            g_button_held = true;
            qt_input::press(g_deal_window, p);
            break;
        // Stands in for the second press of a double click, so a test follows it with an ordinary
        // button up.
        case MSG_LBUTTONDBLCLK:
            g_button_held = true;
            qt_input::double_click(g_deal_window, p);
            break;
        case MSG_LBUTTONUP:
            g_button_held = false;
            qt_input::release(g_deal_window, p);
            break;
        default: break;
    }
}

// Runs the whole program on a minimal book and drives its lesson page from movie text given in the
// test. Addresses handed to the shell end up in a list instead of a browser.
class MouseInput : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        g_book.open = false;
        g_navigation.restoring_position = false;
        g_deal_window_state.page = 0;
        // The hook records the address and answers 1, so a test can check both how often something
        // was opened and with which text.
        set_shell_open_hook([this](const std::string& url) {
            opened.push_back(url);
            return 1;
        });
        set_document_name("movies\\lesson.lin");
    }
    // Loads a movie from its text and brings its page onto the window. Events are pumped after the
    // run and again after the refresh, because the link rectangles that the tests read belong to
    // the page as laid out.
    void show(const std::string& movie) {
        load_movie(movie);
        movie_run_page(1);
        pump();
        refresh_deal_window(1);
        pump();
    }
    // Finds the first link whose kind is the letter after ^* in the movie text. last_index is
    // inclusive, so -1 there means no round of the loop. Callers check for -1 before they use the
    // result as an index.
    int hotspot_of(char kind) const {
        for (int i = 0; i <= g_hotspots.last_index; ++i)
            if (g_hotspots.kind[i] == kind) return i;
        return -1;
    }
    // Uses the rectangle of the link's first line, so the point lies on the link even if it wraps.
    // The division is whole: edges 10 and 21 give 15.
    Point middle_of(int hotspot) const {
        const Rect r = g_hotspots.line_rect[hotspot][0];
        return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Pumping after each event lets its consequences, posted ones included, take place before the
    // next event or check.
    void mouse(unsigned id, Point p) {
        send_to_deal_window(id, p);
        pump();
    }
    // Moves to the point before pressing, so that the hover is already set, and moves to the
    // second point with the button held before releasing. Equal points make a plain click,
    // different ones a press dragged elsewhere.
    void click(Point down, Point up) {
        mouse(MSG_MOUSEMOVE, down);
        mouse(MSG_LBUTTONDOWN, down);
        mouse(MSG_MOUSEMOVE, up);
        mouse(MSG_LBUTTONUP, up);
    }
    // Addresses in the order they were opened; empty means that no web link took effect.
    std::vector<std::string> opened;
};

TEST_F(MouseInput, HoveringAWebLinkShowsItsTargetAndCapturesTheMouse) {
    show("nt|See ^*Hwww.example.com^*N and ^*Fnext.lin,the next^*N here.|pg||");
    const int web = hotspot_of('H'), file = hotspot_of('F');
    ASSERT_GE(web, 0);
    ASSERT_GE(file, 0);
    mouse(MSG_MOUSEMOVE, middle_of(web));
    EXPECT_EQ(g_hotspots.hovered, web);
    // The hover target tells the kinds of link apart: the web link gives 9999 here, the file link
    // 9998 below, and -1 means no link at all.
    EXPECT_EQ(g_hotspots.hover_target, 9999);
    EXPECT_EQ(capture_window(), g_deal_window);
    // Goes straight from one link to the other with no empty spot between, so the hover has to
    // switch without first being cleared.
    mouse(MSG_MOUSEMOVE, middle_of(file));
    EXPECT_EQ(g_hotspots.hovered, file);
    EXPECT_EQ(g_hotspots.hover_target, 9998);
    // Off every link: no hover, no capture.
    mouse(MSG_MOUSEMOVE, Point{1, 1});
    EXPECT_EQ(g_hotspots.hovered, -1);
    EXPECT_EQ(g_hotspots.hover_target, -1);
    EXPECT_EQ(capture_window(), nullptr);
    // Leaving the window clears the hover as well: the capture of the hover brings the move outside.
    mouse(MSG_MOUSEMOVE, middle_of(web));
    ASSERT_EQ(g_hotspots.hovered, web);
    // Negative coordinates lie left of and above the client area. The window gets this move
    // because the hover holds the capture, and the move must end both.
    mouse(MSG_MOUSEMOVE, Point{-20, -20});
    EXPECT_EQ(g_hotspots.hovered, -1);
    EXPECT_EQ(capture_window(), nullptr);
    EXPECT_TRUE(opened.empty());
}

TEST_F(MouseInput, AWrappedLinkIsHotOnBothItsLines) {
    // Words before the link until it wraps onto a second line.
    int web = -1;
    Rect r;
    // A link's overall rectangle keeps the x of its start in left and the x of its end in right. A
    // link starting at 400 and ending at 150 on the next line therefore has right below left,
    // which is the sign of wrapping awaited here. The check of web comes first because r holds
    // nothing useful before a link is found.
    for (int words = 10; words < 60 && !(web >= 0 && r.right < r.left); ++words) {
        std::string text = "nt|";
        for (int i = 0; i < words; ++i) text += "word ";
        show(text + "^*Hwww.example.com/one two three four five six seven eight nine ten^*N end.|pg||");
        web = hotspot_of('H');
        if (web >= 0) r = g_hotspots.rect[web];
    }
    ASSERT_GE(web, 0);
    ASSERT_LT(r.right, r.left) << "the link must wrap for this test";
    // The rectangle spans both lines, so a quarter of its height from either edge falls in the
    // middle of a line. With top 100 and height 40 the lines are 100 to 120 and 120 to 140, and
    // the points land at 110 and 130.
    const int upper = r.top + r.height() / 4, lower = r.bottom - r.height() / 4;
    const int client_right = client_rect(g_deal_window).right;
    struct Case {
        Point p;
        bool hot;
    };
    // A plain inside test on the rectangle would fail for a wrapped link, since no x is both right
    // of left and left of right. The points probe two pixels to either side of the link's start
    // and end, and out towards both margins.
    const Case cases[] = {
        {{r.left + 2, upper}, true},              // the head of the link on its first line
        {{client_right - 8, upper}, true},        // out to the right margin
        {{r.left - 2, upper}, false},             // the words before it
        {{r.right - 2, lower}, true},             // the tail on the second line
        {{8, lower}, true},
        {{r.right + 2, lower}, false},            // the words after it
    };
    for (const Case& c : cases) {
        // Leaves the link before each case, so a hover kept from the case before cannot pass for a
        // hit.
        mouse(MSG_MOUSEMOVE, Point{1, 1});
        mouse(MSG_MOUSEMOVE, c.p);
        EXPECT_EQ(g_hotspots.hovered == web, c.hot) << c.p.x << "," << c.p.y;
    }
}

TEST_F(MouseInput, AClickOnAWebLinkOpensItsAddressAndAPressReleasedOutsideDoesNothing) {
    show("nt|See ^*Hwww.example.com^*N here.|pg||");
    const int web = hotspot_of('H');
    ASSERT_GE(web, 0);
    // Pressed on the link and let go in the window's corner: the press is forgotten and the
    // capture given back, just as after a click that counts.
    click(middle_of(web), Point{1, 1});
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(g_hotspots.pressed, -1);
    EXPECT_EQ(capture_window(), nullptr);
    click(middle_of(web), middle_of(web));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "http://www.example.com");
    EXPECT_EQ(g_hotspots.pressed, -1);
    EXPECT_EQ(capture_window(), nullptr);
}

TEST_F(MouseInput, AGlossaryTopicShowsItsDefinitionButCannotBeClicked) {
    // The length of 25 covers the 24 characters of the entry and the terminating zero. The
    // glossary is in place before the page is shown, and its capital RUFF serves the lower-case
    // word in the text.
    g_glossary = parse_glossary(reinterpret_cast<const unsigned char*>("\\RUFF\\To trump a trick.\\"), 25);
    show("nt|You can ^*Bruff^*N it.|pg||");
    const int ruff = hotspot_of('B');
    ASSERT_GE(ruff, 0);
    mouse(MSG_MOUSEMOVE, middle_of(ruff));
    EXPECT_EQ(g_hotspots.hovered, ruff);
    // With a glossary of one entry the target is 0, so a topic counts as hovered although it has
    // neither of the targets seen for web and file links.
    EXPECT_EQ(g_hotspots.hover_target, 0);
    mouse(MSG_LBUTTONDOWN, middle_of(ruff));
    // The press is not taken up, so the release has nothing to act on, and the hover is still
    // there afterwards.
    EXPECT_EQ(g_hotspots.pressed, -1);
    mouse(MSG_LBUTTONUP, middle_of(ruff));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(g_hotspots.hovered, ruff);
}

TEST_F(MouseInput, ADealRecordLinkClickedFindsItsBoard) {
    // The link's target is o2, the name that the second qx gives its board; the text after the
    // comma is what the page displays. Following the link is seen by the commentary changing to
    // the second board's.
    show("qx|o1|nt|Board one: see ^*Go2,board two^*N.|pg||qx|o2|nt|Board two.|pg||");
    const int board = hotspot_of('G');
    ASSERT_GE(board, 0);
    click(middle_of(board), middle_of(board));
    EXPECT_EQ(commentary(), "Board two.");
}

// West on lead against four spades, every hand face up, the deal entered along.
class MouseCards : public TableTest {
protected:
    // Deals, bids to four spades and three passes, and paints. The paint comes last because centre
    // reads the card rectangles it leaves behind.
    void SetUp() override {
        TableTest::SetUp();
        deal();
        bid("1SP2SP4SPPP");
        g_document.bid_along = true;
        // Seats run from 1 to 4. In these tests -1 marks a hand shown face up and 1 a hidden one.
        for (int seat = 1; seat <= 4; ++seat) g_hand_shown[seat] = -1;
        paint();
    }
    // Takes the card's rectangle as last laid out. After a play or a change of the hands shown the
    // cards may stand elsewhere, so a point has to be fetched again if the layout matters.
    static Point centre(int suit, int rank) {
        const Rect r = g_hands_view.card_rect[suit][rank];
        return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void mouse(unsigned id, Point p) {
        send_to_deal_window(id, p);
        pump();
    }
};

// Follows one card through hover, an abandoned press and a completed click. The cursor card and
// the highlight of a press are separate: dragging off removes the highlight but leaves the queen
// selected.
TEST_F(MouseCards, HoveringAndClickingACardOfTheHandOnTurnPlaysIt) {
    ASSERT_EQ(g_play.seat_on_play, WEST);
    const Point queen = centre(HEARTS, 12);
    // A card of another hand is not the cursor.
    mouse(MSG_MOUSEMOVE, centre(SPADES, 14));
    EXPECT_EQ(g_play.selected_rank, NO_RANK);
    mouse(MSG_MOUSEMOVE, queen);
    EXPECT_EQ(g_play.selected_suit, HEARTS);
    EXPECT_EQ(g_play.selected_rank, 12);
    // Pressed on the queen and released off it: nothing played.
    mouse(MSG_LBUTTONDOWN, queen);
    EXPECT_EQ(g_play.card_under_mouse_highlighted, 1);
    mouse(MSG_MOUSEMOVE, Point{2, 2});
    EXPECT_EQ(g_play.card_under_mouse_highlighted, 0);
    EXPECT_EQ(g_play.selected_rank, 12);
    // Playing is decided at the release, by where the pointer is then, and so the press alone has
    // committed nothing.
    mouse(MSG_LBUTTONUP, Point{2, 2});
    EXPECT_EQ(g_play.cards_played, 0);
    EXPECT_EQ(capture_window(), nullptr);
    mouse(MSG_MOUSEMOVE, queen);
    mouse(MSG_LBUTTONDOWN, queen);
    mouse(MSG_LBUTTONUP, queen);
    EXPECT_EQ(g_play.cards_played, 1);
    // A played card keeps its owner with the sign reversed: the queen goes from WEST to -WEST.
    EXPECT_EQ(g_deal.card_owner[HEARTS][12], -WEST);
    EXPECT_EQ(g_hands_view.press_mark, 0);
    EXPECT_EQ(capture_window(), nullptr);
}

TEST_F(MouseCards, AFaceDownHandOfAProblemDoesNotReact) {
    g_document.mode = DOC_PROBLEM;
    g_hand_shown[WEST] = 1;
    // The point comes from the layout painted in SetUp, when the hand was still face up. The
    // queen's place is therefore known, and the clicks test the hidden state and not a missing
    // rectangle.
    const Point queen = centre(HEARTS, 12);
    mouse(MSG_MOUSEMOVE, queen);
    mouse(MSG_LBUTTONDOWN, queen);
    mouse(MSG_LBUTTONUP, queen);
    EXPECT_EQ(g_play.selected_rank, NO_RANK);
    EXPECT_EQ(g_play.cards_played, 0);
}

TEST_F(MouseCards, APastTrickUnderThePointerIsReviewedCardByCard) {
    play("HQHAH2H3");
    gather();
    paint();
    // The strips are indexed from zero, so the first trick is entry 0, and reviewed_trick uses the
    // same numbering with -1 for none.
    const Rect strip = g_trick_review.quitted_trick_rect[0];
    ASSERT_FALSE(strip.empty());
    const Point over{(strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2};
    mouse(MSG_MOUSEMOVE, over);
    EXPECT_EQ(g_trick_review.reviewed_trick, 0);
    // The review starts with its counter at 1 and a timer of 500 milliseconds to bring on the
    // further cards. The capture makes sure that the pointer's departure is noticed.
    EXPECT_EQ(g_deal_window_state.trick_review_counter, 1);
    EXPECT_TRUE(timer_running(g_deal_window, TIMER_TRICK_REVIEW));
    EXPECT_EQ(timer_period(g_deal_window, TIMER_TRICK_REVIEW), 500u);
    EXPECT_EQ(capture_window(), g_deal_window);
    mouse(MSG_MOUSEMOVE, Point{2, 2});
    EXPECT_EQ(g_trick_review.reviewed_trick, -1);
    EXPECT_FALSE(timer_running(g_deal_window, TIMER_TRICK_REVIEW));
    EXPECT_EQ(capture_window(), nullptr);
    // Without card animation the whole trick shows at once.
    g_play_settings.animate_cards = 0;
    mouse(MSG_MOUSEMOVE, over);
    EXPECT_EQ(g_trick_review.reviewed_trick, 0);
    // With animation off the counter starts at 4, the full trick, so no timer is needed.
    EXPECT_EQ(g_deal_window_state.trick_review_counter, 4);
    EXPECT_FALSE(timer_running(g_deal_window, TIMER_TRICK_REVIEW));
    // Leaving the window ends the review and the capture.
    mouse(MSG_MOUSEMOVE, Point{-30, -30});
    EXPECT_EQ(g_trick_review.reviewed_trick, -1);
    EXPECT_EQ(capture_window(), nullptr);
    // A review ended by leaving the window must not block a new one when the pointer returns to
    // the same strip.
    mouse(MSG_MOUSEMOVE, over);
    EXPECT_EQ(g_trick_review.reviewed_trick, 0);
}

TEST_F(MouseCards, AClickOnTheTableEndsTheTrickPause) {
    play("HQHAH2H3");
    // Position 5 means that all four cards are down and the trick still lies on the table.
    ASSERT_EQ(g_play.trick_position, 5);
    g_movie_flags.trick_display_held = false;
    // The pause is set up by hand, by a counter running and the display not held, so the test does
    // not have to wait for a timer.
    g_trick_pause.counter = 1;
    mouse(MSG_LBUTTONDOWN, Point{2, 2});
    // The press leaves the pause alone. The release ends it, and the next trick begins at position
    // 1.
    EXPECT_EQ(g_play.trick_position, 5);
    mouse(MSG_LBUTTONUP, Point{2, 2});
    EXPECT_EQ(g_play.trick_number, 2);
    EXPECT_EQ(g_play.trick_position, 1);
}

TEST_F(MouseCards, TheSecondClickOfADoubleClickWhileTheCardFliesPlaysNothing) {
    const Point queen = centre(HEARTS, 12);
    mouse(MSG_MOUSEMOVE, queen);
    mouse(MSG_LBUTTONDOWN, queen);
    mouse(MSG_LBUTTONUP, queen);
    ASSERT_EQ(g_play.cards_played, 1);
    ASSERT_EQ(g_play.seat_on_play, NORTH);
    // The queen flies to the table while the second click of the double click lands on a card of the
    // dummy, which the pointer has made the cursor.
    const Point ace = centre(HEARTS, 14);
    // West's queen has passed the turn to North, so North's ace may become the cursor. Without
    // that, a double click that played nothing would prove little.
    mouse(MSG_MOUSEMOVE, ace);
    ASSERT_EQ(g_play.selected_rank, 14);
    // Marks the queen as in flight directly, so that the outcome does not depend on how far an
    // animation has got. The double click uses itself up in ending the flight, and the card under
    // the pointer stays in hand.
    g_card_in_motion = CardInMotion{HEARTS, 12};
    mouse(MSG_LBUTTONDBLCLK, ace);
    mouse(MSG_LBUTTONUP, ace);
    EXPECT_EQ(g_play.cards_played, 1);
    EXPECT_FALSE(card_in_motion_set());
    // A plain click on it afterwards plays it.
    mouse(MSG_LBUTTONDOWN, ace);
    mouse(MSG_LBUTTONUP, ace);
    EXPECT_EQ(g_play.cards_played, 2);
}

TEST_F(MouseInput, TheAuctionRecordsArrowsScrollItByOneRowPerClick) {
    deal_cards_from_record("1SAKJ54HK3DA72CQ86,S86HQJT9DQJT8CAJ5,SQT3HA874DK95CK32,");
    // Sixteen bids and sixteen passes make 32 calls. At four to a row they need at least eight
    // rows, enough for the record to overflow and show an arrow.
    make_calls_from_record("1CP1DP1HP1SP1NP2CP2DP2HP2SP2NP3CP3DP3HP3SP3NP4CP");
    g_document.mode = DOC_LIN;
    g_deal_window_state.page = 0;
    g_layout.auction_first_row_shown = 1;
    refresh_deal_window(1);
    pump();
    auto& panels = g_table_panels;
    // Entry 1 is the arrow down and entry 0 the arrow up. From the first row there is nothing
    // above, so the arrow up is absent.
    ASSERT_TRUE(panels.scroll_arrow_shown[1]);
    ASSERT_FALSE(panels.scroll_arrow_shown[0]);
    const Rect down = panels.scroll_arrow_rect[1];
    const Point in_down{(down.left + down.right) / 2, (down.top + down.bottom) / 2};
    mouse(MSG_MOUSEMOVE, in_down);
    EXPECT_EQ(panels.hovered_arrow, 1);
    // Pressed and released off the arrow: no scroll.
    mouse(MSG_LBUTTONDOWN, in_down);
    EXPECT_EQ(panels.pressed_arrow, 1);
    EXPECT_EQ(capture_window(), g_deal_window);
    mouse(MSG_MOUSEMOVE, Point{2, 2});
    EXPECT_EQ(panels.hovered_arrow, -1);
    // The press is remembered while the pointer is away, but a release off the arrow drops it
    // without scrolling and frees the mouse.
    mouse(MSG_LBUTTONUP, Point{2, 2});
    EXPECT_EQ(g_layout.auction_first_row_shown, 1);
    EXPECT_EQ(panels.pressed_arrow, -1);
    EXPECT_EQ(capture_window(), nullptr);
    click(in_down, in_down);
    EXPECT_EQ(g_layout.auction_first_row_shown, 2);
    // The arrow up appears once the record is redrawn from row 2, and its rectangle can be read
    // only after that.
    refresh_deal_window(1);
    pump();
    ASSERT_TRUE(panels.scroll_arrow_shown[0]);
    const Rect up = panels.scroll_arrow_rect[0];
    const Point in_up{(up.left + up.right) / 2, (up.top + up.bottom) / 2};
    click(in_up, in_up);
    EXPECT_EQ(g_layout.auction_first_row_shown, 1);
}

TEST_F(MouseInput, OnlyAnAnnotatedCallIsHoveredInTheAuctionRecord) {
    deal_cards_from_record("1SAKJ54HK3DA72CQ86,S86HQJT9DQJT8CAJ5,SQT3HA874DK95CK32,");
    make_calls_from_record("1CP1D");
    g_document.mode = DOC_LIN;
    g_deal_window_state.page = 0;
    int row = 0, column = 0, plain_row = 0, plain_column = 0;
    // Searches the grid instead of assuming the dealer's column. Of the two calls at level one,
    // the one of kind 4 gets the note and the other serves as the plain call.
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 4; ++c)
            if (g_auction.grid.cell[r][c].level == 1 && g_auction.grid.cell[r][c].kind == 4) row = r, column = c;
            else if (g_auction.grid.cell[r][c].level == 1) plain_row = r, plain_column = c;
    ASSERT_GT(row, 0);
    ASSERT_GT(plain_row, 0);
    g_auction.call_notes[row][column] = "Better minor";
    refresh_deal_window(1);
    pump();
    auto centre_of = [](const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    ASSERT_FALSE(g_table_panels.auction_cell_rect[row][column].empty());
    mouse(MSG_MOUSEMOVE, centre_of(g_table_panels.auction_cell_rect[plain_row][plain_column]));
    EXPECT_EQ(g_table_panels.hovered_call, 0);
    mouse(MSG_MOUSEMOVE, centre_of(g_table_panels.auction_cell_rect[row][column]));
    // Row and column are packed into one number: row 1, column 3 gives 23. Both count from 1, so 0
    // is free to mean that no call is hovered.
    EXPECT_EQ(g_table_panels.hovered_call, row * 20 + column);
    mouse(MSG_MOUSEMOVE, Point{2, 2});
    EXPECT_EQ(g_table_panels.hovered_call, 0);
}

TEST_F(MouseCards, ASeatsNameShowsOrHidesItsHandAndLeavesTheTrickPause) {
    g_document.bid_along = false;
    g_book.open = false;
    g_hand_shown[NORTH] = 1;
    paint();
    int north = 0;
    // Name strips are indexed by place on the screen and not by seat, so North's place has to be
    // looked up first.
    for (int position = 1; position <= 4; ++position)
        if (screen_pos_to_seat(position) == NORTH) north = position;
    ASSERT_GT(north, 0);
    // The name strip moves with the hand shown: clicked where it was last drawn.
    auto click_name = [&] {
        // Fetched anew at each click, because showing or hiding the hand has moved the strip since
        // the last one.
        const Rect name = g_hands_view.name_strip_rect[north];
        ASSERT_FALSE(name.empty());
        const Point on_name{(name.left + name.right) / 2, (name.top + name.bottom) / 2};
        mouse(MSG_LBUTTONDOWN, on_name);
        mouse(MSG_LBUTTONUP, on_name);
    };
    click_name();
    EXPECT_EQ(g_hand_shown[NORTH], -1);
    play("HQHAH2H3");
    ASSERT_EQ(g_play.trick_position, 5);
    g_movie_flags.trick_display_held = false;
    g_trick_pause.counter = 1;
    // Elsewhere on the table a click during the pause would gather the trick. On a name it toggles
    // the hand and the position stays at 5.
    click_name();
    EXPECT_EQ(g_hand_shown[NORTH], 1);
    EXPECT_EQ(g_play.trick_position, 5);
    // With the user's own entry on, the name is not hot.
    g_commands.user_entry_mode = 2;
    click_name();
    EXPECT_EQ(g_hand_shown[NORTH], 1);
}

TEST_F(MouseInput, TheBiddingBoxOnTheTableBuildsACallByClicks) {
    deal_cards_from_record("1SAKJ54HK3DA72CQ86,S86HQJT9DQJT8CAJ5,SQT3HA874DK95CK32,");
    make_calls_from_record("1S");
    g_document.mode = DOC_LIN;
    g_deal_window_state.page = 0;
    open_bidding_box();
    refresh_deal_window(1);
    pump();
    const Rect two = g_bidding_box.level_rect[2];
    // A top of zero or more shows that the refresh has given the button a place; its rectangle is
    // used only after that check.
    ASSERT_GE(two.top, 0);
    const Point on_two{(two.left + two.right) / 2, (two.top + two.bottom) / 2};
    mouse(MSG_MOUSEMOVE, on_two);
    EXPECT_EQ(g_bidding_box.hovered, BOX_BUTTON_LEVEL + 2);
    // Pressed and released off the button: nothing chosen.
    mouse(MSG_LBUTTONDOWN, on_two);
    mouse(MSG_MOUSEMOVE, Point{2, 2});
    mouse(MSG_LBUTTONUP, Point{2, 2});
    // -1 means that no level has been chosen. The press dragged off leaves it so, and the full
    // click below sets it to 2.
    EXPECT_EQ(g_auction.entry_level, -1);
    click(on_two, on_two);
    EXPECT_EQ(g_auction.entry_level, 2);
    EXPECT_EQ(capture_window(), nullptr);
    bidding_box_off();
}

}  // namespace

namespace {

// Qt's leave event on the deal window's widget: the pointer has gone off the window without a move
// outside, as the desktop reports it when nothing holds the mouse.
TEST_F(MouseCards, TheLeaveEventClearsTheCardCursorAndAReviewedTrick) {
    const Point queen = centre(HEARTS, 12);
    mouse(MSG_MOUSEMOVE, queen);
    ASSERT_EQ(g_play.selected_rank, 12);
    // No move goes with the leave, so the last known position is still on the queen. The cursor
    // has to be cleared by the leave event itself.
    qt_input::leave(g_deal_window);
    pump();
    EXPECT_EQ(g_play.selected_rank, NO_RANK);
    EXPECT_TRUE(g_mouse_input.outside);
    // Back on the window the cursor follows the pointer again.
    mouse(MSG_MOUSEMOVE, queen);
    EXPECT_FALSE(g_mouse_input.outside);
    EXPECT_EQ(g_play.selected_rank, 12);

    play("HQHAH2H3");
    gather();
    paint();
    const Rect strip = g_trick_review.quitted_trick_rect[0];
    ASSERT_FALSE(strip.empty());
    mouse(MSG_MOUSEMOVE, Point{(strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2});
    ASSERT_EQ(g_trick_review.reviewed_trick, 0);
    // A review owns a timer and the capture besides the trick number, and leaving must release all
    // three.
    qt_input::leave(g_deal_window);
    pump();
    EXPECT_EQ(g_trick_review.reviewed_trick, -1);
    EXPECT_FALSE(timer_running(g_deal_window, TIMER_TRICK_REVIEW));
    EXPECT_EQ(capture_window(), nullptr);
}

TEST_F(MouseCards, GoingOnToTheToolbarIsLeavingTheTable) {
    const Point queen = centre(HEARTS, 12);
    mouse(MSG_MOUSEMOVE, queen);
    ASSERT_EQ(g_play.selected_rank, 12);
    ASSERT_NE(g_deal_toolbar, nullptr);
    // The pointer arrives on the toolbar without any move over the table in between, and the card
    // cursor must still go.
    qt_input::enter(g_deal_toolbar, Point{5, 5});
    pump();
    EXPECT_EQ(g_play.selected_rank, NO_RANK);
}

TEST_F(MouseInput, TheLeaveEventClearsAHoveredLink) {
    show("nt|See ^*Hwww.example.com^*N here.|pg||");
    const int web = hotspot_of('H');
    ASSERT_GE(web, 0);
    mouse(MSG_MOUSEMOVE, middle_of(web));
    ASSERT_EQ(g_hotspots.hovered, web);
    qt_input::leave(g_deal_window);
    pump();
    EXPECT_EQ(g_hotspots.hovered, -1);
    EXPECT_EQ(g_hotspots.hover_target, -1);
    EXPECT_EQ(capture_window(), nullptr);
}

TEST_F(MouseInput, APressedLinkKeepsTheMouseOutsideTheWindowUntilTheRelease) {
    show("nt|See ^*Hwww.example.com^*N here.|pg||");
    const int web = hotspot_of('H');
    ASSERT_GE(web, 0);
    mouse(MSG_MOUSEMOVE, middle_of(web));
    mouse(MSG_LBUTTONDOWN, middle_of(web));
    ASSERT_EQ(g_hotspots.pressed, web);
    // Out of the window with the button held: the hover goes, the press and its capture stay.
    mouse(MSG_MOUSEMOVE, Point{-40, 10});
    EXPECT_EQ(g_hotspots.hovered, -1);
    EXPECT_EQ(g_hotspots.pressed, web);
    EXPECT_EQ(capture_window(), g_deal_window);
    // A leave during a press must not give the mouse back either; that happens at the release.
    qt_input::leave(g_deal_window);
    pump();
    EXPECT_EQ(capture_window(), g_deal_window);
    // Back on the link the hover returns; released outside, nothing is opened.
    mouse(MSG_MOUSEMOVE, middle_of(web));
    EXPECT_EQ(g_hotspots.hovered, web);
    mouse(MSG_MOUSEMOVE, Point{-40, 10});
    mouse(MSG_LBUTTONUP, Point{-40, 10});
    EXPECT_EQ(g_hotspots.pressed, -1);
    EXPECT_EQ(capture_window(), nullptr);
    EXPECT_TRUE(opened.empty());
}

}  // namespace

namespace {

TEST_F(MouseCards, WithoutPicturesTheStripStandsForThePreviousTrick) {
    g_display_options.pictures_of_cards = -1;
    g_display_options.annotate_cards = 1;
    play("HQHAH2H3");
    gather();
    play("H4H5HKHJ");
    gather();
    paint();
    ASSERT_EQ(g_play.trick_number, 3);
    // Two tricks have been gathered, and the pointer visits the place of each. Both visits must
    // review index 1, the second trick, which is the previous one while trick 3 is being played.
    for (int t = 1; t <= 2; ++t) {
        const Rect r = g_trick_review.quitted_trick_rect[t - 1];
        ASSERT_FALSE(r.empty()) << t;
        mouse(MSG_MOUSEMOVE, Point{r.left + 1, (r.top + r.bottom) / 2});
        EXPECT_EQ(g_trick_review.reviewed_trick, 1) << "over the place of trick " << t;
        // Leaving between the rounds clears the review, so the second round cannot succeed on what
        // the first one left.
        qt_input::leave(g_deal_window);
        pump();
        EXPECT_EQ(g_trick_review.reviewed_trick, -1);
    }
}

// North won the first trick with the ace of hearts and leads to the second; without pictures and
// with played cards hidden, the eight of hearts is also hit where it stood before the ace went.
TEST_F(MouseCards, ALeadRightAfterTheTrickPauseIsHitOnTwiceItsWidth) {
    g_display_options.pictures_of_cards = -1;
    g_display_options.show_played_cards = -1;
    // During the pause a release two pixels beyond the eight's right edge still plays it, as does
    // one two pixels inside. Once the trick is gathered, the same two pixels beyond miss.
    struct Case {
        bool pause;
        int dx;  // from the card's right edge
        bool played;
    } cases[] = {{true, 2, true}, {true, -2, true}, {false, 2, false}};
    for (const Case& c : cases) {
        // A played eight would spoil the next case, so each case starts from a fresh program and
        // repeats the deal, the auction and the display options, which the reset would otherwise
        // lose.
        reset_all_state();
        ASSERT_EQ(start(), 1);
        g_deal_window_state.page = 0;
        g_document.mode = DOC_LIN;
        g_display_options.pictures_of_cards = -1;
        g_display_options.show_played_cards = -1;
        deal();
        bid("1SP2SP4SPPP");
        g_document.bid_along = true;
        for (int seat = 1; seat <= 4; ++seat) g_hand_shown[seat] = -1;
        play("HQHAH2H3");
        if (!c.pause) gather();
        g_movie_flags.trick_display_held = false;
        if (c.pause) g_trick_pause.counter = 1;
        paint();
        ASSERT_EQ(g_play.seat_on_play, NORTH);
        const Rect eight = g_hands_view.card_rect[HEARTS][8];
        ASSERT_FALSE(eight.empty());
        const Point on{(eight.left + eight.right) / 2, (eight.top + eight.bottom) / 2};
        const Point at{eight.right + c.dx, on.y};
        // The press is made in the middle of the card in every case, so that the place of the
        // release alone decides the result.
        mouse(MSG_MOUSEMOVE, on);
        mouse(MSG_LBUTTONDOWN, on);
        ASSERT_EQ(g_hands_view.press_mark, 1);
        mouse(MSG_MOUSEMOVE, at);
        mouse(MSG_LBUTTONUP, at);
        EXPECT_EQ(g_deal.card_owner[HEARTS][8] == -NORTH, c.played) << c.pause << " " << c.dx;
    }
}

// A click on a card of the next leader during the trick pause ends the pause and leads the card.
TEST_F(MouseCards, AClickOnTheCursorCardDuringTheTrickPauseLeadsIt) {
    play("HQHAH2H3");
    g_movie_flags.trick_display_held = false;
    g_trick_pause.counter = 1;
    paint();
    ASSERT_EQ(g_play.seat_on_play, NORTH);
    const Point eight = centre(HEARTS, 8);
    mouse(MSG_MOUSEMOVE, eight);
    ASSERT_EQ(g_play.selected_rank, 8);
    mouse(MSG_LBUTTONDOWN, eight);
    ASSERT_EQ(g_play.card_under_mouse_highlighted, 1);
    mouse(MSG_LBUTTONUP, eight);
    // One release does two things in order: it moves on to trick 2 and then leads the eight, which
    // counts as North's card in the new trick.
    EXPECT_EQ(g_play.trick_number, 2);
    EXPECT_EQ(g_deal.card_owner[HEARTS][8], -NORTH);
}

TEST_F(MouseInput, ACallCompletedInTheTablesBiddingBoxEntersTheAuction) {
    deal_cards_from_record("1SAKJ54HK3DA72CQ86,S86HQJT9DQJT8CAJ5,SQT3HA874DK95CK32,");
    make_calls_from_record("1S");
    g_document.mode = DOC_LIN;
    g_deal_window_state.page = 0;
    // The number of calls and the next free cell are noted beforehand, so the checks do not depend
    // on who dealt.
    const int applied = g_call_list.applied;
    const int row = g_auction.row, column = g_auction.column;
    open_bidding_box();
    refresh_deal_window(1);
    pump();
    auto centre_of = [](const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    click(centre_of(g_bidding_box.level_rect[2]), centre_of(g_bidding_box.level_rect[2]));
    ASSERT_EQ(g_auction.entry_level, 2);
    EXPECT_EQ(g_call_list.applied, applied) << "a level alone is no call";
    // The box is drawn again after the level is chosen, before the strain buttons are looked up
    // and clicked.
    refresh_deal_window(1);
    pump();
    const Rect hearts = g_bidding_box.strain_rect[HEARTS];
    ASSERT_GE(hearts.top, 0);
    click(centre_of(hearts), centre_of(hearts));
    EXPECT_EQ(g_call_list.applied, applied + 1);
    EXPECT_EQ(g_auction.grid.cell[row][column].level, 2);
    EXPECT_EQ(g_auction.grid.cell[row][column].kind, HEARTS);
    // Completing the call sets level and strain back to -1, ready for the next entry.
    EXPECT_EQ(g_auction.entry_level, -1);
    EXPECT_EQ(g_auction.entry_strain, -1);
    EXPECT_FALSE(g_played_cards.recording);
    bidding_box_off();
}

}  // namespace

namespace {

// Another program's window lying over the right half of a link: a release there is outside every item.
TEST_F(MouseInput, AReleaseOverAnotherWindowIsOutsideTheLink) {
    show("nt|See ^*Hwww.example.com^*N here.|pg||");
    const int web = hotspot_of('H');
    ASSERT_GE(web, 0);
    const Rect r = g_hotspots.line_rect[web][0];
    const Point left_part{r.left + 2, (r.top + r.bottom) / 2}, right_part{r.right - 2, (r.top + r.bottom) / 2};
    QWidget cover(nullptr, Qt::FramelessWindowHint);
    // The cover is a window of its own and needs desktop coordinates. It starts at the middle of
    // the link and reaches ten pixels above and below it, which leaves the left half free for the
    // press.
    const QPoint at = g_deal_window->widget->mapToGlobal(QPoint((r.left + r.right) / 2, r.top - 10));
    cover.setGeometry(at.x(), at.y(), 400, r.height() + 20);
    cover.show();
    cover.raise();
    // Checks the setup first: if the desktop did not place the cover on top, the result below
    // would say nothing about covered links.
    ASSERT_EQ(QApplication::widgetAt(g_deal_window->widget->mapToGlobal(QPoint(right_part.x, right_part.y))), &cover)
        << "the desktop must know the cover is on top";
    mouse(MSG_MOUSEMOVE, left_part);
    mouse(MSG_LBUTTONDOWN, left_part);
    ASSERT_EQ(g_hotspots.pressed, web);
    mouse(MSG_MOUSEMOVE, right_part);
    // The release is delivered to the deal window at a point within the link's rectangle. The
    // rectangle alone would make this a click, so what lies on top at that point has to count too.
    mouse(MSG_LBUTTONUP, right_part);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(g_hotspots.pressed, -1);
    // With the cover gone the same click opens the link.
    cover.hide();
    // The same two points, now uncovered, open the link once, which shows that the cover and not
    // the movement within the link prevented it before.
    click(left_part, right_part);
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace

namespace {

TEST_F(MouseCards, APressOnTheTableBringsTheWindowToTheTop) {
    QWidget other;
    // Another window is made active first, and this is checked, since otherwise the deal window
    // might have been active all along.
    qt_input::show_active_window(other);
    pump();
    ASSERT_EQ(QApplication::activeWindow(), &other);
    mouse(MSG_LBUTTONDOWN, Point{2, 2});
    mouse(MSG_LBUTTONUP, Point{2, 2});
    // Activation belongs to top-level windows, so the comparison is with the window that holds the
    // deal widget and not with the widget itself.
    EXPECT_EQ(QApplication::activeWindow(), g_deal_window->widget->window());
}

}  // namespace
