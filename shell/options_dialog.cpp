/*
 * Fills the options dialog from the program's settings and writes the user's choices back.
 * options_init loads the controls and their texts when the dialog opens and again after Apply;
 * options_apply reads them back on OK or Apply. Some choices are sent as commands to the deal
 * window, while others are stored directly in the shared settings, followed by whatever refresh
 * they need. Colour buttons and the restore-defaults button send their commands at once, so Cancel
 * does not take them back. Texts come from one table indexed by language, with English as the
 * fallback, and are converted to the language's code page.
 */
#include "shell/options_dialog.h"

#include "base/card_decks.h"
#include "base/command_ids.h"
#include "base/fonts.h"
#include "base/language.h"
#include "base/text_encoding.h"
#include "base/user_profile.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "engine/match_state.h"
#include "engine/movie_table.h"
#include "engine/navigation_state.h"
#include "platform/event_loop.h"
#include "table/deal_window.h"
#include "table/layout.h"

using namespace platform;

// Holds the open dialog's window and the keyboard-entry setting. The window pointer is set on
// MSG_INITDIALOG and goes back to null when the dialog ends.
OptionsDialogState g_options;
// An alias of the field, not a second pointer: writing g_options.dialog changes what this name
// yields. It must be defined after g_options in this file so that it binds to an object already
// set up.
Window*& g_options_dialog = g_options.dialog;

// Assigns over the existing object, so g_options_dialog stays bound to it. This only drops the
// window pointer and the stored settings; it does not close a dialog that is still open.
void reset_options_dialog_state() { g_options = OptionsDialogState{}; }

