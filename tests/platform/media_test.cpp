// The video command strings, wave sounds and the desktop's "open", headless: nothing plays or opens,
// but every command is read and answered as it would be with devices.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/media.h"
#include "platform/shell_open.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The first bytes of a small file of each kind a viewer shows.
std::string head_of(const std::string& suffix) {
    if (suffix == "pdf") return "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    if (suffix == "html" || suffix == "htm") return "<!DOCTYPE html><title>x</title>";
    if (suffix == "rtf") return "{\\rtf1\\ansi x}";
    if (suffix == "doc") return std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
    if (suffix == "docx")
        return std::string("PK\x03\x04\x14\0\x06\0\x08\0\0\0!\0", 14) + std::string(16, '\0') + "[Content_Types].xml";
    // Both zip kinds put the first entry's name at offset 30, the size of the header before it: 14
    // + 16 bytes for docx, 4 + 26 here. The lengths are given because a string built from the bare
    // literal would end at its first zero byte.
    if (suffix == "odt")
        return std::string("PK\x03\x04", 4) + std::string(26, '\0') + "mimetypeapplication/vnd.oasis.opendocument.text";
    if (suffix == "png") return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    if (suffix == "jpg") return std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);
    if (suffix == "gif") return "GIF89a\x01\0\x01\0";
    // The literal is split because the f of "ftyp" is a hex digit and would otherwise be read as
    // part of \x18.
    if (suffix == "mp4") return std::string("\0\0\0\x18" "ftypmp42\0\0\0\0", 16);
    if (suffix == "avi") return std::string("RIFF\x10\0\0\0" "AVI LIST", 16);
    if (suffix == "wav") return std::string("RIFF\x24\0\0\0" "WAVEfmt ", 16);
    // Serves txt and every suffix not listed above. A file made with such a suffix holds plain
    // text, so a refusal comes from its name and not from its content.
    return "plain text";
}

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("dealcraft-media-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        video = dir / "clip.mpg";
        // The file only has to exist: the open command below succeeds although it holds plain
        // text.
        std::ofstream(video) << "not really a video";
    }
    void TearDown() override {
        close_all_media();
        set_shell_open_hook(nullptr);
        // With an error code remove_all reports a failure instead of throwing, so a leftover
        // folder does not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir, video;
};

TEST_F(MediaTest, CommandsOpenPlayStopAndCloseByAlias) {
    // The path is quoted because the temporary folder's name may contain spaces.
    const std::string open = "open \"" + video.string() + "\" type mpegvideo alias mpeg1";
    // 0 is success. An alias that is not open gives 2, both before the first open and again after
    // the close.
    EXPECT_EQ(send_media_command("stop mpeg0", nullptr), 2);  // nothing open under that alias
    EXPECT_EQ(send_media_command(open, nullptr), 0);
    EXPECT_EQ(open_media_count(), 1);
    EXPECT_NE(send_media_command(open, nullptr), 0);  // the alias is taken
    EXPECT_EQ(send_media_command("play mpeg1 from 0 notify", nullptr), 0);
    // Command words and aliases match in either case, so MPEG1 stops mpeg1. A stopped video is
    // still open, which is why the close after it succeeds.
    EXPECT_EQ(send_media_command("STOP MPEG1", nullptr), 0);
    EXPECT_EQ(send_media_command("close mpeg1", nullptr), 0);
    EXPECT_EQ(open_media_count(), 0);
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
    for (const std::string& c : cases) EXPECT_NE(send_media_command(c, nullptr), 0) << c;
    // Nothing in the loop closes media, so one count at the end is enough to show an entry left
    // behind by a refused command.
    EXPECT_EQ(open_media_count(), 0);
}

TEST_F(MediaTest, AWaveWithoutADeviceIsSilent) {
    // Without a hook there is no result to compare. These three calls, with a file that is no
    // wave, a relative path and an empty one, only have to return.
    play_wave(video.string());
    play_wave("relative.wav");
    play_wave("");
    std::vector<std::string> seen;
    set_media_hook([&](const std::string& s) {
        seen.push_back(s);
        return 0;
    });
    play_wave("/x/win3.wav");
    // TearDown does not remove this hook, and it refers to the local list, so it must be gone
    // before the test ends.
    set_media_hook(nullptr);
    // Only the call made while the hook was set is in the list. The hook gets the path as given,
    // and the file need not exist.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "/x/win3.wav");
}

