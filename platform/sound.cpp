#include "platform/sound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <memory>
#include <vector>

namespace platform {

namespace {

std::function<void(const std::string&)>& wave_hook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// Effects live until they have finished; a few voices are enough for feedback sounds.
std::vector<std::unique_ptr<QSoundEffect>>& voices() {
    static std::vector<std::unique_ptr<QSoundEffect>> v;
    return v;
}

}  // namespace

void set_wave_hook(std::function<void(const std::string&)> hook) { wave_hook() = std::move(hook); }

void play_wave(const std::string& path) {
    if (wave_hook()) {
        wave_hook()(path);
        return;
    }
    if (path.empty() || QMediaDevices::audioOutputs().isEmpty()) return;
    auto& v = voices();
    std::erase_if(v, [](const std::unique_ptr<QSoundEffect>& e) { return !e->isPlaying() && e->status() != QSoundEffect::Loading; });
    if (v.size() >= 4) v.erase(v.begin());
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    effect->play();
    v.push_back(std::move(effect));
}

}  // namespace platform
