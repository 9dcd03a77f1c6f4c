// Another process of the user's machine swaps a folder of the working folder for a link to the user's
// other files, over and over, while the program reads, saves and appends there: nothing outside the
// working folder is ever read or changed, whichever way the kernel lets names be resolved.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "outside_folder.h"
#include "program_fixture.h"
#include "base/app_state.h"
#include "base/logging.h"
#include "base/path_resolver.h"
#include "base/safe_files.h"
#include "base/user_profile.h"

namespace fs = std::filesystem;

namespace {

// Exchanges two entries in one step, as a hostile process would to win the race.
bool exchange(const fs::path& a, const fs::path& b) {
    return ::syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

class SwappedFolder : public ProgramTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        set_openat2_allowed(GetParam());
        outside = std::make_unique<OutsideFolder>(folder);
        outside->write("dir/page.lin", "secret page");
        outside->write("dir/nprofile.QDM", "secret profile");
        outside->write("dir/log.txt", "# victim\n");
        write_file("profiles/page.lin", "pg||");
        // "swap" stands for the folder half the time: the exchange moves it to "profiles" and back.
        fs::create_directory_symlink(outside->path / "dir", folder / "swap");
    }
    void TearDown() override {
        set_openat2_allowed(true);
        outside.reset();
        ProgramTest::TearDown();
    }
    // Runs the program's work while a second thread keeps exchanging the folder with the link.
    template <class Work>
    void race(int rounds, Work work) {
        race(rounds, work, [] { return true; });
    }
    // The same, going on past `rounds` (up to twenty times as many) until `seen` holds: how the two
    // threads interleave is the scheduler's, so a round count alone cannot promise both outcomes.
    template <class Work, class Seen>
    void race(int rounds, Work work, Seen seen) {
        std::atomic<bool> stop{false};
        std::atomic<int> swaps{0};
        std::thread swapper([&] {
            while (!stop.load()) {
                if (exchange(folder / "profiles", folder / "swap")) ++swaps;
            }
        });
        for (int i = 0; i < rounds * 20 && (i < rounds || !seen() || swaps.load() <= 100); ++i) work(i);
        stop = true;
        swapper.join();
        EXPECT_GT(swaps.load(), 100);
        // Back to the folder, whatever the last swap left.
        if (fs::is_symlink(folder / "profiles")) exchange(folder / "profiles", folder / "swap");
    }
    void expect_outside_untouched() const {
        EXPECT_EQ(outside->read("dir/page.lin"), "secret page");
        EXPECT_EQ(outside->read("dir/nprofile.QDM"), "secret profile");
        EXPECT_EQ(outside->read("dir/log.txt"), "# victim\n");
        EXPECT_EQ(entry_count(outside->path / "dir"), 3u);
    }
    std::unique_ptr<OutsideFolder> outside;
};

TEST_P(SwappedFolder, TheProfileIsSavedInsideOrNotAtAll) {
    g_app.user_id = "QDM";
    int saved = 0;
    race(3000, [&](int) {
        save_user_profile();
        if (write_file_safely("profiles\\nprofile.QDM", encode_user_profile())) ++saved;
    }, [&] { return saved > 0; });
    expect_outside_untouched();
    EXPECT_GT(saved, 0);
}

TEST_P(SwappedFolder, TheLogIsAppendedInsideOrNotAtAll) {
    int opened = 0, refused = 0;
    race(3000, [&](int i) {
        std::FILE* log = open_file_for_appending("profiles\\log.txt");
        if (!log) {
            ++refused;
            return;
        }
        ++opened;
        std::fprintf(log, "line %d\n", i);
        std::fclose(log);
    }, [&] { return opened > 0 && refused > 0; });
    expect_outside_untouched();
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

// The program's own start and close of its log, as the configuration names it.
TEST_P(SwappedFolder, TheLogOfAStartAndCloseStaysInside) {
    write_file("DebugConfig.txt", "LOGFILE=profiles\\log.txt\nLOG_EVERYTHING=TRUE\n");
    int logged = 0;
    race(1000, [&](int) {
        LogConfig cfg;
        log_open("DebugConfig.txt", cfg);
        if (cfg.log_file) ++logged;
        log_write(cfg, "swapped_folder_test", 1, -1, "GEN", "a line", nullptr, nullptr, nullptr, nullptr);
        log_close(cfg);
    }, [&] { return logged > 0; });
    expect_outside_untouched();
    EXPECT_GT(logged, 0);
}

TEST_P(SwappedFolder, FoldersAreMadeInsideOrNotAtAll) {
    int made = 0;
    race(3000, [&](int i) {
        if (make_folders("profiles\\made" + std::to_string(i))) ++made;
    }, [&] { return made > 0; });
    expect_outside_untouched();
    EXPECT_GT(made, 0);
}

TEST_P(SwappedFolder, ReadsAndRemovalsNeverReachTheOtherSide) {
    int read = 0;
    race(3000, [&](int) {
        std::string bytes;
        if (read_whole_file("PROFILES\\page.lin", bytes)) {
            EXPECT_EQ(bytes, "pg||");
            ++read;
        }
        EXPECT_FALSE(remove_file("profiles\\nprofile.QDM"));  // there is none inside
        if (auto p = resolve_existing("profiles\\page.lin")) {
            EXPECT_EQ(p->parent_path().parent_path(), fs::canonical(folder));
        }
    }, [&] { return read > 0; });
    expect_outside_untouched();
    EXPECT_GT(read, 0);
}

INSTANTIATE_TEST_SUITE_P(KernelWalk, SwappedFolder, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Openat2" : "PartByPart"; });

}  // namespace
