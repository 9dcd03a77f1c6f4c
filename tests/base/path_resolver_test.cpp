/*
 * Checks how names written with backslashes and in any case are turned into real files of the
 * working folder, and which names are refused. The first group covers matching, trailing dots,
 * climbing out and reading ranges; the second puts links, pipes, devices and very large files in
 * the folder and expects them not to lead anywhere else or hold the program up. Files are made
 * with the standard library directly, so the functions under test are not used to prepare their
 * own cases. Many refusals are paired with a plain name that must still work.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>

#include "support/outside_folder.h"
#include "support/program_fixture.h"
#include "base/path_resolver.h"

namespace fs = std::filesystem;

namespace {

class PathResolverTest : public ProgramTest {};

TEST_F(PathResolverTest, EveryPartIsMatchedWithoutRegardToCase) {
    write_file("hands/Book1/Chapter.Lin", "x");
    for (const char* name : {"hands\\Book1\\Chapter.Lin", "HANDS\\BOOK1\\CHAPTER.LIN", "hands\\book1\\chapter.lin"}) {
        auto p = resolve_existing(name);
        ASSERT_TRUE(p) << name;
        // The path returned carries the spelling on disk, whatever case was asked for.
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
    // This file exists so that "hands\..\hands\x" would be found if ".." were worked out; it ends
    // inside the folder and must be refused all the same.
    write_file("hands/x", "x");
    const std::string up = "..\\" + outside.filename().string();
    for (const std::string& name : {up, "hands\\..\\..\\" + outside.filename().string(), std::string("hands\\..\\hands\\x"),
                                    "\\" + outside.string(), outside.string(), std::string("C:\\x"), std::string("..")}) {
        EXPECT_FALSE(resolve_existing(name)) << name;
        EXPECT_FALSE(resolve_for_writing(name)) << name;
        std::string bytes;
        EXPECT_FALSE(read_whole_file(name, bytes)) << name;
    }
    // The length 9 keeps the zero byte and the "y" after it in the name. A resolver that stopped
    // at the zero would find the existing "hands\x".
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
    // On a file system that tells case apart, a second file would leave it open which of the two
    // the next read finds.
    EXPECT_EQ(*again, *written);
    EXPECT_TRUE(remove_file("LastFile"));
    EXPECT_FALSE(file_exists("lastfile"));
}

// For ten bytes, offset 8 with 100 wanted gives the last two, offset 10 is the end itself and
// succeeds with nothing, and offset 11 fails. The size given back is that of the whole file, not
// of the part read.
TEST_F(PathResolverTest, ARangeIsCutAtTheEndAndRefusedPastIt) {
    write_file("DATA", "0123456789");
    std::string bytes;
    std::uint64_t size = 0;
    ASSERT_TRUE(read_file_range("data", 4, 3, bytes, &size));
    EXPECT_EQ(bytes, "456");
    EXPECT_EQ(size, 10u);
    ASSERT_TRUE(read_file_range("DATA", 8, 100, bytes));
    EXPECT_EQ(bytes, "89");
    ASSERT_TRUE(read_file_range("DATA", 10, 100, bytes));
    EXPECT_EQ(bytes, "");
    EXPECT_FALSE(read_file_range("DATA", 11, 100, bytes));
    fs::create_directories(folder / "hands");
    EXPECT_FALSE(read_file_range("hands", 0, 1, bytes));  // a folder, not a file
}

}  // namespace

namespace {

// Files of a folder from a stranger that lead out of it, or are no files: each test makes its working
// folder beside an "outside" folder standing for the user's other files.
class ConfinementTest : public ProgramTest {
protected:
    // The base class goes first because it makes the working folder that the outside folder is
    // placed beside; TearDown undoes the two in the opposite order.
    void SetUp() override {
        ProgramTest::SetUp();
        outside_folder = std::make_unique<OutsideFolder>(folder);
        outside = outside_folder->path;
        outside_folder->write("secret.txt", "secret");
        outside_folder->write("dir/page.lin", "secret page");
    }
    void TearDown() override {
        outside_folder.reset();
        ProgramTest::TearDown();
    }
    // Reads a file of the outside folder back, so a test can show that it was not changed.
    std::string outside_file(const std::string& name) const { return outside_folder->read(name); }
    std::unique_ptr<OutsideFolder> outside_folder;
    fs::path outside;
};

// Covers a linked folder, an absolute and a relative link to a file, and a link to a device. They
// fail like names that do not exist, and the buffer stays empty, so nothing of the target reaches
// the caller.
TEST_F(ConfinementTest, LinksOutOfTheFolderAreRefusedAsMissing) {
    write_file("BOOKS/BOOK.LIN", "pg||");
    fs::create_directory_symlink(outside / "dir", folder / "BOOKS2");
    fs::create_symlink(outside / "secret.txt", folder / "BOOKS" / "secret.lin");
    fs::create_symlink("../../" + outside.filename().string() + "/secret.txt", folder / "BOOKS" / "relative.lin");
    // Reading this device never comes to an end, so a reader that followed the link would not
    // return.
    fs::create_symlink("/dev/zero", folder / "zero.txt");
    for (const char* name : {"BOOKS2\\page.lin", "books2\\PAGE.LIN", "BOOKS\\secret.lin", "BOOKS\\relative.lin",
                             "BOOKS2", "zero.txt"}) {
        EXPECT_FALSE(resolve_existing(name)) << name;
        EXPECT_FALSE(file_exists(name)) << name;
        std::string bytes;
        EXPECT_FALSE(read_whole_file(name, bytes)) << name;
        EXPECT_FALSE(read_file_range(name, 0, 100, bytes)) << name;
        EXPECT_TRUE(bytes.empty()) << name;
    }
    // The name itself does not exist yet; the refusal must come from the linked folder on the way,
    // or the new file would be made outside.
    EXPECT_FALSE(resolve_for_writing("BOOKS2\\new.lin"));
}

// No link is followed, not even one that stays inside: a link can be turned elsewhere between any two
// looks at it, so only the folder's own entries are taken.
TEST_F(ConfinementTest, LinksThatStayInsideAreRefusedToo) {
    write_file("hands/Real/Chapter.lin", "pg||");
    fs::create_directory_symlink("Real", folder / "hands" / "Alias");
    fs::create_symlink("Chapter.lin", folder / "hands" / "Real" / "Same.lin");
    std::string bytes;
    EXPECT_FALSE(read_whole_file("HANDS\\alias\\chapter.LIN", bytes));
    EXPECT_FALSE(read_whole_file("hands\\Real\\same.lin", bytes));
    EXPECT_FALSE(resolve_existing("hands\\Alias"));
    EXPECT_FALSE(resolve_for_writing("hands\\Alias\\new.lin"));
    // The same file through its real folder is read, which shows that the refusals above are due
    // to the links and not to the name or its case.
    ASSERT_TRUE(read_whole_file("HANDS\\real\\chapter.LIN", bytes));
    EXPECT_EQ(bytes, "pg||");
    // The answer is the real path of the file itself.
    EXPECT_EQ(*resolve_existing("hands\\real\\CHAPTER.lin"), fs::canonical(folder / "hands" / "Real" / "Chapter.lin"));
}

// Kernels without openat2 get the same answers, part by part.
TEST_F(ConfinementTest, WithoutOpenat2TheSameNamesAreRefusedAndFound) {
    // The switch is not part of the fixture and has to be turned on again at the end. The checks
    // between are EXPECT and not ASSERT, so a failing one does not leave the test before that.
    set_openat2_allowed(false);
    write_file("BOOKS/Book.lin", "pg||");
    fs::create_directory_symlink(outside / "dir", folder / "BOOKS2");
    fs::create_symlink(outside / "secret.txt", folder / "BOOKS" / "secret.lin");
    std::string bytes;
    EXPECT_TRUE(read_whole_file("books\\BOOK.LIN", bytes));
    EXPECT_FALSE(read_whole_file("BOOKS2\\page.lin", bytes));
    EXPECT_FALSE(read_whole_file("BOOKS\\secret.lin", bytes));
    EXPECT_FALSE(resolve_for_writing("BOOKS2\\new.lin"));
    EXPECT_TRUE(resolve_for_writing("books\\new.lin"));
    set_openat2_allowed(true);
}

TEST_F(ConfinementTest, APipeIsNeverWaitedOnAndAHugeFileNeverRead) {
    // Opening a pipe for reading normally waits until something opens it for writing, so without a
    // check of the file's kind this test would hang.
    ASSERT_EQ(::mkfifo((folder / "DebugConfig.txt").c_str(), 0600), 0);
    std::string bytes;
    EXPECT_FALSE(read_whole_file("DebugConfig.txt", bytes));  // returns at once, no writer needed
    EXPECT_FALSE(read_file_range("DebugConfig.txt", 0, 10, bytes));
    EXPECT_FALSE(file_exists("DebugConfig.txt"));
    // 6 GB that take no room on disk.
    { std::ofstream(folder / "big.lin") << "x"; }
    fs::resize_file(folder / "big.lin", 6ull << 30);
    // The limit of 1 MB makes the whole read fail, while the range read below still works because
    // it takes only the four bytes asked for.
    EXPECT_FALSE(read_whole_file("big.lin", bytes, 1u << 20));
    std::uint64_t size = 0;
    ASSERT_TRUE(read_file_range("big.lin", 0, 4, bytes, &size));
    EXPECT_EQ(bytes, std::string("x\0\0\0", 4));
    // 6 GB does not fit in 32 bits, so this also shows that the size is carried in 64.
    EXPECT_EQ(size, 6ull << 30);
}

TEST_F(ConfinementTest, WritingRefusesLinksPipesAndFolders) {
    fs::create_directories(folder / "profiles");
    fs::create_symlink(outside / "secret.txt", folder / "profiles" / "nprofile.QDM");
    // The target is missing, so a plain test for existence would take the name as free, and
    // opening it for writing would create the file outside.
    fs::create_symlink(outside / "missing.txt", folder / "lastfile");  // leads nowhere yet
    ASSERT_EQ(::mkfifo((folder / "log.txt").c_str(), 0600), 0);
    fs::create_directories(folder / "sub");
    for (const char* name : {"profiles\\nprofile.QDM", "LASTFILE", "lastfile", "log.txt", "sub"})
        EXPECT_FALSE(resolve_for_writing(name)) << name;
    fs::remove_all(folder / "profiles");
    // Now the folder itself is the link, and the name behind it is an ordinary new one.
    fs::create_directory_symlink(outside / "dir", folder / "profiles");
    EXPECT_FALSE(resolve_for_writing("profiles\\ncolor"));
    // A new file in a real folder is still allowed, although the folder's own name was refused
    // above.
    EXPECT_TRUE(resolve_for_writing("sub\\new.lin"));
}

// Removing works on the folder's own entry, so links can be cleared away although they cannot be
// opened. Both targets, one inside and one outside, must keep their contents.
TEST_F(ConfinementTest, RemovingALinkRemovesTheLinkOnly) {
    write_file("target", "keep");
    fs::create_symlink("target", folder / "LASTFILE");
    fs::create_symlink(outside / "secret.txt", folder / "away");
    EXPECT_TRUE(remove_file("lastfile"));
    EXPECT_TRUE(remove_file("away"));
    EXPECT_EQ(read_file("target"), "keep");
    EXPECT_EQ(outside_file("secret.txt"), "secret");
    // The status is taken of the link itself; a plain exists call would follow it and answer for
    // the target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "LASTFILE")));
}

}  // namespace