namespace {

// Top of the slider's range and also the number the speed is mirrored around, so options_init and
// options_apply must use the same value or a speed would drift with each Apply.
constexpr int SPEED_MAX = 25;
// Marks that no view mode is being held in saved_view_mode. With any other value there, the
// pictures-of-cards box is disabled.
constexpr int NO_SAVED_VIEW_MODE = -99;

// Radio groups of the template.
enum : unsigned { GROUP_FONT = 1, GROUP_DECK = 2, GROUP_BOTTOM = 3 };

// These have to be hidden on each fill because several lie on top of visible controls.
// OPT_COLOR_SECOND_TEAM, for instance, has exactly the rectangle of OPT_RESTORE_DEFAULTS, and
// OPT_SHOW and OPT_FLASH overlap the player-at-bottom radios.
const unsigned kHiddenControls[] = {OPT_USE_FELT,     OPT_ONLINE_COLORS,   OPT_COLOR_SECOND_TEAM,
                                    OPT_CUSTOMIZE_FIRST, OPT_CUSTOMIZE_SECOND, OPT_KEYBOARD_ENTRY,
                                    OPT_SMALL_CHAT_FONT, OPT_VOICE,          OPT_NSEW_GROUP,
                                    OPT_SHOW,         OPT_FLASH};

// Colour buttons and the slot command each sends.
struct ColourButton {
    unsigned control;
    unsigned command;
};
// Searched by options_on_command for ids its switch does not handle. A new colour button needs a
// row here as well as a control in the template and a text row.
const ColourButton kColourButtons[] = {
    {OPT_COLOR_DEAL, CMD_COLOUR_DEAL},
    {OPT_COLOR_AUCTION, CMD_COLOUR_AUCTION},
    {OPT_COLOR_CURRENT_TRICK, CMD_COLOUR_CURRENT_TRICK},
    {OPT_COLOR_NAMES, CMD_COLOUR_NAMES},
    {OPT_COLOR_HAND, CMD_COLOUR_HAND},
    {OPT_COLOR_DUMMY, CMD_COLOUR_DUMMY},
    {OPT_COLOR_PLAYED_CARDS, CMD_COLOUR_PLAYED_CARDS},
    {OPT_COLOR_WHOS_TURN, CMD_COLOUR_WHOS_TURN},
};

// Texts by language, in UTF-8: Danish, Dutch, English, French, German, Italian, Spanish, Norwegian,
// Swedish, Polish. Null where the language uses the English text.
struct TextRow {
    unsigned id;
    // Indexed by language id minus one, so the order must follow the Language ids. A row given
    // fewer than ten texts has its tail filled with nulls, which text_in turns into English.
    const char* text[LANGUAGE_COUNT];
};

// Stands for the window title, which has no control. Code that treats row ids as controls must
// leave this one out.
constexpr unsigned TITLE_ROW = 0;

// The title row must stay first, since options_dialog_title takes kTexts[0] without searching.
// Each other row's id is passed to set_item_text, so it has to name a control of the template.
const TextRow kTexts[] = {
    {TITLE_ROW, {"Valg", "Opties", "Options", "Options", "Optionen", "Opzioni", "Opciones", "Valgmuligheter",
                 "Alternativ", "Opcje"}},
    {OPT_OK, {"OK", "OK", "OK", "OK", "OK", "OK", "Aceptar", "OK", "OK", "OK"}},
    {OPT_APPLY, {"Anvend", "Toepassen", "Apply", "Appliquer", "Übernehmen", "Applica", "Aplicar", "Bruk",
                 "Verkställ", "Zastosuj"}},
    {OPT_CANCEL, {"Annuller", "Annuleren", "Cancel", "Annuler", "Abbrechen", "Annulla", "Cancelar", "Avbryt",
                  "Avbryt", "Anuluj"}},
    {OPT_HELP, {"Hjælp", "Help", "Help", "Aide", "Hilfe", "Guida", "Ayuda", "Hjelp", "Hjälp", "Pomoc"}},
    {OPT_PICTURES_OF_CARDS, {"Kortbilleder", "Kaartafbeeldingen", "Pictures of cards", "Images des cartes",
                             "Kartenbilder", "Immagini delle carte", "Imágenes de las cartas", "Kortbilder",
                             "Kortbilder", "Obrazki kart"}},
    {OPT_SHOW_PLAYED_CARDS, {"Vis spillede kort", "Gespeelde kaarten tonen", "Show played cards",
                             "Afficher les cartes jouées", "Gespielte Karten anzeigen", "Mostra le carte giocate",
                             "Mostrar las cartas jugadas", "Vis spilte kort", "Visa spelade kort",
                             "Pokaż zagrane karty"}},
    {OPT_ANNOTATE_CARDS, {"Kommentér kortene", "Kaarten toelichten", "Annotate cards", "Commenter les cartes",
                          "Karten kommentieren", "Commenta le carte", "Comentar las cartas", "Kommenter kortene",
                          "Kommentera korten", "Komentuj karty"}},
    {OPT_BIG_DEAL, {"Stort spil", "Groot spel", "Big deal", "Grande donne", "Großes Spiel", "Smazzata grande",
                    "Mano grande", "Stort spill", "Stor giv", "Duże rozdanie"}},
    {OPT_CONFIRM_END_OF_TRICK, {"Bekræft afsluttet stik", "Einde van de slag bevestigen", "Confirm end of trick",
                                "Confirmer la fin de la levée", "Stichende bestätigen",
                                "Conferma la fine della presa", "Confirmar el final de la baza",
                                "Bekreft avsluttet stikk", "Bekräfta avslutat stick", "Potwierdzaj koniec lewy"}},
    {OPT_SOUND, {"Lyd", "Geluid", "Sound", "Son", "Ton", "Suono", "Sonido", "Lyd", "Ljud", "Dźwięk"}},
    {OPT_ANIMATE_MESSAGES, {"Animér meddelelser", "Berichten animeren", "Animate messages", "Animer les messages",
                            "Nachrichten animieren", "Anima i messaggi", "Animar los mensajes", "Animer meldinger",
                            "Animera meddelanden", "Animuj komunikaty"}},
    {OPT_AUTOPLAY_SINGLETONS, {"Spil singletons automatisk", "Singletons automatisch spelen",
                               "Autoplay singletons", "Jouer les singletons d'office",
                               "Singletons automatisch spielen", "Gioca i singoli in automatico",
                               "Jugar los semifallos solos", "Spill singletons automatisk",
                               "Spela singlar automatiskt", "Zagrywaj single automatycznie"}},
    {OPT_ANIMATE_CARDS, {"Animér kortene", "Kaarten animeren", "Animate cards", "Animer les cartes",
                         "Karten animieren", "Anima le carte", "Animar las cartas", "Animer kortene",
                         "Animera korten", "Animuj karty"}},
    {OPT_SLOW_LABEL, {"Langsom", "Langzaam", "Slow", "Lent", "Langsam", "Lento", "Lento", "Sakte", "Långsam",
                      "Wolno"}},
    {OPT_FAST_LABEL, {"Hurtig", "Snel", "Fast", "Rapide", "Schnell", "Veloce", "Rápido", "Rask", "Snabb",
                      "Szybko"}},
    {OPT_FONT_GROUP, {"Skrifttype", "Lettertype", "Font", "Police", "Schriftart", "Carattere", "Fuente",
                      "Skrifttype", "Teckensnitt", "Czcionka"}},
    {OPT_FONT_ARIAL, {"Arial", "Arial", "Arial", "Arial", "Arial", "Arial", "Arial", "Arial", "Arial", "Arial"}},
    {OPT_FONT_VERDANA, {"Verdana", "Verdana", "Verdana", "Verdana", "Verdana", "Verdana", "Verdana", "Verdana",
                        "Verdana", "Verdana"}},
    {OPT_FONT_TIMES, {"Times New Roman", "Times New Roman", "Times New Roman", "Times New Roman",
                      "Times New Roman", "Times New Roman", "Times New Roman", "Times New Roman",
                      "Times New Roman", "Times New Roman"}},
    {OPT_DECK_GROUP, {"Kortspil", "Kaartspel", "Deck", "Jeu de cartes", "Kartenspiel", "Mazzo", "Baraja",
                      "Kortstokk", "Kortlek", "Talia"}},
    {OPT_DECK_WINDOWS, {"Windows", "Windows", "Windows", "Windows", "Windows", "Windows", "Windows", "Windows",
                        "Windows", "Windows"}},
    {OPT_DECK_FANCY, {"Dekorativt", "Sierlijk", "Fancy", "Fantaisie", "Verziert", "Decorato", "Decorada",
                      "Dekorativ", "Dekorativ", "Ozdobna"}},
    {OPT_BIG_CARDS, {"Store kort", "Grote kaarten", "Big", "Grandes cartes", "Große Karten", "Carte grandi",
                     "Cartas grandes", "Store kort", "Stora kort", "Duże karty"}},
    {OPT_BOTTOM_GROUP, {"Spiller nederst", "Speler onderaan", "Player at bottom", "Joueur en bas",
                        "Spieler unten", "Giocatore in basso", "Jugador abajo", "Spiller nederst",
                        "Spelare nederst", "Gracz na dole"}},
    {OPT_BOTTOM_SOUTH, {"Syd", "Zuid", "South", "Sud", "Süd", "Sud", "Sur", "Syd", "Syd", "Południe"}},
    {OPT_BOTTOM_YOU, {"Dig", "Uzelf", "You", "Vous", "Sie", "Tu", "Usted", "Deg", "Du", "Ty"}},
    {OPT_BOTTOM_DECLARER, {"Spilfører", "Leider", "Declarer", "Déclarant", "Alleinspieler", "Giocante",
                           "Declarante", "Spillefører", "Spelförare", "Rozgrywający"}},
    {OPT_LANGUAGE_LABEL, {"Sprog", "Taal", "Language", "Langue", "Sprache", "Lingua", "Idioma", "Språk", "Språk",
                          "Język"}},
    {OPT_COLOR_GROUP, {"Farver", "Kleuren", "Color", "Couleurs", "Farben", "Colori", "Colores", "Farger",
                       "Färger", "Kolory"}},
    {OPT_COLOR_DEAL, {"Spil", "Spel", "Deal", "Donne", "Spiel", "Smazzata", "Tapete", "Spill", "Giv",
                      "Rozdanie"}},
    {OPT_COLOR_HAND, {"Hånd", "Hand", "Hand", "Main", "Hand", "Mano", "Mano", "Hånd", "Hand", "Ręka"}},
    {OPT_COLOR_DUMMY, {"Blindemand", "Blinde", "Dummy", "Mort", "Dummy", "Morto", "Muerto", "Blindemann",
                       "Träkarl", "Dziadek"}},
    {OPT_COLOR_PLAYED_CARDS, {"Spillede kort", "Gespeelde kaarten", "Played cards", "Cartes jouées",
                              "Gespielte Karten", "Carte giocate", "Cartas jugadas", "Spilte kort", "Spelade kort",
                              "Zagrane karty"}},
    {OPT_COLOR_CURRENT_TRICK, {"Aktuelt stik", "Huidige slag", "Current trick", "Levée en cours",
                               "Aktueller Stich", "Presa in corso", "Baza en curso", "Gjeldende stikk",
                               "Aktuellt stick", "Bieżąca lewa"}},
    {OPT_COLOR_AUCTION, {"Meldinger", "Bieding", "Auction", "Enchères", "Reizung", "Licita", "Subasta",
                         "Meldinger", "Budgivning", "Licytacja"}},
    {OPT_COLOR_NAMES, {"Navne", "Namen", "Names", "Noms", "Namen", "Nomi", "Nombres", "Navn", "Namn", "Nazwy"}},
    {OPT_COLOR_WHOS_TURN, {"Hvis tur", "Aan de beurt", "Whose turn", "À qui le tour", "Am Zug", "Di turno",
                           "Turno", "Hvem sin tur", "Vems tur", "Czyja kolej"}},
    {OPT_RESTORE_DEFAULTS, {"Standardfarver", "Standaardkleuren", "Restore defaults", "Couleurs par défaut",
                            "Standardfarben", "Colori predefiniti", "Predeterminados", "Standardfarger",
                            "Standardfärger", "Kolory domyślne"}},
};

// Linear search that gives the first row with the id, or null when there is none, as for the speed
// slider, the language list and the hidden controls.
const TextRow* text_row(unsigned id) {
    for (const TextRow& r : kTexts)
        if (r.id == id) return &r;
    return nullptr;
}

// Picks the text and converts it from UTF-8 to the code page of the language it is really in. A
// language outside 1 to 10 counts as English; Polish, 10, reads text[9].
std::string text_in(const TextRow& row, int language) {
    if (language < 1 || language > LANGUAGE_COUNT) language = LANG_ENGLISH;
    const char* t = row.text[language - 1];
    // The language changes along with the text, because the code page is chosen from it below.
    // English words standing in for a missing text are then encoded as English, not for the
    // language first asked for.
    if (!t) {
        t = row.text[LANG_ENGLISH - 1];
        language = LANG_ENGLISH;
    }
    return to_code_page(t, code_page_of_language(language));
}

// Sends the command to the deal window as a menu or toolbar would. Without a live deal window
// nothing is sent and the caller is not told, so a setting that depends on the command stays as it
// was.
void send_command(unsigned command) {
    if (is_window(g_deal_window)) send_message(g_deal_window, MSG_COMMAND, make_wparam(command, 0), 0);
}

// The slider and its two labels are enabled or greyed together. The slider's position is
// untouched, so options_apply still reads the speed from it while card animation is off.
void enable_speed_controls(Window* dlg, bool on) {
    set_item_enabled(dlg, OPT_SPEED_SLIDER, on);
    set_item_enabled(dlg, OPT_SLOW_LABEL, on);
    set_item_enabled(dlg, OPT_FAST_LABEL, on);
}

// On/off settings of 1 and -1 as the check boxes hold them.
int toggle_state(Window* dlg, unsigned id) { return is_checked(dlg, id) ? 1 : -1; }

// A hidden box's value read back: its setting stays as it was unless the box was changed, which
// no user can do.
int read_back(Window* dlg, unsigned id, int setting) {
    // Only a setting of 1 counts as on. With a setting of -1 and a clear box, both sides are false
    // and -1 is returned; a plain conversion would give 0 and look like a change. A box that does
    // differ yields 1 or 0.
    bool checked = is_checked(dlg, id);
    if (checked == (setting == 1)) return setting;
    return checked ? 1 : 0;
}

// Turns the radio group into the stored font value: -1 Arial, 1 Times New Roman, 2 Verdana. If no
// radio is checked the current value comes back, so the caller sees no change.
int checked_font(Window* dlg, int current) {
    if (is_checked(dlg, OPT_FONT_VERDANA)) return 2;
    if (is_checked(dlg, OPT_FONT_ARIAL)) return -1;
    if (is_checked(dlg, OPT_FONT_TIMES)) return 1;
    return current;
}

// Uses the same numbering as checked_font. Anything other than 1 or 2, including -1, means Arial.
unsigned font_command_of(int choice) {
    return choice == 1 ? CMD_FONT_TIMES : choice == 2 ? CMD_FONT_VERDANA : CMD_FONT_ARIAL;
}

}  // namespace

