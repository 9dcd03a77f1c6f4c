/*
 * Covers the run log: how a line is laid out, how DebugConfig.txt decides what is logged and
 * where, and which files are turned down as log or configuration. Some tests call the log
 * functions directly on a local LogConfig, others run the whole program with start and
 * close_program. In both cases the configuration must be written first, and the log is read back
 * only after it has been closed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "outside_folder.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "base/logging.h"
#include "table/deal_window.h"

namespace fs = std::filesystem;

namespace {

class LoggingTest : public ProgramTest {
protected:
    std::string log_text() { return read_file("run.log"); }
};

TEST_F(LoggingTest, LineFormatPadsModuleSourceAndStatus) {
    LogConfig cfg;
    cfg.user_name = "ann";
    // 2026-01-02 03:04:05.006 UTC
    long long when = 1767323045006LL;
    std::string line = format_log_line(cfg, "app_main", 42, -3, "GEN", "hello", when);
    // The 24 blanks after "GEN[ann]" have three sources: 5 fill the module column to 13
    // characters, 3 stand where a cut source would have its dots, and 16 right-align the 12
    // characters of "app_main(42)" in a column of 28.
    EXPECT_EQ(line, std::string("GEN[ann]        ") + std::string(16, ' ') + "app_main(42)  2026-01-02 03:04:05.006 | " +
                        "TRACE(-3)                  hello");
}

TEST_F(LoggingTest, SourcePartIsCutFromTheLeftTo28Characters) {
    LogConfig cfg;
    cfg.user_name = "";
    struct Case {
        std::string source;
        std::string expected_source_field;
    } cases[] = {
        // 17 characters: three blanks, then right-aligned with 11 blanks before it.
        {"abcdefghijklmn", std::string(3, ' ') + std::string(11, ' ') + "abcdefghijklmn(7)"},
        // 30 characters: "..." then its last 28.
        {"abcdefghijklmnopqrstuvwxyz0", "...cdefghijklmnopqrstuvwxyz0(7)"},
    };
    for (const auto& c : cases) {
        std::string line = format_log_line(cfg, c.source.c_str(), 7, 0, "GEN", "", 0);
        // Stops the test on a short line, since substr throws when its start lies past the end.
        ASSERT_GE(line.size(), 13u + 31u);
        EXPECT_EQ(line.substr(0, 13), "GEN[]        ");
        // The field is 31 wide: 3 for blanks or dots and 28 for the source with its line number.
        EXPECT_EQ(line.substr(13, 31), c.expected_source_field) << c.source;
    }
}

TEST_F(LoggingTest, StatusNamesComeFromTheTable) {
    EXPECT_STREQ(error_code_name(0), "SUCCESS");
    EXPECT_STREQ(error_code_name(-3), "TRACE");
    EXPECT_STREQ(error_code_name(10035), "WSAEWOULDBLOCK");
    EXPECT_STREQ(error_code_name(11004), "WSANO_DATA");
    EXPECT_STREQ(error_code_name(87), "WSA_INVALID_PARAMETER");
    EXPECT_STREQ(error_code_name(123), "UNKNOWN_ERR_CODE");
}

TEST_F(LoggingTest, OnlyALogFileGivesTheVersionLineWithoutBanners) {
    write_minimal_book();
    write_file("DebugConfig.txt", "# a comment\r\nLOGFILE=run.log\r\nUSER=tess\r\n");
    ASSERT_EQ(start(), 1);
    close_program();
    std::string log = log_text();
    EXPECT_NE(log.find("GEN[tess]"), std::string::npos);
    EXPECT_NE(log.find("app_main("), std::string::npos);
    EXPECT_NE(log.find("TRACE(-3)"), std::string::npos);
    EXPECT_NE(log.find("??? "), std::string::npos);
    EXPECT_EQ(log.find("Starting KVT Session"), std::string::npos);
    EXPECT_EQ(log.find("======================"), std::string::npos);
}

TEST_F(LoggingTest, LogEverythingAddsBothBannersAndRunsAppend) {
    write_minimal_book();
    write_file("DebugConfig.txt", "LOG_EVERYTHING=TRUE\nLOGFILE=run.log\n");
    ASSERT_EQ(start(), 1);
    close_program();
    // Clears the program's globals so that the second start begins afresh, while run.log stays in
    // the folder and must be added to.
    reset_all_state();
    ASSERT_EQ(start(), 1);
    close_program();
    std::string log = log_text();
    size_t first = log.find("Starting KVT Session");
    // Has to be an ASSERT: if nothing was found, first + 1 would wrap to 0 and the later search
    // would start from the beginning again.
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(log.find("Ending KVT Session"), std::string::npos);
    EXPECT_NE(log.find("Starting KVT Session", first + 1), std::string::npos) << "the second run appends";
    // Without a USER line the name is UNKNOWN; an empty USER= line gives empty brackets instead,
    // as the next test shows.
    EXPECT_NE(log.find("NWK[UNKNOWN]"), std::string::npos);
    EXPECT_NE(log.find("SUCCESS(0)"), std::string::npos);
}

TEST_F(LoggingTest, FlagsNeedExactlyTrueAndEmptyUserGivesEmptyBrackets) {
    write_file("DebugConfig.txt", "LOG_EVERYTHING=true\nUSER=\nLOGFILE=run.log\n");
    LogConfig cfg;
    log_open("DebugConfig.txt", cfg);
    EXPECT_FALSE(cfg.log_everything);
    EXPECT_EQ(cfg.user_name, "");
    // Status 0 is written only when everything is logged, and lower-case "true" does not turn that
    // on. The next call has status -1 and is written even so, with a fixed text in place of the
    // empty message.
    log_write(cfg, "x", 1, 0, "GEN", "hidden");
    log_write(cfg, "x", 1, -1, "GEN", "");
    log_close(cfg);
    std::string log = log_text();
    EXPECT_EQ(log.find("hidden"), std::string::npos);
    EXPECT_NE(log.find("GEN[]"), std::string::npos);
    EXPECT_NE(log.find("Empty Format String"), std::string::npos);
}

TEST_F(LoggingTest, NoConfigurationOrUnopenableLogMeansNoLog) {
    LogConfig cfg;
    log_open("DebugConfig.txt", cfg);
    EXPECT_EQ(cfg.log_file, nullptr);
    // The folder does not exist and is not created for the log. USER stands after LOGFILE on
    // purpose, to show that it is not reached.
    write_file("DebugConfig.txt", "LOGFILE=no-such-folder/x.log\nUSER=late\n");
    log_open("DebugConfig.txt", cfg);
    EXPECT_EQ(cfg.log_file, nullptr);
    EXPECT_EQ(cfg.user_name, "UNKNOWN") << "reading stops at the log file that cannot be opened";
}

TEST_F(LoggingTest, LogFileOutsideTheWorkingFolderIsRefused) {
    for (const char* name : {"/tmp/dealcraft-outside.log", "../outside.log", "a/../../outside.log"}) {
        write_file("DebugConfig.txt", std::string("LOGFILE=") + name + "\n");
        LogConfig cfg;
        log_open("DebugConfig.txt", cfg);
        EXPECT_EQ(cfg.log_file, nullptr) << name;
        // No log is open here, so log_close has to accept a null file.
        log_close(cfg);
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/dealcraft-outside.log"));
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "outside.log"));
}

TEST_F(LoggingTest, ALinkedLogFileIsNotAppendedToAndTheUserFieldCannotCarryACommand) {
    // The attack: the log is a link to the user's shell start-up file, and the user field is a command.
    const OutsideFolder outside(folder);
    outside.write(".bashrc", "# victim\n");
    fs::create_symlink(outside.path / ".bashrc", folder / "log.txt");
    write_minimal_book();
    write_file("DebugConfig.txt", "LOGFILE=log.txt\nUSER=];id;#\n");
    ASSERT_EQ(start(), 1);
    EXPECT_EQ(g_log.log_file, nullptr);
    close_program();
    EXPECT_EQ(outside.read(".bashrc"), "# victim\n");

    // Letters, digits, blanks, dots, hyphens and underscores are kept. Brackets, quotes,
    // semicolons, control characters and bytes above 127 are dropped, so a name can neither close
    // its own brackets nor begin a new line in the log. For example "\xe9l\xe8ve" loses two bytes
    // and leaves "lve".
    struct Case {
        std::string user, kept;
    } cases[] = {{"];id;#", "id"},
                 {"ann\rGEN[x] forged\x1b[2J", "annGENx forged2J"},
                 {"Tess O'Neil-Smith_2.0", "Tess ONeil-Smith_2.0"},
                 {"\xe9l\xe8ve", "lve"}};
    for (const Case& c : cases) {
        write_file("DebugConfig.txt", "LOGFILE=run.log\nUSER=" + c.user + "\n");
        LogConfig cfg;
        log_open("DebugConfig.txt", cfg);
        EXPECT_EQ(cfg.user_name, c.kept) << c.user;
        log_close(cfg);
        // A name set directly goes through the same filter as one read from the configuration.
        LogConfig set;
        log_set_user(set, c.user);
        EXPECT_EQ(set.user_name, c.kept) << c.user;
    }
}

TEST_F(LoggingTest, AConfigurationThatIsAPipeADeviceOrHugeIsIgnoredAndStartUpGoesOn) {
    write_minimal_book();
    for (int kind = 0; kind < 4; ++kind) {
        // Gives each kind a fresh folder and program state. This TearDown pairs with the SetUp the
        // framework has already run, and the framework tears down the last SetUp made here.
        TearDown();
        SetUp();
        write_minimal_book();
        const fs::path config = folder / "DebugConfig.txt";
        if (kind == 0) {
            // Opening a pipe for reading normally waits for a writer, so start would hang here if
            // it opened the file in the plain way.
            ASSERT_EQ(::mkfifo(config.c_str(), 0600), 0);
        }
        if (kind == 1) fs::create_symlink("/dev/zero", config);
        if (kind == 2) {
            // 6 GB that take no room on disk, starting like a real configuration.
            { std::ofstream(config) << "LOGFILE=run.log\n"; }
            fs::resize_file(config, 6ull << 30);
        }
        // 16 + 9000 bytes are refused, while the 16 + 4000 bytes at the end of this test are
        // accepted, so the size limit lies between the two.
        if (kind == 3) write_file("DebugConfig.txt", "LOGFILE=run.log\n" + std::string(9000, '#'));
        ASSERT_EQ(start(), 1) << kind;
        EXPECT_TRUE(platform::is_visible(g_deal_window)) << kind;
        EXPECT_EQ(g_log.log_file, nullptr) << kind;
        close_program();
        EXPECT_FALSE(exists("run.log")) << kind;
    }
    // A configuration of ordinary size is still read.
    write_file("DebugConfig.txt", "LOGFILE=run.log\n" + std::string(4000, '#'));
    LogConfig cfg;
    log_open("DebugConfig.txt", cfg);
    EXPECT_NE(cfg.log_file, nullptr);
    log_close(cfg);
}

}  // namespace
