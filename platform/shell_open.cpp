#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <cctype>
#include <string>

#include "platform/app.h"
#include "platform/code_page.h"
#include "platform/graphics.h"

namespace platform {

namespace {

std::function<int(const std::string&)> g_hook;

int hand_over(const QUrl& url) {
    const std::string text = url.toString(QUrl::FullyEncoded).toStdString();
    if (g_hook) return g_hook(text);
    if (!platform_ready()) return 0;
    // The off-screen platform (tests, screens) has no desktop to hand anything to.
    const QString name = QGuiApplication::platformName();
    if (name == QLatin1String("offscreen") || name == QLatin1String("minimal")) return 1;
    return QDesktopServices::openUrl(url) ? 1 : 0;
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

// The kinds of document a courseware may hand to the desktop: documents, pictures, sounds and videos
// that the desktop shows with a viewer. Anything else (programs, scripts, archives a runtime would
// execute, desktop entries) is never handed over, whatever the file's mode says.
constexpr const char* DOCUMENT_TYPES[] = {"pdf", "html", "htm", "txt", "rtf", "doc", "docx", "odt",
                                          "png", "jpg",  "gif", "mp4", "avi", "wav"};

bool allowed_type(const std::string& file_name) {
    const auto dot = file_name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return false;
    std::string suffix = file_name.substr(dot + 1);
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* type : DOCUMENT_TYPES)
        if (suffix == type) return true;
    return false;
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
    if (!plain_name(name) || !allowed_type(name)) return 0;
    QFileInfo info(QString::fromStdString(real.string()));
    if (info.isExecutable()) return 0;
    return hand_over(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void set_shell_open_hook(std::function<int(const std::string&)> hook) { g_hook = std::move(hook); }

}  // namespace platform