std::string options_dialog_title(int language) { return text_in(kTexts[0], language); }

// Gives an empty string for a control with no row. The test for TITLE_ROW is needed because the
// title's id is 0: a lookup of id 0 would otherwise find the first row and return the window title
// as a control's text.
std::string options_control_text(unsigned id, int language) {
    const TextRow* row = id == TITLE_ROW ? nullptr : text_row(id);
    return row ? text_in(*row, language) : std::string();
}

// Builds the layout afresh on each call. The flag changes only the template's name; controls and
// positions are the same either way. The English texts are starting values, which options_init
// replaces for the controls that have a row in kTexts.
DialogTemplate options_dialog_template(bool japanese) {
    using C = DialogControl;
    DialogTemplate t;
    t.name = japanese ? "JOPTIONS" : "OPTIONS";
    t.title = "Options";
    t.width = 263;
    t.height = 222;
    // Each entry gives kind, id, text, left, top, width and height, and radios add their group. A
    // control added here also needs a line in options_init to load it and one in options_apply or
    // options_on_command to act on it.
    t.controls = {
        // Display and play switches down the left.
        {C::CheckBox, OPT_PICTURES_OF_CARDS, "Pictures of cards", 9, 8, 128, 10},
        {C::CheckBox, OPT_SHOW_PLAYED_CARDS, "Show played cards", 9, 20, 128, 10},
        {C::CheckBox, OPT_ANNOTATE_CARDS, "Annotate cards", 9, 32, 128, 10},
        {C::CheckBox, OPT_BIG_DEAL, "Big deal", 9, 44, 128, 10},
        {C::CheckBox, OPT_CONFIRM_END_OF_TRICK, "Confirm end of trick", 9, 56, 128, 10},
        {C::CheckBox, OPT_SOUND, "Sound", 9, 68, 128, 10},
        {C::CheckBox, OPT_ANIMATE_MESSAGES, "Animate messages", 9, 80, 128, 10},
        {C::CheckBox, OPT_AUTOPLAY_SINGLETONS, "Autoplay singletons", 9, 92, 128, 10},
        {C::CheckBox, OPT_ANIMATE_CARDS, "Animate cards", 9, 104, 128, 10},
        {C::Label, OPT_SLOW_LABEL, "Slow", 19, 119, 36, 9},
        {C::Slider, OPT_SPEED_SLIDER, "", 56, 116, 50, 14},
        {C::Label, OPT_FAST_LABEL, "Fast", 108, 119, 30, 9},
        // Font, deck and the player at the bottom down the right.
        {C::GroupBox, OPT_FONT_GROUP, "Font", 143, 2, 113, 47},
        {C::Radio, OPT_FONT_ARIAL, "Arial", 151, 14, 100, 10, GROUP_FONT},
        {C::Radio, OPT_FONT_VERDANA, "Verdana", 151, 25, 100, 10, GROUP_FONT},
        {C::Radio, OPT_FONT_TIMES, "Times New Roman", 151, 36, 100, 10, GROUP_FONT},
        {C::GroupBox, OPT_DECK_GROUP, "Deck", 143, 52, 113, 35},
        {C::Radio, OPT_DECK_WINDOWS, "Windows", 151, 63, 46, 10, GROUP_DECK},
        {C::Radio, OPT_DECK_FANCY, "Fancy", 199, 63, 55, 10, GROUP_DECK},
        {C::CheckBox, OPT_BIG_CARDS, "Big", 151, 74, 100, 10},
        {C::GroupBox, OPT_BOTTOM_GROUP, "Player at bottom", 143, 90, 113, 45},
        {C::Radio, OPT_BOTTOM_SOUTH, "South", 151, 101, 100, 10, GROUP_BOTTOM},
        {C::Radio, OPT_BOTTOM_YOU, "You", 151, 112, 100, 10, GROUP_BOTTOM},
        {C::Radio, OPT_BOTTOM_DECLARER, "Declarer", 151, 123, 100, 10, GROUP_BOTTOM},
        {C::Label, OPT_LANGUAGE_LABEL, "Language", 9, 136, 40, 9},
        {C::DropDown, OPT_LANGUAGE_LIST, "", 52, 133, 85, 14},
        // The colour slots across the bottom.
        {C::GroupBox, OPT_COLOR_GROUP, "Color", 7, 150, 249, 50},
        {C::Button, OPT_COLOR_DEAL, "Deal", 13, 160, 77, 12},
        {C::Button, OPT_COLOR_HAND, "Hand", 93, 160, 77, 12},
        {C::Button, OPT_COLOR_DUMMY, "Dummy", 173, 160, 77, 12},
        {C::Button, OPT_COLOR_PLAYED_CARDS, "Played cards", 13, 172, 77, 12},
        {C::Button, OPT_COLOR_CURRENT_TRICK, "Current trick", 93, 172, 77, 12},
        {C::Button, OPT_COLOR_AUCTION, "Auction", 173, 172, 77, 12},
        {C::Button, OPT_COLOR_NAMES, "Names", 13, 184, 77, 12},
        {C::Button, OPT_COLOR_WHOS_TURN, "Whose turn", 93, 184, 77, 12},
        {C::Button, OPT_RESTORE_DEFAULTS, "Restore defaults", 173, 184, 77, 12},
        {C::DefaultButton, OPT_OK, "OK", 44, 205, 50, 13},
        {C::Button, OPT_CANCEL, "Cancel", 98, 205, 50, 13},
        {C::Button, OPT_APPLY, "Apply", 152, 205, 50, 13},
        {C::Button, OPT_HELP, "Help", 206, 205, 50, 13},
        // Settings of other products of the same family; the dialog hides them.
        {C::CheckBox, OPT_USE_FELT, "Use felt", 143, 134, 60, 10},
        {C::CheckBox, OPT_ONLINE_COLORS, "Online colors", 143, 134, 60, 10},
        {C::Button, OPT_COLOR_SECOND_TEAM, "Team 2", 173, 184, 77, 12},
        {C::Button, OPT_CUSTOMIZE_FIRST, "Customize", 143, 134, 50, 12},
        {C::Button, OPT_CUSTOMIZE_SECOND, "Customize", 196, 134, 50, 12},
        {C::CheckBox, OPT_KEYBOARD_ENTRY, "Keyboard entry for bidding/play", 9, 134, 128, 10},
        {C::CheckBox, OPT_SMALL_CHAT_FONT, "Small chat font", 143, 134, 100, 10},
        {C::CheckBox, OPT_VOICE, "Voice", 143, 134, 60, 10},
        {C::GroupBox, OPT_NSEW_GROUP, "NSEW", 143, 87, 113, 45},
        {C::CheckBox, OPT_SHOW, "Show", 151, 97, 50, 10},
        {C::CheckBox, OPT_FLASH, "Flash", 151, 108, 50, 10},
    };
    return t;
}

