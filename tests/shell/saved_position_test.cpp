/*
 * Checks how the hand series list and the position file are parsed from bytes, how a movie is
 * stepped to a saved position, and how start() restores one in a folder of test files. The parser
 * and seek tests call their functions directly, without starting the program. The restore tests
 * first write the files and fill g_book, then call start(), which reads and deletes the position
 * file, and then look at g_book, g_saved_position, g_navigation and the window. The last test goes
 * the other way, from g_document through save_last_position() to a file that is parsed again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/document_opener.h"
#include "engine/document_state.h"
#include "engine/book_state.h"
#include "engine/navigation_state.h"
#include "platform/event_loop.h"
#include "platform/media.h"
#include "platform/shell_open.h"
#include "platform/window.h"
#include "support/program_fixture.h"
#include "shell/saved_position.h"
#include "table/deal_window.h"

namespace fs = std::filesystem;

namespace {

// Opened as binary so that line ends, zero bytes and the end-of-file byte reach the parsers
// unchanged. A file that cannot be opened gives an empty string.
std::string fixture(const std::string& name) {
    std::ifstream in(fs::path(DEALCRAFT_FIXTURES) / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The length goes along with the pointer, so the parser gets zero bytes inside the text as well
// and needs no terminator after it.
HandSeriesList parse_list(const std::string& s) {
    return parse_hand_series_list(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

SavedPosition parse_position(const std::string& s) {
    return parse_position_file(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

TEST(HandSeriesList, FixtureFiles) {
    HandSeriesList l = parse_list(fixture("htypes/51_lines"));
    // The fixture has 51 lines and the list holds at most 50, so the last line is dropped. The
    // field last is the index of the last entry, not the count.
    ASSERT_EQ(l.entries.size(), 50u);
    EXPECT_EQ(l.last, 49);
    EXPECT_EQ(l.entries[49].code, "S49");
    EXPECT_EQ(l.entries[49].description, "Series 49");

    l = parse_list(fixture("htypes/long_fields"));
    ASSERT_EQ(l.entries.size(), 2u);  // the seven-letter code could never match a file: no entry
    EXPECT_EQ(l.entries[0].code, "ABC");
    EXPECT_EQ(l.entries[0].description, std::string(49, 'd'));
    EXPECT_EQ(l.entries[1].code, "XYZ");

    l = parse_list(fixture("htypes/lf_only"));
    ASSERT_EQ(l.entries.size(), 2u);
    EXPECT_EQ(l.entries[0].description, "First");
    EXPECT_EQ(l.entries[1].code, "DEF");

    l = parse_list(fixture("htypes/eof_byte"));
    EXPECT_EQ(l.entries.size(), 3u);
    EXPECT_EQ(l.last, 2);
}

TEST(HandSeriesList, LineCases) {
    std::string fifty;
    for (int i = 0; i < 50; ++i) fifty += "C" + std::to_string(i) + ",d\r\n";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> codes;
    };
    // A line counts once it has a code that is not empty and a comma after it: "DEF,two" is an
    // entry even without a line end, while "DE" at the end of the text is not.
    const Case cases[] = {
        {"empty", "", {}},
        {"exactly fifty", fifty, {}},
        {"last line without its line end", "ABC,one\r\nDEF,two", {"ABC", "DEF"}},
        {"the end inside a code", "ABC,one\r\nDE", {"ABC"}},
        {"a line without a comma", "ABC\r\nDEF,two\r\n", {"DEF"}},
        {"an empty code", ",nothing\r\nDEF,two\r\n", {"DEF"}},
        {"blank lines", "\r\n\r\nABC,one\r\n", {"ABC"}},
        {"end-of-file byte first", "\x1a" "ABC,one\r\n", {}},
        {"CR alone", "ABC,one\rDEF,two\r", {"ABC", "DEF"}},
        {"a comma in the description", "ABC,one, two\r\n", {"ABC"}},
    };
    for (const Case& c : cases) {
        HandSeriesList l = parse_list(c.text);
        // This case has no codes listed and is checked by count alone. It must leave the loop
        // before the assertion below, which would expect 0 entries.
        if (std::string(c.what) == "exactly fifty") {
            EXPECT_EQ(l.entries.size(), 50u);
            continue;
        }
        ASSERT_EQ(l.entries.size(), c.codes.size()) << c.what;
        for (std::size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(l.entries[i].code, c.codes[i]) << c.what;
        // The size is made an int before 1 is taken off, so an empty list expects last to be -1.
        EXPECT_EQ(l.last, static_cast<int>(c.codes.size()) - 1) << c.what;
    }
    // Only the first comma separates; later ones belong to the description.
    EXPECT_EQ(parse_list("ABC,one, two\r\n").entries[0].description, "one, two");
}

TEST(PositionFile, BookMatchAndDamaged) {
    SavedPosition p = parse_position(fixture("lastfile/book"));
    EXPECT_EQ(p.kind, POSITION_BOOK);
    EXPECT_EQ(p.name, "BOOK.bok");
    EXPECT_EQ(p.chapter, 1);
    EXPECT_EQ(p.page, 2);       // bytes 0, 3: 0 * 100 + 3 - 1
    EXPECT_EQ(p.question, -1);  // byte 9: no question
    EXPECT_EQ(p.step, 2);

    p = parse_position(fixture("lastfile/match"));
    EXPECT_EQ(p.kind, POSITION_MATCH);
    EXPECT_EQ(p.name, "hands\\MATCH\\M1.LIN");

    // A file that breaks off, or whose name has no closing zero byte, is dropped whole instead of
    // giving a half-filled position.
    EXPECT_EQ(parse_position(fixture("lastfile/truncated")).kind, POSITION_NONE);
    EXPECT_EQ(parse_position(fixture("lastfile/no_name_end")).kind, POSITION_NONE);
    EXPECT_EQ(parse_position("").kind, POSITION_NONE);

    // Page bytes of 0 mean the contents (page -1); two-byte fields are base-100.
    p = parse_position(std::string("X.bok\0", 6) + std::string("\x05\x00\x00\x0c\x02\x07", 6));
    // After the name and its zero byte come six bytes: chapter, two for the page, question, two
    // for the step. The lengths are passed to std::string because the literals hold zeros that
    // would end them early.
    EXPECT_EQ(p.page, -1);
    // The question is stored with 10 added: byte 12 gives 2, and byte 9 gives -1, no question.
    EXPECT_EQ(p.question, 2);
    // Bytes 2 and 7 give 2 * 100 + 7; unlike the page, the step has no 1 taken off.
    EXPECT_EQ(p.step, 207);
    // A name of 100 characters fits; 101 does not.
    EXPECT_EQ(parse_position(std::string(100, 'n') + std::string(7, '\0')).kind, POSITION_BOOK);
    // The first of the seven zeros closes the name and the other six are the fields, so the two
    // checks differ only in the length of the name.
    EXPECT_EQ(parse_position(std::string(101, 'n') + std::string(7, '\0')).kind, POSITION_NONE);
}

TEST(PositionFile, MatchFormRoundTrips) {
    SavedPosition p = parse_position(make_match_position("hands\\M\\MATCH1.LIN", 3, 4));
    EXPECT_EQ(p.kind, POSITION_MATCH);
    EXPECT_EQ(p.name, "hands\\M\\MATCH1.LIN");
    // A path longer than the name field is cut, so the file still reads back.
    EXPECT_EQ(parse_position(make_match_position(std::string(300, 'p'), 0, 0)).kind, POSITION_MATCH);
}

// A movie that moves one stop per step up to its last stop, optionally changing mode at a stop.
struct FakeMovie {
    FakeMovie(int first, int last, int change_at = -1) : stops(first), last_stop(last), mode_change_at(change_at) {}
    int stops = 0;
    int last_stop = 0;
    // Stops start at 1 and only grow, so -1 is never met and the mode stays as it is.
    int mode_change_at = -1;
    int mode = 2;
    int steps = 0;
    std::vector<bool> seek_marks;
    void step() {
        ++steps;
        // Noted before the stop moves on, so each mark belongs to the distance still to go when
        // the step was asked for.
        seek_marks.push_back(g_navigation.chapter_seek);
        if (stops < last_stop) ++stops;
        if (stops == mode_change_at) mode = 4;
    }
    // The first field stays at 1 and there is never a question, so a target with another first
    // field cannot be reached.
    MoviePosition where() const { return MoviePosition{1, stops, -1}; }
};

// Gives 1 when the target is reached, 0 when a step no longer changes the position, and -1 when
// the mode changes on the way.
int seek(FakeMovie& m, MoviePosition target) {
    return seek_saved_position(target, [&] { m.step(); }, [&] { return m.where(); }, [&] { return m.mode; });
}

TEST(SeekSavedPosition, StopsAtTheTargetOrWhenNoStepMovesOn) {
    FakeMovie reachable{1, 10};
    // From stop 1 to stop 4 takes three steps, begun with 3, 2 and 1 stops to go; the marks below
    // are therefore true, true, false.
    EXPECT_EQ(seek(reachable, {1, 4, -1}), 1);
    EXPECT_EQ(reachable.stops, 4);
    // The chapter seek is marked while more than one stop is still to go.
    EXPECT_EQ(reachable.seek_marks, (std::vector<bool>{true, true, false}));

    FakeMovie shortened{1, 3};
    EXPECT_EQ(seek(shortened, {1, 50, -1}), 0);
    EXPECT_EQ(shortened.steps, 3);  // two steps forward, one that made no progress

    FakeMovie past_end{1, 3};
    // The first field 7 is never met, so the movie runs to its last stop and the step that moves
    // nothing ends the seek instead of looping for ever.
    EXPECT_EQ(seek(past_end, {7, 1, -1}), 0);

    FakeMovie leaves{1, 10, 3};
    // At stop 3 the mode turns from 2 to 4, and the seek gives up there although stop 8 lies
    // ahead.
    EXPECT_EQ(seek(leaves, {1, 8, -1}), -1);
    EXPECT_EQ(leaves.stops, 3);

    FakeMovie there{1, 10};
    there.stops = 5;
    // The position is compared before the first step, so a movie already at the target is not
    // moved.
    EXPECT_EQ(seek(there, {1, 5, -1}), 1);
    EXPECT_EQ(there.steps, 0);
}

TEST(SeekSavedPosition, QuestionsCountAsProgress) {
    int question = -1, steps = 0;
    // The stop never changes here, so a seek that watched stops alone would give up after its
    // first step.
    auto where = [&] { return MoviePosition{1, 2, question}; };
    auto step = [&] {
        ++steps;
        if (question < 3) ++question;
    };
    EXPECT_EQ(seek_saved_position({1, 2, 2}, step, where, [] { return 2; }), 1);
    EXPECT_EQ(question, 2);
    // This goes on from question 2: one step reaches 3, the next changes nothing, and the seek
    // ends with 0.
    EXPECT_EQ(seek_saved_position({1, 2, 9}, step, where, [] { return 2; }), 0);
}

class RestoreTest : public ProgramTest {
protected:
    // Must run before start(), which checks the stored chapter against these. Each start_a is 40
    // plus the index, so a test can tell which chapter's value was put back.
    void give_book(int chapters) {
        g_book.code = "B";
        for (int i = 0; i < chapters; ++i)
            g_book.chapters.push_back(BookChapter{"Chapter " + std::to_string(i), "CH" + std::to_string(i) + ".LIN", 1, 40 + i, 0});
    }
};

TEST_F(RestoreTest, WithoutAPositionTheBookOpensAtItsStart) {
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(platform::is_window(g_deal_window));
    EXPECT_TRUE(platform::is_visible(g_deal_window));
    EXPECT_TRUE(g_book.open);
    EXPECT_TRUE(g_book.start_file_allowed);
    EXPECT_EQ(g_book.current_entry, -1);
    EXPECT_FALSE(g_navigation.restoring_position);  // the restore is over
    EXPECT_EQ(g_document.name, "BOOKS\\BOOK.LIN");
}

TEST_F(RestoreTest, AfterAStartWithoutAPositionVideosAndDocumentsPlayAndTheWindowIsShown) {
    write_minimal_book();
    write_file("movies/intro.mpg", "video");
    write_file("movies/notes.txt", "notes");
    write_file("movies/lesson.lin", "se|intro.mpg|pv|notes.txt|pg||");
    ASSERT_EQ(start(), 1);
    std::vector<std::string> media, opened;
    // Set after start(), so only what the lesson plays is collected. Both hooks hold references to
    // the local vectors above.
    platform::set_media_hook([&](const std::string& c) {
        media.push_back(c);
        return 0;
    });
    platform::set_shell_open_hook([&](const std::string& url) {
        opened.push_back(url);
        return 1;
    });
    // The window is hidden and the book closed first, so the last check shows that opening the
    // lesson brings the window back.
    platform::show_window(g_deal_window, platform::SHOW_HIDE);
    g_book.open = false;
    box_answer = platform::RESULT_YES;  // the user lets the folder's documents go to the desktop
    open_document_path("movies\\lesson.lin");
    pump();
    // Both hooks are removed before the assertions: a failed ASSERT returns at once and would
    // leave them pointing at vectors that no longer exist.
    platform::set_media_hook(nullptr);
    platform::set_shell_open_hook(nullptr);
    ASSERT_EQ(media.size(), 3u);
    EXPECT_NE(media[1].find("intro.mpg"), std::string::npos);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("notes.txt"), std::string::npos);
    EXPECT_TRUE(platform::is_visible(g_deal_window));
}

TEST_F(RestoreTest, ABookPositionIsReadAndDeleted) {
    write_minimal_book();
    give_book(3);
    // The name is in small letters here and in capitals in the next test; start() finds and
    // deletes both.
    write_file("lastfile", fixture("lastfile/book"));
    ASSERT_EQ(start(), 1);
    EXPECT_FALSE(exists("lastfile"));
    EXPECT_EQ(g_book.current_entry, 1);
    EXPECT_EQ(g_saved_position.stored_page, 2);
    EXPECT_EQ(g_saved_position.stored_step, 2);
    EXPECT_FALSE(g_navigation.restoring_position);
    EXPECT_FALSE(g_navigation.silent_replay);
    EXPECT_FALSE(g_navigation.chapter_seek);
    EXPECT_EQ(g_book.chapters[1].start_a, 41);  // put back after the restore
    EXPECT_TRUE(platform::is_visible(g_deal_window));
    EXPECT_TRUE(g_deal_window_state.shown);
    EXPECT_TRUE(boxes.empty());
}

// With one chapter the only valid index is 0, so the stored 1 is out of range. The stored page 2
// is then not kept either: stored_page ends at -1, and the file is deleted all the same.
TEST_F(RestoreTest, AChapterTheBookNoLongerHasCountsAsNoPosition) {
    write_minimal_book();
    give_book(1);  // the stored chapter is 1
    write_file("LASTFILE", fixture("lastfile/book"));
    ASSERT_EQ(start(), 1);
    EXPECT_FALSE(exists("LASTFILE"));
    EXPECT_EQ(g_book.current_entry, -1);
    EXPECT_TRUE(g_book.start_file_allowed);
    EXPECT_EQ(g_saved_position.stored_page, -1);
    EXPECT_TRUE(platform::is_visible(g_deal_window));
}

TEST_F(RestoreTest, DamagedAndMatchPositions) {
    struct Case {
        const char* file;
        int entry;
    };
    for (const Case& c : {Case{"lastfile/truncated", -1}, Case{"lastfile/no_name_end", -1}, Case{"lastfile/match", 0}}) {
        // Each case gets a fresh program. The calls stay paired with the framework's own: the
        // first TearDown() answers its SetUp(), and its final TearDown() answers the last SetUp()
        // here.
        TearDown();
        SetUp();
        boxes.clear();
        write_minimal_book();
        give_book(3);
        write_file("LASTFILE", fixture(c.file));
        ASSERT_EQ(start(), 1) << c.file;
        EXPECT_FALSE(exists("LASTFILE")) << c.file;
        EXPECT_EQ(g_book.current_entry, c.entry) << c.file;
        EXPECT_TRUE(g_book.start_file_allowed) << c.file;
        EXPECT_TRUE(platform::is_visible(g_deal_window)) << c.file;
        EXPECT_TRUE(boxes.empty()) << c.file;
    }
}

TEST_F(RestoreTest, AStoredContentsPageShowsTheContents) {
    write_minimal_book();
    give_book(3);
    // Chapter 2, page bytes 0 and 0 for the contents, question byte 9 for none, step 0.
    write_file("LASTFILE", std::string("B.bok\0", 6) + std::string("\x02\x00\x00\x09\x00\x00", 6));
    ASSERT_EQ(start(), 1);
    EXPECT_EQ(g_book.current_entry, 2);
    EXPECT_EQ(g_saved_position.stored_page, -1);
    EXPECT_TRUE(g_book.start_file_allowed);
    EXPECT_FALSE(g_navigation.restoring_position);
    EXPECT_EQ(g_saved_position.text_pane_setting, -1);
}

TEST_F(RestoreTest, AMissingStartDocumentIsReportedAndEndsTheProgram) {
    for (bool with_position : {false, true}) {
        TearDown();
        SetUp();
        boxes.clear();
        // write_minimal_book() is left out on purpose: the start document is what must be missing.
        if (with_position) write_file("LASTFILE", fixture("lastfile/book"));
        // start() still gives 1, so the failure shows only in the message box and the quit. A
        // position file is used up even by a start that fails.
        EXPECT_EQ(start(), 1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Error");
        EXPECT_NE(boxes[0].text.find("BOOKS\\BOOK.LIN"), std::string::npos);
        EXPECT_TRUE(platform::quit_received());
        EXPECT_FALSE(exists("LASTFILE"));
    }
}

TEST_F(RestoreTest, TheHandSeriesListIsReadAtStartUp) {
    write_minimal_book();
    write_file("htypes", "ABC,Play of the hand\r\nDEF,Defence\r\n");
    ASSERT_EQ(start(), 1);
    ASSERT_EQ(g_hand_series.entries.size(), 2u);
    EXPECT_EQ(g_hand_series.entries[1].description, "Defence");
}

// No program is started: the document's name is all that is set before saving.
TEST_F(RestoreTest, TheMatchFormIsWrittenAsLastfile) {
    g_document.name = "hands\\M\\M1.LIN";
    save_last_position();
    SavedPosition p = parse_position(read_file("lastfile"));
    EXPECT_EQ(p.kind, POSITION_MATCH);
    EXPECT_EQ(p.name, "hands\\M\\M1.LIN");
}

}  // namespace
