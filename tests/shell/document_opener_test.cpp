/*
 * Writes documents and packs into the fixture's folder, opens them in the started program and
 * checks what is left in the global state: mode, text, length, board count and error boxes. Most
 * tests go through open(), which writes a file and opens it by path; the pack tests also fill
 * g_pack_lookup themselves and call open_document(). The later tests take single steps of the way,
 * such as the parsing of the name and the lookup of the series, and the text that introduces a
 * problem. g_document, g_pack_lookup and boxes carry over from one open to the next within a test,
 * so several tests check that nothing of the last document remains.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "pack_builder.h"
#include "base/folder_listings.h"
#include "shell/document_opener.h"
#include "engine/board_setup.h"
#include "engine/deal_types.h"
#include "engine/play_state.h"
#include "engine/document_state.h"
#include "engine/book_state.h"
#include "engine/navigation_state.h"
#include "platform/system.h"
#include "platform/window.h"
#include "problems/problem_files.h"
#include "support/program_fixture.h"
#include "base/app_state.h"
#include "engine/file_pack.h"
#include "base/language.h"
#include "shell/saved_position.h"
#include "table/deal_window.h"

namespace fs = std::filesystem;

namespace {

// The single qx marker makes the expected board count 1. The pack fixture has to hold these same
// bytes, line ends included, as both start-up tests compare against them.
const std::string LIN_BOOK = "pg||\r\nnt|First page|pg||\r\nnt|Second page|pg||\r\nqx|o1|pg||\r\n";

// Built from the stored length and not up to the first NUL, so a NUL inside the text takes part in
// the comparison.
std::string document_text() { return std::string(g_document_text(), g_document.length); }

class OpenerTest : public ProgramTest {
protected:
    // Copying a folder onto an existing one puts its contents straight into the test folder. This
    // bypasses write_file, and the callers do it before start(); the one copy made after start-up,
    // in the plain text test, has to drop the folder listings.
    void copy_fixture(const std::string& name) {
        fs::copy(fs::path(DEALCRAFT_FIXTURES) / name, folder, fs::copy_options::recursive);
    }
    // Start-up on a minimal book, then the document under test.
    void start_program() {
        write_minimal_book();
        ASSERT_EQ(start(), 1);
        ASSERT_TRUE(boxes.empty());
    }
    // The file is written under a path with slashes and opened under the same path with
    // backslashes, as the program names its documents. The result is 0 when the document is
    // refused.
    int open(const std::string& relative_with_slashes, const std::string& bytes) {
        write_file(relative_with_slashes, bytes);
        std::string name = relative_with_slashes;
        for (char& c : name)
            if (c == '/') c = '\\';
        return open_document_path(name);
    }
};

TEST_F(OpenerTest, StartUpOpensTheStartBookAsAMovie) {
    write_file("BOOKS/BOOK.LIN", LIN_BOOK);
    ASSERT_EQ(start(), 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(g_document.mode, DOC_LIN);
    EXPECT_EQ(document_text(), LIN_BOOK);
    EXPECT_EQ(g_document_text()[LIN_BOOK.size()], '\0');
    EXPECT_EQ(g_document.board_count, 1);
    EXPECT_EQ(g_commentary_text()[0], '\0');
    ASSERT_TRUE(platform::is_window(g_deal_window));
    EXPECT_TRUE(platform::is_visible(g_deal_window));
}

TEST_F(OpenerTest, TheStartBookInsideAPackOpensTheSame) {
    copy_fixture("pack");
    // Makes sure that the text compared below can only come from the pack.
    ASSERT_FALSE(exists("BOOKS/BOOK.LIN"));
    ASSERT_EQ(start(), 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(g_document.mode, DOC_LIN);
    EXPECT_EQ(document_text(), LIN_BOOK);
    EXPECT_EQ(g_document.board_count, 1);
    EXPECT_EQ(g_pack_lookup.start, -1);  // the slice is a one-shot request
    EXPECT_TRUE(platform::is_visible(g_deal_window));
}

TEST_F(OpenerTest, ADamagedPackIsTreatedAsMissing) {
    for (const char* pack : {"pack_bad_offsets", "pack_truncated"}) {
        for (bool plain_file : {false, true}) {
            // Each of the four runs needs a program that has not started yet, so the fixture is
            // taken down and set up again by hand. The pairs still balance: the framework made the
            // first SetUp and makes the last TearDown.
            TearDown();
            SetUp();
            boxes.clear();
            copy_fixture(pack);
            if (plain_file) write_file("BOOKS/BOOK.LIN", "nt|plain|pg||");
            ASSERT_EQ(start(), 1);
            if (plain_file) {
                EXPECT_TRUE(boxes.empty()) << pack;
                EXPECT_EQ(document_text(), "nt|plain|pg||") << pack;
            } else {
                ASSERT_EQ(boxes.size(), 1u) << pack;
                EXPECT_EQ(boxes[0].caption, "Error");
                EXPECT_EQ(g_document.mode, DOC_NONE);
            }
        }
    }
}

TEST_F(OpenerTest, ALinRecordTooLargeForTheBufferIsRefusedWhole) {
    start_program();
    // One byte over the limit refuses the whole record and leaves the text empty. A plain text of
    // that size is cut instead, see APlainTextStopsOneShortOfTheBufferForItsNul.
    EXPECT_EQ(open("hands/B/BIG.LIN", std::string(DOCUMENT_TEXT_MAX + 1, 'a')), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_NE(boxes[0].text.find("hands\\B\\BIG.LIN"), std::string::npos);
    EXPECT_EQ(g_document.mode, DOC_NONE);
    EXPECT_EQ(g_document_text()[0], '\0');

    boxes.clear();
    open("hands/B/FITS.LIN", std::string(DOCUMENT_TEXT_MAX, 'a'));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(g_document.mode, DOC_LIN);
    EXPECT_EQ(g_document.length, DOCUMENT_TEXT_MAX);
    EXPECT_EQ(g_document_text()[DOCUMENT_TEXT_MAX], '\0');

    // A NUL ends a plain file's record, so a long tail after it does no harm.
    open("hands/B/NUL.LIN", "pg||" + std::string(1, '\0') + std::string(DOCUMENT_TEXT_SIZE, 'a'));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(document_text(), "pg||");
}

TEST_F(OpenerTest, APackSliceIsTakenWholeAndBoundedToo) {
    start_program();
    // The length is given because the literal holds a NUL: four bytes, the NUL and five more make
    // 10.
    const std::string movie = std::string("pg||\0nt|x|", 10);
    // A record gives only where its entry starts. A.LIN therefore runs from 0 to 10, where BIG.LIN
    // begins, and BIG.LIN takes the rest of DATA, which is too large.
    write_file("hands/P/INDEX", index_record("A.LIN", 0) + index_record("BIG.LIN", static_cast<long>(movie.size())));
    write_file("hands/P/DATA", movie + std::string(DOCUMENT_TEXT_SIZE, 'b'));
    g_document.name = "hands\\P\\A.LIN";
    g_pack_lookup.lookup_name = "A.LIN";
    find_pack_entry();
    ASSERT_EQ(g_pack_lookup.start, 0);
    open_document();
    EXPECT_EQ(g_document.mode, DOC_LIN);
    EXPECT_EQ(document_text(), movie);  // the NUL inside the slice is kept

    g_document.name = "hands\\P\\BIG.LIN";
    g_pack_lookup.lookup_name = "BIG.LIN";
    find_pack_entry();
    // The second entry starts at 10. After the refusal below, the start must be back at -1, just
    // as after a successful open.
    ASSERT_GT(g_pack_lookup.start, 0);
    open_document();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(g_document.mode, DOC_NONE);
    EXPECT_EQ(g_pack_lookup.start, -1);
}

TEST_F(OpenerTest, ADocumentNamedByItsPathAloneIsFoundInThePack) {
    start_program();
    // "nt|a|pg|" is 8 bytes long, so the note starts at 8.
    write_file("hands/Q/INDEX", index_record("CH1.LIN", 0) + index_record("NOTE.TXT", 8));
    write_file("hands/Q/DATA", std::string("nt|a|pg|") + "Two\r\nlines");
    // The lower-case path must find the upper-case entry. No lookup is prepared here:
    // open_document_path has to search the pack itself.
    open_document_path("hands\\q\\ch1.lin");
    EXPECT_EQ(g_document.mode, DOC_LIN);
    EXPECT_EQ(document_text(), "nt|a|pg|");
    open_document_path("hands\\Q\\NOTE.TXT");
    EXPECT_EQ(g_document.mode, DOC_TEXT);
    EXPECT_EQ(document_text(), "Two lines");
    // The pack comes first: a plain file of the same name is not read.
    write_file("hands/Q/CH1.LIN", "plain|");
    open_document_path("hands\\Q\\CH1.LIN");
    EXPECT_EQ(document_text(), "nt|a|pg|");
}

// Upper and lower case both count, so qx and QX make 2, while xq is no marker. The second text
// holds three such pairs, Qx, the qX within xqX and the qx at its very end, yet only two are
// counted.
TEST_F(OpenerTest, BoardMarkersAreCounted) {
    start_program();
    open("hands/B/M.LIN", "qx|o1|pg||QX|c1|pg||xq|");
    EXPECT_EQ(g_document.board_count, 2);
    open("hands/B/N.LIN", "Qx|o1|xqX|c1|qx");
    EXPECT_EQ(g_document.board_count, 2);
}

// The extension is matched in either case and may have one character more: A.LINX is a LIN record,
// A.LINXY is a text. LIN without a dot is a text as well, and A.QPN leaves no document open.
TEST_F(OpenerTest, TheNameDecidesWhatIsALinRecord) {
    start_program();
    struct Case {
        const char* file;
        int mode;
    };
    for (const Case& c : {Case{"hands/B/A.LIN", DOC_LIN}, Case{"hands/B/a.lin", DOC_LIN}, Case{"hands/B/A.LINX", DOC_LIN},
                          Case{"hands/B/A.LINXY", DOC_TEXT}, Case{"hands/B/A.TXT", DOC_TEXT}, Case{"hands/B/LIN", DOC_TEXT},
                          Case{"hands/B/A.QPN", DOC_NONE}, Case{"X", DOC_TEXT}, Case{"N.LIN", DOC_LIN}}) {
        open(c.file, "pg||");
        EXPECT_EQ(g_document.mode, c.mode) << c.file;
    }
}

// Owners of a deal file, from the spade ace down: each suit to one seat.
std::string plain_deal_owners() {
    // One byte for each of the 52 cards, holding the seat as a raw value from 1 to 4 and not as a
    // digit. The first byte is the spade ace, so it goes to seat 1, South.
    std::string owners;
    for (int seat = 1; seat <= 4; ++seat) owners += std::string(13, static_cast<char>(seat));
    return owners;
}

TEST_F(OpenerTest, ARestartedBoardKeepsItsCardsAndTheNextOpenReadsTheFileAgain) {
    start_program();
    open("hands/B/DEAL.DLX", std::string(1, '\xC9') + "deal\x80" + "ab" + plain_deal_owners() + "xyz");
    ASSERT_EQ(g_deal.card_owner[SPADES][14], SOUTH);
    // The file changes under the open deal: each suit to the next seat.
    std::string turned;
    // seat % 4 + 1 turns 1, 2, 3, 4 into 2, 3, 4, 1, so the spade ace moves from South to West.
    for (int seat = 1; seat <= 4; ++seat) turned += std::string(13, static_cast<char>(seat % 4 + 1));
    write_file("hands/B/DEAL.DLX", std::string(1, '\xC9') + "deal\x80" + "ab" + turned + "xyz");
    start_board();
    EXPECT_EQ(g_deal.card_owner[SPADES][14], SOUTH) << "a restart reads nothing";
    EXPECT_EQ(g_document.mode, DOC_LIN);
    open_document_path("hands\\B\\DEAL.DLX");
    EXPECT_EQ(g_deal.card_owner[SPADES][14], WEST);
}

TEST_F(OpenerTest, EachKindOfDocumentIsDispatched) {
    start_program();
    open("hands/B/DEAL.DLX", std::string(1, '\xC9') + "deal\x80" + "ab" + plain_deal_owners() + "xyz");
    EXPECT_EQ(g_document.mode, DOC_LIN);
    EXPECT_TRUE(g_document.lin_document);
    EXPECT_TRUE(g_document.bid_along);

    // Opened after the deal on purpose: lin_document and bid_along are still set from it, and the
    // book has to clear them.
    open("hands/B/BOOK.BOK", std::string(1, '\xDE') + "Title");
    EXPECT_EQ(g_document.mode, DOC_BOOK);
    EXPECT_TRUE(g_book.open);
    EXPECT_TRUE(g_navigation.chapter_seek);
    EXPECT_FALSE(g_document.lin_document);
    EXPECT_FALSE(g_document.bid_along);

    open("hands/B/NOTE.TXT", "Hello\r\nworld");
    EXPECT_EQ(g_document.mode, DOC_TEXT);
    EXPECT_EQ(document_text(), "Hello world");
    EXPECT_EQ(g_text_stop_table.current, 0);

    // A file that does not open leaves nothing behind.
    g_pack_lookup.start = 5;
    g_pack_lookup.end = 9;
    open_document_path("hands\\B\\MISSING.TXT");
    EXPECT_EQ(g_document.mode, DOC_NONE);
    EXPECT_EQ(g_pack_lookup.start, -1);
}

TEST_F(OpenerTest, PlainTextLineEndsAndStops) {
    start_program();
    fs::copy(fs::path(DEALCRAFT_FIXTURES) / "text", folder / "text");
    forget_folder_listings();  // copied behind the program's back
    open_document_path("TEXT\\PLAIN.TXT");
    EXPECT_EQ(document_text(), "A B\rE");
    struct Case {
        const char* what;
        std::string in, out;
    };
    // A single line end becomes a space, while three in a row become two breaks. Literals such as
    // "\x1a" "c" are split because a hex escape would swallow the following letter when that is a
    // hex digit too.
    const Case cases[] = {
        {"three line ends, two breaks", "a\r\n\r\n\r\nb", "a\r\rb"},
        {"LF and Ctrl-Z dropped", "a\nb\x1a" "c", "abc"},
        {"a line end at the end", "a\r\n", "a "},
        {"a byte of 128 ends the text", "ab\x80" "cd", "ab"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        open("text/case.txt", c.in);
        EXPECT_EQ(g_document.mode, DOC_TEXT) << c.what;
        EXPECT_EQ(document_text(), c.out) << c.what;
        EXPECT_EQ(g_document_text()[g_document.length], '\0') << c.what;
    }
}

TEST_F(OpenerTest, APlainTextStopsOneShortOfTheBufferForItsNul) {
    start_program();
    open("text/big.txt", std::string(DOCUMENT_TEXT_SIZE + 1000, 'x'));
    EXPECT_EQ(g_document.length, DOCUMENT_TEXT_MAX);
    EXPECT_EQ(g_document_text()[DOCUMENT_TEXT_MAX], '\0');
}

// The level is the digit of the folder just above the file, or 0. The series is the start of the
// file name in capitals: it ends before the digits and after five characters at most, and a dot
// does not end it, which is why BOOK.LIN gives "BOOK.". Behind the dot come the series letter and
// the deal number, whose tens may be a letter: A5 is 10 * 10 + 5 = 105 and B0 is 11 * 10 + 0 =
// 110. In 4X the X is ignored, which leaves 4.
TEST_F(OpenerTest, NameParse) {
    struct Case {
        const char* path;
        int level;
        const char* series;
        char letter;
        int deal;
    };
    const Case cases[] = {
        {"HANDS\\3\\ABC12.E07", 3, "ABC", 'E', 7},
        {"HANDS\\3\\ABC12.EA5", 3, "ABC", 'E', 105},
        {"HANDS\\3\\ABC12.EB0", 3, "ABC", 'E', 110},
        {"HANDS\\3\\ABC12.E4X", 3, "ABC", 'E', 4},
        {"hands\\1\\abc12.e07", 1, "ABC", 'E', 7},
        {"hands\\x\\ABCDEFG.E01", 0, "ABCDE", 'E', 1},
        {"BOOKS\\BOOK.LIN", 0, "BOOK.", 'L', 0},
        {"ABC12.E07", 0, "", 'E', 7},  // no backslash: no series, no level
        {"X", 0, "", 0, 0},            // one character
        {".", 0, "", 0, 0},
        {"\\", 0, "", 0, 0},
        {"A.B.C", 0, "", 'B', 0},
        {"A\\.E", 0, ".E", 'E', 0},
    };
    for (const Case& c : cases) {
        // A fresh state for each case, so a value left from the case before cannot pass for a
        // parsed one.
        g_document = DocumentState{};
        g_document.name = c.path;
        parse_document_name();
        EXPECT_EQ(g_document.training_level, c.level) << c.path;
        EXPECT_EQ(g_document.series_code, c.series) << c.path;
        EXPECT_EQ(g_document.series_letter, c.letter) << c.path;
        EXPECT_EQ(g_document.deal_number, c.deal) << c.path;
    }
}

// The code must match an entry whole and in the same case: neither AB nor ABCD is ABC. Lower-case
// file names still work because parse_document_name has already turned the series into capitals.
TEST_F(OpenerTest, ListedSeriesAreProblems) {
    g_hand_series.entries = {{"XY", "x"}, {"ABC", "Play"}};
    for (auto [code, mode] : {std::pair{"ABC", DOC_PROBLEM}, {"AB", DOC_TEXT}, {"ABCD", DOC_TEXT}, {"abc", DOC_TEXT},
                              {"", DOC_TEXT}}) {
        g_document.series_code = code;
        lookup_series_code();
        EXPECT_EQ(g_document.mode, mode) << code;
    }
}

TEST_F(OpenerTest, AProblemReachesTheLoaderAndIsRejectedWhenItCannotLoad) {
    write_file("HTYPES", "ABC,Declarer play\r\n");
    start_program();
    int beeps = platform::beep_count();
    // The problem reader is the next piece of work: until then every problem is refused, with a beep.
    EXPECT_EQ(open("HANDS/3/ABC12.E07", std::string("\x05XYZ", 4) + std::string(80, '\x1e')), 0);
    EXPECT_EQ(g_document.series_code, "ABC");
    EXPECT_EQ(g_document.mode, DOC_NONE);
    EXPECT_EQ(platform::beep_count(), beeps + 1);
    // A raw B, D or [ among the series bytes rejects the file.
    for (char bad : {'B', 'D', '['}) {
        EXPECT_EQ(open("HANDS/3/ABC12.E08", std::string("\x05XY", 3) + bad + std::string(80, '\x1e')), 0);
        EXPECT_EQ(g_document.mode, DOC_NONE);
    }
    // One beep for the first file and one for each of the three bad bytes: 1 + 3 = 4.
    EXPECT_EQ(platform::beep_count(), beeps + 4);
    // A series that is not listed is a plain text.
    open("HANDS/3/XYZ12.E07", "plain");
    EXPECT_EQ(g_document.mode, DOC_TEXT);
}

TEST_F(OpenerTest, ARejectedProblemClearsThePackSlice) {
    write_file("HTYPES", "ABC,Declarer play\r\n");
    start_program();
    write_file("HANDS/3/INDEX", index_record("ABC12.E07", 0));
    // The literal is split because B is a hex digit and would otherwise become part of the escape.
    write_file("HANDS/3/DATA", std::string("\x05" "BXY", 4));
    g_document.name = "HANDS\\3\\ABC12.E07";
    g_pack_lookup.lookup_name = "ABC12.E07";
    find_pack_entry();
    ASSERT_EQ(g_pack_lookup.start, 0);
    EXPECT_EQ(open_document(), 0);
    EXPECT_EQ(g_pack_lookup.start, -1);
    EXPECT_EQ(g_pack_lookup.end, -1);
}

TEST_F(OpenerTest, ASeriesCodeDoesNotOutliveItsDocument) {
    write_file("HTYPES", "ABC,Declarer play\r\n");
    start_program();
    // Leaves ABC behind as the series. If the next open kept it, ABC99.E01 would be looked up as a
    // listed problem and not read as a text.
    open("HANDS/3/ABC12.E07", "\x05XYZ");
    // A name without a folder has no series: it must not be taken for the last problem's.
    open("ABC99.E01", "just text");
    EXPECT_EQ(g_document.series_code, "");
    EXPECT_EQ(g_document.mode, DOC_TEXT);
}

TEST_F(OpenerTest, TheWindowIsShownUnlessStartUpHoldsIt) {
    start_program();
    g_navigation.restoring_position = false;
    // Hidden before each open, so what the window shows afterwards is the opener's doing.
    platform::show_window(g_deal_window, platform::SHOW_HIDE);
    open("hands/B/A.LIN", "pg||");
    EXPECT_TRUE(platform::is_visible(g_deal_window));
    g_navigation.restoring_position = true;
    platform::show_window(g_deal_window, platform::SHOW_HIDE);
    open("hands/B/A.LIN", "pg||");
    EXPECT_FALSE(platform::is_visible(g_deal_window));
}

TEST(ProblemIntroduction, TextsByLanguage) {
    // The contract's level is the tricks needed less six: 10 gives 4, suit 1 is spades and a last
    // value of 2 adds one x. In the calls below 13 gives 7, a last value of 4 adds xx, and suits 0
    // and 5 both mean no trumps.
    const std::string en = format_problem_introduction(LANG_ENGLISH, ProblemContract{10, 1, 2});
    EXPECT_EQ(en,
              "\r\n^-^*BYou are the declarer in 4@Sx^*B. Try to make your contract.^*N\r\n`#6^*BTo see the solution, "
              "click the  ^$10  button on the toolbar below.^N\r\n`#6^*BThen use the  ^$9  button to advance the "
              "text.^*N");
    EXPECT_NE(format_problem_introduction(LANG_ENGLISH, ProblemContract{13, 5, 4}).find("in 7NTxx^*B"), std::string::npos);
    // The texts are single-byte strings, not UTF-8: \xFC is the u with its umlaut, and \x92 in the
    // French text is the apostrophe.
    EXPECT_NE(format_problem_introduction(LANG_GERMAN, ProblemContract{9, 0, 0}).find("Versuchen Sie, 3SA zu erf\xFCllen."),
              std::string::npos);
    EXPECT_NE(format_problem_introduction(LANG_DUTCH, ProblemContract{9, 5, 0}).find("in 3SA."), std::string::npos);
    EXPECT_NE(format_problem_introduction(LANG_ITALIAN, ProblemContract{9, 0, 0}).find("giocando 3NT."), std::string::npos);
    EXPECT_NE(format_problem_introduction(LANG_FRENCH, ProblemContract{8, 2, 0}).find("barre d\x92outils"), std::string::npos);
    // Polish gets the English text, byte for byte.
    EXPECT_EQ(format_problem_introduction(LANG_POLISH, ProblemContract{10, 1, 2}), en);
}

}  // namespace
