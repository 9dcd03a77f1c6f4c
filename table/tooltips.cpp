/*
 * Chooses the tooltip text for a toolbar command from the program's state and the user's language.
 * A snapshot of the global state is taken into a TooltipContext, and the lookup then works from
 * that snapshot alone, so it can be called with a context built by hand. The table is searched
 * from the top for the first row whose command and condition both fit, which makes row order part
 * of the logic. The text is found as UTF-8 and converted to the language's code page only in the
 * last step.
 */
#include "table/tooltips.h"

#include "base/language.h"
#include "base/text_encoding.h"
#include "base/user_profile.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/play_state.h"
#include "lessons/movie_engine.h"

namespace {

// These are tests on a TooltipContext, evaluated by holds(). Those described as "otherwise" do not
// exclude the narrower case themselves; they depend on the row for that case standing earlier in
// the table.
enum Condition {
    ALWAYS,
    BOOK_OPEN,
    NO_BOOK,
    PROBLEM_TWO_PLAYED,
    TOPIC_STARTED,     // no match document, past the topic's first page
    TOPIC_NOT_STARTED, // no match document, otherwise
    MATCH_NOT_PROBLEM,
    PAGES_MATCH,       // not a problem (or a book is open), a match document
    PAGES_OTHER,       // not a problem (or a book is open), otherwise
    PROBLEM_NO_BOOK,
    PAGES,             // not a problem, or a book is open
    PICTURES_ON,
    SHOW_PLAYED_ON,
    SOUND_ON,
    BIG_DEAL_ON,
    OTHERWISE,
};

// Texts in language order: Danish, Dutch, English, French, German, Italian, Spanish, Norwegian,
// Swedish, Polish. Null where a language uses the English text.
struct TooltipRow {
    unsigned command;
    // Decides whether the row applies; several rows may share a command and differ only here.
    Condition condition;
    // Indexed by language number minus 1. The English entry must never be null, because the other
    // languages fall back on it and it has no fallback of its own.
    const char* text[10];
};

// Within one command the narrower condition must come first: if the OTHERWISE row of 1077 stood
// above its BOOK_OPEN row, "Previous chapter" would never appear. A command may also end without a
// catch-all. For 1031, a problem in a match document with fewer than two cards played fits no row
// and so has no tooltip. The strings are UTF-8, so this source must be saved and compiled as such.
// A new row needs all ten entries in language order, with nullptr for a missing translation.
const TooltipRow kRows[] = {
    {1076, ALWAYS, {"Indholdsfortegnelse", "Inhoudsopgave", "Table of contents", "Table des matières",
                    "Inhaltsverzeichnis", "Indice", "Índice", "Innholdsfortegnelse", "Innehållsförteckning",
                    "Spis treści"}},
    {1077, BOOK_OPEN, {"Forrige kapitel", "Vorig hoofdstuk", "Previous chapter", nullptr, "Vorheriges Kapitel",
                       "Capitolo precedente", nullptr, "Forrige kapittel", "Föregående kapitel",
                       "Poprzedni rozdział"}},
    {1077, OTHERWISE, {"Forrige spil", "Vorig spel", "Previous deal", "Donne précédente", "Vorheriges Spiel",
                       "Smazzata precedente", "Mano anterior", "Forrige spill", "Föregående giv", nullptr}},
    {1078, BOOK_OPEN, {"Næste kapitel", "Volgend hoofdstuk", "Next chapter", nullptr, "Nächstes Kapitel",
                       "Capitolo successivo", nullptr, "Neste kapittel", "Nästa kapitel", "Następny rozdział"}},
    {1078, OTHERWISE, {"Næste spil", "Volgend spel", "Next deal", "Donne suivante", "Nächstes Spiel",
                       "Smazzata successiva", "Mano siguiente", "Neste spill", "Nästa giv", nullptr}},
    {1143, ALWAYS, {"Første side i dette kapitel", "Eerste pagina van dit hoofdstuk", "First page of this chapter",
                    nullptr, "Erste Seite dieses Kapitels", "Prima pagina di questo capitolo", nullptr,
                    "Første side i dette kapitlet", "Första sidan i detta kapitel",
                    "Pierwsza strona tego rozdziału"}},
    {1031, PROBLEM_TWO_PLAYED, {"Spil igen", "Spel opnieuw spelen", "Replay deal", "Rejouer la donne",
                                "Spiel wiederholen", "Rigioca la smazzata", "Volver a jugar la mano",
                                "Spill på nytt", "Spela given igen", nullptr}},
    {1031, TOPIC_STARTED, {"Første side i dette emne", "Eerste pagina van dit onderwerp", "First page of this topic",
                           nullptr, "Erste Seite dieses Themas", "Prima pagina di questo argomento", nullptr,
                           "Første side i dette emnet", "Första sidan i detta avsnitt",
                           "Pierwsza strona tego tematu"}},
    {1031, TOPIC_NOT_STARTED, {"Første side i forrige emne", "Eerste pagina van vorig onderwerp",
                               "First page of previous topic", nullptr, "Erste Seite des vorigen Themas",
                               "Prima pagina dell'argomento precedente", nullptr, "Første side i forrige emne",
                               "Första sidan i föregående avsnitt", "Pierwsza strona poprzedniego tematu"}},
    {1031, MATCH_NOT_PROBLEM, {"Start på spillet", "Begin van het spel", "Start of deal", nullptr, nullptr, nullptr,
                               nullptr, "Start på spillet", "Början av given", nullptr}},
    {1065, PAGES_MATCH, {nullptr, "Einde", "End", nullptr, nullptr, nullptr, nullptr, "Slutt", "Slut", nullptr}},
    {1065, PAGES_OTHER, {"Første side i næste emne", "Eerste pagina van volgend onderwerp", "First page of next topic",
                         nullptr, "Erste Seite des nächsten Themas", "Prima pagina dell'argomento successivo",
                         nullptr, "Første side i neste emne", "Första sidan i nästa avsnitt",
                         "Pierwsza strona następnego tematu"}},
    {1065, PROBLEM_NO_BOOK, {nullptr, nullptr, "Last card in sequence", nullptr, "Letzte Karte der Folge", nullptr,
                             nullptr, nullptr, nullptr, nullptr}},
    {1030, PROBLEM_TWO_PLAYED, {"Tag sidste kort tilbage", "Laatste kaart terugnemen", "Take back last play",
                                nullptr, "Letzte Karte zurücknehmen", "Riprendi l'ultima carta", nullptr, nullptr,
                                "Ta tillbaka senaste kortet", nullptr}},
    {1030, OTHERWISE, {"Forrige side", "Vorige pagina", "Previous page", "Page précédente", "Vorherige Seite",
                       "Pagina precedente", "Página anterior", "Forrige side", "Föregående sida",
                       "Poprzednia strona"}},
    {1064, PAGES, {"Næste side", "Volgende pagina", "Next page", "Page suivante", "Nächste Seite",
                   "Pagina successiva", "Página siguiente", "Neste side", "Nästa sida", "Następna strona"}},
    {1064, PROBLEM_NO_BOOK, {nullptr, nullptr, "Next card in sequence", nullptr, "Nächste Karte der Folge", nullptr,
                             nullptr, nullptr, nullptr, nullptr}},
    {1142, ALWAYS, {"Indstillinger", "Opties", "Options", "Options", "Optionen", "Opzioni", "Opciones",
                    "Innstillinger", "Alternativ", "Opcje"}},
    {1081, PICTURES_ON, {"Hånddiagram", "Handdiagram", "Hand diagram", "Diagramme de la main", "Handdiagramm",
                         "Diagramma della mano", "Diagrama de la mano", "Hånddiagram", "Handdiagram",
                         "Diagram ręki"}},
    {1081, OTHERWISE, {"Kortbilleder", "Kaartafbeeldingen", "Pictures of cards", "Images des cartes", "Kartenbilder",
                       "Immagini delle carte", "Imágenes de las cartas", "Kortbilder", "Kortbilder",
                       "Obrazki kart"}},
    {1032, SHOW_PLAYED_ON, {"Skjul spillede kort", "Gespeelde kaarten verbergen", "Hide played cards",
                            "Masquer les cartes jouées", "Gespielte Karten ausblenden", "Nascondi le carte giocate",
                            "Ocultar las cartas jugadas", "Skjul spilte kort", "Dölj spelade kort",
                            "Ukryj zagrane karty"}},
    {1032, OTHERWISE, {"Vis spillede kort", "Gespeelde kaarten tonen", "Show played cards",
                       "Afficher les cartes jouées", "Gespielte Karten anzeigen", "Mostra le carte giocate",
                       "Mostrar las cartas jugadas", "Vis spilte kort", "Visa spelade kort",
                       "Pokaż zagrane karty"}},
    {1109, SOUND_ON, {"Lydeffekter fra", "Geluidseffecten uit", "Sound effects off", nullptr, "Soundeffekte aus",
                      "Disattiva gli effetti sonori", nullptr, nullptr, "Ljudeffekter av",
                      "Wyłącz efekty dźwiękowe"}},
    {1109, OTHERWISE, {"Lydeffekter til", "Geluidseffecten aan", "Sound effects on", nullptr, "Soundeffekte an",
                       "Attiva gli effetti sonori", nullptr, nullptr, "Ljudeffekter på",
                       "Włącz efekty dźwiękowe"}},
    {1095, ALWAYS, {"Udskriv", "Afdrukken", "Print", nullptr, "Drucken", "Stampa", nullptr, "Skriv ut", "Skriv ut",
                    "Drukuj"}},
    // Buttons that are always hidden still have their texts.
    {1111, BIG_DEAL_ON, {"Lille spil", "Klein spel", "Small deal", "Petite donne", "Kleines Spiel",
                         "Smazzata piccola", "Mano pequeña", "Lite spill", "Liten giv", "Małe rozdanie"}},
    {1111, OTHERWISE, {"Stort spil", "Groot spel", "Big deal", "Grande donne", "Großes Spiel", "Smazzata grande",
                       "Mano grande", "Stort spill", "Stor giv", "Duże rozdanie"}},
    {1024, ALWAYS, {"Vis bridgefilm", "Bridgefilm tonen", "Show bridge movie", "Afficher le film de bridge",
                    "Bridgefilm zeigen", "Mostra il filmato di bridge", "Mostrar la película de bridge",
                    "Vis bridgefilm", "Visa bridgefilm", "Pokaż film brydżowy"}},
    {1146, ALWAYS, {"Start bridgefilm", "Bridgefilm openen", "Open bridge movie", "Ouvrir un film de bridge",
                    "Bridgefilm öffnen", "Apri un filmato di bridge", "Abrir una película de bridge",
                    "Åpne bridgefilm", "Öppna bridgefilm", "Otwórz film brydżowy"}},
    {104, ALWAYS, {"Stop", "Stop", "Stop", "Arrêt", "Stopp", "Stop", "Detener", "Stopp", "Stopp", "Stop"}},
    {1043, ALWAYS, {"Andet rum", "Andere zaal", "Other room", "Autre salle", "Anderer Raum", "Altra sala",
                    "Otra sala", "Annet rom", "Andra rummet", "Drugi pokój"}},
    {1047, ALWAYS, {"Resultattavle", "Scorebord", "Scoreboard", "Tableau des scores", "Anzeigetafel", "Tabellone",
                    "Marcador", "Resultattavle", "Resultattavla", "Tablica wyników"}},
    {1140, ALWAYS, {"Forrige spil", "Vorig spel", "Previous board", "Donne précédente", "Vorheriges Board",
                    "Board precedente", "Mano anterior", "Forrige spill", "Föregående bricka",
                    "Poprzednie rozdanie"}},
    {1044, ALWAYS, {"Næste spil", "Volgend spel", "Next board", "Donne suivante", "Nächstes Board",
                    "Board successivo", "Mano siguiente", "Neste spill", "Nästa bricka", "Następne rozdanie"}},
};

bool holds(Condition c, const TooltipContext& x) {
    // An open book counts as pages even when its document is a problem, so 1064 then reads "Next
    // page" and not "Next card in sequence". Together with PROBLEM_NO_BOOK this covers every
    // state, which is why 1064 and 1065 need no OTHERWISE row.
    bool pages = !x.problem || x.book_open;
    switch (c) {
        case ALWAYS: return true;
        case BOOK_OPEN: return x.book_open;
        case NO_BOOK: return !x.book_open;
        // Does not look at the book, so a problem inside an open book still gets "Replay deal" for
        // 1031 once two cards are played.
        case PROBLEM_TWO_PLAYED: return x.problem && x.two_cards_played;
        case TOPIC_STARTED: return !x.match_document && x.past_topic_start;
        // True past the topic's start as well; the TOPIC_STARTED row above it in the table takes
        // that case first.
        case TOPIC_NOT_STARTED: return !x.match_document;
        case MATCH_NOT_PROBLEM: return x.match_document && !x.problem;
        case PAGES_MATCH: return pages && x.match_document;
        // Also true for a match document, which the earlier PAGES_MATCH row has already caught.
        case PAGES_OTHER: return pages;
        case PROBLEM_NO_BOOK: return x.problem && !x.book_open;
        case PAGES: return pages;
        case PICTURES_ON: return x.pictures_of_cards;
        case SHOW_PLAYED_ON: return x.show_played_cards;
        case SOUND_ON: return x.sound;
        case BIG_DEAL_ON: return x.big_deal;
        case OTHERWISE: return true;
    }
    // Reached only by a value outside the enumeration; such a row is passed over.
    return false;
}

}  // namespace

