// Every text of every dialog, in every language, fits its control: none is cut at its edges.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "base/command_ids.h"
#include "base/input_box.h"
#include "base/language.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "platform/window_internal.h"
#include "problems/install_extra_deals.h"
#include "program_fixture.h"
#include "shell/app_main.h"
#include "shell/options_dialog.h"
#include "shell/start_dialog.h"
#include "table/deal_window.h"

using namespace platform;

namespace {

// The width the control needs to show its text whole, as its style lays it out.
int needed_width(QWidget* w) {
    QStyle* st = w->style();
    const QFontMetrics fm(w->font());
    // TextShowMnemonic keeps an ampersand that marks a shortcut letter from adding to the width,
    // and a text with line breaks measures as wide as its widest line.
    auto text_size = [&](const QString& t) { return fm.size(Qt::TextShowMnemonic, t); };
    // The style adds the indicator and its gap to the text, so a check box or radio button needs
    // more than the bare text width.
    if (auto* b = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        return st->sizeFromContents(QStyle::CT_CheckBox, &o, text_size(b->text()), b).width();
    }
    if (auto* r = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(r);
        o.text = r->text();
        return st->sizeFromContents(QStyle::CT_RadioButton, &o, text_size(r->text()), r).width();
    }
    // A push button's style asks a minimum width of its own; the text needs its frame and a little
    // air on each side.
    if (auto* p = qobject_cast<QPushButton*>(w))
        return text_size(p->text()).width() + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, p) + 4;
    if (auto* l = qobject_cast<QLabel*>(w)) return text_size(l->text()).width();
    // A fixed 16 pixels on top of the title; unlike the buttons above, the style is not asked.
    if (auto* g = qobject_cast<QGroupBox*>(w)) return text_size(g->title()).width() + 16;
    // Zero is never more than a control's width, so a kind not handled above is never reported as
    // cut.
    return 0;
}

// Takes in more kinds than needed_width does, as any abstract button has a text here. Widgets
// without a text give an empty string, which cut_texts skips.
std::string text_of(QWidget* w) {
    QString t;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) t = b->text();
    else if (auto* l = qobject_cast<QLabel*>(w)) t = l->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w)) t = g->title();
    return t.toStdString();
}

class DialogLabels : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        ASSERT_EQ(start(), 1);
    }
    // Opens a dialog in the language and lists every shown control whose text it cuts.
    std::vector<std::string> cut_texts(int language, const std::function<void()>& open) {
        // The language must be in force before open() runs, because the dialog is measured as soon
        // as it is up.
        g_language = language;
        apply_language_strings();
        app_pump_messages();
        std::vector<std::string> cut;
        bool opened = false;
        // The driver refers to the locals cut and opened, so it has to be taken off again before
        // this function returns.
        set_dialog_driver([&](Window* dialog, const std::string& name) {
            opened = true;
            for (QWidget* w : dialog->widget->findChildren<QWidget*>()) {
                // isVisibleTo asks whether the control would show along with its dialog, so one
                // that is hidden on purpose is not measured.
                if (!w->isVisibleTo(dialog->widget) || text_of(w).empty()) continue;
                const int need = needed_width(w);
                if (need > w->width())
                    cut.push_back(name + ": \"" + text_of(w) + "\" needs " + std::to_string(need) + ", has " +
                                  std::to_string(w->width()));
            }
            end_dialog(dialog, 2);
        });
        open();
        set_dialog_driver(nullptr);
        // A dialog that never came up would return an empty list and look like one whose texts all
        // fit.
        EXPECT_TRUE(opened);
        return cut;
    }
};

TEST_F(DialogLabels, EveryDialogsTextsFitTheirControlsInEveryLanguage) {
    const std::vector<std::pair<const char*, std::function<void()>>> dialogs = {
        {"options", [this] { press_toolbar_button(CMD_OPTIONS); }},
        {"install extra deals", [] { open_install_extra_deals(); }},
        {"text input",
         [] {
             g_input_box.caption = "Tricks claimed:";
             show_input_box();
         }},
        {"about",
         [] {
             // The about box is opened in book mode; DOC_LIN is set afterwards so that the next
             // language's dialogs do not open in that mode.
             g_document.mode = DOC_BOOK;
             start_dialog::run_start_dialog(1, false);
             g_document.mode = DOC_LIN;
         }},
    };
    // Languages count from 1, and LANGUAGE_COUNT itself is included. ADD_FAILURE does not stop the
    // loops, so one run lists every cut text.
    for (int language = 1; language <= LANGUAGE_COUNT; ++language)
        for (const auto& [what, open] : dialogs)
            for (const std::string& c : cut_texts(language, open))
                ADD_FAILURE() << "language " << language << ", " << what << " dialog: " << c;
}

}  // namespace
