/*
 * Decides whether a document of the working folder may be handed to a desktop program, asking the
 * user at most once while that folder stays the current one. The answer lives in g_links next to
 * the folder it was given for: 0 means not asked yet, 1 agreed, -1 declined or the box is still
 * up. The question is built as UTF-8 from a table per language, converted to the code page of the
 * program's language, and only then given the file name. A different working folder sets the
 * answer back to 0, since just one folder is remembered.
 */
#include "lessons/desktop_consent.h"

#include "base/language.h"
#include "base/main_window.h"
#include "base/path_resolver.h"
#include "base/text_encoding.h"
#include "lessons/links.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

// One language's words for the box, in UTF-8. The tables below fill it by position, so a field
// added or moved here has to be added or moved in every table too.
struct ConsentTexts {
    const char* caption;
    const char* opening;  // followed by a line with the file and its kind in brackets
    const char* scripts;
    const char* macros;
    const char* question;
    // The order has to be the same in all tables. A table with fewer than nine entries would still
    // compile and leave null pointers, which the string building in desktop_consent_text() cannot
    // take.
    const char* kinds[9];  // by DocumentKind, from DOCUMENT_PDF on
};

const ConsentTexts ENGLISH = {
    "Open document",
    "The lesson asks to open this file with a program of your desktop:",
    "This kind of document can carry scripts that run when it is opened.",
    "This kind of document can carry macros that may run when it is opened.",
    "Open documents of this folder with the programs of your desktop? You are asked only once for this folder.",
    {"PDF document", "web page", "text file", "RTF document", "Word document", "OpenDocument text", "picture", "video",
     "sound file"}};

const ConsentTexts DANISH = {
    "Åbn dokument",
    "Lektionen vil åbne denne fil med et program på dit skrivebord:",
    "Denne slags dokument kan indeholde scripts, der køres, når det åbnes.",
    "Denne slags dokument kan indeholde makroer, der kan køres, når det åbnes.",
    "Vil du åbne dokumenter fra denne mappe med programmerne på dit skrivebord? Du bliver kun spurgt én gang for "
    "denne mappe.",
    {"PDF-dokument", "webside", "tekstfil", "RTF-dokument", "Word-dokument", "OpenDocument-tekst", "billede", "video",
     "lydfil"}};

const ConsentTexts DUTCH = {
    "Document openen",
    "De les wil dit bestand openen met een programma van uw bureaublad:",
    "Dit soort document kan scripts bevatten die bij het openen worden uitgevoerd.",
    "Dit soort document kan macro's bevatten die bij het openen kunnen worden uitgevoerd.",
    "Documenten uit deze map openen met de programma's van uw bureaublad? Dit wordt voor deze map maar één keer "
    "gevraagd.",
    {"PDF-document", "webpagina", "tekstbestand", "RTF-document", "Word-document", "OpenDocument-tekst", "afbeelding",
     "video", "geluidsbestand"}};

const ConsentTexts GERMAN = {
    "Dokument öffnen",
    "Die Lektion möchte diese Datei mit einem Programm Ihres Desktops öffnen:",
    "Diese Art von Dokument kann Skripte enthalten, die beim Öffnen ausgeführt werden.",
    "Diese Art von Dokument kann Makros enthalten, die beim Öffnen ausgeführt werden können.",
    "Dokumente dieses Ordners mit den Programmen Ihres Desktops öffnen? Sie werden für diesen Ordner nur einmal "
    "gefragt.",
    {"PDF-Dokument", "Webseite", "Textdatei", "RTF-Dokument", "Word-Dokument", "OpenDocument-Text", "Bild", "Video",
     "Tondatei"}};

const ConsentTexts ITALIAN = {
    "Apri documento",
    "La lezione vuole aprire questo file con un programma del desktop:",
    "Questo tipo di documento può contenere script che vengono eseguiti all'apertura.",
    "Questo tipo di documento può contenere macro che possono essere eseguite all'apertura.",
    "Aprire i documenti di questa cartella con i programmi del desktop? La domanda viene posta una sola volta per "
    "questa cartella.",
    {"documento PDF", "pagina web", "file di testo", "documento RTF", "documento Word", "testo OpenDocument",
     "immagine", "video", "file audio"}};

