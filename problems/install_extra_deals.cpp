/*
 * Shows the modal dialog for installing extra deals, in the program's language, with controls on a
 * blue left half and a message on a yellow panel at the right. open_install_extra_deals sets the
 * owner and the panel, then runs install_dialog_proc, which fills in fonts and texts at the start
 * and paints the panel from g_install_dialog. The install step itself is an empty function, so its
 * button leads just to a repaint. While the dialog lives, its window data points to the kept
 * button procedures, which are freed when it is destroyed.
 */
#include "problems/install_extra_deals.h"

#include <cstdio>

#include "base/colours.h"
#include "base/language.h"
#include "base/main_window.h"
#include "base/text_encoding.h"
#include "platform/graphics.h"
#include "problems/training.h"
#include "problems/training_contents.h"

using namespace platform;

InstallDialogState g_install_dialog;

void reset_install_dialog_state() { g_install_dialog = InstallDialogState{}; }

namespace {

constexpr Color BLUE{0, 0, 255};
constexpr Color YELLOW{255, 255, 0};
// Used both as the gap around the yellow panel and as the distance between the dialog and its
// owner's bottom edge.
constexpr int PANEL_MARGIN = 5;

// Per language, in UTF-8: Danish, Dutch, English, French, German, Italian, Spanish, Norwegian, Swedish,
// Polish. Null where the language keeps the English text.
using Row = const char* [LANGUAGE_COUNT];

const Row kTitle = {"Installér ekstra spil", "Installeer aanvulling", "Install Extra Deals", "Installer donnes suppl.",
                    "Installieren zusätzlicher Blätter", "Installazione mani supplementari",
                    "Instalar manos adicionales", "Installér ekstra giver", "Installera extra givar", nullptr};
const Row kSource = {"Vælg drev", "Kies drive", "Select source", "Unité", "Laufwerk", "Disco", "Disco", "Drive",
                     "Disk", nullptr};
const Row kExit = {"Exit", "Terug", "Exit", "Exit", "Ende", "Uscita", "Salir", "Slutt", "Avsluta", nullptr};
const Row kInstall = {"Install", "Installeren", "Install", "Install", "Installieren", "Installa", "Instalar",
                      "Installér", "Installera", nullptr};

const Row kInformation = {
    "Ekstra spil til alle sværhedsgrader fås hos din forhandler. Indsæt disketten eller cd-rom'en, vælg drevet "
    "og klik på Install.",
    "Aanvullende spellen voor elk niveau zijn verkrijgbaar bij uw leverancier. Plaats de diskette of cd-rom, kies "
    "de drive en klik op Installeren.",
    "Extra deal sets for every level are available from your dealer. Insert the disk or CD-ROM, choose its drive "
    "and click Install.",
    "Des donnes supplémentaires pour chaque niveau sont disponibles chez votre revendeur. Insérez la disquette ou "
    "le CD-ROM, choisissez l'unité et cliquez sur Install.",
    "Zusätzliche Blätter für jeden Schwierigkeitsgrad erhalten Sie bei Ihrem Händler. Legen Sie die Diskette oder "
    "CD-ROM ein, wählen Sie das Laufwerk und klicken Sie auf Installieren.",
    "Mani supplementari per ogni livello sono disponibili presso il vostro rivenditore. Inserite il dischetto o il "
    "CD-ROM, scegliete l'unità e fate clic su Installa.",
    "Puede obtener manos adicionales para cada nivel en su distribuidor. Inserte el disquete o el CD-ROM, elija el "
    "disco y haga clic en Instalar.",
    "Ekstra giver for hvert nivå får du hos forhandleren. Sett inn disketten eller CD-ROM-en, velg stasjon og klikk "
    "på Installér.",
    "Extra givar för varje nivå finns hos din återförsäljare. Sätt i disketten eller cd-skivan, välj disk och "
    "klicka på Installera.",
    nullptr,
};
const Row kInstallingHeading = {"Installerer:",       "Bezig met installeren van:", "Installing:",
                                "En voie d'installation:", "Beim Installieren:", nullptr,
                                "Instalar:",          "Installerer:",               "Installerar:", nullptr};
// Each translation must keep %i, %c, %i in this order, because install_panel_lines passes level,
// series and deal to whichever one is chosen.
const Row kInstallingLine = {"Sværhedsgrad %i  Serie %c  Spil %i", "Niveau %i  Serie %c  Spel %i",
                             "Skill %i  Series %c  Deal %i",       "Niveau %i  Série %c  Donne %i",
                             "Schwierigkeitsgrad %i  Serie %c  Blatt %i", "Livello %i  Serie %c  Mano %i",
                             "Nivel %i  Serie %c  Mano %i",        "Nivå %i  Serie %c  Giv %i",
                             "Nivå %i  Serie %c  Giv %i",          nullptr};
const Row kComplete = {"Installation færdig.",     "Installatie voltooid.",   "Installation complete.",
                       "Installation réussie.",    "Installation fertig.",    nullptr,
                       "Instalación finalizada.",  "Installasjonen er ferdig.", "Installationen komplett.", nullptr};

// The row's text in the language, in that language's code page.
std::string text_of(const Row& row, int language) {
    // Languages count from 1 and the rows from 0. The fallback changes the language itself, so a
    // null entry, such as the Polish one, gives the English text in the English code page too. The
    // English entry of a row must therefore never be null.
    if (language < 1 || language > LANGUAGE_COUNT || !row[language - 1]) language = LANG_ENGLISH;
    return to_code_page(row[language - 1], code_page_of_language(language));
}

void paint_dialog(Window* dlg) {
    PaintContext pc;
    Canvas c = begin_paint(dlg, pc);
    const Rect client = client_rect(dlg);
    c.fill_rect(client, BLUE);
    // In a client area of 400 by 200 the panel runs from 200 to 395 across and from 5 to 195 down.
    const Rect panel{client.width() / 2, PANEL_MARGIN, client.right - PANEL_MARGIN, client.bottom - PANEL_MARGIN};
    c.fill_rect(panel, YELLOW);
    c.set_background_mode(BackgroundMode::Transparent);
    c.set_text_color(BLACK);
    if (g_training_fonts.text.valid()) c.select_font(g_training_fonts.text);
    std::string text;
    // The lines are joined into one text, so that they are wrapped, measured and centred as a
    // single block.
    for (const std::string& line : install_panel_lines(g_install_dialog, g_language)) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    // Centred both ways: measure the wrapped text first.
    Rect inner{panel.left + 6, panel.top + 6, panel.right - 6, panel.bottom - 6};
    // A copy, because measuring replaces the rectangle with the extent of the text, while the full
    // one is still needed for placing it.
    Rect measured = inner;
    c.draw_text(measured, text, TEXT_CENTER | TEXT_WORDBREAK | TEXT_CALCRECT);
    // A height of 178 with text of 78 gives an offset of 50. Text taller than the panel gives a
    // negative offset, which is taken as 0 so that its beginning stays visible.
    const int offset = (inner.height() - measured.height()) / 2;
    Rect placed{inner.left, inner.top + (offset > 0 ? offset : 0), inner.right, inner.bottom};
    c.draw_text(placed, text, TEXT_CENTER | TEXT_WORDBREAK);
    end_paint(dlg, pc);
}

// Buttons 101 to 104 get a procedure of their own that passes every message on to the one they had;
// those are kept with the dialog and put back when it is destroyed.
struct KeptButtonProcs {
    // Entry i belongs to control INSTALL_FLOPPY + i.
    ItemProc previous[4];
    int messages = 0;  // the messages passed on, for a look at the subclass at work
};

// Null before the buttons are subclassed and again after they are restored.
KeptButtonProcs* kept_button_procs(Window* dlg) { return reinterpret_cast<KeptButtonProcs*>(window_data(dlg)); }

void subclass_buttons(Window* dlg) {
    auto* kept = new KeptButtonProcs;
    // The dialog's window data owns this block from here on; restore_buttons deletes it. Any other
    // use of the window data would lose the pointer.
    set_window_data(dlg, reinterpret_cast<std::intptr_t>(kept));
    for (unsigned i = 0; i < 4; ++i)
        kept->previous[i] = replace_item_proc(
            dlg, INSTALL_FLOPPY + i, [kept, i](Window* d, unsigned id, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
                // The procedure captures the pointer, not the block, so the block has to outlive
                // its use by the buttons. Where a button had no procedure before, its own handling
                // is asked for.
                ++kept->messages;
                return kept->previous[i] ? kept->previous[i](d, id, msg, wp, lp) : ITEM_OWN_HANDLING;
            });
}

void restore_buttons(Window* dlg) {
    KeptButtonProcs* kept = kept_button_procs(dlg);
    if (!kept) return;
    // The old procedures go back before the block is deleted, since the replaced ones still refer
    // to it. Clearing the window data makes a second call return at once.
    for (unsigned i = 0; i < 4; ++i) replace_item_proc(dlg, INSTALL_FLOPPY + i, kept->previous[i]);
    set_window_data(dlg, 0);
    delete kept;
}

void close_install_dialog(Window* dlg) {
    end_dialog(dlg, 0);
    // The owner is still set here, because open_install_extra_deals clears it only after
    // run_dialog has returned.
    if (is_window(g_training.install_owner)) set_focus(g_training.install_owner);
    set_training_level(g_training_level);
}

}  // namespace