// Loads every control from the current settings and changes no setting itself. It runs at opening
// and after each Apply, so it must set both states of a control, enabled and disabled, checked and
// clear, rather than rely on the template's defaults.
void options_init(Window* dlg) {
    const DisplayOptions& d = g_display_options;
    const PlaySettings& p = g_play_settings;

    for (unsigned id : kHiddenControls) set_item_visible(dlg, id, false);
    set_item_enabled(dlg, OPT_HELP, false);

    // The enabled states below depend on the document and the play in progress. Greyed boxes are
    // still given their values further down, because options_apply compares them too: a setting of
    // 1 with its box left clear would read as -1 and send a command nobody asked for.
    set_item_enabled(dlg, OPT_BIG_DEAL, g_match.match_document || (g_document.mode == DOC_PROBLEM && !g_book.open));
    set_item_enabled(dlg, OPT_COLOR_AUCTION, g_movie_table.hide_auction != 1);
    set_item_enabled(dlg, OPT_ANNOTATE_CARDS, g_movie_table.narration_forced != 1);
    set_item_enabled(dlg, OPT_PICTURES_OF_CARDS, p.saved_view_mode == NO_SAVED_VIEW_MODE);
    set_item_enabled(dlg, OPT_CONFIRM_END_OF_TRICK, g_movie_table.trick_hold == 0);

    // The slider runs opposite to the stored number: a speed of 5 puts it at 25 - 5 = 20, near the
    // Fast end, and options_apply gets 5 back from 25 - 20. Smaller stored values therefore mean
    // faster animation.
    set_slider(dlg, OPT_SPEED_SLIDER, 0, SPEED_MAX, SPEED_MAX - p.animation_speed);
    enable_speed_controls(dlg, p.animate_cards == 1);

    // The player at the bottom is shown, not chosen here.
    set_checked(dlg, OPT_BOTTOM_SOUTH, p.player_at_bottom == BOTTOM_SOUTH);
    // The radios are filled even though they are greyed, since options_apply reads them; a value
    // that matches none of the three leaves all clear and is kept there.
    set_checked(dlg, OPT_BOTTOM_YOU, p.player_at_bottom == BOTTOM_YOU);
    set_checked(dlg, OPT_BOTTOM_DECLARER, p.player_at_bottom == BOTTOM_DECLARER);
    for (unsigned id : {OPT_BOTTOM_SOUTH, OPT_BOTTOM_YOU, OPT_BOTTOM_DECLARER}) set_item_enabled(dlg, id, false);

    set_checked(dlg, OPT_BIG_CARDS, p.big_cards_option == 1);
    // The box shows the stored preference even when the layout is not large. It is only greyed
    // then, so the choice is still there when a large layout returns.
    set_item_enabled(dlg, OPT_BIG_CARDS, g_layout.large_layout != 0);

    set_checked(dlg, OPT_PICTURES_OF_CARDS, d.pictures_of_cards == 1);
    set_checked(dlg, OPT_SHOW_PLAYED_CARDS, d.show_played_cards == 1);
    set_checked(dlg, OPT_BIG_DEAL, d.big_deal == 1);
    set_checked(dlg, OPT_ANNOTATE_CARDS, d.annotate_cards == 1);
    set_checked(dlg, OPT_CONFIRM_END_OF_TRICK, d.confirm_end_of_trick == 1);
    set_checked(dlg, OPT_SOUND, d.sound == 1);
    set_checked(dlg, OPT_ANIMATE_CARDS, p.animate_cards == 1);
    set_checked(dlg, OPT_ANIMATE_MESSAGES, p.animate_messages == 1);
    set_checked(dlg, OPT_AUTOPLAY_SINGLETONS, p.autoplay_singletons == 1);
    set_checked(dlg, OPT_SHOW, d.show == 1);
    set_checked(dlg, OPT_FLASH, d.flash == 1);
    set_checked(dlg, OPT_KEYBOARD_ENTRY, g_options.keyboard_entry == 1);

    // Usable only while play_flow is 1 or a problem is open; elsewhere the box shows the setting
    // but cannot be changed.
    set_item_enabled(dlg, OPT_AUTOPLAY_SINGLETONS, g_movie_table.play_flow == 1 || g_document.mode == DOC_PROBLEM);

    // A font_choice of 0 checks none of the three. options_apply treats 0 as Arial, so leaving the
    // group alone sends no font command.
    set_checked(dlg, OPT_FONT_ARIAL, d.font_choice == -1);
    set_checked(dlg, OPT_FONT_VERDANA, d.font_choice == 2);
    set_checked(dlg, OPT_FONT_TIMES, d.font_choice == 1);
    set_checked(dlg, OPT_DECK_WINDOWS, p.deck_choice == 0);
    set_checked(dlg, OPT_DECK_FANCY, p.deck_choice == 1);
    std::vector<std::string> names;
    for (int id = 1; id <= LANGUAGE_COUNT; ++id) names.push_back(language_name(id));
    // List positions start at 0 and language ids at 1, so Danish, 1, is item 0 and Polish, 10, is
    // item 9. An id out of range passes -1 as the selection.
    set_dropdown_items(dlg, OPT_LANGUAGE_LIST, names, g_language >= 1 && g_language <= LANGUAGE_COUNT ? g_language - 1 : -1);

    set_window_text(dlg, options_dialog_title(g_language));
    // Runs on every fill, so that Apply with a new language renames the open dialog's controls
    // too. The slider and the language list have no row and are skipped.
    for (const TextRow& row : kTexts)
        if (row.id != TITLE_ROW) set_item_text(dlg, row.id, text_in(row, g_language));
}

