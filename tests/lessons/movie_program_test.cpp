/*
 * Drives lesson movies inside the started program, where a halt has visible effects: a pause timer
 * on the deal window, an answer button and a window title. run() loads text directly, while tests
 * about files write them to disk and go through the opener or through a link tag. Time moves only
 * by advance(), so pauses are checked exactly. A run can be overtaken by another document, opened
 * by a link or from a window message, and several tests check that the older run's last steps and
 * its timer then leave the new document alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/document_opener.h"
#include "engine/document_state.h"
#include "engine/book_state.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/page_state.h"
#include "platform/controls.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "base/app_state.h"
#include "base/language.h"
#include "support/movie_support.h"
#include "support/program_fixture.h"
#include "table/deal_window.h"
#include "lessons/answer_button.h"
#include "lessons/movie_engine.h"
#include "lessons/navigation.h"

using namespace platform;

namespace {

// The movie engine inside the running program: the deal window, its pause timer and answer button.
class MovieProgram : public ProgramTest {
protected:
    // The book has to be written before start() is called. A failed assertion here keeps the test
    // body from running, so the tests can rely on the deal window.
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        ASSERT_TRUE(is_window(g_deal_window));
        // Start-up without a saved position leaves the book mode on and its restore mark set for the
        // rest of the run; these tests run movies outside a book unless they say otherwise.
        g_book.open = false;
        g_navigation.restoring_position = false;
    }
    void run(const std::string& text) {
        load_movie(text);
        movie_run_page(1);
        // Messages queued by the run, such as repaints, are handled before the test looks at the
        // windows.
        pump();
    }
    // The length decides where the text ends, not a terminating zero. Comparing this text tells
    // whether a link has replaced the document.
    std::string document_text() const { return std::string(g_document_text(), g_document.length); }
};

TEST_F(MovieProgram, APauseContinuesOnceAfterItsSeconds) {
    run("nt|a|pa|3|at|b|pg||at|c|");
    EXPECT_TRUE(timer_running(g_deal_window, TIMER_MOVIE_PAUSE));
    EXPECT_EQ(timer_period(g_deal_window, TIMER_MOVIE_PAUSE), 3000u);
    EXPECT_EQ(g_movie_flags.pause_ms, 3000u);
    // 2900 ms is just short of the 3000 ms pause, and the next 200 ms go past it.
    advance(2900);
    EXPECT_EQ(commentary(), "a");
    advance(200);
    EXPECT_EQ(commentary(), "ab");
    EXPECT_FALSE(timer_running(g_deal_window, TIMER_MOVIE_PAUSE));
    EXPECT_EQ(g_movie_flags.pause_ms, 0u);
    // The timer fires once: the next stop is a PG without a pause, so however long one waits "c"
    // is not added.
    advance(10000);
    EXPECT_EQ(commentary(), "ab");
}

TEST_F(MovieProgram, APauseDoesNotFireAfterAManualContinue) {
    run("nt|a|pa|3|at|b|pg||at|c|");
    advance(1000);
    // Continuing by hand after 1000 ms must stop the timer. Otherwise it would fire within the
    // following 5000 ms and run on to "abc".
    movie_continue();
    EXPECT_EQ(commentary(), "ab");
    EXPECT_FALSE(timer_running(g_deal_window, TIMER_MOVIE_PAUSE));
    advance(5000);
    EXPECT_EQ(commentary(), "ab");
}

TEST_F(MovieProgram, APendingPauseIsKilledByABackStepAndByOpeningADocument) {
    run("nt|a|pg||at|b|pa|5|at|c|pg||");
    movie_continue();
    ASSERT_TRUE(timer_running(g_deal_window, TIMER_MOVIE_PAUSE));
    // The replay ends at the first stop, which has no pause, so the timer of the second has to go.
    // Waiting 6000 ms outlasts its 5 seconds.
    nav_back();
    EXPECT_EQ(g_movie_stops.stop_count, 1);
    EXPECT_FALSE(timer_running(g_deal_window, TIMER_MOVIE_PAUSE));
    advance(6000);
    EXPECT_EQ(commentary(), "a") << "the pause of the page as it was continues nothing";
    movie_continue();
    ASSERT_TRUE(timer_running(g_deal_window, TIMER_MOVIE_PAUSE));
    // Opening a document resets the movie first, so this is the point where an old pause is
    // dropped.
    movie_reset();
    EXPECT_FALSE(timer_running(g_deal_window, TIMER_MOVIE_PAUSE));
}

TEST_F(MovieProgram, APauseTooLongForATimerIsClamped) {
    run("pa|99999999999|");
    // The seconds and their product with 1000 are beyond 32 bits. The period is held at the
    // largest positive 32-bit value instead of wrapping round to a short one; a negative pause
    // becomes 0.
    EXPECT_EQ(timer_period(g_deal_window, TIMER_MOVIE_PAUSE), 0x7FFFFFFFu);
    run("pa|-4|");
    EXPECT_EQ(timer_period(g_deal_window, TIMER_MOVIE_PAUSE), 0u);
}

TEST_F(MovieProgram, AnAqStopShowsTheAnswerButtonWithItsLetter) {
    run("nt|Question|aq|Continue|at| answer|pg||");
    Window* b = g_answer_button.button;
    ASSERT_TRUE(is_window(b));
    EXPECT_EQ(parent_window(b), g_deal_window);
    EXPECT_EQ(window_id(b), CMD_ANSWER_BUTTON);
    EXPECT_TRUE(is_visible(b));
    EXPECT_EQ(window_text(b), "&Continue");
    EXPECT_EQ(answer_button_accelerator(), 'C');
    // 800 x 525 above the toolbar, line height 22: 40 % in, 20 % wide, 1.5 lines high, at row 26 held
    // 5 pixels and the button's height above the toolbar.
    EXPECT_EQ(window_rect(b), (Rect{320, 487, 480, 520}));
    // A character that is not the button's letter comes back in upper case for the caller to
    // handle, and the movie stays put. The matching letter is used up: the result is 0 and the
    // movie continues.
    EXPECT_EQ(answer_button_char('x'), 'X');
    EXPECT_EQ(commentary(), "Question");
    EXPECT_EQ(answer_button_char('c'), 0);
    EXPECT_EQ(commentary(), "Question answer");
    EXPECT_FALSE(is_window(b)) << "the next stop is no AQ: the button goes";
    EXPECT_EQ(answer_button_accelerator(), 0);
}

// An accented first letter of the caption answers typed in either case, as the code page writes it.
TEST_F(MovieProgram, AnAccentedAnswerButtonLetterAnswersInEitherCase) {
    g_language = LANG_GERMAN;
    // Changing g_language alone is not enough; the strings have to be applied after it.
    apply_language_strings();
    for (unsigned char key : {0xE4, 0xC4}) {  // a and A umlaut in cp1252
        run("nt|Frage|aq|\xC4" "ndern|at| Antwort|pg||");
        // The cast matters where char is signed: 0xC4 would then be negative and never equal to
        // the int constant.
        ASSERT_EQ(static_cast<unsigned char>(answer_button_accelerator()), 0xC4);
        Message m;
        m.window = g_deal_window;
        m.id = MSG_KEYDOWN;
        m.char_code = key;
        // The key goes through the input queue to the deal window, so the window's own key
        // handling is tested along with the letter comparison.
        queue_input(m);
        pump();
        EXPECT_EQ(commentary(), "Frage Antwort") << int(key);
    }
    // The language is global, so it is put back to English.
    g_language = LANG_ENGLISH;
    apply_language_strings();
}

TEST_F(MovieProgram, TheAnswerButtonRowComesFromHq) {
    run("hq|k|aq|Go on|");
    ASSERT_TRUE(is_window(g_answer_button.button));
    // The letter k counts as 10 from a = 0. This row lies well above the toolbar, so the top is
    // not moved.
    EXPECT_EQ(window_rect(g_answer_button.button).top, 201);  // 525 / 26 x 10, truncated
}

TEST_F(MovieProgram, TheAnswerButtonIsDrawnRaisedWithItsCaption) {
    run("aq|Next|");
    pump();
    Bitmap shot = grab_window(g_deal_window);
    Rect r = window_rect(g_answer_button.button);
    EXPECT_EQ(shot.pixel(r.left + 5, r.top), rgb(255, 255, 255)) << "light top edge";
    EXPECT_EQ(shot.pixel(r.left + 3, r.top + 3), rgb(212, 208, 200)) << "button face";
    int dark = 0;
    // The margin of 4 pixels keeps the dark edges of the raised frame out of the count, leaving
    // the face and its caption.
    for (int y = r.top + 4; y < r.bottom - 4; ++y)
        for (int x = r.left + 4; x < r.right - 4; ++x)
            if (shot.pixel(x, y).r < 100) ++dark;
    EXPECT_GT(dark, 20) << "the caption is drawn";
}

TEST_F(MovieProgram, ReturnContinuesWhileTheButtonIsThereAndAltLetterIsTheLetter) {
    run("aq|Yes|at|x|aq|Again|");
    EXPECT_EQ(answer_button_accelerator(), 'Y');
    // A result of 0 means that the key was used. A key with no meaning here, like the Q below,
    // comes back unchanged.
    EXPECT_EQ(movie_nav_key(KEY_RETURN), 0u);
    EXPECT_EQ(commentary(), "x");
    EXPECT_EQ(answer_button_accelerator(), 'A') << "the button stays for the next AQ with its new letter";
    EXPECT_EQ(window_text(g_answer_button.button), "&Again");
    EXPECT_EQ(movie_nav_key('Q'), static_cast<unsigned>('Q'));
}

// A document opened while the run's last steps are going (as a followed link or a nested LM does) is
// left alone by the run that opened it.
TEST_F(MovieProgram, TheStepsAfterThePageStopWhenAnotherDocumentTakesOver) {
    // These are static because the lambda captures nothing and can reach only such variables. They
    // outlive the test body, which is why reopened is set anew.
    static WindowProc deal_proc;
    static bool reopened;
    reopened = false;
    deal_proc = replace_window_proc(g_deal_window, [](Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
        if (msg == MSG_PAINT && !reopened) {
            // The flag is set before the reset, so that a further paint message cannot start a
            // second takeover.
            reopened = true;
            movie_reset();  // what opening a document does first
        }
        return deal_proc(w, msg, wp, lp);
    });
    // BT changes the page height, so the window is invalid when the answer button asks for a repaint.
    run("bt||ne||aq|Go|");
    EXPECT_TRUE(reopened);
    EXPECT_FALSE(g_navigation.silent_replay) << "the NE of the document before must not reach the new one";
    EXPECT_FALSE(timer_running(g_deal_window, TIMER_MOVIE_PAUSE));
    // The same movie is run again with the original procedure as a counter-check: it shows that
    // the silent mode was missing because of the takeover.
    replace_window_proc(g_deal_window, deal_proc);
    deal_proc = nullptr;
    run("bt||ne||aq|Go|");
    EXPECT_TRUE(g_navigation.silent_replay) << "without the takeover the NE makes the next step silent";
}

TEST_F(MovieProgram, AMovieOpenedByTheOpenerHaltsAtItsFirstStop) {
    write_file("BOOKS/LESSON.LIN", "nt|one|pg||at| two|");
    open_document_path("BOOKS\\LESSON.LIN");
    EXPECT_EQ(commentary(), "one");
    EXPECT_EQ(g_movie_stops.stop_count, 1);
    // A movie opened from a file leaves a resume point just as one loaded by run() does.
    movie_continue();
    EXPECT_EQ(commentary(), "one two");
}

TEST_F(MovieProgram, AnLmOpensAndRunsTheNextMovieAndTheRunBeforeLeavesIt) {
    write_file("BOOKS/FIRST.LIN", "nt|a|pg||lm|next.lin|at|b|");
    write_file("BOOKS/NEXT.LIN", "nt|next|aq|Go on|at| more|");
    open_document_path("BOOKS\\FIRST.LIN");
    // No movie_continue() is needed: the LM directly behind the PG is followed as part of the
    // halt. NEXT.LIN then halts at its own AQ while the run of FIRST.LIN is still finishing.
    EXPECT_EQ(commentary(), "next");
    // The name keeps the link's spelling although the file on disk is in capitals.
    EXPECT_EQ(g_document.name, "BOOKS\\next.lin");
    EXPECT_EQ(answer_button_accelerator(), 'G') << "the new movie's first stop shows its button";
    movie_continue();
    EXPECT_EQ(commentary(), "next more");
}

TEST_F(MovieProgram, APendingPauseNeverContinuesTheNextDocument) {
    write_file("BOOKS/PAUSE.LIN", "nt|a|pa|2|at|b|");
    write_file("BOOKS/OTHER.LIN", "nt|x|pg||at|y|");
    open_document_path("BOOKS\\PAUSE.LIN");
    ASSERT_TRUE(timer_running(g_deal_window, TIMER_MOVIE_PAUSE));
    open_document_path("BOOKS\\OTHER.LIN");
    // 3000 ms is longer than the 2-second pause of the first document; a surviving timer would add
    // "y" here.
    advance(3000);
    EXPECT_EQ(commentary(), "x");
}

TEST_F(MovieProgram, AnLfOpensAPackedMovie) {
    // The explicit length, 10 characters and 4 zero bytes, is needed because a string built from
    // the literal alone would end at the first zero.
    write_file("BOOKS/INDEX", std::string("PACKED.LIN\0\0\0\0", 14));
    write_file("BOOKS/DATA", "nt|packed|");
    // No PACKED.LIN lies in the folder as a file, so the link can be met only from the pack.
    write_file("BOOKS/START.LIN", "nt|a|lf|packed.lin|");
    open_document_path("BOOKS\\START.LIN");
    EXPECT_EQ(commentary(), "packed");
}

TEST_F(MovieProgram, MnSetsTheWindowTitleWithTheBookTitleInABook) {
    run("mn|Finesses|");
    EXPECT_EQ(window_text(g_deal_window), "Finesses");
    g_book.open = true;
    g_book.title = "Book";
    // The book's title is put in front only while a book is open, as the first run shows.
    run("mn|Title|");
    EXPECT_EQ(window_text(g_deal_window), "Book - Title");
}

TEST_F(MovieProgram, AnLmAfterAHaltOpensItsFileAtOnce) {
    write_file("BOOKS/NEXT.LIN", "nt|next|pg||");
    run("nt|a|aq|Go|lm|next.lin|at|b|");
    EXPECT_EQ(document_text(), "nt|next|pg||");
    // The button belongs to the AQ of the older movie, whose run returns before it gets to show
    // one.
    EXPECT_FALSE(is_window(g_answer_button.button)) << "the run that opened another file does nothing more";
    EXPECT_EQ(g_movie_requests.last_link_name, "next.lin");
}

TEST_F(MovieProgram, AnLmBeforeAnyStopOpensItsFile) {
    write_file("BOOKS/next.lin", "nt|next|");
    // The link is in capitals and the file in lower case, so the match ignores case. The PG behind
    // the LM is never reached.
    run("nt|a|lm|NEXT.LIN|pg||");
    EXPECT_EQ(document_text(), "nt|next|");
}

TEST_F(MovieProgram, AnLfThatNamesNoFileStaysHaltedAtTheLf) {
    const std::string movie = "nt|a|pg||at|b|lf|missing.lin|at|c|";
    run(movie);
    movie_continue();
    EXPECT_EQ(commentary(), "ab");
    // The resume point is kept, so the failed link does not end the movie: the next continue goes
    // on behind the LF and adds "c".
    EXPECT_NE(g_movie_stops.resume_offset, 0u);
    EXPECT_EQ(document_text(), movie);
    movie_continue();
    EXPECT_EQ(commentary(), "abc");
}

TEST_F(MovieProgram, AnLfOpensTheFileBesideTheDocument) {
    write_file("BOOKS/PART2.LIN", "nt|two|");
    run("nt|a|lf|part2.lin|at|b|");
    EXPECT_EQ(document_text(), "nt|two|");
}

TEST_F(MovieProgram, LinkedNamesStayInsideTheDocumentsFolder) {
    write_file("OUTSIDE.LIN", "nt|outside|");
    write_file("BOOKS/SUB/INNER.LIN", "nt|inner|");
    // The names try the parent folder with either slash, the root, a drive, and a path that goes
    // down one folder and up two. OUTSIDE.LIN does exist above BOOKS, so for the parent paths it
    // is a refusal that is tested, not a missing file.
    for (const char* name : {"..\\outside.lin", "../outside.lin", "\\outside.lin", "C:\\outside.lin", "sub\\..\\..\\outside.lin"}) {
        const std::string movie = std::string("nt|a|lm|") + name + "|";
        run(movie);
        EXPECT_EQ(document_text(), movie) << name;
    }
    run("nt|a|lm|sub\\inner.lin|");
    EXPECT_EQ(document_text(), "nt|inner|") << "a folder inside the document's folder is inside it";
}

TEST_F(MovieProgram, APackedFileCountsAsFound) {
    // Two entries of 14 and 9 bytes make the length of 23.
    write_file("BOOKS/INDEX", std::string("PACKED.LIN\0\0\0\0OTHER\0\0\0\x05", 23));
    write_file("BOOKS/DATA", "nt|packed|");
    load_movie("nt|a|");
    // open_movie_file() reads the name from g_tag_argument, where a link tag would have left it,
    // so it can be called without running a movie.
    g_tag_argument = "packed.lin";
    EXPECT_EQ(open_movie_file(0), 1);
    g_tag_argument = "absent.lin";
    EXPECT_EQ(open_movie_file(0), 0);
}

TEST_F(MovieProgram, ABookChapterNamedByALinkBecomesCurrentAndASideFileKeepsTheReturnPoint) {
    write_file("BOOKS/CH2.LIN", "nt|two|");
    write_file("BOOKS/SIDE.LIN", "nt|side|");
    g_book.open = true;
    g_book.chapters = {BookChapter{"One", "CH1.LIN"}, BookChapter{"Two", "CH2.LIN"}};
    g_book.current_entry = 0;
    run("nt|a|pg||lf|side.lin|");
    // SIDE.LIN is no chapter, so the current entry stays. The 1 checked below is the stop at which
    // the document was left, the place to return to.
    movie_continue();
    EXPECT_EQ(g_book.current_entry, 0);
    EXPECT_EQ(g_movie_board.side_file_return_stops, 1);
    // A chapter found in the list moves the current entry to its index, and the return point goes
    // back to -1, meaning none.
    run("lf|ch2.lin|");
    EXPECT_EQ(g_book.current_entry, 1);
    EXPECT_EQ(g_movie_board.side_file_return_stops, -1);
    g_tag_argument = "nothing.lin";
    // The entry is set back to 0 first, so that any change made by the failed call would show.
    g_book.current_entry = 0;
    EXPECT_EQ(open_movie_file(0), 0);
    EXPECT_EQ(g_book.current_entry, 0) << "a file that is not there changes nothing";
}

}  // namespace
