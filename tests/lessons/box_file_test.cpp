#include "lessons/box_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/system.h"
#include "outside_folder.h"
#include "program_fixture.h"

namespace {

const std::string MARK("\xF5\xF5\xF5", 3);

class BoxFile : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The book must be open before a box is expanded, since its folder hands/BOOK.LIN is where
        // the box is looked for.
        write_minimal_book();
        ASSERT_EQ(start(), 1);
    }
};

TEST_F(BoxFile, SplitsIntoItsFilesAndIsDeleted) {
    // Bytes before the first marker are dropped; one or two 0xF5 bytes are data.
    const std::string first = "one \xF5 two \xF5\xF5 three";
    const std::string second = "st||pg||";
    // The zero byte is added as a string of its own, because inside a literal it would cut the
    // text short.
    write_file("hands/BOOK.LIN/box", "dropped" + MARK + "CH9.LIN" + std::string(1, '\0') + first + MARK +
                                         "DRAW2.P01" + std::string(1, '\0') + second);
    EXPECT_EQ(expand_box_file(), 2);
    EXPECT_EQ(read_file("hands/BOOK.LIN/CH9.LIN"), first);
    EXPECT_EQ(read_file("hands/BOOK.LIN/DRAW2.P01"), second);
    EXPECT_FALSE(exists("hands/BOOK.LIN/box"));
    EXPECT_FALSE(platform::wait_cursor_shown());
    EXPECT_TRUE(boxes.empty());
    // Without a box nothing happens.
    EXPECT_EQ(expand_box_file(), 0);
}

// A file of the box's folder that is a second name of the user's file: the box's entry replaces the
// folder's name, the user's file keeps its bytes.
TEST_F(BoxFile, AnEntryIsNeverWrittenThroughAHardLink) {
    OutsideFolder outside(folder);
    outside.write(".bashrc", "# victim\n");
    write_file("hands/BOOK.LIN/box", MARK + "CH9.LIN" + std::string(1, '\0') + "echo owned");
    std::filesystem::create_hard_link(outside.path / ".bashrc", folder / "hands" / "BOOK.LIN" / "CH9.LIN");
    EXPECT_EQ(expand_box_file(), 1);
    EXPECT_EQ(outside.read(".bashrc"), "# victim\n");
    EXPECT_EQ(read_file("hands/BOOK.LIN/CH9.LIN"), "echo owned");
}

TEST_F(BoxFile, ADamagedBoxKeepsWhatCameBeforeTheDamageAndIsKept) {
    struct Case {
        const char* what;
        std::string tail;  // what follows a whole first file, up to the end of the box
    } cases[] = {
        {"a name without its dot", MARK + "NODOT after"},
        {"a name cut short after its dot", MARK + "CUT.LI"},
        {"a name too long", MARK + std::string(BOX_NAME_MAX + 1, 'N') + ".LIN" + std::string(1, '\0') + "after"},
        {"a name climbing out of the folder", MARK + "..\\..\\x.LIN" + std::string(1, '\0') + "after"},
        {"a name with a slash", MARK + "a/b.LINXafter"},
        {"a name with a control byte", MARK + "a\tb.LINXafter"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // Written anew for each case, so that every damaged tail follows the same whole file.
        write_file("hands/BOOK.LIN/box", MARK + "GOOD.TXT" + std::string(1, '\0') + "kept" + c.tail);
        EXPECT_EQ(expand_box_file(), -1) << c.what;
        EXPECT_EQ(read_file("hands/BOOK.LIN/GOOD.TXT"), "kept") << c.what;
        EXPECT_TRUE(exists("hands/BOOK.LIN/box")) << c.what;
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_NE(boxes[0].text.find("damaged"), std::string::npos) << c.what;
        EXPECT_FALSE(platform::wait_cursor_shown()) << c.what;
    }
    // From hands/BOOK.LIN, two steps up lead to the program's folder, where the climbing name
    // would have landed.
    EXPECT_FALSE(exists("x.LIN"));
}

}  // namespace
