/*
 * Checks how a training deal is found from its contents entry: the entry name becomes a file
 * extension, the level's index is searched for a record with that extension, and a plain file in
 * the level's folder is the fallback. The lookup takes its input from global state, the training
 * level and the current book entry, and leaves the document name, the pack slice and the level
 * there for the opener to use. Further tests cover entering the training contents page and the
 * fonts it draws with. Tests that call start() write the minimal book before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "pack_builder.h"
#include "shell/document_opener.h"
#include "engine/document_state.h"
#include "engine/book_state.h"
#include "platform/system.h"
#include "platform/window.h"
#include "problems/training.h"
#include "problems/training_contents.h"
#include "program_fixture.h"
#include "base/app_state.h"
#include "engine/file_pack.h"
#include "base/fonts.h"
#include "base/language.h"
#include "base/user_profile.h"
#include "table/deal_window.h"
#include "shell/commands.h"

namespace {

std::string record(const std::string& name, long offset) { return index_record(name, offset); }

// The index is passed as raw bytes with an explicit size, so a test can cut it anywhere, even
// inside a record's offset.
int scan(const std::string& index, const std::string& key, std::string& name, long& start, long& end) {
    return find_deal_in_level_index(reinterpret_cast<const unsigned char*>(index.data()), index.size(), key, name,
                                    start, end);
}

// A three-digit number is squeezed into two characters: its leading 1 goes and its middle digit
// becomes a letter, 0 giving A while 1 and 2 both give B. So C-107 becomes CA7, and A-125 becomes
// AB5. Shorter names just lose the dash.
TEST(DealLookupKey, EntryNamesGiveTheProblemFileExtension) {
    struct Case {
        const char* entry;
        const char* key;
    } cases[] = {
        {"C-107", "CA7"}, {"C-117", "CB7"}, {"C-07", "C07"}, {"A-105", "AA5"}, {"A-113", "AB3"},
        {"A-12", "A12"},  {"A-125", "AB5"}, {"C-1x", "C1x"}, {"C-1", "C1"},    {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(deal_lookup_key(c.entry), c.key) << c.entry;
}

// A record stores no length: the slice ends where the next record's data starts, so C-107.CA7 runs
// from 4000 to 10203. A failed search must also wipe the results of the search before it, which is
// why the same variables are used again for CA9.
TEST(LevelIndex, FindsTheRecordWhoseExtensionIsTheKey) {
    const std::string index = record("NOTES", 0) + record("C-105.CA5", 120) + record("C-107.CA7", 4000) +
                              record("C-117.CB7", 10203);
    std::string name;
    long start = 0, end = 0;
    ASSERT_EQ(scan(index, "CA7", name, start, end), 1);
    EXPECT_EQ(name, "C-107.CA7");
    EXPECT_EQ(start, 4000);
    EXPECT_EQ(end, 10203);  // up to the next record's data
    ASSERT_EQ(scan(index, "cb7", name, start, end), 1);  // letters match in either case
    EXPECT_EQ(start, 10203);
    EXPECT_EQ(end, PACK_END_MARKER);  // the last record runs to the end of DATA
    EXPECT_EQ(scan(index, "CA9", name, start, end), 0);
    EXPECT_EQ(start, -1);
    EXPECT_TRUE(name.empty());
}

TEST(LevelIndex, DamagedIndexesAnswerNotFound) {
    std::string name;
    long start = 0, end = 0;
    // A name of 15 characters without a dot ends the scan before a later match.
    EXPECT_EQ(scan(record("ABCDEFGHIJKLMNOP", 0) + record("C-107.CA7", 10), "CA7", name, start, end), 0);
    // Fourteen characters are still a name.
    EXPECT_EQ(scan(record("ABCDEFGHIJKLMN", 0) + record("C-107.CA7", 10), "CA7", name, start, end), 1);
    // The matching record cut inside its offset bytes.
    std::string cut = record("C-107.CA7", 10);
    // The record loses one byte at its end, so its name still matches but its offset can no longer
    // be read.
    cut.pop_back();
    EXPECT_EQ(scan(cut, "CA7", name, start, end), 0);
    // An extension with no end.
    EXPECT_EQ(scan(std::string("C-107.CA7"), "CA7", name, start, end), 0);
    // The record after the match cut short: the slice cannot be settled.
    std::string next_cut = record("C-107.CA7", 10) + "C-10";
    EXPECT_EQ(scan(next_cut, "CA7", name, start, end), 0);
    // Offsets going backwards.
    EXPECT_EQ(scan(record("C-107.CA7", 500) + record("C-108.CA8", 100), "CA7", name, start, end), 0);
    EXPECT_EQ(scan("", "CA7", name, start, end), 0);
    // An empty key must not match, even though the index holds a sound record.
    EXPECT_EQ(scan(record("C-107.CA7", 0), "", name, start, end), 0);
}

class TrainingContentsTest : public ProgramTest {
protected:
    // The wanted title is put second, behind a dummy, so a lookup that ignored current_entry and
    // took the first chapter would fail.
    void choose_entry(const std::string& title) {
        g_book.chapters = {BookChapter{"Other", "", 1, 0, 0}, BookChapter{title, "", 1, 0, 0}};
        g_book.current_entry = 1;
    }
};

TEST_F(TrainingContentsTest, AnIndexRecordWinsOverAPlainFileAndTheOpenerReadsItsSlice) {
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    // The offsets follow from the DATA written next: "first " fills bytes 0 to 5, and the 15
    // characters of "Packed deal 107" fill 6 to 20, so the third record starts at 21.
    write_file("HANDS/2/INDEX", record("C-105.CA5", 0) + record("C-107.CA7", 6) + record("C-108.CA8", 21));
    write_file("HANDS/2/DATA", std::string("first ") + "Packed deal 107" + "third");
    write_file("HANDS/2/PLAIN.CA7", "plain file");
    set_training_level(2);
    choose_entry("C-107");
    // The beep count keeps running, so the tests compare it with its value just before the call
    // instead of with zero.
    const int beeps = platform::beep_count();
    ASSERT_EQ(locate_deal_file(), 1);
    EXPECT_EQ(platform::beep_count(), beeps);
    EXPECT_EQ(g_document.name, "HANDS\\2\\C-107.CA7");
    EXPECT_EQ(g_training.problem_file_name, "C-107.CA7");
    EXPECT_EQ(g_contents_level, 2);
    EXPECT_EQ(g_pack_lookup.start, 6);
    EXPECT_EQ(g_pack_lookup.end, 21);

    // The document name matches no file on disk here. The opener has to use the slice in
    // g_pack_lookup, and the exact length shows that neither neighbour in DATA leaks in.
    open_document();
    EXPECT_EQ(g_document.mode, DOC_TEXT);
    EXPECT_EQ(std::string(g_document_text(), g_document.length), "Packed deal 107");
}

// C-117 looks for the extension CB7. The index has no such record, two files of level 4 match in
// different letter case, and the one in level 3 must be passed over. A start of -1 tells the
// opener that there is no slice to cut.
TEST_F(TrainingContentsTest, WithoutAnIndexRecordThePlainFileOfTheLevelIsTaken) {
    write_file("HANDS/4/INDEX", record("C-105.CA5", 0));
    write_file("HANDS/4/zz.cb7", "later");
    write_file("HANDS/4/Deal.CB7", "first in order");
    write_file("HANDS/3/X.CB7", "another level");
    set_training_level(4);
    choose_entry("C-117");
    ASSERT_EQ(locate_deal_file(), 1);
    EXPECT_EQ(g_document.name, "HANDS\\4\\Deal.CB7");
    EXPECT_EQ(g_pack_lookup.start, -1);
    EXPECT_EQ(g_contents_level, 4);
}

TEST_F(TrainingContentsTest, NoFileBeepsAndChangesNothing) {
    // The extension CA5 belongs to C-105, so this file must not be taken for C-107, although its
    // base name says so.
    write_file("HANDS/1/C-107.CA5", "other deal");
    set_training_level(1);
    g_document.name = "BOOKS\\BOOK.LIN";
    g_contents_level = 0;
    for (const char* title : {"C-107", ""}) {
        choose_entry(title);
        const int beeps = platform::beep_count();
        EXPECT_EQ(locate_deal_file(), 0) << title;
        EXPECT_EQ(platform::beep_count(), beeps + 1);
        EXPECT_EQ(g_document.name, "BOOKS\\BOOK.LIN");
        EXPECT_EQ(g_contents_level, 0);
        EXPECT_TRUE(g_training.problem_file_name.empty());
    }
    // The book has two chapters here, so index 7 lies past the end and must be refused before it
    // is used.
    g_book.current_entry = 7;  // no such entry
    EXPECT_EQ(locate_deal_file(), 0);
}

// Levels 1 and 5 are the ends of the range and are kept; 0, 6 and -1 fall back to 3. The lesson
// view is switched on again in each round, so that every call has to clear it.
TEST_F(TrainingContentsTest, EnteringShowsPageTwoAndPutsALevelOutsideTheRangeAtThree) {
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    struct Case {
        int level;
        int shown;
    } cases[] = {{0, 3}, {6, 3}, {-1, 3}, {1, 1}, {5, 5}};
    for (const Case& c : cases) {
        set_training_level(c.level);
        g_document.lesson_view = true;
        EXPECT_EQ(enter_training_contents(), 0);
        EXPECT_EQ(g_training_level, c.shown) << c.level;
        EXPECT_EQ(g_deal_window_state.page, 2);
        EXPECT_FALSE(g_document.lesson_view);
        EXPECT_EQ(g_training.help_file, "TRAINING.HLP");
        EXPECT_TRUE(g_training_fonts.text.valid());
        EXPECT_TRUE(platform::is_visible(g_deal_window));
    }
}

TEST_F(TrainingContentsTest, EnteringMakesTheDealWindowWhenThereIsNone) {
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    platform::destroy_window(g_deal_window);
    ASSERT_FALSE(platform::is_window(g_deal_window));
    enter_training_contents();
    EXPECT_TRUE(platform::is_window(g_deal_window));
    EXPECT_EQ(g_deal_window_state.page, 2);
}

// Choice 1 gives a height of 19, while -1 and 2 give 17. Polish changes the character set and
// leaves the height alone.
TEST_F(TrainingContentsTest, TextFontFollowsTheFontChoiceAndLanguage) {
    struct Case {
        int choice;
        int language;
        int height;
        int charset;
    } cases[] = {{-1, LANG_ENGLISH, 17, 0}, {1, LANG_ENGLISH, 19, 0}, {2, LANG_ENGLISH, 17, 0},
                 {-1, LANG_POLISH, 17, 238}};
    for (const Case& c : cases) {
        g_display_options.font_choice = c.choice;
        g_language = c.language;
        create_text_fonts();
        const platform::FontSpec& s = g_training_fonts.text.spec();
        EXPECT_EQ(s.height, c.height) << c.choice;
        EXPECT_EQ(s.weight, 500);
        EXPECT_EQ(s.face, "Arial");
        EXPECT_EQ(s.charset, c.charset);
        EXPECT_EQ(g_training_fonts.title_large.spec().height, 30);
        EXPECT_EQ(g_training_fonts.title_small.spec().weight, 700);
        EXPECT_FALSE(g_training_fonts.contest_large.valid());
    }
    // The contest fonts are made only while a contest runs, so the flag must be set before the
    // fonts are created again.
    g_training.contest_running = true;
    create_text_fonts();
    EXPECT_EQ(g_training_fonts.contest_large.spec().height, 44);
    EXPECT_EQ(g_training_fonts.contest_small.spec().height, 22);
}

TEST_F(TrainingContentsTest, TheFontCommandsRebuildTheTextFont) {
    write_minimal_book();
    ASSERT_EQ(start(), 1);
    g_display_options.font_choice = -1;
    create_text_fonts();
    // The command has to rebuild the font by itself: no create_text_fonts() follows, yet the
    // height goes from the 17 of choice -1 to 19.
    font_command(1113);  // Times New Roman
    EXPECT_EQ(g_training_fonts.text.spec().height, 19);
}

}  // namespace