int install_button_messages(Window* dlg) {
    const KeptButtonProcs* kept = kept_button_procs(dlg);
    // -1 tells that no buttons are subclassed, as opposed to 0 for no messages so far.
    return kept ? kept->messages : -1;
}

std::string install_dialog_title(int language) { return text_of(kTitle, language); }

std::string install_control_text(unsigned id, int language) {
    switch (id) {
        case INSTALL_SOURCE_GROUP: return text_of(kSource, language);
        case INSTALL_EXIT: return text_of(kExit, language);
        case INSTALL_INSTALL: return text_of(kInstall, language);
        // The two drive names are the same in each language and skip the code page conversion.
        case INSTALL_FLOPPY: return "Floppy disk";
        case INSTALL_CD_ROM: return "CD-ROM";
        default: return {};
    }
}

std::vector<std::string> install_panel_lines(const InstallDialogState& state, int language) {
    switch (state.panel) {
        case PANEL_INSTALLING: {
            std::string format = text_of(kInstallingLine, language);
            char line[128];
            // Level 2, series B, deal 14 reads "Skill 2  Series B  Deal 14" in English. Anything
            // beyond 127 characters is cut.
            std::snprintf(line, sizeof line, format.c_str(), state.level, state.series, state.deal);
            return {text_of(kInstallingHeading, language), line};
        }
        case PANEL_COMPLETE: return {text_of(kComplete, language)};
        default: return {text_of(kInformation, language)};
    }
}

