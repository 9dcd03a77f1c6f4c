#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <cctype>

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

}  // namespace

int shell_open_web_address(const std::string& address) {
    if (address.size() < 8) return 0;
    for (int i = 0; i < 5; ++i)
        if (static_cast<char>(std::tolower(static_cast<unsigned char>(address[static_cast<std::size_t>(i)]))) !=
            "http:"[i])
            return 0;
    if (!is_separator(address[5]) || !is_separator(address[6])) return 0;
    for (unsigned char c : address)
        if (c < 32 || c == 127) return 0;
    std::string rest = address.substr(7);
    for (char& c : rest)
        if (c == '\\') c = '/';
    const QString decoded = decode_text(rest.data(), static_cast<int>(rest.size()), text_code_page(), false);
    QUrl url(QStringLiteral("http://") + decoded, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("http") || url.host().isEmpty()) {
        // Letters outside ASCII or blanks in the path: let Qt encode them, the host must still be there.
        url = QUrl(QStringLiteral("http://") + decoded, QUrl::TolerantMode);
        if (!url.isValid() || url.scheme() != QLatin1String("http") || url.host().isEmpty()) return 0;
    }
    if (!url.userInfo().isEmpty()) return 0;  // "http://a@b" hides the real host from the reader
    return hand_over(url);
}

int shell_open_document(const std::filesystem::path& path) {
    const QString file = QString::fromStdString(path.string());
    QFileInfo info(file);
    if (!info.isAbsolute() || !info.exists() || !info.isFile()) return 0;
    if (info.isExecutable()) return 0;
    if (info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0) return 0;
    return hand_over(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void set_shell_open_hook(std::function<int(const std::string&)> hook) { g_hook = std::move(hook); }

}  // namespace platform
