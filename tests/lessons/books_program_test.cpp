// The demo book in the running program: its start, the contents page and its mouse, chapters, the
// start file, the book index and the reading position written at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/document_opener.h"
#include "engine/document_state.h"
#include "engine/book_state.h"
#include "lessons/contents_page.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/page_state.h"
#include "base/app_state.h"
#include "base/path_resolver.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "support/qt_input.h"
#include "engine/file_pack.h"
#include "table/contents_screen.h"
#include "table/deal_window.h"
#include "table/layout.h"
#include "table/toolbar.h"
#include "platform/toolbar_control.h"
#include "base/command_ids.h"
#include "lessons/books.h"
#include "lessons/book_files.h"
#include "lessons/movie_engine.h"
#include "lessons/navigation.h"
#include "lessons/questions.h"
#include "engine/question_state.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class BookProgram : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        fs::copy(fs::path(DEALCRAFT_FIXTURES) / "book", folder, fs::copy_options::recursive);
        set_dialog_driver([this](Window* dialog, const std::string& name) {
            greetings.push_back(name);
            end_dialog(dialog, 1);
        });
    }
    void paint() {
        refresh_deal_window(1);
        pump();
    }
    // The mouse as the desktop delivers it to the deal window's widget.
    void mouse(unsigned msg, int x, int y) {
        const Point p{x, y};
        if (msg == MSG_MOUSEMOVE) qt_input::move(g_deal_window, p, held ? Qt::LeftButton : Qt::NoButton);
        if (msg == MSG_LBUTTONDOWN) qt_input::press(g_deal_window, p);
        if (msg == MSG_LBUTTONUP) qt_input::release(g_deal_window, p);
        held = msg == MSG_LBUTTONDOWN || (held && msg != MSG_LBUTTONUP);
        pump();
    }
    bool held = false;
    void click(int x, int y) {
        mouse(MSG_MOUSEMOVE, x, y);
        mouse(MSG_LBUTTONDOWN, x, y);
        mouse(MSG_LBUTTONUP, x, y);
    }
    // A point inside list line `entry` of the standard list (first column).
    Point line(int entry) const {
        const ContentsPageLayout& L = g_contents_layout;
        return Point{L.column_left[0] + 20, L.list_top + entry * LIST_ROW_HEIGHT + LIST_ROW_HEIGHT / 2};
    }
    // The next start of the program, on the position file the last one wrote.
    int start_again_at_saved_position() {
        reset_all_state();
        set_working_folder(folder);
        set_dialog_driver([](Window* dialog, const std::string&) { end_dialog(dialog, 1); });
        fs::rename(folder / "lastfile", folder / "LASTFILE");
        return start();
    }
    std::string window_title() const { return window_text(g_deal_window); }
    std::vector<std::string> greetings;
};

TEST_F(BookProgram, TheBookStartsWithItsSplashAndThenItsContents) {
    ASSERT_EQ(start(), 1);
    // An assertion, since the next line reads element 0 and an empty vector would make that
    // undefined.
    ASSERT_EQ(greetings.size(), 1u);
    EXPECT_EQ(greetings[0], "Splash");
    EXPECT_TRUE(g_bitmap_slots.book_pictures[2].valid());
    EXPECT_TRUE(g_book.open);
    EXPECT_EQ(g_book.title, "First Steps in Card Play");
    EXPECT_EQ(g_book.code, "STARTER");
    ASSERT_EQ(g_book.chapters.size(), 3u);
    EXPECT_EQ(g_book.chapters[2].title, "3. Drawing trumps");
    EXPECT_EQ(g_book.chapters[2].file, "CH3.LIN");
    // Page 1 is the contents; with a chapter or a start file open the page is 0. The tests below
    // rely on this to tell the two apart.
    EXPECT_EQ(g_deal_window_state.page, 1);
    EXPECT_EQ(window_title(), "First Steps in Card Play - Table of Contents");
    EXPECT_TRUE(g_book.cover_picture.valid());
    // Equality alone would also hold if both lookups failed with the same result, so the next
    // check asks for a real index as well. Together they show that plural and letter case do not
    // matter.
    EXPECT_EQ(find_glossary_topic(g_glossary, "Trumps"), find_glossary_topic(g_glossary, "TRUMP"));
    EXPECT_GE(find_glossary_topic(g_glossary, "trumps"), 0);
    // A back step re-runs the start document without greeting again.
    g_navigation.back_step_rerun = true;
    // Same title and code as the book already open. The flag is what keeps the splash away, and it
    // is cleared by hand afterwards so that it cannot affect later steps.
    declare_book("First Steps in Card Play,STARTER");
    g_navigation.back_step_rerun = false;
    EXPECT_EQ(greetings.size(), 1u);
}