// Compares each control with its setting and acts on the differences, so applying twice does not
// repeat commands that flip a switch. The dialog must still exist, since all values are read from
// its controls.
void options_apply(Window* dlg) {
    DisplayOptions& d = g_display_options;
    PlaySettings& p = g_play_settings;
    // The earlier value is kept and put back at the end instead of plain false, so a hold already
    // in force before this call is not released by it. Any early return added in between would
    // leave repaints suppressed.
    const bool repaints_were_held = g_navigation.repaint_suppressed;
    g_navigation.repaint_suppressed = true;

    // Switches that have a command of their own go through the dispatcher, as the toolbar's do.
    struct Toggle {
        unsigned control;
        // A pointer, so that the setting is read when its turn comes in the loop and includes
        // anything an earlier command changed.
        const int* setting;
        unsigned command;
    };
    const Toggle toggles[] = {
        {OPT_PICTURES_OF_CARDS, &d.pictures_of_cards, CMD_PICTURES_OF_CARDS},
        {OPT_SHOW_PLAYED_CARDS, &d.show_played_cards, CMD_SHOW_PLAYED_CARDS},
        {OPT_BIG_DEAL, &d.big_deal, CMD_BIG_DEAL},
        {OPT_ANNOTATE_CARDS, &d.annotate_cards, CMD_ANNOTATE_CARDS},
        {OPT_CONFIRM_END_OF_TRICK, &d.confirm_end_of_trick, CMD_CONFIRM_END_OF_TRICK},
        {OPT_SOUND, &d.sound, CMD_SOUND},
    };
    // The command carries no wanted state, only the request, so it goes out only when box and
    // setting disagree. Sound at 1 with the box cleared compares -1 with 1 and sends CMD_SOUND;
    // with the box still checked nothing is sent.
    for (const Toggle& t : toggles)
        if (toggle_state(dlg, t.control) != *t.setting) send_command(t.command);

    // With neither radio checked the present deck is kept. The same command serves both
    // directions, which is why it is sent only on a change.
    int deck = is_checked(dlg, OPT_DECK_FANCY) ? 1 : is_checked(dlg, OPT_DECK_WINDOWS) ? 0 : p.deck_choice;
    if (deck != p.deck_choice) send_command(CMD_FANCY_DECK);

    // Folds 0 into -1, so both mean Arial. With font_choice 0, checking Arial gives -1 against -1
    // and sends nothing, while checking Verdana gives 2 and sends CMD_FONT_VERDANA.
    const int current_font = d.font_choice == 0 ? -1 : d.font_choice;
    const int font = checked_font(dlg, current_font);
    if (font != current_font) send_command(font_command_of(font));

    // options_init greys these radios, so they normally read back the value they were given. If
    // none is checked the current value stands.
    int bottom = is_checked(dlg, OPT_BOTTOM_SOUTH) ? BOTTOM_SOUTH
                 : is_checked(dlg, OPT_BOTTOM_YOU) ? BOTTOM_YOU
                 : is_checked(dlg, OPT_BOTTOM_DECLARER) ? BOTTOM_DECLARER
                                                         : p.player_at_bottom;
    if (bottom != p.player_at_bottom) {
        p.player_at_bottom = bottom;
        refresh_deal_window(0);
    }

    // Turns the list position back into a language id. A selection of -1 becomes 0 and fails the
    // range check, leaving the language as it is.
    int language = dropdown_selection(dlg, OPT_LANGUAGE_LIST) + 1;
    if (language >= 1 && language <= LANGUAGE_COUNT && language != g_language) {
        // The id is set first because apply_language_strings takes no argument and works from the
        // current language. The hook and the reloading of the decks follow only on a real change
        // of language, not on each Apply.
        g_language = language;
        apply_language_strings();
        options_applied_hook();
        load_card_decks();
    }

    // Both boxes are hidden, so read_back normally returns the settings unchanged, -1 included,
    // and the refresh below is skipped.
    int show = read_back(dlg, OPT_SHOW, d.show), flash = read_back(dlg, OPT_FLASH, d.flash);
    if (show != d.show || flash != d.flash) {
        d.show = show;
        d.flash = flash;
        refresh_deal_window(0);
    }

    // These settings have no command and are stored directly as 1 or 0, unlike the 1 and -1 of the
    // switches above. Readers here test for 1, so a former -1 becoming 0 still means off.
    p.animate_cards = is_checked(dlg, OPT_ANIMATE_CARDS) ? 1 : 0;
    p.animate_messages = is_checked(dlg, OPT_ANIMATE_MESSAGES) ? 1 : 0;
    p.autoplay_singletons = is_checked(dlg, OPT_AUTOPLAY_SINGLETONS) ? 1 : 0;
    p.animation_speed = SPEED_MAX - slider_position(dlg, OPT_SPEED_SLIDER);
    g_options.keyboard_entry = read_back(dlg, OPT_KEYBOARD_ENTRY, g_options.keyboard_entry);

    // The preference is stored apart from the size in use. With the box checked but no large
    // layout, big_cards_option is 1 while big_cards is 0; only the size in use decides whether
    // cards are resized and the window refreshed.
    p.big_cards_option = is_checked(dlg, OPT_BIG_CARDS) ? 1 : 0;
    const int big_cards = g_layout.large_layout ? p.big_cards_option : 0;
    if (big_cards != g_layout.big_cards) {
        // set_card_size takes no argument, so the layout is updated ahead of it, and the refresh
        // comes last to follow the new size.
        g_layout.big_cards = big_cards;
        set_card_size();
        refresh_deal_window(0);
    }

    g_navigation.repaint_suppressed = repaints_were_held;
}

