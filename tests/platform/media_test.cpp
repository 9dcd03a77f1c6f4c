// The video command strings, wave sounds and the desktop's "open", headless: nothing plays or opens,
// but every command is read and answered as it would be with devices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/media.h"
#include "platform/shell_open.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Gives a test a folder with a small file in it and afterwards puts back the state that outlives a
// test: open media, the shell hook and the folder.
class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        dir = fs::temp_directory_path() / ("dealcraft-media-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        video = dir / "clip.mpg";
        // Plain text is enough, since opening the file below succeeds without its content being a
        // video.
        std::ofstream(video) << "not really a video";
    }
    void TearDown() override {
        close_all_media();
        // The hooks set by the tests refer to their local variables, so none may stay installed
        // after a test has ended.
        set_shell_open_hook(nullptr);
        std::error_code ec;
        // With an error code passed in, a folder that cannot be removed raises no exception during
        // teardown.
        fs::remove_all(dir, ec);
    }
    fs::path dir, video;
};

TEST_F(MediaTest, CommandsOpenPlayStopAndCloseByAlias) {
    // The path stands in quotes, and the alias is the name by which later commands address the
    // video.
    const std::string open = "open \"" + video.string() + "\" type mpegvideo alias mpeg1";
    EXPECT_EQ(send_media_command("stop mpeg0", nullptr), 2);  // nothing open under that alias
    EXPECT_EQ(send_media_command(open, nullptr), 0);
    EXPECT_EQ(open_media_count(), 1);
    EXPECT_NE(send_media_command(open, nullptr), 0);  // the alias is taken
    EXPECT_EQ(send_media_command("play mpeg1 from 0 notify", nullptr), 0);
    // Command word and alias are both matched without regard to case, since the video was opened
    // as mpeg1.
    EXPECT_EQ(send_media_command("STOP MPEG1", nullptr), 0);
    EXPECT_EQ(send_media_command("close mpeg1", nullptr), 0);
    EXPECT_EQ(open_media_count(), 0);
    // Once closed, the alias gives the same answer 2 as one that was never opened.
    EXPECT_EQ(send_media_command("play mpeg1 from 0 notify", nullptr), 2);
}

TEST_F(MediaTest, MalformedCommandsAndPathsAreRefused) {
    const std::string cases[] = {
        "",
        "rewind mpeg1",
        "open clip.mpg type mpegvideo alias mpeg1",                        // not absolute
        "open \"" + (dir / "none.mpg").string() + "\" type mpegvideo alias mpeg1",  // no such file
        "open \"" + dir.string() + "\" type mpegvideo alias mpeg1",        // a folder
        "open \"" + video.string() + "\" type waveaudio alias mpeg1",
        "open \"" + video.string() + "\" type mpegvideo alias",
        "open \"" + video.string() + "\"\" type mpegvideo alias mpeg1",    // a quote of its own
        "open \"" + video.string() + " type mpegvideo alias mpeg1",       // a quote left open
    };
    // Any answer but 0 is a refusal. The count after the loop shows that no refused command left
    // something open.
    for (const std::string& c : cases) EXPECT_NE(send_media_command(c, nullptr), 0) << c;
    EXPECT_EQ(open_media_count(), 0);
}

TEST_F(MediaTest, AWaveWithoutADeviceIsSilent) {
    // These calls only have to return: one names a file that is no wave, one a relative path and
    // one nothing at all.
    play_wave(video.string());
    play_wave("relative.wav");
    play_wave("");
    std::vector<std::string> seen;
    // The hook takes the place of playing and is handed the path unchanged.
    set_media_hook([&](const std::string& s) {
        seen.push_back(s);
        return 0;
    });
    play_wave("/x/win3.wav");
    set_media_hook(nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "/x/win3.wav");
}