const ConsentTexts SWEDISH = {
    "Öppna dokument",
    "Lektionen vill öppna den här filen med ett program på skrivbordet:",
    "Den här sortens dokument kan innehålla skript som körs när det öppnas.",
    "Den här sortens dokument kan innehålla makron som kan köras när det öppnas.",
    "Öppna dokument från den här mappen med skrivbordets program? Du får frågan bara en gång för den här mappen.",
    {"PDF-dokument", "webbsida", "textfil", "RTF-dokument", "Word-dokument", "OpenDocument-text", "bild", "video",
     "ljudfil"}};

// The tables live as long as the program, so callers may keep the reference. A language without a
// case here, such as LANG_NORWEGIAN, gets the English table.
const ConsentTexts& texts_of(int language) {
    switch (language) {
        case LANG_DANISH: return DANISH;
        case LANG_DUTCH: return DUTCH;
        case LANG_GERMAN: return GERMAN;
        case LANG_ITALIAN: return ITALIAN;
        case LANG_SWEDISH: return SWEDISH;
        default: return ENGLISH;
    }
}

}  // namespace

std::string desktop_consent_caption(int language) { return texts_of(language).caption; }

// Expects file_name in UTF-8 or plain ASCII, because the caller converts the result as a whole. A
// PDF judged to have scripts gives the opening line, then "name (PDF document)", a blank line, the
// scripts sentence, a blank line and the question.
std::string desktop_consent_text(int language, const std::string& file_name, const platform::DocumentJudgement& judged) {
    const ConsentTexts& t = texts_of(language);
    // Turns the kind into an index of kinds: DOCUMENT_PDF gives 0, "PDF document", and the kind
    // eight values later gives 8, "sound file". A kind outside 0 to 8 leaves the brackets empty
    // instead of reading past the array.
    const int kind = static_cast<int>(judged.kind) - platform::DOCUMENT_PDF;
    const char* kind_name = kind >= 0 && kind < 9 ? t.kinds[kind] : "";
    std::string text = std::string(t.opening) + "\n" + file_name + " (" + kind_name + ")";
    if (judged.scripts) text += std::string("\n\n") + t.scripts;
    if (judged.macros) text += std::string("\n\n") + t.macros;
    return text + "\n\n" + t.question;
}

bool desktop_consent_given(const std::string& file_name, const platform::DocumentJudgement& judged) {
    // Comes before the folder's state is touched, so a refused document neither shows the box nor
    // uses up the folder's one question.
    if (judged.kind == platform::DOCUMENT_REFUSED) return false;
    LinkState& l = g_links;
    const std::string folder = working_folder().string();
    // An answer counts for the folder it was given in. Without this reset a Yes from one folder
    // would carry over to the next.
    if (l.desktop_consent_folder != folder) {
        l.desktop_consent_folder = folder;
        l.desktop_consent = 0;
    }
    // A No is stored as -1, not 0, so later documents of the same folder are turned down without
    // another box.
    if (l.desktop_consent == 0) {
        // The answer is taken for the folder first, so that nothing a page does while the box is up
        // asks again.
        l.desktop_consent = -1;
        const int code_page = code_page_of_language(g_language);
        // The byte 1 holds the file name's place during the conversion. It occurs in none of the
        // texts, so the search below finds just this one. A name byte such as 0xE6 is not valid
        // UTF-8 by itself and would not survive being converted with the rest.
        const std::string utf8_text = desktop_consent_text(g_language, "\x01", judged);
        // The file name is bytes of the document's code page already: put in after the conversion.
        std::string text = to_code_page(utf8_text, code_page);
        const std::size_t mark = text.find('\x01');
        if (mark != std::string::npos) text.replace(mark, 1, file_name);
        // The question can come when there is no deal window; the box then has no owner.
        platform::Window* owner = platform::is_window(g_deal_window) ? g_deal_window : nullptr;
        const unsigned icon = judged.scripts || judged.macros ? platform::BOX_ICON_WARNING : platform::BOX_ICON_QUESTION;
        const int answer = platform::message_box(owner, text, to_code_page(desktop_consent_caption(g_language), code_page),
                                                 platform::BOX_YES_NO | icon);
        // Any result other than Yes counts as a No for the folder.
        l.desktop_consent = answer == platform::RESULT_YES ? 1 : -1;
    }
    // While the box is up the state is -1, so a nested call gets false at once and does not wait
    // for the answer.
    return l.desktop_consent == 1;
}
