/*
 * Drives the dialog that installs extra deals and checks the panel text, date codes, badge drawing
 * and control locking around it. The dialog tests start the whole program and register a driver,
 * which open_install_extra_deals calls with the open window; the driver ends the dialog itself, by
 * Exit or Escape, and the call then returns its result. Checks after that point look at the
 * globals the closed dialog leaves behind. The panel, date-code and badge tests call plain
 * functions and need no running program.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "problems/install_extra_deals.h"
#include "problems/training.h"
#include "problems/training_contents.h"
#include "problems/training_extras.h"
#include "program_fixture.h"
#include "qt_input.h"
#include <QPushButton>
#include <QRadioButton>
#include "shell/app_main.h"
#include "base/language.h"
#include "base/text_encoding.h"
#include "table/deal_window.h"

using namespace platform;

namespace {

class InstallDialogTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        write_minimal_book();
        // A failed ASSERT here keeps the test body from running, so the bodies can rely on a
        // started program and a valid g_deal_window.
        ASSERT_EQ(start(), 1);
    }
    void TearDown() override {
        // TearDown also runs after a test body that stopped early, so a leftover driver is dropped
        // before the program itself is taken down.
        set_dialog_driver(nullptr);
        ProgramTest::TearDown();
    }
    int run(const std::function<void(Window*)>& act) {
        // The driver captures act by reference, so it must be removed before this call returns;
        // otherwise a later dialog would call a function that no longer exists.
        set_dialog_driver([&](Window* dlg, const std::string& name) {
            EXPECT_EQ(name, "InstallExtraDeals");
            act(dlg);
        });
        int result = open_install_extra_deals();
        set_dialog_driver(nullptr);
        return result;
    }
};

TEST_F(InstallDialogTest, StandsAboveTheOwnersBottomWithCdRomChosen) {
    int result = run([](Window* dlg) {
        EXPECT_EQ(g_install_dialog.dialog, dlg);
        // The dialog ends five pixels above its owner's bottom edge: an owner bottom at 600 puts
        // the dialog's at 595.
        EXPECT_EQ(window_rect(dlg).bottom, window_rect(g_deal_window).bottom - 5);
        EXPECT_TRUE(is_checked(dlg, INSTALL_CD_ROM));
        EXPECT_FALSE(is_checked(dlg, INSTALL_FLOPPY));
        EXPECT_EQ(window_text(dlg), "Install Extra Deals");
        EXPECT_EQ(item_text(dlg, INSTALL_SOURCE_GROUP), "Select source");
        click_item(dlg, INSTALL_EXIT);
    });
    EXPECT_EQ(result, 0);
    // Closing must clear both the dialog pointer and the remembered owner, and give the focus back
    // to the deal window.
    EXPECT_EQ(g_install_dialog.dialog, nullptr);
    EXPECT_EQ(g_training.install_owner, nullptr);
    EXPECT_EQ(focus_window(), g_deal_window);
}

TEST_F(InstallDialogTest, InstallHasNothingToInstallAndThePanelKeepsItsInformation) {
    // A level is set before opening so that the last check can show that pressing Install and
    // leaving by Escape does not change it.
    set_training_level(4);
    run([](Window* dlg) {
        click_item(dlg, INSTALL_INSTALL);
        app_pump_messages();
        EXPECT_TRUE(is_window(dlg));
        EXPECT_EQ(g_install_dialog.panel, PANEL_INFORMATION);
        // Blue ground on the left, the yellow panel on the right half.
        Bitmap shot = grab_window(dlg);
        const Rect client = client_rect(dlg);
        // The samples pin down the panel's edges. In the column three pixels right of the middle,
        // row 3 is still blue and row 8 is yellow, so the top edge lies between them; the samples
        // near the right border and left of the middle must both be blue.
        EXPECT_EQ(shot.pixel(client.width() / 2 + 3, 3), (Color{0, 0, 255}));
        EXPECT_EQ(shot.pixel(client.width() / 2 + 3, 8), (Color{255, 255, 0}));
        EXPECT_EQ(shot.pixel(client.right - 3, client.height() / 2), (Color{0, 0, 255}));
        EXPECT_EQ(shot.pixel(client.width() / 2 - 3, client.height() / 2), (Color{0, 0, 255}));
        // Leaving by a queued key press covers a second way out besides the Exit button.
        Message esc;
        esc.window = dlg;
        esc.id = MSG_KEYDOWN;
        esc.wparam = KEY_ESCAPE;
        queue_input(esc);
    });
    EXPECT_EQ(g_training_level, 4);
}

TEST_F(InstallDialogTest, TextsFollowTheLanguage) {
    g_language = LANG_GERMAN;
    apply_language_strings();
    run([](Window* dlg) {
        // Window texts are held in code page 1252, where ä is one byte, so the expected text is
        // converted before it is compared.
        EXPECT_EQ(window_text(dlg), to_code_page("Installieren zusätzlicher Blätter", 1252));
        EXPECT_EQ(item_text(dlg, INSTALL_SOURCE_GROUP), "Laufwerk");
        EXPECT_EQ(item_text(dlg, INSTALL_EXIT), "Ende");
        EXPECT_EQ(item_text(dlg, INSTALL_INSTALL), "Installieren");
        // This label stays English in the German dialog, while the other texts are translated.
        EXPECT_EQ(item_text(dlg, INSTALL_FLOPPY), "Floppy disk");
        click_item(dlg, INSTALL_EXIT);
    });
    struct Case {
        int language;
        const char* title;
        const char* exit;
    } cases[] = {{LANG_ENGLISH, "Install Extra Deals", "Exit"}, {LANG_POLISH, "Install Extra Deals", "Exit"},
                 {LANG_DUTCH, "Installeer aanvulling", "Terug"}, {LANG_SPANISH, "Instalar manos adicionales", "Salir"},
                 {LANG_NORWEGIAN, "Installér ekstra giver", "Slutt"}, {0, "Install Extra Deals", "Exit"}};
    // Polish and the unknown language 0 must both fall back to the English texts instead of
    // failing or returning nothing.
    for (const Case& c : cases) {
        EXPECT_EQ(install_dialog_title(c.language), to_code_page(c.title, 1252)) << c.language;
        EXPECT_EQ(install_control_text(INSTALL_EXIT, c.language), c.exit) << c.language;
    }
}

TEST(InstallPanel, LinesOfEachState) {
    // The state is filled by hand, so the lines can be checked without opening a dialog.
    InstallDialogState s;
    s.level = 3;
    s.series = 'C';
    s.deal = 12;
    s.panel = PANEL_INSTALLING;
    EXPECT_EQ(install_panel_lines(s, LANG_ENGLISH), (std::vector<std::string>{"Installing:", "Skill 3  Series C  Deal 12"}));
    EXPECT_EQ(install_panel_lines(s, LANG_GERMAN),
              (std::vector<std::string>{"Beim Installieren:", "Schwierigkeitsgrad 3  Serie C  Blatt 12"}));
    // Italian mixes the two sources: the heading falls back to English while the line with level,
    // series and deal is translated.
    EXPECT_EQ(install_panel_lines(s, LANG_ITALIAN),
              (std::vector<std::string>{"Installing:", "Livello 3  Serie C  Mano 12"}));
    EXPECT_EQ(install_panel_lines(s, LANG_FRENCH)[1], to_code_page("Niveau 3  Série C  Donne 12", 1252));
    s.panel = PANEL_COMPLETE;
    EXPECT_EQ(install_panel_lines(s, LANG_NORWEGIAN), (std::vector<std::string>{"Installasjonen er ferdig."}));
    EXPECT_EQ(install_panel_lines(s, LANG_ITALIAN), (std::vector<std::string>{"Installation complete."}));
    EXPECT_EQ(install_panel_lines(s, LANG_POLISH), (std::vector<std::string>{"Installation complete."}));
    s.panel = PANEL_INFORMATION;
    for (int language = 1; language <= LANGUAGE_COUNT; ++language) {
        auto lines = install_panel_lines(s, language);
        // This has to be fatal, because the next line indexes the first element.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_GT(lines[0].size(), 40u) << language;
    }
}

// Two-digit years split at 40: "MAR40" gives 1940 and "JUL39" gives 2039. Months count from 0 and
// ignore case, so "dec05" gives 11.
TEST(TrainingExtras, MonthYearCodes) {
    struct Case {
        const char* code;
        int month;
        int year;
    } cases[] = {{"JAN99", 0, 1999}, {"dec05", 11, 2005}, {"MAR40", 2, 1940}, {"JUL39", 6, 2039},
                 {"XYZ12", -1, 2012}, {"FEB", 1, -1},     {"FEBx1", 1, -1},   {"", -1, -1}};
    for (const Case& c : cases) {
        // The second argument picks the half, 0 for the month and 1 for the year. The halves fail
        // separately: "XYZ12" has month -1 but year 2012, and "FEB" has month 1 but year -1.
        EXPECT_EQ(parse_month_year_code(c.code, 0), c.month) << c.code;
        EXPECT_EQ(parse_month_year_code(c.code, 1), c.year) << c.code;
    }
}

TEST(TrainingExtras, ListItemsAndSeriesChoices) {
    int height = 0;
    measure_training_list_item(height);
    EXPECT_EQ(height, 23);
    // Starting from mixed values shows that every entry is overwritten and that the vector keeps
    // its size.
    std::vector<bool> choices = {true, false, true};
    set_series_choices(choices, true);
    EXPECT_EQ(choices, (std::vector<bool>{true, true, true}));
    set_series_choices(choices, false);
    EXPECT_EQ(choices, (std::vector<bool>{false, false, false}));
}

TEST(TrainingExtras, TheBadgeIsAYellowOctagon) {
    Bitmap b(100, 100);
    // The white ground is what makes the cut corners visible, since the badge must leave those
    // pixels unpainted.
    b.fill(Color{255, 255, 255});
    Canvas c(b);
    paint_title_badge(c, Rect{0, 0, 100, 100});
    EXPECT_EQ(b.pixel(50, 10), (Color{255, 255, 0}));
    EXPECT_EQ(b.pixel(10, 50), (Color{255, 255, 0}));
    EXPECT_EQ(b.pixel(2, 2), (Color{255, 255, 255}));    // the corners are cut
    EXPECT_EQ(b.pixel(97, 97), (Color{255, 255, 255}));
}

class LockedControlsTest : public ProgramTest {};

TEST_F(LockedControlsTest, LockedControlsIgnoreInputUntilUnlocked) {
    std::vector<unsigned> commands;
    WindowClass cls;
    cls.name = "TrainingTestParent";
    cls.proc = [&](Window* w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) -> std::intptr_t {
        // Commands are recorded before default handling, so the list shows exactly which button
        // clicks reached the parent, in order.
        if (msg == MSG_COMMAND) commands.push_back(low_word(wp));
        return default_window_proc(w, msg, wp, lp);
    };
    ASSERT_EQ(register_class(cls), 1);
    Window* parent = create_window("TrainingTestParent", "", STYLE_POPUP | STYLE_VISIBLE, 0, 0, 300, 200, nullptr, 0);
    Window* button = create_button(parent, 101, "Go", 10, 10, 80, 30, STYLE_VISIBLE);
    // Button 121 is the control case: locking must stop 101 but let this one through.
    Window* outside = create_button(parent, 121, "Other", 100, 10, 80, 30, STYLE_VISIBLE);
    auto click = [&](Window* b) {
        for (unsigned msg : {MSG_LBUTTONDOWN, MSG_LBUTTONUP}) {
            Message m;
            m.window = b;
            m.id = msg;
            // The position packs y into the high word and x into the low word, here (15, 15),
            // which lies inside both 80 by 30 buttons.
            m.lparam = static_cast<std::intptr_t>((15 << 16) | 15);
            m.wparam = msg == MSG_LBUTTONDOWN ? static_cast<std::uintptr_t>(MK_LBUTTON) : 0;
            queue_input(m);
        }
        pump();
    };
    create_text_fonts();
    lock_training_controls(parent);
    click(button);
    click(outside);
    EXPECT_EQ(commands, (std::vector<unsigned>{121}));
    unlock_training_controls(parent);
    // Unlocking also releases the two title fonts.
    EXPECT_FALSE(g_training_fonts.title_large.valid());
    EXPECT_FALSE(g_training_fonts.title_small.valid());
    click(button);
    EXPECT_EQ(commands, (std::vector<unsigned>{121, 101}));
    // The window procedure refers to the local commands vector, so the parent is destroyed while
    // that vector still exists.
    destroy_window(parent);
}

}  // namespace

namespace {

// Buttons 101 to 104 carry a procedure that passes every message on: a user's clicks on them do what
// they always do, and pass through it.
TEST_F(InstallDialogTest, TheButtonsPassEveryMessageOnToTheirOwnHandling) {
    int seen_before_exit = 0;
    const int result = run([&](Window* dlg) {
        EXPECT_EQ(install_button_messages(dlg), 0);
        QRadioButton* floppy = nullptr;
        for (QRadioButton* r : dlg->widget->findChildren<QRadioButton*>())
            if (r->text() == "Floppy disk") floppy = r;
        ASSERT_NE(floppy, nullptr);
        qt_input::click_widget(floppy);
        app_pump_messages();
        EXPECT_TRUE(is_checked(dlg, INSTALL_FLOPPY));
        EXPECT_FALSE(is_checked(dlg, INSTALL_CD_ROM));
        // The count is taken before Exit is clicked, while the dialog is sure to exist, and kept
        // in a variable outside the driver for the check afterwards.
        seen_before_exit = install_button_messages(dlg);
        QPushButton* exit = qt_input::dialog_button(dlg, "Exit");
        ASSERT_NE(exit, nullptr);
        qt_input::click_widget(exit);
    });
    // A lower bound is used because other messages besides the press and the release may pass
    // through the procedure.
    EXPECT_GE(seen_before_exit, 2) << "the press and the release of the radio button";
    EXPECT_EQ(result, 0) << "Exit closed the dialog";
    EXPECT_EQ(g_install_dialog.dialog, nullptr);
}

}  // namespace
