/*
 * Runs short text commands against a table of open video devices keyed by lower-cased alias, and
 * plays wave files through one shared sound effect. A command is split into words, its first word
 * picks open, play, stop or close, and the last three look the alias up, so open must have
 * succeeded first. A hook, when set, receives the text unparsed and the table stays untouched.
 */
#include "platform/media.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <QVideoWidget>
#include <cctype>
#include <map>
#include <memory>
#include <vector>

#include "platform/app.h"
#include "platform/sound.h"
#include "platform/window_internal.h"

namespace platform {

namespace {

// Empty means the real devices are used.
std::function<int(const std::string&)> g_hook;

// One open video device.
struct MediaDevice {
    QString file;
    std::unique_ptr<QMediaPlayer> player;  // null where nothing can play
    std::unique_ptr<QAudioOutput> audio;
    // Turns null by itself when the parent widget deletes the view, so it must be tested before
    // each use.
    QPointer<QVideoWidget> view;           // owned by the window it shows over
};

std::map<std::string, MediaDevice>& devices() {
    static std::map<std::string, MediaDevice> d;
    return d;
}

std::string lower(std::string s) {
    // The cast matters: tolower is undefined for negative char values, which bytes above 127 can
    // be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A screen to show pictures on: none on the off-screen and minimal platforms (tests, screens).
bool display_available() {
    if (!platform_ready()) return false;
    const QString name = QGuiApplication::platformName();
    return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

bool audio_available() { return display_available() && !QMediaDevices::audioOutputs().isEmpty(); }

// Splits a command into words; a word between double quotes keeps its blanks. False when a quote
// is left open or a quoted word runs into the next character.
bool split_words(const std::string& s, std::vector<std::string>& words) {
    // For example, play "my clip" gives the two words play and my clip, while "a"b is refused. An
    // empty pair of quotes yields an empty word, which open_device turns down as an alias.
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ' || s[i] == '\t') {
            ++i;
            continue;
        }
        std::string w;
        if (s[i] == '"') {
            std::size_t close = s.find('"', i + 1);
            if (close == std::string::npos) return false;
            w = s.substr(i + 1, close - i - 1);
            i = close + 1;
            if (i < s.size() && s[i] != ' ' && s[i] != '\t') return false;
        } else {
            while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '"') w += s[i++];
            if (i < s.size() && s[i] == '"') return false;
        }
        words.push_back(w);
    }
    return true;
}

void hide_view(MediaDevice& d) {
    if (d.view) d.view->hide();
}

// Answers 1 for a wrong form, 2 for an empty or already open alias and 3 for an unusable path.
// Nothing enters the table until all checks have passed.
int open_device(const std::vector<std::string>& w) {
    // open <path> type mpegvideo alias <name>
    if (w.size() != 6 || lower(w[2]) != "type" || lower(w[3]) != "mpegvideo" || lower(w[4]) != "alias") return 1;
    const std::string alias = lower(w[5]);
    if (alias.empty() || devices().count(alias)) return 2;
    const QString file = QString::fromUtf8(w[1].data(), static_cast<int>(w[1].size()));
    QFileInfo info(file);
    if (!info.isAbsolute() || !info.isFile() || !info.isReadable()) return 3;
    MediaDevice d;
    d.file = info.absoluteFilePath();
    if (display_available()) {
        // The players must go before the application object does.
        static bool cleanup_registered = false;
        // Post routines add up, so the flag keeps repeated opens from registering the cleanup
        // again.
        if (!cleanup_registered) {
            qAddPostRoutine(close_all_media);
            cleanup_registered = true;
        }
        d.player = std::make_unique<QMediaPlayer>();
        if (audio_available()) {
            d.audio = std::make_unique<QAudioOutput>();
            d.player->setAudioOutput(d.audio.get());
        }
        d.player->setSource(QUrl::fromLocalFile(d.file));
    }
    // The move hands over the heap objects themselves, so the player's pointer to its audio output
    // stays valid.
    devices().emplace(alias, std::move(d));
    return 0;
}

int play_device(const std::vector<std::string>& w, Window* notify) {
    // play <name> [from 0] [notify]
    if (w.size() < 2) return 1;
    auto it = devices().find(lower(w[1]));
    if (it == devices().end()) return 2;
    MediaDevice& d = it->second;
    // Opened without a display: the command still counts as carried out.
    if (!d.player) return 0;
    // The view is made on the first play with a live window and reused afterwards, even if a later
    // play names another window.
    if (!d.view && is_window(notify) && notify->widget) {
        d.view = new QVideoWidget(notify->widget);
        const QSize area = notify->widget->size();
        // At most 480 by 360, centred: an 800 by 600 widget puts the view at (160, 120), and a 300
        // by 200 one is filled from (0, 0).
        const int width = std::min(480, area.width()), height = std::min(360, area.height());
        d.view->setGeometry((area.width() - width) / 2, (area.height() - height) / 2, width, height);
        d.player->setVideoOutput(d.view);
        QVideoWidget* view = d.view.data();
        // With the view as context object, Qt drops the connection when the view dies, so the
        // captured pointer is never used after that.
        QObject::connect(d.player.get(), &QMediaPlayer::mediaStatusChanged, view, [view](QMediaPlayer::MediaStatus s) {
            if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia) view->hide();
        });
    }
    // Rewinds on every play; the words after the name are not looked at.
    d.player->setPosition(0);
    if (d.view) {
        d.view->show();
        d.view->raise();
    }
    d.player->play();
    return 0;
}

