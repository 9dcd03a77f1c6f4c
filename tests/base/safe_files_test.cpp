/*
 * Covers replacing a whole file with write_file_safely and adding to one through
 * open_file_for_appending, both of which match names without regard to case. The fixture keeps a
 * file in a folder outside the working folder, and tests that plant links to it check that its
 * text has not changed. Entry counts show that no temporary file is left behind, whether a write
 * succeeds or fails.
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
    // A file newly put in place of the old one would have a mode of its own, so 0640 here shows
    // that the old mode is carried over.
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the file keeps its mode
    // One entry means neither a temporary file nor a separate LASTFILE beside lastfile.
    EXPECT_EQ(entry_count(folder), 1u);
}

TEST_F(SafeFilesTest, NothingIsWrittenThroughALinkOrIntoAPipe) {
    fs::create_symlink(outside->path / ".bashrc", folder / "lastfile");
    fs::create_symlink(outside->path / "new-file", folder / "dangling");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    for (const char* name : {"lastfile", "dangling", "pipe"}) EXPECT_FALSE(write_file_safely(name, "]; id; #")) << name;
    EXPECT_EQ(victim(), "# victim\n");
    EXPECT_FALSE(fs::exists(outside->path / "new-file"));
    // The link must not be swapped for a regular file either.
    EXPECT_TRUE(fs::is_symlink(folder / "lastfile"));
    EXPECT_EQ(entry_count(folder), 3u);
}

TEST_F(SafeFilesTest, AFailedWriteLeavesTheOldFileWhole) {
    write_file("profiles/ncolor", "old colours");
    {
        // The 27 bytes cannot fit under a limit of 4, so the write fails. The inner block ends the
        // limit before the results are checked.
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
    // Now log.txt has two names. The second is a regular file inside the folder and is still
    // refused, since appending to it would change a file known under another name.
    fs::create_hard_link(folder / "log.txt", folder / "second-name.txt");
    // Opening a pipe for writing normally waits for a reader, so the call has to refuse it without
    // blocking.
    ASSERT_EQ(::mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
    fs::create_directories(folder / "folder.txt");
    for (const char* name : {"link.txt", "second-name.txt", "pipe.txt", "folder.txt", "..\\x.txt"}) {
        std::FILE* f = open_file_for_appending(name);
        EXPECT_EQ(f, nullptr) << name;
        if (f) std::fclose(f);
    }
    EXPECT_EQ(victim(), "# victim\n");
}

}  // namespace
