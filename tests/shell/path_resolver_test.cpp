/*
 * Checks how names written with backslashes are turned into paths inside the working folder. The
 * tests lay out files on disk and then ask for them by other spellings, through the resolver
 * itself and through the functions that read, test and remove files. Matching ignores case, a
 * trailing dot is dropped, and absolute names or names with a ".." part are refused for reading
 * and writing alike.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/program_fixture.h"
#include "shell/path_resolver.h"

namespace fs = std::filesystem;

namespace {

class PathResolverTest : public ProgramTest {};

TEST_F(PathResolverTest, EveryPartIsMatchedWithoutRegardToCase) {
    write_file("hands/Book1/Chapter.Lin", "x");
    for (const char* name : {"hands\\Book1\\Chapter.Lin", "HANDS\\BOOK1\\CHAPTER.LIN", "hands\\book1\\chapter.lin"}) {
        auto p = resolve_existing(name);
        ASSERT_TRUE(p) << name;
        // The result carries the spelling found on disk, not the one asked for, so all three names
        // give the same path.
        EXPECT_EQ(*p, folder / "hands" / "Book1" / "Chapter.Lin") << name;
    }
    EXPECT_FALSE(resolve_existing("hands\\Book2\\Chapter.Lin"));
    // The profile's name is a folder and a file, not a line break.
    write_file("profiles/nprofile.qdm", "p");
    EXPECT_TRUE(file_exists("profiles\\nprofile.QDM"));
}

TEST_F(PathResolverTest, ATrailingDotNamesTheFileWithoutIt) {
    write_file("HTYPES", "ABC,x\r\n");
    std::string bytes;
    EXPECT_TRUE(read_whole_file("HTYPES.", bytes));
    EXPECT_EQ(bytes, "ABC,x\r\n");
    EXPECT_TRUE(file_exists("htypes."));
}

TEST_F(PathResolverTest, AbsoluteNamesAndClimbingOutAreRefused) {
    // A file beside the working folder, reachable by ".." if it were allowed.
    const fs::path outside = folder.parent_path() / ("outside-" + folder.filename().string());
    { std::ofstream(outside) << "secret"; }
    write_file("hands/x", "x");
    const std::string up = "..\\" + outside.filename().string();
    // The third name leads back to the existing hands/x, yet it is refused too: a ".." part is
    // enough, even when the path ends inside the folder.
    for (const std::string& name : {up, "hands\\..\\..\\" + outside.filename().string(), std::string("hands\\..\\hands\\x"),
                                    "\\" + outside.string(), outside.string(), std::string("C:\\x"), std::string("..")}) {
        EXPECT_FALSE(resolve_existing(name)) << name;
        EXPECT_FALSE(resolve_for_writing(name)) << name;
        std::string bytes;
        EXPECT_FALSE(read_whole_file(name, bytes)) << name;
    }
    // The length 9 keeps the zero byte and the y after it. Cut at the zero, the name would be the
    // existing hands\x.
    EXPECT_FALSE(resolve_existing(std::string("hands\\x\0y", 9)));
    EXPECT_FALSE(resolve_existing(""));
    fs::remove(outside);
}

TEST_F(PathResolverTest, LastfileWrittenIsLastfileRead) {
    auto written = resolve_for_writing("lastfile");
    ASSERT_TRUE(written);
    { std::ofstream(*written, std::ios::binary) << "first"; }
    std::string bytes;
    ASSERT_TRUE(read_whole_file("LASTFILE", bytes));
    EXPECT_EQ(bytes, "first");
    // Writing again reuses the file of the other case rather than making a second one.
    auto again = resolve_for_writing("LASTFILE");
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *written);
    EXPECT_TRUE(remove_file("LastFile"));
    EXPECT_FALSE(file_exists("lastfile"));
}

TEST_F(PathResolverTest, ARangeIsCutAtTheEndAndRefusedPastIt) {
    write_file("DATA", "0123456789");
    std::string bytes;
    std::uint64_t size = 0;
    ASSERT_TRUE(read_file_range("data", 4, 3, bytes, &size));
    EXPECT_EQ(bytes, "456");
    // The size is that of the whole file, not the 3 bytes read.
    EXPECT_EQ(size, 10u);
    ASSERT_TRUE(read_file_range("DATA", 8, 100, bytes));
    EXPECT_EQ(bytes, "89");
    // Offset 10 equals the size and succeeds with no bytes; offset 11 is past the end and fails.
    ASSERT_TRUE(read_file_range("DATA", 10, 100, bytes));
    EXPECT_EQ(bytes, "");
    EXPECT_FALSE(read_file_range("DATA", 11, 100, bytes));
    fs::create_directories(folder / "hands");
    EXPECT_FALSE(read_file_range("hands", 0, 1, bytes));  // a folder, not a file
}

}  // namespace