int stop_device(const std::vector<std::string>& w) {
    if (w.size() != 2) return 1;
    auto it = devices().find(lower(w[1]));
    if (it == devices().end()) return 2;
    if (it->second.player) it->second.player->stop();
    // The device stays in the table with its source set, so another play can restart it.
    hide_view(it->second);
    return 0;
}

void free_device(MediaDevice& d) {
    if (d.player) d.player->stop();
    if (d.view) {
        d.view->hide();
        // Deletion waits for the event loop, while the pointer is cleared at once.
        d.view->deleteLater();
        d.view = nullptr;
    }
    // The player goes before the audio output it was given.
    d.player.reset();
    d.audio.reset();
}

int close_device(const std::vector<std::string>& w) {
    if (w.size() != 2) return 1;
    auto it = devices().find(lower(w[1]));
    if (it == devices().end()) return 2;
    free_device(it->second);
    devices().erase(it);
    return 0;
}

}  // namespace

int send_media_command(const std::string& command, Window* notify) {
    if (g_hook) return g_hook(command);
    std::vector<std::string> w;
    // Blank commands and broken quoting both answer 1, like an unknown verb.
    if (!split_words(command, w) || w.empty()) return 1;
    const std::string verb = lower(w[0]);
    if (verb == "open") return open_device(w);
    if (verb == "play") return play_device(w, notify);
    if (verb == "stop") return stop_device(w);
    if (verb == "close") return close_device(w);
    return 1;
}

void close_all_media() {
    // Each device is released before the table is emptied; a second call finds nothing to do.
    for (auto& [alias, d] : devices()) free_device(d);
    devices().clear();
}

int open_media_count() { return static_cast<int>(devices().size()); }

void play_wave(const std::string& path) {
    if (take_wave_by_hook(path)) return;
    // Tested ahead of the audio check, so the hook sees waves on machines without sound; its
    // answer is dropped here.
    if (g_hook) {
        g_hook(path);
        return;
    }
    if (!audio_available()) return;
    static QSoundEffect* effect = nullptr;
    const QString file = QString::fromUtf8(path.data(), static_cast<int>(path.size()));
    QFileInfo info(file);
    if (!info.isAbsolute() || !info.isFile()) return;
    // Made on first use and owned by the application object; later sounds reuse it, which is why a
    // new one cuts off the old.
    if (!effect) effect = new QSoundEffect(QCoreApplication::instance());
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    effect->play();
}

void set_media_hook(std::function<int(const std::string&)> hook) { g_hook = std::move(hook); }

}  // namespace platform
