/*
 * Shows Qt's colour and open-file dialogs as calls that return once the user has answered. Each
 * chooser asks its hook first, then needs a ready platform, and otherwise builds a dialog and
 * hands it to run_qt_dialog. That function opens the dialog without blocking and lets
 * run_modal_loop pump messages until Qt reports the end.
 */
#include "platform/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>

#include "platform/app.h"
#include "platform/event_loop.h"
#include "platform/window_internal.h"

namespace platform {

namespace {
std::function<bool(Color&, Color*)> g_color_hook;
std::function<bool(const std::string&, const std::string&, std::string&)> g_open_file_hook;
}

void set_color_dialog_hook(std::function<bool(Color& color, Color custom[16])> hook) { g_color_hook = std::move(hook); }

bool choose_color_dialog(Window* owner, Color& color, Color custom[16]) {
    if (g_color_hook) return g_color_hook(color, custom);
    if (!platform_ready()) return false;
    // Qt keeps the custom colours for the whole process, so the caller's 16 go in before the
    // dialog opens. They are read back below even after a cancel.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, QColor(custom[i].r, custom[i].g, custom[i].b));
    QWidget* parent = is_window(owner) ? owner->widget : nullptr;
    auto* dialog = new QColorDialog(QColor(color.r, color.g, color.b), parent);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    const bool accepted = run_qt_dialog(dialog, owner);
    if (accepted) {
        QColor c = dialog->selectedColor();
        color = Color{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                      static_cast<std::uint8_t>(c.blue())};
    }
    for (int i = 0; i < 16; ++i) {
        QColor c = QColorDialog::customColor(i);
        custom[i] = Color{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                          static_cast<std::uint8_t>(c.blue())};
    }
    return accepted;
}

// A quit message can end the loop before the dialog finishes, and the result is then false.
// deleteLater only schedules the deletion, so callers can still read the selection straight after
// the return.
bool run_qt_dialog(QDialog* dialog, Window* owner) {
    bool finished = false, accepted = false;
    QObject::connect(dialog, &QDialog::finished, [&](int result) {
        finished = true;
        accepted = result == QDialog::Accepted;
    });
    dialog->open();
    run_modal_loop(owner, [&] { return finished; });
    dialog->deleteLater();
    return accepted;
}

bool open_file_dialog(Window* owner, const std::string& folder, const std::string& filter_name,
                      const std::string& pattern, std::string& chosen) {
    if (g_open_file_hook) return g_open_file_hook(folder, pattern, chosen);
    if (!platform_ready()) return false;
    QWidget* parent = is_window(owner) ? owner->widget : nullptr;
    // The name Text and the pattern *.txt give the filter Text (*.txt), the form Qt parses.
    auto* dialog = new QFileDialog(parent, QString(), QString::fromStdString(folder),
                                   QString::fromStdString(filter_name + " (" + pattern + ")"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // On a cancel, chosen keeps its old value.
    if (!run_qt_dialog(dialog, owner) || dialog->selectedFiles().isEmpty()) return false;
    chosen = dialog->selectedFiles().first().toStdString();
    return true;
}

void set_open_file_dialog_hook(
    std::function<bool(const std::string& folder, const std::string& pattern, std::string& chosen)> hook) {
    g_open_file_hook = std::move(hook);
}

}  // namespace platform