// Handles a control's message by id and ignores the notification code. Check boxes and radios
// without a case here do nothing when clicked; their state waits in the control for options_apply.
void options_on_command(Window* dlg, unsigned id, unsigned) {
    switch (id) {
        case OPT_OK:
            // Applying comes before end_dialog because the values are read from the dialog's
            // controls. The dialog ends with 1 for OK and 2 for Cancel.
            options_apply(dlg);
            end_dialog(dlg, 1);
            return;
        // Drops only what has not been applied yet. Changes from an earlier Apply remain.
        case OPT_CANCEL:
            end_dialog(dlg, 2);
            return;
        case OPT_APPLY:
            options_apply(dlg);
            // Reloads the controls from the settings as they now stand, which also updates the
            // enabled states and puts the texts into a newly chosen language.
            options_init(dlg);
            return;
        case OPT_RESTORE_DEFAULTS:
            send_command(CMD_RESTORE_DEFAULT_COLOURS);
            return;
        case OPT_ANIMATE_CARDS:
            // Follows the box at once so the slider can be moved before Apply; the animation
            // setting itself does not change until then.
            enable_speed_controls(dlg, is_checked(dlg, OPT_ANIMATE_CARDS));
            return;
        default:
            break;
    }
    // An id with no row passes through without effect, which covers the remaining controls.
    for (const ColourButton& b : kColourButtons)
        if (b.control == id) send_command(b.command);
}

// Returns 1 for the messages it handles and 0 for the rest, MSG_DESTROY included. The window
// pointer is stored before options_init runs, so it is already valid while the controls are being
// filled.
std::intptr_t options_dialog_proc(Window* dlg, unsigned msg, std::uintptr_t wparam, std::intptr_t) {
    switch (msg) {
        case MSG_INITDIALOG:
            g_options.dialog = dlg;
            options_init(dlg);
            return 1;
        case MSG_COMMAND:
            options_on_command(dlg, low_word(wparam), high_word(wparam));
            return 1;
        case MSG_DESTROY:
            g_options.dialog = nullptr;
            return 0;
        default:
            return 0;
    }
}

// Runs the dialog with the deal window as its owner and returns the result of run_dialog to the
// caller.
int show_options_dialog() {
    int result = run_dialog(g_deal_window, options_dialog_template(), options_dialog_proc);
    // Clears the pointer again after the run, so it does not outlast the dialog even if no
    // MSG_DESTROY reached the procedure.
    g_options.dialog = nullptr;
    return result;
}