TEST_F(BookProgram, AClickOnAChapterLineOpensThatChapter) {
    ASSERT_EQ(start(), 1);
    paint();
    // A press on a line and a release elsewhere opens nothing.
    const Point second = line(1), third = line(2);
    mouse(MSG_MOUSEMOVE, second.x, second.y);
    EXPECT_EQ(g_contents_pointer.hovered_entry, 1);
    // The hovered line takes the mouse capture. Without it the window would not hear of a move
    // that ends outside it, and the line would stay hot.
    EXPECT_EQ(capture_window(), g_deal_window);
    mouse(MSG_LBUTTONDOWN, second.x, second.y);
    EXPECT_EQ(g_contents_pointer.pressed_entry, 1);
    // The button is still held, so this is a drag from entry 1 to entry 2. A chapter opens only
    // when press and release fall on the same line.
    mouse(MSG_MOUSEMOVE, third.x, third.y);
    mouse(MSG_LBUTTONUP, third.x, third.y);
    EXPECT_EQ(g_deal_window_state.page, 1);
    // -1 means that no chapter has been opened yet.
    EXPECT_EQ(g_book.current_entry, -1);

    // Off the window, by a move the hover's capture still brings or by the leave event, no line is hot.
    mouse(MSG_MOUSEMOVE, second.x, second.y);
    ASSERT_EQ(g_contents_pointer.hovered_entry, 1);
    // A negative y lies above the window. The move arrives through the capture, clears the hover
    // and gives the capture up again.
    mouse(MSG_MOUSEMOVE, second.x, -15);
    EXPECT_EQ(g_contents_pointer.hovered_entry, -1);
    EXPECT_EQ(capture_window(), nullptr);
    mouse(MSG_MOUSEMOVE, second.x, second.y);
    ASSERT_EQ(g_contents_pointer.hovered_entry, 1);
    // The second way out: no move with outside coordinates is sent, only the leave event, and the
    // result must be the same.
    qt_input::leave(g_deal_window);
    pump();
    EXPECT_EQ(g_contents_pointer.hovered_entry, -1);
    EXPECT_EQ(capture_window(), nullptr);

    click(second.x, second.y);
    EXPECT_EQ(g_deal_window_state.page, 0);
    EXPECT_EQ(g_book.current_entry, 1);
    // The document name is put together from the hands folder, the book's code and the chapter's
    // file, with backslashes on every platform.
    EXPECT_EQ(g_document.name, "hands\\STARTER\\CH2.LIN");
    EXPECT_EQ(g_document.mode, DOC_LIN);
    EXPECT_GT(g_movie_stops.stop_count, 0);
}

// The book is declared by the start document after the toolbar exists: its buttons come with it and
// lead the reader between the contents and the chapters.
TEST_F(BookProgram, TheChapterButtonsFollowTheBookFromStartUp) {
    ASSERT_EQ(start(), 1);
    paint();
    for (unsigned c : {CMD_TABLE_OF_CONTENTS, CMD_PREVIOUS_DEAL, CMD_NEXT_DEAL}) EXPECT_FALSE(toolbar_button_hidden(c)) << c;
    // On the contents page the chapter steps, the contents and the view buttons are off.
    ASSERT_EQ(g_deal_window_state.page, 1);
    for (unsigned c : {CMD_FIRST_PAGE_OF_CHAPTER, CMD_TABLE_OF_CONTENTS, CMD_PICTURES_OF_CARDS, CMD_PREVIOUS_DEAL,
                       CMD_NEXT_DEAL, CMD_SHOW_PLAYED_CARDS})
        EXPECT_FALSE(toolbar_button_enabled(c)) << "start-up contents " << c;
    click(line(0).x, line(0).y);
    struct Step {
        const char* action;
        int entry;
        bool contents, previous, next;
    };
    const Step steps[] = {
        {"chapter 1 open", 0, true, false, true},
        {"next", 1, true, true, true},
        {"next", 2, true, true, false},
        {"previous", 1, true, true, true},
        {"contents", 1, false, false, false},
    };
    for (const Step& s : steps) {
        const std::string a = s.action;
        const unsigned command = a == "next"       ? CMD_NEXT_DEAL
                                 : a == "previous" ? CMD_PREVIOUS_DEAL
                                 : a == "contents" ? CMD_TABLE_OF_CONTENTS
                                                   : 0u;
        if (command != 0) {
            ASSERT_TRUE(press_toolbar_button(command)) << a;
        }
        EXPECT_EQ(g_book.current_entry, s.entry) << a;
        EXPECT_EQ(g_deal_window_state.page, a == "contents" ? 1 : 0) << a;
        EXPECT_EQ(toolbar_button_enabled(CMD_TABLE_OF_CONTENTS), s.contents) << a;
        EXPECT_EQ(toolbar_button_enabled(CMD_PREVIOUS_DEAL), s.previous) << a;
        EXPECT_EQ(toolbar_button_enabled(CMD_NEXT_DEAL), s.next) << a;
        if (a == "contents") {
            for (unsigned c : {CMD_FIRST_PAGE_OF_CHAPTER, CMD_PICTURES_OF_CARDS, CMD_SHOW_PLAYED_CARDS})
                EXPECT_FALSE(toolbar_button_enabled(c)) << a << " " << c;
        }
    }
    // Back in a chapter after a restart on the saved position, the buttons are there again.
    click(line(2).x, line(2).y);
    close_program();
    reset_all_state();
    set_working_folder(folder);
    set_dialog_driver([](Window* dialog, const std::string&) { end_dialog(dialog, 1); });
    ASSERT_EQ(start(), 1);
    EXPECT_EQ(g_book.current_entry, 2);
    EXPECT_FALSE(toolbar_button_hidden(CMD_TABLE_OF_CONTENTS));
    EXPECT_TRUE(toolbar_button_enabled(CMD_TABLE_OF_CONTENTS));
    EXPECT_TRUE(toolbar_button_enabled(CMD_PREVIOUS_DEAL));
    ASSERT_TRUE(press_toolbar_button(CMD_TABLE_OF_CONTENTS));
    EXPECT_EQ(g_deal_window_state.page, 1);
}