TEST_F(MediaTest, OnlyHttpAndHttpsAddressesWithAHostGoToTheBrowser) {
    std::vector<std::string> urls;
    // Stands in for the desktop's opener and collects what would be handed over. Its return value
    // 1 comes back as the result of the call, so 0 means that the address was refused.
    set_shell_open_hook([&](const std::string& u) {
        urls.push_back(u);
        return 1;
    });
    struct Case {
        std::string address;
        const char* url;  // null: refused
    };
    // Backslashes are written twice in these literals, so the first address has two after its
    // colon. Accepted addresses come out with forward slashes and a lower-case scheme. Refused are
    // other schemes, missing slashes, an empty host, a space or line break in the address, and a
    // user name in front of the host.
    const Case cases[] = {
        {"http:\\\\www.example.com", "http://www.example.com"},
        {"http://www.example.com/a/b?c=1", "http://www.example.com/a/b?c=1"},
        {"HTTP:\\\\example.org\\page", "http://example.org/page"},
        {"http:\\\\bridge club.org", nullptr},
        {"https://www.example.com", "https://www.example.com"},
        {"HTTPS:\\\\example.org\\page", "https://example.org/page"},
        {"https:www.example.com", nullptr},
        {"ftp://example.org", nullptr},
        {"http:www.example.com", nullptr},
        {"file:\\\\etc\\passwd", nullptr},
        {"http:\\\\", nullptr},
        {"http:\\\\user@evil.example", nullptr},
        {"http:\\\\a.example\nb", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const Case& c : cases) {
        urls.clear();
        const int r = shell_open_web_address(c.address);
        if (c.url) {
            EXPECT_EQ(r, 1) << c.address;
            ASSERT_EQ(urls.size(), 1u) << c.address;
            EXPECT_EQ(urls[0], c.url);
        } else {
            EXPECT_EQ(r, 0) << c.address;
            // A refusal has to stop before the hook, not just return 0.
            EXPECT_TRUE(urls.empty()) << c.address;
        }
    }
}

TEST_F(MediaTest, OnlyExistingDocumentsThatAreNoProgramsAreOpened) {
    std::vector<std::string> urls;
    set_shell_open_hook([&](const std::string& u) {
        urls.push_back(u);
        return 1;
    });
    const fs::path doc = dir / "notes.txt", program = dir / "run.sh", entry = dir / "app.desktop";
    std::ofstream(doc) << "notes";
    std::ofstream(program) << "#!/bin/sh\n";
    // Marks the script as executable for its owner, in addition to its extension.
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
    std::ofstream(entry) << "[Desktop Entry]\n";
    EXPECT_EQ(shell_open_document(doc), 1);
    EXPECT_EQ(shell_open_document(program), 0);
    EXPECT_EQ(shell_open_document(entry), 0);
    EXPECT_EQ(shell_open_document(dir), 0);
    EXPECT_EQ(shell_open_document(dir / "missing.txt"), 0);
    // A file of this name exists in the test's folder, but a relative path is refused all the
    // same.
    EXPECT_EQ(shell_open_document("notes.txt"), 0);
    ASSERT_EQ(urls.size(), 1u);
    // The one accepted document is handed over as a file URL with its canonical path, so links in
    // the folder's own path are resolved too.
    EXPECT_EQ(urls[0], "file://" + fs::canonical(doc).string());
}

TEST_F(MediaTest, OnlyDocumentTypesAViewerShowsAreHandedOverJudgedOnTheRealFile) {
    std::vector<std::string> urls;
    set_shell_open_hook([&](const std::string& u) {
        urls.push_back(u);
        return 1;
    });
    // Creates the file before returning its path, so a refusal below is due to the name and not to
    // a missing file.
    auto make = [&](const std::string& name) {
        std::ofstream(dir / name) << "x";
        return dir / name;
    };
    make("a.desktop");
    fs::create_symlink(dir / "a.desktop", dir / "d.pdf");   // a document's name on a desktop entry
    make("real.pdf");
    // Each link bears an extension that contradicts its target, which shows which of the two
    // decides.
    fs::create_symlink(dir / "real.pdf", dir / "e.jar");    // and the other way round
    struct Case {
        std::string name;
        bool opened;
    };
    // Case does not matter, and the last extension counts, so x.html.desktop is refused. A space,
    // dot or line break after the extension spoils it, a tab inside the name refuses an otherwise
    // good pdf, and .pdf alone is a name without an extension.
    const Case cases[] = {
        {"notes.pdf", true}, {"Page.HTML", true}, {"page.htm", true},  {"a.txt", true},    {"b.rtf", true},
        {"c.doc", true},     {"d.docx", true},    {"e.odt", true},     {"f.png", true},    {"g.JPG", true},
        {"h.gif", true},     {"i.mp4", true},     {"j.avi", true},     {"k.wav", true},    {"evil.jar", false},
        {"x.exe", false},    {"x.sh", false},     {"x.py", false},     {"x.desktop", false}, {"b.desktop ", false},
        {"c.desktop\n", false}, {"f.pdf.", false}, {"g.pdf ", false},  {"noext", false},   {".pdf", false},
        {"t\tab.pdf", false}, {"x.bat", false},    {"x.html.desktop", false},
    };
    for (const Case& c : cases) {
        urls.clear();
        const fs::path p = make(c.name);
        EXPECT_EQ(shell_open_document(p), c.opened ? 1 : 0) << c.name;
        EXPECT_EQ(urls.size(), c.opened ? 1u : 0u) << c.name;
    }
    urls.clear();
    // The target decides both times: d.pdf leads to a desktop entry and is refused, while e.jar
    // leads to a real pdf and is opened under the target's path, not the link's.
    EXPECT_EQ(shell_open_document(dir / "d.pdf"), 0);
    EXPECT_EQ(shell_open_document(dir / "e.jar"), 1);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], "file://" + fs::canonical(dir / "real.pdf").string());
}

}  // namespace
