/*
 * Checks write_file_safely and open_file_for_appending against real files, looking both at the
 * returned result and at what is on disk afterwards. The fixture adds a second folder, with one
 * file of known content, as the place that no write may reach. Names go in as the program spells
 * them, with backslashes and in either case, while the checks use the path on disk. Counting a
 * folder's entries shows that no temporary file or second spelling was left there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "file_size_limit.h"
#include "outside_folder.h"
#include "program_fixture.h"
#include "base/safe_files.h"

namespace fs = std::filesystem;

namespace {

class SafeFilesTest : public ProgramTest {
protected:
    // The base goes first because OutsideFolder is built from the folder that ProgramTest
    // provides; TearDown undoes the two in the opposite order.
    void SetUp() override {
        ProgramTest::SetUp();
        outside = std::make_unique<OutsideFolder>(folder);
        outside->write(".bashrc", "# victim\n");
    }
    void TearDown() override {
        outside.reset();
        ProgramTest::TearDown();
    }
    std::string victim() const { return outside->read(".bashrc"); }
    std::unique_ptr<OutsideFolder> outside;
};

TEST_F(SafeFilesTest, ANewFileAndAReplacedOneKeepNoTemporaryBehind) {
    ASSERT_TRUE(write_file_safely("lastfile", "first"));
    EXPECT_EQ(read_file("lastfile"), "first");
    ::chmod((folder / "lastfile").c_str(), 0640);
    ASSERT_TRUE(write_file_safely("LASTFILE", "second"));  // the file of the other case is replaced
    EXPECT_EQ(read_file("lastfile"), "second");
    struct stat st {};
    ASSERT_EQ(::stat((folder / "lastfile").c_str(), &st), 0);
    // 0640 differs from the 0644 a new file gets under a 022 mask, so a replacement made with the
    // default mode would fail here.
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the file keeps its mode
    // One entry means the second save took over the name lastfile instead of adding LASTFILE
    // beside it.
    EXPECT_EQ(entry_count(folder), 1u);
}

TEST_F(SafeFilesTest, NothingIsWrittenThroughALinkOrIntoAPipe) {
    fs::create_symlink(outside->path / ".bashrc", folder / "lastfile");
    // The target does not exist, so following this link would create new-file outside; the link
    // above tests the other case, a target that would be overwritten.
    fs::create_symlink(outside->path / "new-file", folder / "dangling");
    // Nobody reads from this pipe, so a plain blocking open for writing would hang the test
    // instead of failing.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    for (const char* name : {"lastfile", "dangling", "pipe"}) EXPECT_FALSE(write_file_safely(name, "]; id; #")) << name;
    EXPECT_EQ(victim(), "# victim\n");
    EXPECT_FALSE(fs::exists(outside->path / "new-file"));
    EXPECT_TRUE(fs::is_symlink(folder / "lastfile"));
    EXPECT_EQ(entry_count(folder), 3u);
}

TEST_F(SafeFilesTest, AFailedWriteLeavesTheOldFileWhole) {
    write_file("profiles/ncolor", "old colours");
    {
        // 27 bytes do not fit in 4, so the save has to fail after the old file is already there.
        // The limit object lives in this block, ahead of the checks that follow.
        FileSizeLimit full(4);
        EXPECT_FALSE(write_file_safely("profiles\\ncolor", std::string(27, 'c')));
    }
    EXPECT_EQ(read_file("profiles/ncolor"), "old colours");
    EXPECT_EQ(entry_count(folder / "profiles"), 1u);
}

TEST_F(SafeFilesTest, TheLogIsAppendedOnlyToARegularFileOfItsOwn) {
    std::FILE* log = open_file_for_appending("log.txt");
    ASSERT_TRUE(log);
    std::fputs("one\n", log);
    std::fclose(log);
    log = open_file_for_appending("LOG.TXT");
    ASSERT_TRUE(log);
    std::fputs("two\n", log);
    std::fclose(log);
    EXPECT_EQ(read_file("log.txt"), "one\ntwo\n");

    fs::create_symlink(outside->path / ".bashrc", folder / "link.txt");
    // log.txt is a regular file that was accepted a moment ago; reached by a second name, it now
    // has a link count of two and is refused.
    fs::create_hard_link(folder / "log.txt", folder / "second-name.txt");
    ASSERT_EQ(::mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
    fs::create_directories(folder / "folder.txt");
    for (const char* name : {"link.txt", "second-name.txt", "pipe.txt", "folder.txt", "..\\x.txt"}) {
        std::FILE* f = open_file_for_appending(name);
        EXPECT_EQ(f, nullptr) << name;
        if (f) std::fclose(f);
    }
    EXPECT_EQ(victim(), "# victim\n");
}

// A shipped file's mode says nothing about what the program writes: set-id and sticky bits go, the
// permissions stay; a new file is 0644 less the user's mask.
TEST_F(SafeFilesTest, AReplacedFileLosesItsSetIdAndStickyBits) {
    struct Case {
        mode_t before, after;
    };
    for (const Case c : {Case{06777, 0777}, Case{04755, 0755}, Case{02644, 0644}, Case{01600, 0600}, Case{0640, 0640}}) {
        write_file("profiles/ncolor", "old");
        // The mode is set after the content, since Linux can clear set-id bits when a file is
        // written.
        ASSERT_EQ(::chmod((folder / "profiles" / "ncolor").c_str(), c.before), 0);
        ASSERT_TRUE(write_file_safely("profiles\\ncolor", "new"));
        struct stat st {};
        ASSERT_EQ(::stat((folder / "profiles" / "ncolor").c_str(), &st), 0);
        // The 07777 mask keeps the set-id and sticky bits in view: 04755 must come back as 0755,
        // where a 0777 mask would hide a bit that stayed.
        EXPECT_EQ(st.st_mode & 07777, c.after) << std::oct << c.before;
    }
    // The mask belongs to the whole process, so it is fixed here to make 0666 less 022 give 0644
    // whatever the environment, and the old one is put back.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(write_file_safely("fresh", "new"));
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat((folder / "fresh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// The user's file given a second name inside the folder: the save replaces the folder's name only.
TEST_F(SafeFilesTest, NothingIsWrittenThroughAHardLink) {
    fs::create_directories(folder / "profiles");
    // Both names share one inode, so writing in place would change the outside file as well.
    fs::create_hard_link(outside->path / ".bashrc", folder / "profiles" / "nprofile.QDM");
    ASSERT_TRUE(write_file_safely("profiles\\nprofile.QDM", "profile bytes"));
    EXPECT_EQ(victim(), "# victim\n");
    EXPECT_EQ(read_file("profiles/nprofile.QDM"), "profile bytes");
    // A count of one proves the name now leads to a new file and no longer to the shared one.
    EXPECT_EQ(fs::hard_link_count(folder / "profiles" / "nprofile.QDM"), 1u);
}

// Names up to the longest a folder takes are saved; the temporary name leaves them room.
TEST_F(SafeFilesTest, ALongestValidNameIsSaved) {
    // 255 bytes is the usual Linux limit for one name. At 250, adding six characters to form a
    // temporary name would already make 256.
    for (std::size_t length : {200u, 248u, 250u, 255u}) {
        const std::string name(length, 'n');
        EXPECT_TRUE(write_file_safely(name, "x")) << length;
        EXPECT_TRUE(write_file_safely(name, "y")) << length;  // and replaced
        EXPECT_EQ(read_file(name), "y") << length;
    }
    EXPECT_FALSE(write_file_safely(std::string(256, 'n'), "x"));
    // One file for each of the four lengths; the refused name of 256 left nothing.
    EXPECT_EQ(entry_count(folder), 4u);
}

}  // namespace