TEST_F(MediaTest, OnlyHttpAndHttpsAddressesWithAHostGoToTheBrowser) {
    std::vector<std::string> urls;
    // The hook receives the address in place of the desktop, and its 1 comes back as the result of
    // a successful open.
    set_shell_open_hook([&](const std::string& u) {
        urls.push_back(u);
        return 1;
    });
    struct Case {
        std::string address;
        const char* url;  // null: refused
    };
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
        reset_event_loop();  // each address a step of the user's own
        const int r = shell_open_web_address(c.address);
        if (c.url) {
            EXPECT_EQ(r, 1) << c.address;
            ASSERT_EQ(urls.size(), 1u) << c.address;
            EXPECT_EQ(urls[0], c.url);
        } else {
            EXPECT_EQ(r, 0) << c.address;
            // A refused address must not reach the hook at all, so the result of 0 alone is not
            // enough.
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
    // The script carries the execute permission as well as a program's suffix.
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
    std::ofstream(entry) << "[Desktop Entry]\n";
    EXPECT_EQ(shell_open_document(program), 0);
    EXPECT_EQ(shell_open_document(entry), 0);
    EXPECT_EQ(shell_open_document(dir), 0);
    EXPECT_EQ(shell_open_document(dir / "missing.txt"), 0);
    // A bare name is not looked up in the test's folder, although notes.txt exists there.
    EXPECT_EQ(shell_open_document("notes.txt"), 0);
    EXPECT_EQ(shell_open_document(doc), 1);
    // Checked after all six calls, so it also shows that the five refused ones never reached the
    // hook.
    ASSERT_EQ(urls.size(), 1u);
    // The address names the resolved file, so the expected path is made canonical too. The
    // temporary folder may itself lie behind a link.
    EXPECT_EQ(urls[0], "file://" + fs::canonical(doc).string());
}

TEST_F(MediaTest, OnlyDocumentTypesAViewerShowsAreHandedOverJudgedOnTheRealFile) {
    std::vector<std::string> urls;
    set_shell_open_hook([&](const std::string& u) {
        urls.push_back(u);
        return 1;
    });
    // Each file begins as its kind begins.
    auto make = [&](const std::string& name) {
        // The lower-case suffix picks the content, so Page.HTML begins as a web page. A name
        // without a dot works too: npos + 1 wraps to 0 and the whole of "noext" is taken as the
        // suffix, which gives plain text.
        std::string suffix = name.substr(name.find_last_of('.') + 1);
        for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The stream is a temporary and closes at the end of this statement, so the bytes are on
        // disk before the file is judged.
        std::ofstream(dir / name, std::ios::binary) << head_of(suffix);
        return dir / name;
    };
    make("a.desktop");
    fs::create_symlink(dir / "a.desktop", dir / "d.pdf");   // a document's name on a desktop entry
    make("real.pdf");
    fs::create_symlink(dir / "real.pdf", dir / "e.jar");    // and the other way round
    struct Case {
        std::string name;
        bool opened;
    };
    // Only the last suffix counts, so x.html.desktop is a desktop entry. A space, dot or line
    // break after the suffix makes it a different one. ".pdf" and the name with a tab in it do
    // begin as a PDF begins, so it is their names that get them refused.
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
        reset_event_loop();  // each document a step of the user's own
        const fs::path p = make(c.name);
        EXPECT_EQ(shell_open_document(p), c.opened ? 1 : 0) << c.name;
        EXPECT_EQ(urls.size(), c.opened ? 1u : 0u) << c.name;
    }
    urls.clear();
    reset_event_loop();
    // The file behind the link decides: d.pdf leads to a.desktop and is refused, while e.jar leads
    // to real.pdf and is opened under that file's address.
    EXPECT_EQ(shell_open_document(dir / "d.pdf"), 0);
    EXPECT_EQ(shell_open_document(dir / "e.jar"), 1);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], "file://" + fs::canonical(dir / "real.pdf").string());
}