// The result is a copy and does not follow later changes, so take a new one whenever a tooltip is
// about to be shown.
TooltipContext current_tooltip_context() {
    TooltipContext c;
    c.book_open = g_book.open;
    c.problem = g_document.mode == DOC_PROBLEM;
    // The same limit of two cards enables the start and back buttons of a problem in
    // table/toolbar_states.cpp, so text and button state should change together.
    c.two_cards_played = g_play.cards_played >= 2;
    c.match_document = g_match.match_document;
    // The stop right after the board marker's count still belongs to the start: if that count is
    // 4, a stop count of 5 is not past it and 6 is.
    c.past_topic_start = g_movie_stops.stop_count > board_stop_count(g_movie_board.board_cursor) + 1;
    // Compared with 1 because the setting is -1 when pictures are off, which a plain truth test
    // would take for on.
    c.pictures_of_cards = g_display_options.pictures_of_cards == 1;
    c.show_played_cards = g_display_options.show_played_cards == 1;
    c.sound = g_display_options.sound == 1;
    c.big_deal = g_display_options.big_deal == 1;
    return c;
}

// The returned pointer refers to a string literal in the table: it stays valid for the whole run
// and must not be freed.
const char* tooltip_text_utf8(unsigned command, const TooltipContext& ctx, int language) {
    for (const TooltipRow& row : kRows) {
        // A row whose condition fails does not end the search, as a later row for the same command
        // may still fit.
        if (row.command != command || !holds(row.condition, ctx)) continue;
        // Language numbers run from 1 to 10, so 4 reads index 3, French; 0 or 11 would fall
        // outside the array and gets English instead.
        int i = (language >= 1 && language <= 10) ? language - 1 : LANG_ENGLISH - 1;
        // A missing translation does not send the search on to later rows. Command 1077 in French
        // with a book open gives the English "Previous chapter", not the "Donne précédente" of the
        // next row, which would name the wrong action.
        return row.text[i] ? row.text[i] : row.text[LANG_ENGLISH - 1];
    }
    // No row fitted: the command is not in the table, or none of its conditions holds.
    return nullptr;
}

// Text that fell back to English is still converted to the code page of the language asked for, so
// the caller can treat all results alike.
std::string tooltip_text(unsigned command, const TooltipContext& ctx, int language) {
    const char* t = tooltip_text_utf8(command, ctx, language);
    // The null must be caught before the conversion; it becomes an empty string, so callers test
    // for empty here and for null in the UTF-8 version.
    return t ? to_code_page(t, code_page_of_language(language)) : std::string();
}
