#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/app.h"
#include "platform/code_page.h"
#include "platform/event_loop.h"
#include "platform/graphics.h"

namespace platform {

namespace {

std::function<int(const std::string&)> g_hook;

int hand_over(const QUrl& url) {
    // One a step: a page of a thousand records opens one thing, not a thousand.
    if (!take_step_handover()) return 0;
    const std::string text = url.toString(QUrl::FullyEncoded).toStdString();
    if (g_hook) return g_hook(text);
    if (!platform_ready()) return 0;
    // The off-screen platform (tests, screens) has no desktop to hand anything to.
    const QString name = QGuiApplication::platformName();
    if (name == QLatin1String("offscreen") || name == QLatin1String("minimal")) return 1;
    return QDesktopServices::openUrl(url) ? 1 : 0;
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool starts_with(const std::string& s, std::size_t at, const char* prefix, std::size_t n) {
    return s.size() >= at + n && s.compare(at, n, prefix, n) == 0;
}
template <std::size_t N>
bool starts_with(const std::string& s, std::size_t at, const char (&prefix)[N]) {
    return starts_with(s, at, prefix, N - 1);
}

// The text after a byte-order mark and leading blanks, lower-cased: where a text format shows what
// it is.
std::string text_start(const std::string& head) {
    std::size_t at = starts_with(head, 0, "\xEF\xBB\xBF") ? 3 : 0;
    while (at < head.size() && std::isspace(static_cast<unsigned char>(head[at]))) ++at;
    return lower(head.substr(at));
}

// Programs, scripts, desktop entries and playlists: what a desktop runs or follows rather than
// shows, whatever the file is called.
bool runs_or_follows(const std::string& head) {
    static const char* const PROGRAM_MAGIC[] = {"\x7f" "ELF", "MZ", "\xfe\xed\xfa\xce", "\xce\xfa\xed\xfe",
                                                "\xfe\xed\xfa\xcf", "\xcf\xfa\xed\xfe", "\xca\xfe\xba\xbe"};
    for (const char* magic : PROGRAM_MAGIC)
        if (head.compare(0, std::char_traits<char>::length(magic), magic) == 0) return true;
    if (starts_with(head, 0, "#!")) return true;
    const std::string text = text_start(head);
    for (const char* start : {"#!", "#extm3u", "[playlist]", "<asx", "[reference]", "#extinf"})
        if (text.rfind(start, 0) == 0) return true;
    // Desktop entries may open with comments; a playlist in XML names itself near the start.
    for (const char* inside : {"[desktop entry]", "<playlist", "<smil", "[internetshortcut]"})
        if (text.find(inside) != std::string::npos) return true;
    return false;
}

// An OpenDocument text: a zip whose first entry, stored, is the "mimetype" naming it.
bool open_document_text(const std::string& head) {
    return starts_with(head, 0, "PK\x03\x04") && starts_with(head, 30, "mimetype") &&
           starts_with(head, 38, "application/vnd.oasis.opendocument.text");
}

// An Office Open XML word-processing document: a zip of its parts, no Java archive.
bool office_word_document(const std::string& head) {
    if (!starts_with(head, 0, "PK\x03\x04")) return false;
    if (head.find("META-INF/") != std::string::npos) return false;
    return head.find("[Content_Types].xml") != std::string::npos || head.find("word/") != std::string::npos ||
           head.find("_rels/") != std::string::npos;
}

}  // namespace

DocumentJudgement judge_document(const std::string& file_name, const std::string& head) {
    DocumentJudgement j;
    const auto dot = file_name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return j;
    const std::string suffix = lower(file_name.substr(dot + 1));
    if (runs_or_follows(head)) return j;
    DocumentKind kind = DOCUMENT_REFUSED;
    if (suffix == "pdf") {
        if (head.substr(0, 1024).find("%PDF-") != std::string::npos) kind = DOCUMENT_PDF;
        j.scripts = true;
    } else if (suffix == "html" || suffix == "htm") {
        kind = DOCUMENT_WEB_PAGE;
        j.scripts = true;
    } else if (suffix == "txt") {
        kind = DOCUMENT_TEXT;
    } else if (suffix == "rtf") {
        if (starts_with(head, 0, "{\\rtf")) kind = DOCUMENT_RTF;
        j.macros = true;
    } else if (suffix == "doc") {
        if (starts_with(head, 0, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) kind = DOCUMENT_WORD;
        j.macros = true;
    } else if (suffix == "docx") {
        if (office_word_document(head)) kind = DOCUMENT_WORD;
        j.macros = true;
    } else if (suffix == "odt") {
        if (open_document_text(head)) kind = DOCUMENT_OPEN_TEXT;
        j.macros = true;
    } else if (suffix == "png") {
        if (starts_with(head, 0, "\x89PNG\r\n\x1a\n")) kind = DOCUMENT_PICTURE;
    } else if (suffix == "jpg") {
        if (starts_with(head, 0, "\xFF\xD8\xFF")) kind = DOCUMENT_PICTURE;
    } else if (suffix == "gif") {
        if (starts_with(head, 0, "GIF87a") || starts_with(head, 0, "GIF89a")) kind = DOCUMENT_PICTURE;
    } else if (suffix == "mp4") {
        if (starts_with(head, 4, "ftyp")) kind = DOCUMENT_VIDEO;
    } else if (suffix == "avi") {
        if (starts_with(head, 0, "RIFF") && starts_with(head, 8, "AVI ")) kind = DOCUMENT_VIDEO;
    } else if (suffix == "wav") {
        if (starts_with(head, 0, "RIFF") && starts_with(head, 8, "WAVE")) kind = DOCUMENT_SOUND;
    }
    j.kind = kind;
    if (kind == DOCUMENT_REFUSED) j.scripts = j.macros = false;
    return j;
}

namespace {

// The first bytes of a file, read without following a link or waiting on a pipe; false when it
// cannot be read as a regular file.
bool read_head(const std::filesystem::path& real, std::string& head) {
    const int fd = ::open(real.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    head.assign(DOCUMENT_HEAD_BYTES, '\0');
    std::size_t done = 0;
    while (ok && done < head.size()) {
        const ssize_t n = ::pread(fd, head.data() + done, head.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    head.resize(done);
    return ok;
}

// A name that reads as what it is: no control characters, and no trailing blank or dot that a
// desktop would drop to find another kind of file behind the shown one.
bool plain_name(const std::string& file_name) {
    if (file_name.empty()) return false;
    for (unsigned char c : file_name)
        if (c < 32 || c == 127) return false;
    return file_name.back() != ' ' && file_name.back() != '.';
}

// "http:" or "https:" at the start, case aside: the length of the scheme with its colon, else 0.
std::size_t web_scheme(const std::string& address) {
    for (const char* scheme : {"https:", "http:"}) {
        const std::size_t n = std::char_traits<char>::length(scheme);
        if (address.size() < n) continue;
        bool same = true;
        for (std::size_t i = 0; i < n && same; ++i)
            same = static_cast<char>(std::tolower(static_cast<unsigned char>(address[i]))) == scheme[i];
        if (same) return n;
    }
    return 0;
}

}  // namespace

int shell_open_web_address(const std::string& address) {
    const std::size_t n = web_scheme(address);
    if (n == 0 || address.size() < n + 3) return 0;
    if (!is_separator(address[n]) || !is_separator(address[n + 1])) return 0;
    for (unsigned char c : address)
        if (c < 32 || c == 127) return 0;
    const QString scheme = n == 6 ? QStringLiteral("https") : QStringLiteral("http");
    std::string rest = address.substr(n + 2);
    for (char& c : rest)
        if (c == '\\') c = '/';
    const QString decoded = decode_text(rest.data(), static_cast<int>(rest.size()), text_code_page(), false);
    QUrl url(scheme + QStringLiteral("://") + decoded, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != scheme || url.host().isEmpty()) {
        // Letters outside ASCII or blanks in the path: let Qt encode them, the host must still be there.
        url = QUrl(scheme + QStringLiteral("://") + decoded, QUrl::TolerantMode);
        if (!url.isValid() || url.scheme() != scheme || url.host().isEmpty()) return 0;
    }
    if (!url.userInfo().isEmpty()) return 0;  // "http://a@b" hides the real host from the reader
    return hand_over(url);
}

int shell_open_document(const std::filesystem::path& path) {
    if (!path.is_absolute() || !plain_name(path.filename().string())) return 0;
    // The kind is judged on the file itself: a link named like a document may lead to anything.
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(path, ec);
    if (ec || !std::filesystem::is_regular_file(real, ec) || ec) return 0;
    const std::string name = real.filename().string();
    std::string head;
    if (!plain_name(name) || !read_head(real, head) || judge_document(name, head).kind == DOCUMENT_REFUSED) return 0;
    QFileInfo info(QString::fromStdString(real.string()));
    if (info.isExecutable()) return 0;
    return hand_over(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void set_shell_open_hook(std::function<int(const std::string&)> hook) { g_hook = std::move(hook); }

}  // namespace platform