// The content decides as much as the name: what a desktop would run or follow is refused under any
// name, and a binary kind must begin as that kind begins.
TEST(DocumentJudgement, TheContentMustBeWhatTheNameSays) {
    // Split after \x7f because the E of "ELF" is a hex digit and would be read as part of the
    // escape.
    const std::string elf = std::string("\x7f" "ELF\x02\x01\x01\0", 8);
    // Besides the kind, a judgement tells whether such a document can carry scripts (PDF and web
    // pages here) or macros (RTF, Word and OpenDocument text). A refused one has neither flag.
    // Blank space or comment lines ahead of a telling line do not hide it: "[Desktop Entry]" on
    // the third line is still found. For zip kinds the first entry's name matters, so a docx
    // beginning under an odt name is refused.
    const struct {
        const char* name;
        std::string head;
        DocumentKind kind;
        bool scripts, macros;
    } cases[] = {
        {"a.pdf", head_of("pdf"), DOCUMENT_PDF, true, false},
        {"a.html", head_of("html"), DOCUMENT_WEB_PAGE, true, false},
        {"a.HTM", "<p>x", DOCUMENT_WEB_PAGE, true, false},
        {"a.txt", "notes", DOCUMENT_TEXT, false, false},
        {"a.rtf", head_of("rtf"), DOCUMENT_RTF, false, true},
        {"a.doc", head_of("doc"), DOCUMENT_WORD, false, true},
        {"a.docx", head_of("docx"), DOCUMENT_WORD, false, true},
        {"a.odt", head_of("odt"), DOCUMENT_OPEN_TEXT, false, true},
        {"a.png", head_of("png"), DOCUMENT_PICTURE, false, false},
        {"a.mp4", head_of("mp4"), DOCUMENT_VIDEO, false, false},
        {"a.wav", head_of("wav"), DOCUMENT_SOUND, false, false},
        // Desktop entries, scripts, playlists and programs under a viewer's name.
        {"a.pdf", "[Desktop Entry]\nType=Application\nExec=sh -c id\n", DOCUMENT_REFUSED, false, false},
        {"a.txt", "# made by hand\n\n[Desktop Entry]\nExec=id\n", DOCUMENT_REFUSED, false, false},
        {"a.html", "#!/bin/sh\nid\n", DOCUMENT_REFUSED, false, false},
        {"a.txt", "\xEF\xBB\xBF  #!/usr/bin/env python3\n", DOCUMENT_REFUSED, false, false},
        {"a.mp4", "#EXTM3U\nhttp://127.0.0.1/x.mp3\n", DOCUMENT_REFUSED, false, false},
        {"a.txt", "[playlist]\nFile1=http://127.0.0.1/\n", DOCUMENT_REFUSED, false, false},
        {"a.html", "<?xml version=\"1.0\"?><playlist version=\"1\">", DOCUMENT_REFUSED, false, false},
        {"a.txt", elf, DOCUMENT_REFUSED, false, false},
        {"a.pdf", std::string("MZ\x90\0", 4), DOCUMENT_REFUSED, false, false},
        // A binary kind whose bytes are something else.
        {"a.pdf", "notes", DOCUMENT_REFUSED, false, false},
        {"a.png", head_of("gif"), DOCUMENT_REFUSED, false, false},
        {"a.docx", std::string("PK\x03\x04", 4) + std::string(26, '\0') + "META-INF/MANIFEST.MF", DOCUMENT_REFUSED,
         false, false},
        {"a.odt", head_of("docx"), DOCUMENT_REFUSED, false, false},
        {"a.jar", std::string("PK\x03\x04", 4), DOCUMENT_REFUSED, false, false},
        {"noext", "notes", DOCUMENT_REFUSED, false, false},
    };
    for (const auto& c : cases) {
        // The judgement takes only a name and the first bytes, so these cases need no files.
        const DocumentJudgement j = judge_document(c.name, c.head);
        // Heads can be long, 512 bytes for the doc one, so a failure message shows only the first
        // 20.
        EXPECT_EQ(j.kind, c.kind) << c.name << " " << c.head.substr(0, 20);
        EXPECT_EQ(j.scripts, c.scripts) << c.name;
        EXPECT_EQ(j.macros, c.macros) << c.name;
    }
}

}  // namespace
