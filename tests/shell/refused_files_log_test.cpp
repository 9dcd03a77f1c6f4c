// A refused file says why in the log: one line naming the file, the field and the reason, for each
// reader, with the files opened as the program opens them from its working folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/path_resolver.h"
#include "engine/document_state.h"
#include "engine/match_state.h"
#include "shell/document_opener.h"
#include "support/program_fixture.h"

namespace {

// One refused file: bytes is its whole content, field and reason are the words the log must give
// for it. The line is searched rather than compared whole, so reason may be just the start of what
// the log says.
struct Case {
    const char* name;
    std::string bytes;
    const char* field;
    const char* reason;
};

class RefusedFilesLog : public ProgramTest {
protected:
    // The log settings and the book must be on disk before start(), which takes its set-up from
    // the folder. USER=tester is the name that expect_one_line() looks for in FILE[tester].
    void SetUp() override {
        ProgramTest::SetUp();
        write_file("DebugConfig.txt", "LOGFILE=dealcraft.log\nUSER=tester\n");
        write_minimal_book();
        copy_demo_problem();
        ASSERT_EQ(start(), 1);
    }
    // The log's lines that tell of a refused file.
    std::vector<std::string> refusal_lines() const {
        std::vector<std::string> out;
        std::istringstream in(read_file("dealcraft.log"));
        for (std::string line; std::getline(in, line);)
            if (line.find("refused \"") != std::string::npos) out.push_back(line);
        return out;
    }
    // Writes the file, opens it as `open` does, and gives the lines it added.
    template <class Open>
    std::vector<std::string> lines_of(const std::string& relative, const std::string& bytes, Open open) {
        // The log grows through the whole test, so the lines already there are counted first and
        // skipped afterwards. This holds only while the log is appended to: if opening a file
        // emptied it, begin() + before would lie past the end.
        const std::size_t before = refusal_lines().size();
        write_file(relative, bytes);
        // The file opened need not be the file written: the flag test writes a picture and opens
        // the match that shows it.
        open();
        std::vector<std::string> all = refusal_lines();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }
    // A failed ASSERT leaves this function but not the caller's loop, so the remaining cases still
    // run. The count is asserted first because the checks below read lines[0], and the trace names
    // the case in each failure.
    void expect_one_line(const std::vector<std::string>& lines, const std::string& file, const Case& c) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("FILE[tester]"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("ERROR(-1)"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("refused \"" + file + "\": " + c.field + ": " + c.reason), std::string::npos)
            << lines[0];
    }
    std::string demo_problem() const { return read_file("hands/STARTER/DRAW1.P01"); }
};

// Takes its string by value, so the sound original stays as it was for the next case. The index is
// not checked: at must be below s.size().
std::string with_byte(std::string s, std::size_t at, unsigned char value) {
    s[at] = static_cast<char>(value);
    return s;
}

TEST_F(RefusedFilesLog, AProblemFileNamesTheFieldItStoppedAt) {
    const std::string good = demo_problem();
    // The cases below change bytes up to 68 and cut at up to 66, so a shorter demo file would be
    // written past its end. The first node starts at 62: a cut there is charged to the tree, a cut
    // at 66 to the node. Numbers are stored with 30 added, so 30 + 5 is five tricks, below the
    // least allowed 7.
    ASSERT_GT(good.size(), 100u);
    // Bytes 0 to 3 the series, 4 the tricks, 5 the strain, 6 to 61 the deal, 62 the first node.
    const Case cases[] = {
        {"three bytes", good.substr(0, 3), "series", "cut short"},
        {"a series naming a match", with_byte(good, 2, 'D'), "series", "holds 'B', 'D' or '['"},
        {"cut in the contract", good.substr(0, 5), "strain", "cut short"},
        {"five tricks", with_byte(good, 4, 30 + 5), "tricks needed", "out of range (7 to 13)"},
        {"strain nine", with_byte(good, 5, 30 + 9), "strain", "out of range (0 to 5)"},
        {"cut in the deal", good.substr(0, 40), "deal", "cut short"},
        {"an owner of seven", with_byte(good, 10, 30 + 7), "deal", "owner out of range (0 to 4)"},
        {"a card dealt to no one", with_byte(good, 10, 30), "deal", "a card is dealt to no one"},
        {"cut before the tree", good.substr(0, 62), "play tree", "cut short before its end marker"},
        {"cut in a node", good.substr(0, 66), "play tree node", "cut short"},
        {"a node of kind seven", with_byte(good, 68, 30 + 7), "play tree node kind", "out of range (0 to 2)"},
        {"a node of seat nine", with_byte(good, 65, 30 + 9), "play tree node seat", "out of range (1 to 4)"},
        {"cut in the auction", good.substr(0, good.size() - 1), "auction", "cut short"},
    };
    for (const Case& c : cases) {
        // The file is written with forward slashes and opened with backslashes; the log must
        // repeat the path as it was given to open_document_path().
        const auto lines = lines_of("hands/STARTER/DRAW9.P01", c.bytes, [] { open_document_path("hands\\STARTER\\DRAW9.P01"); });
        EXPECT_EQ(g_document.mode, DOC_NONE) << c.name;
        expect_one_line(lines, "hands\\STARTER\\DRAW9.P01", c);
    }
    // The sound file writes nothing.
    EXPECT_TRUE(lines_of("hands/STARTER/DRAW9.P01", good, [] { open_document_path("hands\\STARTER\\DRAW9.P01"); }).empty());
    // An empty log alone could also mean that nothing was opened; the mode shows that the sound
    // file really was.
    EXPECT_EQ(g_document.mode, DOC_PROBLEM);
}

TEST_F(RefusedFilesLog, ADealFileNamesTheFieldItStoppedAt) {
    // Marker byte 128 ends the text, two more bytes follow, then the 52 owners. "ab" is a literal
    // of its own because a and b are hex digits and would otherwise be read as part of the \x80
    // escape.
    const std::string head = std::string(1, '\xC9') + "deal\x80" + "ab";
    // The last case has 20 + 1 + 31 = 52 owners, so its length is right and only the
    // seventh-valued byte can be the cause of the refusal.
    const Case cases[] = {
        {"no marker", std::string(1, '\xC9') + "deal", "marker", "no byte 128 before the cards"},
        {"ten cards", head + std::string(10, '\x01'), "owners", "cut short before the 52nd card"},
        {"an owner of seven", head + std::string(20, '\x01') + '\x07' + std::string(31, '\x01'), "owners",
         "owner out of range (1 to 4)"},
    };
    for (const Case& c : cases) {
        const auto lines = lines_of("hands/B/DEAL.DLX", c.bytes, [] { open_document_path("hands\\B\\DEAL.DLX"); });
        expect_one_line(lines, "hands\\B\\DEAL.DLX", c);
    }
    // All 52 cards go to owner 1 and no refusal is logged: the reader checks each owner's range
    // here, not that the hands are equal.
    EXPECT_TRUE(lines_of("hands/B/DEAL.DLX", head + std::string(52, '\x01'), [] {
                    open_document_path("hands\\B\\DEAL.DLX");
                }).empty());
}

TEST_F(RefusedFilesLog, ABookIndexNamesTheFieldItWasCutIn) {
    // Three texts, each closed by a zero byte, come before the chapter count. The zeros are added
    // as single characters, since one inside a literal would end the text at that point. In the
    // cases, '\x01' is a count of one chapter.
    const std::string head = std::string(1, '\xDE') + "Title" + '\0' + "CODE" + '\0' + "cover.bmp" + '\0';
    const Case cases[] = {
        {"cut in the title", std::string(1, '\xDE') + "Tit", "title", "cut short"},
        {"cut in the code", std::string(1, '\xDE') + "Title" + '\0' + "CO", "book code", "cut short"},
        {"no chapter count", head, "chapter count", "cut short"},
        {"cut in a chapter's file", head + '\x01' + "One" + '\0' + "CH1", "chapter file", "cut short"},
        {"cut before a chapter's flag", head + '\x01' + "One" + '\0' + "CH1.LIN" + '\0', "chapter flag", "cut short"},
    };
    for (const Case& c : cases) {
        const auto lines = lines_of("hands/B/BOOK.BOK", c.bytes, [] { open_document_path("hands\\B\\BOOK.BOK"); });
        expect_one_line(lines, "hands\\B\\BOOK.BOK", c);
    }
}

TEST_F(RefusedFilesLog, AMatchRecordNamesTheFieldItStoppedAt) {
    const std::string board = "qx|o1,Open room|st||md|1SAKQJHAKQJDAKQCAK,,,|nt|Board.|pg||\r\n";
    // The order is event, segment, three more fields, then each team with its carry-over. A header
    // that ends after Lions therefore lacks carry-over 1, and one that ends after Cup lacks the
    // segment. The other cases keep this header whole, so that only the rs results can be at
    // fault.
    const std::string header = "vg|Cup,Final,I,1,2,Lions,0,Tigers,0|\r\n";
    const Case cases[] = {
        {"a header cut after the first team", "vg|Cup,Final,I,1,2,Lions|\r\n" + board, "carry-over 1", "cut short"},
        {"a header of its event alone", "vg|Cup|\r\n" + board, "segment", "cut short"},
        {"a level of nine", header + "rs|9SS=,4SS=,|\r\n" + board, "result level", "out of range (1 to 7)"},
        {"a strain Q", header + "rs|4QS=,4SS=,|\r\n" + board, "result strain", "not one of N, S, H, D, C"},
        {"a result that is no contract", header + "rs|4SS=,ZZZ,|\r\n" + board, "result", "neither P nor a level"},
    };
    for (const Case& c : cases) {
        const auto lines = lines_of("cup.lin", c.bytes, [] { open_document_path("cup.lin"); });
        expect_one_line(lines, "cup.lin", c);
    }
    EXPECT_TRUE(lines_of("cup.lin", header + "rs|4SS=,4SS-1,|\r\n" + board, [] { open_document_path("cup.lin"); }).empty());
    EXPECT_TRUE(g_match.match_document);
}

// A 1 x 1 picture of 8 bits with its 256 colours.
std::string flag_picture() {
    // 14 + 40 + 1024 + 4 = 1082 bytes: file header, picture header, 256 colours of 4 bytes, and
    // one row. The single pixel needs one byte, but rows of a BMP are padded to a multiple of
    // four.
    std::string b(14 + 40 + 256 * 4 + 4, '\0');
    // BMP numbers are stored low byte first: the pixel offset 1078, or 0x436, becomes 36 04 00 00.
    auto put16 = [&](std::size_t at, unsigned v) {
        b[at] = static_cast<char>(v & 0xFF);
        b[at + 1] = static_cast<char>(v >> 8);
    };
    auto put32 = [&](std::size_t at, unsigned v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<unsigned>(b.size()));
    // The pixels start after both headers and the colours, at 1078. Fields not set stay zero,
    // which in a BMP means no compression and, at 8 bits, the full 256 colours.
    put32(10, 14 + 40 + 256 * 4);
    put32(14, 40);
    put32(18, 1);
    put32(22, 1);
    put16(26, 1);
    put16(28, 8);
    return b;
}

TEST_F(RefusedFilesLog, AFlagPictureNamesTheFieldItStoppedAt) {
    const std::string match = "vg|Cup,Final,I,1,2,Lions,0,Tigers,0|\r\nst||nt|The match.|pg||\r\n";
    const std::string good = flag_picture();
    // Changing one byte is enough for the width and the depth, because 1 and 8 fit in the low byte
    // and the higher ones are zero. Cutting 4 bytes takes exactly the one pixel row and leaves the
    // headers and colours whole.
    const Case cases[] = {
        {"ten bytes", good.substr(0, 10), "header", "cut short"},
        {"cut in the pixels", good.substr(0, good.size() - 4), "pixel rows", "cut short"},
        {"no BM", with_byte(good, 0, 'X'), "signature", "not BM"},
        {"seven bits", with_byte(good, 28, 7), "bits per pixel", "not 1, 4, 8, 16, 24 or 32"},
        {"width zero", with_byte(good, 18, 0), "width and height", "out of range (1 to 8192, 32M pixels)"},
    };
    for (const Case& c : cases) {
        write_file("cup.lin", match);
        // The other team's flag is missing: a missing file is no refusal.
        const auto lines = lines_of("flags/Lions.bmp", c.bytes, [] { open_document_path("cup.lin"); });
        expect_one_line(lines, "flags\\Lions.bmp", c);
    }
    EXPECT_TRUE(lines_of("flags/Lions.bmp", good, [] { open_document_path("cup.lin"); }).empty());
}

// With the log off, a refused file is refused as before and nothing is written.
TEST_F(RefusedFilesLog, WithTheLogOffNothingIsWritten) {
    // SetUp() has already started the program with the log on, so it is closed and started again
    // without the settings. The old log is removed too, or the last check would find the one from
    // the first start.
    close_program();
    reset_all_state();
    std::filesystem::remove(folder / "DebugConfig.txt");
    std::filesystem::remove(folder / "dealcraft.log");
    set_working_folder(folder);
    ASSERT_EQ(start(), 1);
    write_file("hands/STARTER/DRAW9.P01", demo_problem().substr(0, 40));
    EXPECT_EQ(open_document_path("hands\\STARTER\\DRAW9.P01"), 0);
    EXPECT_FALSE(exists("dealcraft.log"));
}

}  // namespace