TEST_F(BookProgram, LinesOfTheStandardListAndBelowIt) {
    ASSERT_EQ(start(), 1);
    paint();
    // The middle of each row must map back to its own index, which also checks line() against the
    // program's hit test.
    for (int entry = 0; entry < 3; ++entry) EXPECT_EQ(hit_test_list_line(line(entry).x, line(entry).y), entry);
    // Below the last chapter of the column, and left of the column.
    EXPECT_EQ(hit_test_list_line(line(3).x, line(3).y), -1);
    EXPECT_EQ(hit_test_list_line(g_contents_layout.column_left[0] - 5, line(0).y), -1);
}

TEST_F(BookProgram, TheBooksOwnListLayoutLeavesGapsBetweenLines) {
    write_file("BOOKS/BOOK.LIN", "bk|,40,200,20,10,0,0,0,700,-18,Arial,200,200,200,0,0,0,0,0,255,255,255,255,"
                                 "Laid out,STARTER,One,CH1.LIN,Two,CH2.LIN,Three,CH3.LIN|");
    ASSERT_EQ(start(), 1);
    ASSERT_TRUE(g_book.list_layout.font.valid());
    paint();
    // The bands run from the list's corner (40, 200) to the client's right and bottom edges, each
    // 20 high with 10 between, whatever column the painter put the title in.
    const Rect client = client_rect(g_deal_window);
    const int x = g_contents_layout.column_left[0] + 10;
    struct Case {
        int x, y, entry;
    };
    const Case cases[] = {
        {x, 205, 0},  {x, 199, -1}, {x, 219, 0},  {x, 220, -1},  // the gap after the first line
        {x, 229, -1}, {x, 235, 1},  {x, 265, 2},  {x, 295, -1},  // no fourth chapter
        {40, 205, 0}, {39, 205, -1}, {client.right - 1, 235, 1}, {client.right, 235, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(hit_test_list_line(c.x, c.y), c.entry) << c.x << "," << c.y;
    // A click right of the titles, on the second band, opens the second chapter.
    click(client.right - 2, 235);
    EXPECT_EQ(g_book.current_entry, 1);
    EXPECT_EQ(g_deal_window_state.page, 0);
}

TEST_F(BookProgram, EnteringTheListShowsThePageOfTheCurrentChapter) {
    std::string bk = "bk|Long,STARTER";
    // Eighty long titles are there to overflow one page. They can all name the same file because
    // no chapter is opened in this test.
    for (int i = 0; i < 80; ++i) bk += ",Chapter " + std::to_string(i) + " with a long title to fill the page,CH1.LIN";
    write_file("BOOKS/BOOK.LIN", bk + "|");
    ASSERT_EQ(start(), 1);
    paint();
    // list_page_count is the index of the last page, not a number of pages, so a value above 0
    // means at least two pages.
    ASSERT_GT(g_contents_layout.list_page_count, 0);
    // Set directly, without opening the chapter: show_book_contents() takes the page to show from
    // this entry.
    g_book.current_entry = 37;
    show_book_contents();
    paint();
    const ContentsPageLayout& L = g_contents_layout;
    EXPECT_GT(L.current_list_page, 0);
    // First and last entry of a page are both inclusive, so the two checks together place entry 37
    // on the page shown.
    EXPECT_LE(L.page_first_entry[L.current_list_page], 37);
    EXPECT_GE(L.page_last_entry[L.current_list_page], 37);
    // The next-page arrow turns the page; on the last page it is not hot.
    const int page = L.current_list_page;
    if (page < L.list_page_count) {
        const Rect r = L.next_page_rect;
        click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_EQ(g_contents_layout.current_list_page, page + 1);
    }
    // Jumps straight to the last page. The repaint is needed because the arrow's rectangle is
    // worked out anew with the page, and an empty one cannot be hit.
    g_contents_layout.current_list_page = L.list_page_count;
    paint();
    EXPECT_TRUE(g_contents_layout.next_page_rect.empty());
}

TEST_F(BookProgram, NextAndPreviousPassOverPlaceholders) {
    // Entries 1 and 2 have a file but no title, which makes them placeholders. They keep their
    // index, so next goes from 0 to 3 and previous from 3 back to 0.
    write_file("BOOKS/BOOK.LIN", "bk|Gaps,STARTER,One,CH1.LIN,,CH2.LIN,,CH2.LIN,Four,CH3.LIN|");
    ASSERT_EQ(start(), 1);
    g_book.current_entry = 0;
    // open_chapter() opens the chapter named by g_book.current_entry, so the entry has to be set
    // first.
    open_chapter(1);
    next_chapter();
    EXPECT_EQ(g_book.current_entry, 3);
    EXPECT_EQ(g_document.name, "hands\\STARTER\\CH3.LIN");
    next_chapter();  // nothing after the last chapter
    EXPECT_EQ(g_book.current_entry, 3);
    previous_chapter();
    EXPECT_EQ(g_book.current_entry, 0);
    previous_chapter();  // nothing before the first
    EXPECT_EQ(g_book.current_entry, 0);
    EXPECT_EQ(g_document.name, "hands\\STARTER\\CH1.LIN");
}

TEST_F(BookProgram, AMissingChapterFileBringsBackTheContents) {
    write_file("BOOKS/BOOK.LIN", "bk|Missing,STARTER,Gone,GONE.LIN,One,CH1.LIN|");
    ASSERT_EQ(start(), 1);
    // A good chapter is opened first so that the page goes to 0. Otherwise it would still be 1
    // from the start, and the return to the contents would prove nothing.
    g_book.current_entry = 1;
    open_chapter(1);
    ASSERT_EQ(g_deal_window_state.page, 0);
    g_book.current_entry = 0;
    open_chapter(1);
    EXPECT_EQ(g_deal_window_state.page, 1);
    EXPECT_EQ(window_title(), "Missing - Table of Contents");
}

TEST_F(BookProgram, AStartFileIsShownOnceInPlaceOfTheContents) {
    // The code field carries the start file after a slash. The part before it remains the book's
    // code, as the folder in the document name shows.
    write_file("BOOKS/BOOK.LIN", "bk|Start,STARTER/CH3.LIN,One,CH1.LIN|");
    ASSERT_EQ(start(), 1);
    EXPECT_EQ(g_document.name, "hands\\STARTER\\CH3.LIN");
    EXPECT_EQ(g_deal_window_state.page, 0);
    EXPECT_TRUE(g_answer_button.quiz_button);
    // The start file is not counted as a chapter, so no entry becomes current.
    EXPECT_EQ(g_book.current_entry, -1);
    // Its answer button comes back to the contents, not to the start file again.
    movie_continue();
    EXPECT_EQ(g_deal_window_state.page, 1);
    EXPECT_FALSE(g_answer_button.quiz_button);
    EXPECT_EQ(window_title(), "Start - Table of Contents");
}

TEST_F(BookProgram, LeavingAtTheContentsWritesPageZeroAndQuestionNine) {
    ASSERT_EQ(start(), 1);
    close_program();
    const std::string position = read_file("lastfile");
    // The length is given because the text contains zero bytes, and a string built from the bare
    // literal would end at the first. Twelve bytes of name with its terminator are followed by six
    // of position; the 9 at byte 15 is the question.
    EXPECT_EQ(position, std::string("STARTER.bok\0\0\0\0\x09\0\0", 18));
}

TEST_F(BookProgram, TheReadingPositionIsWrittenAndRestored) {
    ASSERT_EQ(start(), 1);
    g_book.current_entry = 2;
    open_chapter(1);
    nav_next();
    nav_next();
    const int stops = g_movie_stops.stop_count;
    ASSERT_GE(stops, 3);
    const std::string commentary_there(g_commentary_text(), g_commentary.length);
    close_program();
    const std::string position = read_file("lastfile");
    ASSERT_EQ(position.size(), 18u);
    EXPECT_EQ(position.substr(0, 12), std::string("STARTER.bok\0", 12));
    EXPECT_EQ(position[12], '\x02');
    EXPECT_EQ(position[14], '\x02');  // page 1, stored as 2
    EXPECT_EQ(position[15], '\x09');
    EXPECT_EQ(static_cast<unsigned char>(position[17]), stops);

    // The next start puts the reader back on that stop of that chapter.
    ASSERT_EQ(start_again_at_saved_position(), 1);
    EXPECT_FALSE(exists("LASTFILE"));
    EXPECT_EQ(g_book.current_entry, 2);
    EXPECT_EQ(g_document.name, "hands\\STARTER\\CH3.LIN");
    EXPECT_EQ(g_movie_stops.stop_count, stops);
    EXPECT_EQ(std::string(g_commentary_text(), g_commentary.length), commentary_there);
}

// While a question is showing, its index + 10 is stored, and the next start stops on it again.
TEST_F(BookProgram, AShowingQuestionIsStoredAndTheRestoreStopsOnIt) {
    write_file("hands/STARTER/CH3.LIN", "pg||nt|First page.|pg||nt|Before the question.|pg||"
                                        "nt|Think first.|lb|*YDraw trumps?^^Y|pg||nt|After it.|pg||");
    ASSERT_EQ(start(), 1);
    g_book.current_entry = 2;
    open_chapter(1);
    for (int i = 0; i < 10 && !question_set_open(); ++i) nav_next();
    ASSERT_TRUE(question_set_open());
    const int page = g_movie_stops.current_page, stops = g_movie_stops.stop_count;
    close_program();
    const std::string position = read_file("lastfile");
    ASSERT_EQ(position.size(), 18u);
    EXPECT_EQ(position[15], '\x0a');  // question 0, stored as 10
    EXPECT_EQ(static_cast<unsigned char>(position[14]), page + 1);
    EXPECT_EQ(static_cast<unsigned char>(position[17]), stops);

    ASSERT_EQ(start_again_at_saved_position(), 1);
    EXPECT_EQ(g_book.current_entry, 2);
    EXPECT_EQ(g_movie_stops.current_page, page);
    EXPECT_EQ(g_movie_stops.stop_count, stops);
    EXPECT_TRUE(question_set_open());
    EXPECT_EQ(g_question_set.current, 0);
}

// Once the question is answered and the movie has gone on, no question is stored.
TEST_F(BookProgram, AQuestionLeftBehindStoresNine) {
    write_file("hands/STARTER/CH3.LIN", "pg||nt|Think first.|lb|*YDraw trumps?^^Y|pg||nt|After it.|pg||");
    ASSERT_EQ(start(), 1);
    g_book.current_entry = 2;
    open_chapter(1);
    for (int i = 0; i < 10 && !question_set_open(); ++i) nav_next();
    ASSERT_TRUE(question_set_open());
    nav_next();
    ASSERT_FALSE(question_set_open());
    close_program();
    const std::string position = read_file("lastfile");
    ASSERT_EQ(position.size(), 18u);
    EXPECT_EQ(position[15], '\x09');
}

TEST_F(BookProgram, ABookIndexDeclaresTheBookAndGreets) {
    ASSERT_EQ(start(), 1);
    greetings.clear();
    open_document_path("BOOKS\\STARTER.BOK");
    EXPECT_EQ(g_document.mode, DOC_BOOK);
    ASSERT_EQ(greetings.size(), 1u);
    // An index loads no book pictures: the splash is the one the start document's record loaded.
    EXPECT_EQ(greetings[0], "Splash");
    ASSERT_EQ(g_book.chapters.size(), 3u);
    EXPECT_EQ(g_book.chapters[1].file, "CH2.LIN");
    EXPECT_EQ(g_book.help_file, "STARTER.hlp");
    EXPECT_TRUE(boxes.empty());

    // A cut index keeps its whole chapters and says so.
    const std::string whole = read_file("BOOKS/STARTER.BOK");
    write_file("BOOKS/CUT.BOK", whole.substr(0, whole.size() - 10));
    open_document_path("BOOKS\\CUT.BOK");
    EXPECT_EQ(g_book.chapters.size(), 2u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
}

}  // namespace
