/*
 * Feeds short movie texts, two-character tags with their arguments between bars, through the movie
 * engine and checks what each tag leaves in the global state. Plain text and escapes are compared
 * through a table of cases; fonts, colours, rows, titles and the match room filter have tests of
 * their own. The fixture resets the shared state around each test, and its run helper goes as far
 * as the first pg stop, from where movie_continue moves on. A second run inside a test loads
 * another movie without that reset, so what earlier records set can still be there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/document_state.h"
#include "engine/book_state.h"
#include "engine/movie_state.h"
#include "engine/page_state.h"
#include "platform/system.h"
#include "base/language.h"
#include "base/user_profile.h"
#include "support/movie_support.h"
#include "support/program_fixture.h"
#include "engine/match_state.h"
#include "lessons/lesson_page_state.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"

namespace {

class PageTags : public ::testing::Test {
protected:
    // The engine keeps its state in globals, so it is reset before the test as well as after it;
    // gtest calls TearDown even when an ASSERT has ended the body early.
    void SetUp() override {
        reset_all_state();
        ensure_text_buffers();
        set_document_name("BOOKS\\TEST.LIN");
    }
    void TearDown() override { reset_all_state(); }
    // Returns at the first pg, or at the end of the text when there is none. State a test sets by
    // hand, such as the language or the match room, must be set before this call.
    void run(const std::string& text) {
        load_movie(text);
        movie_run_page(1);
    }
};

// An escape takes three characters of the commentary: a backquote, the marker and one raw byte.
// The byte is the code itself, not its digits, so code 15 is a single character.
std::string esc(char marker, int code) { return std::string{'`', marker, static_cast<char>(code)}; }

struct TextCase {
    const char* movie;
    std::string commentary;
};

// Takes WithParamInterface instead of TestWithParam, because PageTags already derives from
// testing::Test and a second Test base would be ambiguous.
class PageTextTable : public PageTags, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PageTextTable, AppendsWhatTheRecordsSay) {
    run(GetParam().movie);
    EXPECT_EQ(commentary(), GetParam().commentary) << GetParam().movie;
}

// The colour codes are offsets: cp writes 6 plus the digit (0 gives 6, 3 gives 9, 9 gives 15) and
// cs writes 16 plus the digit. Without an argument cp gives 15, the same as slot 9, while cs gives
// 26, one past slot 9.
INSTANTIATE_TEST_SUITE_P(
    Records, PageTextTable,
    ::testing::Values(
        TextCase{"nt|a|at|b|nt||", ""},                       // NT with no text empties the commentary
        TextCase{"nt|a|it|b|", "b"},                          // IT empties like NT
        TextCase{"nt|a|bo||at|b|bc|x|", "a {b}"},             // framed box: the arguments are ignored
        TextCase{"nt|a|tw|c|", "a ^C"},                       // tab to a column, upper-cased
        TextCase{"nt|a|tw||", "a ^"},
        TextCase{"cp|3|", esc('^', 9)},                        // text colour of slot 3
        TextCase{"cp|0|cp|9|cp||", esc('^', 6) + esc('^', 15) + esc('^', 15)},
        TextCase{"cp|x|", ""},                                 // no colour digit: nothing
        TextCase{"cs|0|cs|9|cs||", esc('^', 16) + esc('^', 25) + esc('^', 26)},
        TextCase{"fp|4|fp||fp|5|", esc('^', 4) + esc('^', 5)},  // style 5 does not exist
        TextCase{"ht|b|va|z|", esc('~', 'B') + esc('#', 'Z')},
        TextCase{"ht||va||", ""}));

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of TextCase.
// It prints the movie text as the parameter instead of the bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.movie; }

TEST_F(PageTags, TheGreyLimitIsWhereThePagePartBegan) {
    run("nt|one|pg||at| two|");
    movie_continue();
    EXPECT_EQ(commentary(), "one two");
    EXPECT_EQ(g_commentary.grey_limit, 3u);
}

TEST_F(PageTags, AFullCommentaryBeepsAndKeepsItsLastByteForTheTerminator) {
    std::string movie;
    // Nine records of 11,999 characters make 107,991, more than the commentary takes.
    for (int i = 0; i < 9; ++i) movie += "at|" + std::string(11999, 'x') + "|";
    int beeps = platform::beep_count();
    run(movie);
    EXPECT_EQ(g_commentary.length, COMMENTARY_LIMIT - 1);
    EXPECT_EQ(commentary_bytes()[COMMENTARY_LIMIT - 1], '\0');
    EXPECT_GT(platform::beep_count(), beeps);
}

TEST_F(PageTags, EscapesStopShortOfTheEndOfTheCommentary) {
    std::string movie;
    for (int i = 0; i < 8; ++i) movie += "at|" + std::string(11999, 'x') + "|";
    // Eight records make 95,992 characters and the y run adds 4,002, which gives 99,994. The first
    // cp still finds room and its three characters bring the length to 99,997; the second is
    // dropped whole, not cut.
    movie += "at|" + std::string(99995 - 8 * 11999 - 1, 'y') + "|cp|1|cp|2|";
    run(movie);
    EXPECT_EQ(g_commentary.length, 99997u) << "one escape below 99,995 characters, none after";
}

TEST_F(PageTags, StylesAreSetAndMadeByTheirRecords) {
    // The first digit of each argument picks the style and the rest is the value: fh 27 gives
    // style 2 size 7. The face and sizes alone make no font; that takes an fm record, which is
    // absent here, so fd has nothing to select.
    run("fh|27|fb|27|fi|21|fu|21|ff|2Arial|fd|2|");
    const TextStyle& s = g_text_styles.style[2];
    EXPECT_EQ(s.size, 7);
    EXPECT_EQ(s.weight, 7);
    EXPECT_EQ(s.italic, 1);
    EXPECT_EQ(s.underline, 1);
    EXPECT_STREQ(s.face, "Arial");
    EXPECT_EQ(g_text_styles.current_style, -1) << "FD of a style without a font sets none";
    // Size digit 5 becomes a height of -33 and weight digit 7 becomes 700 once fm makes the font.
    run("fh|35|fb|37|ff|3Times New Roman|fm|3|fd|3|");
    const TextStyle& t = g_text_styles.style[3];
    ASSERT_TRUE(t.font.valid());
    EXPECT_EQ(t.font.spec().height, -33);
    EXPECT_EQ(t.font.spec().weight, 700);
    EXPECT_EQ(t.line_height, 33);
    EXPECT_EQ(g_text_styles.current_style, 3);
    run("ff|3Times|fm|3|fd|3|fd||");
    EXPECT_EQ(g_text_styles.current_style, -1);
}

TEST_F(PageTags, BadStyleDigitsAreIgnored) {
    run("fh|55|fh|9|fb|0x|ff|7Arial|fm|1|fd|1|");
    for (const TextStyle& s : g_text_styles.style) {
        EXPECT_EQ(s.size, 5);
        EXPECT_EQ(s.weight, 5);
        EXPECT_EQ(s.face[0], '\0');
        EXPECT_FALSE(s.font.valid());
    }
    // A face name is cut to 19 characters, not refused.
    run("ff|1" + std::string(40, 'F') + "|");
    EXPECT_EQ(std::string(g_text_styles.style[1].face), std::string(19, 'F'));
}

TEST_F(PageTags, ColourSlotsAndTheTableBackground) {
    // The first digit is the slot and the rest the level, so 2255 sets slot 2 to 255. The
    // background takes its colour from the three levels of the slot bg names.
    run("cr|2255|cg|2128|cb|20|cd|2|bg|2|");
    EXPECT_EQ(g_colour_slots.red[2], 255);
    EXPECT_EQ(g_colour_slots.green[2], 128);
    EXPECT_EQ(g_colour_slots.blue[2], 0);
    EXPECT_EQ(g_colour_slots.current_slot, 2);
    EXPECT_EQ(g_colour_slots.table_background.color(), platform::rgb(255, 128, 0));
    // After the slot digit 3 the number is 12345, of which 1234 is kept. An empty cd selects no
    // slot, and an empty bg turns the table white.
    run("cr|312345|cd||bg||");
    EXPECT_EQ(g_colour_slots.red[3], 1234) << "the number is read from four characters";
    EXPECT_EQ(g_colour_slots.current_slot, -1);
    EXPECT_EQ(g_colour_slots.table_background.color(), platform::rgb(255, 255, 255));
}

TEST_F(PageTags, RowsFlagsAndFrame) {
    // Row letters count from a = 0 in either case, so B is 1 and z is 25.
    run("hf|B|hb|c|wb|z|hq|a|bt||tu|x|3d|4|cq|3|tb|yes|");
    EXPECT_EQ(g_page_rows.hf, 1);
    EXPECT_EQ(g_page_rows.hb, 2);
    EXPECT_EQ(g_page_rows.wb, 25);
    EXPECT_EQ(g_page_rows.hq, 0);
    EXPECT_EQ(g_movie_flags.full_height_text, 1);
    EXPECT_EQ(g_page_frame.tu, 1);
    EXPECT_EQ(g_page_frame.depth_3d, 4);
    EXPECT_EQ(g_page_frame.cq, 3);
    EXPECT_EQ(g_page_frame.tb, 1);
    // Anything but a letter lands on row 25, the same as z. An empty tu gives -1 rather than 0,
    // and cq 5 falls back to 0.
    run("hf|1|tu||cq|5|tb|n|st||");
    EXPECT_EQ(g_page_rows.hf, 25) << "a row is a letter";
    EXPECT_EQ(g_page_frame.tu, -1);
    EXPECT_EQ(g_page_frame.cq, 0);
    EXPECT_EQ(g_page_frame.tb, 0);
    EXPECT_EQ(g_movie_flags.full_height_text, 0);
}

TEST_F(PageTags, TextShownSwitchesToTheLessonView) {
    // The deal and the kt record leave the lesson view off; the text of the nt record turns it on.
    run("md|3SA,,,|kt||pg||");
    EXPECT_FALSE(g_document.lesson_view);
    run("nt|hello|");
    EXPECT_TRUE(g_document.lesson_view);
}

TEST_F(PageTags, PageTitleOfMnInAndOutsideABook) {
    run("mn|Finesses|");
    EXPECT_EQ(g_page_title.text, "Finesses");
    EXPECT_EQ(g_page_title.title_shown, 1);
    run("mn|" + std::string(150, 't') + "|");
    EXPECT_EQ(g_page_title.text.size(), 99u);
    run("mn|Finesses|st||");
    EXPECT_EQ(g_page_title.title_shown, 0);
}

TEST_F(PageTags, ChapterTitleStyleOfP1) {
    g_language = LANG_POLISH;
    // The fields are red, green, blue, then weight, height and face of font 1, the same three for
    // font 2, the character count of font 1, x, y and y2. The empty ninth field is the face of
    // font 2, so that font is not made although its weight and height are given.
    run("p1|10,20,30,700,-24,Arial,400,-18,,5,12,34,56|");
    const ChapterTitleStyle& t = g_chapter_title_style;
    EXPECT_EQ(t.colour, platform::rgb(10, 20, 30));
    ASSERT_TRUE(t.font1.valid());
    EXPECT_EQ(t.font1.spec().weight, 700);
    EXPECT_EQ(t.font1.spec().height, -24);
    EXPECT_EQ(t.font1.spec().charset, 238);
    EXPECT_FALSE(t.font2.valid()) << "font 2 has no face";
    EXPECT_EQ(t.font1_chars, 5);
    EXPECT_EQ(t.x, 12);
    EXPECT_EQ(t.y, 34);
    EXPECT_EQ(t.y2, 56);
    g_language = LANG_ENGLISH;
    run("p1|1,2|");
    EXPECT_EQ(g_chapter_title_style.colour, platform::rgb(1, 2, 0)) << "missing fields are 0";
    EXPECT_EQ(g_chapter_title_style.font1.spec().charset, 0);
}

// A record is taken whole or not at all: one font value out of range also keeps the colour and x
// of the good record before it. Heights reach 200 either way and weights run from 0 to 1000, so
// 201, 1001 and -1 are refused.
TEST_F(PageTags, AChapterTitleFontPastWhatAPageShowsLeavesTheStyleAsItWas) {
    run("p1|10,20,30,700,-24,Arial,400,-18,Times,5,12,34,56|");
    const char* beyond[] = {
        "p1|1,2,3,700,-999,Arial,400,-18,Times,1,2,3,4|",     // font 1 too high
        "p1|1,2,3,700,201,Arial,400,-18,Times,1,2,3,4|",
        "p1|1,2,3,5000,-24,Arial,400,-18,Times,1,2,3,4|",     // font 1 too heavy
        "p1|1,2,3,-1,-24,Arial,400,-18,Times,1,2,3,4|",
        "p1|1,2,3,700,-24,Arial,400,99999,Times,1,2,3,4|",    // font 2 too high
        "p1|1,2,3,700,-24,Arial,1001,-18,Times,1,2,3,4|",
    };
    for (const char* record : beyond) {
        run(record);
        const ChapterTitleStyle& t = g_chapter_title_style;
        EXPECT_EQ(t.colour, platform::rgb(10, 20, 30)) << record;
        EXPECT_EQ(t.font1.spec().height, -24) << record;
        EXPECT_EQ(t.font2.spec().height, -18) << record;
        EXPECT_EQ(t.x, 12) << record;
    }
    // The bounds themselves are taken; font 2 without a face is not looked at.
    run("p1|1,2,3,1000,-200,Arial,0,99999,,1,2,3,4|");
    EXPECT_EQ(g_chapter_title_style.font1.spec().height, -200);
    EXPECT_EQ(g_chapter_title_style.font1.spec().weight, 1000);
    EXPECT_FALSE(g_chapter_title_style.font2.valid());
}

TEST_F(PageTags, TheMatchRoomFilterSplitsABoardsText) {
    g_match.match_document = true;
    g_match.it_state = -1;
    g_match.room_viewed = 0;
    // In the open room, the it record replaces "both" with "open", and the nt after it is skipped.
    run("nt|both|pg||it|open|pg||nt|closed|");
    EXPECT_EQ(commentary(), "both");
    movie_continue();
    EXPECT_EQ(commentary(), "open");
    movie_continue();
    EXPECT_EQ(commentary(), "open") << "the open room does not see the NT after the IT";
    // The filter remembers that it has passed an it record, so it_state goes back to -1 before the
    // next movie; otherwise the first nt would be judged as text after an it.
    g_match.it_state = -1;
    g_match.room_viewed = 1;
    run("nt|both|pg||it|open|pg||nt|closed|");
    movie_continue();
    EXPECT_EQ(commentary(), "both") << "the closed room skips the IT";
    movie_continue();
    EXPECT_EQ(commentary(), "closed");
    g_match.pairs_event = true;
    g_match.it_state = -1;
    run("it|open|nt|closed|");
    EXPECT_EQ(commentary(), "closed") << "no filter in a pairs event";
}

}  // namespace