DialogTemplate install_dialog_template() {
    using C = DialogControl;
    // The controls end at 119 (7 + 112 for the group, 65 + 54 for Exit), short of the middle at
    // 130 where the yellow panel begins. The English texts stand until MSG_INITDIALOG replaces
    // them.
    DialogTemplate t;
    t.name = "InstallExtraDeals";
    t.title = "Install Extra Deals";
    t.width = 260;
    t.height = 130;
    t.controls = {
        {C::GroupBox, INSTALL_SOURCE_GROUP, "Select source", 7, 7, 112, 46},
        {C::Radio, INSTALL_FLOPPY, "Floppy disk", 15, 21, 100, 11, 1},
        {C::Radio, INSTALL_CD_ROM, "CD-ROM", 15, 35, 100, 11, 1},
        {C::DefaultButton, INSTALL_INSTALL, "Install", 7, 110, 54, 14},
        {C::Button, INSTALL_EXIT, "Exit", 65, 110, 54, 14},
    };
    return t;
}

void install_extra_deals() {}

std::intptr_t install_dialog_proc(Window* dlg, unsigned msg, std::uintptr_t wparam, std::intptr_t) {
    switch (msg) {
        case MSG_INITDIALOG: {
            g_install_dialog.dialog = dlg;
            // Just above the bottom of the owner.
            if (is_window(g_training.install_owner)) {
                const Rect owner = window_rect(g_training.install_owner);
                const Rect me = window_rect(dlg);
                // With the owner's bottom at 600 and a dialog 200 high, the top becomes 600 - 5 -
                // 200 = 395. The left edge and the size stay.
                move_window(dlg, me.left, owner.bottom - PANEL_MARGIN - me.height(), me.width(), me.height(), false);
            }
            set_checked(dlg, INSTALL_CD_ROM, true);
            subclass_buttons(dlg);
            // The fonts are shared with the training code and may exist already; they must be
            // there before the loop hands them to the controls.
            if (!g_training_fonts.text.valid()) create_text_fonts();
            // Relies on the control ids running without a gap from the floppy button to the source
            // group; install_control_text gives an empty text for an id it does not know.
            for (unsigned id = INSTALL_FLOPPY; id <= INSTALL_SOURCE_GROUP; ++id) {
                set_item_font(dlg, id, g_training_fonts.text);
                set_item_text(dlg, id, install_control_text(id, g_language));
            }
            // These three stand directly on the blue that paint_dialog fills in, hence the white
            // text.
            for (unsigned id : {INSTALL_FLOPPY, INSTALL_CD_ROM, INSTALL_SOURCE_GROUP})
                set_item_text_color(dlg, id, WHITE);
            set_window_text(dlg, install_dialog_title(g_language));
            return 1;
        }
        case MSG_ERASEBKGND:
            // Reports the background as done, since paint_dialog fills the whole client area.
            return 1;
        case MSG_PAINT:
            paint_dialog(dlg);
            return 1;
        case MSG_COMMAND:
            switch (low_word(wparam)) {
                case INSTALL_EXIT:
                case 2:  // Esc and the close box
                    close_install_dialog(dlg);
                    return 1;
                case INSTALL_INSTALL:
                    install_extra_deals();
                    // The panel is drawn from g_install_dialog, so a change of state shows only
                    // after a repaint.
                    invalidate(dlg, nullptr, false);
                    return 1;
                default:
                    return 1;
            }
        case MSG_DESTROY:
            // Runs while the dialog's window data can still be read, so the block is freed
            // whichever way the dialog ends.
            restore_buttons(dlg);
            g_install_dialog.dialog = nullptr;
            return 0;
        default:
            return 0;
    }
}

int open_install_extra_deals() {
    // Must be set before run_dialog, because MSG_INITDIALOG places the dialog by its owner.
    g_training.install_owner = g_deal_window;
    // Each opening starts with the information text, whatever panel was shown last.
    g_install_dialog.panel = PANEL_INFORMATION;
    int result = run_dialog(g_deal_window, install_dialog_template(), install_dialog_proc);
    g_install_dialog.dialog = nullptr;
    g_training.install_owner = nullptr;
    return result;
}
