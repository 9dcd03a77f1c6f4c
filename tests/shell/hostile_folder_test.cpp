// A folder of courseware from a stranger, tried as an attacker would: every file the program writes
// at start-up and shutdown stays inside the folder and never goes through a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/book_state.h"
#include "platform/window.h"
#include "outside_folder.h"
#include "program_fixture.h"
#include "base/user_profile.h"
#include "table/deal_window.h"
#include "team_matches/lin_writer.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own copy of the fixture book in folder, plus a second folder beyond it with
// two baits: the file victim, whose text shows whether a write went through a link, and the empty
// dir, whose entry count shows whether something was created there.
class HostileFolder : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        fs::copy(fs::path(DEALCRAFT_FIXTURES) / "book", folder, fs::copy_options::recursive);
        outside = std::make_unique<OutsideFolder>(folder);
        outside->write("victim", "victim's own");
        fs::create_directories(outside->path / "dir");
    }
    void TearDown() override {
        outside.reset();
        ProgramTest::TearDown();
    }
    std::string victim() const { return outside->read("victim"); }
    std::unique_ptr<OutsideFolder> outside;
};

TEST_F(HostileFolder, TheProfileAndThePositionAreNotWrittenThroughLinks) {
    fs::create_directories(folder / "profiles");
    fs::create_symlink(outside->path / "victim", folder / "profiles" / "nprofile.QDM");
    fs::create_symlink(outside->path / "victim", folder / "profiles" / "ncolor");
    // Nothing stands at made, so a write that followed this link would create it; victim's text
    // could not show that, the entry count of dir does.
    fs::create_symlink(outside->path / "dir" / "made", folder / "lastfile");  // leads nowhere yet
    ASSERT_EQ(start(), 1);
    EXPECT_TRUE(platform::is_visible(g_deal_window));
    EXPECT_TRUE(g_book.open);
    save_color_file();
    close_program();
    EXPECT_EQ(victim(), "victim's own");
    EXPECT_EQ(entry_count(outside->path / "dir"), 0u);
    EXPECT_TRUE(fs::is_symlink(folder / "profiles" / "nprofile.QDM"));
    EXPECT_TRUE(fs::is_symlink(folder / "lastfile"));
}

TEST_F(HostileFolder, AProfilesFolderThatLeadsOutsideGetsNothing) {
    // The link is now the folder itself, while the file names inside it are plain, so a check of
    // the last path part alone would miss it.
    fs::create_directory_symlink(outside->path / "dir", folder / "profiles");
    ASSERT_EQ(start(), 1);
    save_color_file();
    close_program();
    EXPECT_EQ(entry_count(outside->path / "dir"), 0u);
    // The same folder of its own takes the files.
    fs::remove(folder / "profiles");
    // fs::remove took away the link and left dir alone. Saving into a real folder shows that the
    // empty count above came from the link and not from saves that never write.
    fs::create_directories(folder / "profiles");
    save_user_profile();
    save_color_file();
    EXPECT_EQ(read_file("profiles/nprofile.QDM").size(), 61u);
    EXPECT_EQ(read_file("profiles/ncolor").size(), 27u);
}

TEST_F(HostileFolder, TheRecordWriterReplacesItsFileAndNothingElse) {
    write_file("hands/deals/Mine.lin", "old");
    // The temporary name of an older writer, laid as a trap.
    fs::create_symlink(outside->path / "victim", folder / "hands" / "deals" / "Mine.lin.saving");
    EXPECT_EQ(save_lin_deal_file("hands\\deals\\Mine.lin"), 1);
    EXPECT_NE(read_file("hands/deals/Mine.lin"), "old");
    fs::create_symlink(outside->path / "victim", folder / "hands" / "deals" / "Theirs.lin");
    EXPECT_EQ(save_lin_deal_file("hands\\deals\\Theirs.lin"), 0);
    EXPECT_EQ(victim(), "victim's own");
    // The three are Mine.lin, the trap Mine.lin.saving and the link Theirs.lin, so neither the
    // accepted nor the refused save added a name.
    EXPECT_EQ(entry_count(folder / "hands" / "deals"), 3u);  // no temporary left behind
}

TEST_F(HostileFolder, AStartFolderThatLeadsOutsideIsNotRead) {
    // The contents stay complete and reachable through the link, so the link alone is what
    // start-up can object to.
    fs::rename(folder / "BOOKS", outside->path / "dir" / "BOOKS");
    fs::create_directory_symlink(outside->path / "dir" / "BOOKS", folder / "BOOKS");
    start();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_NE(boxes[0].text.find("could not be opened"), std::string::npos);
}

}  // namespace
