/*
 * Builds the short text that names the contract to declare and points at two toolbar buttons, one
 * for the solution and one for moving on in it. The language id selects both a row of three UTF-8
 * templates and the code page they are converted to. The contract is written out as a short string
 * and put in place of %s in the first template, and the three parts are then joined with line
 * breaks and layout codes. Nothing changes between calls, and an id without a row of its own gets
 * the English wording.
 */
#include "problems/problem_introduction.h"

#include <cstdio>
#include <string>

#include "base/language.h"
#include "base/text_encoding.h"
#include "engine/deal_types.h"

namespace {

// A row fills all three strings, since format_problem_introduction hands each one to to_code_page
// as it is.
struct IntroductionTexts {
    const char* contract;  // holds the contract's %s
    const char* solution;
    const char* advance;
};

// Indexed by language id; null rows use English. Written in UTF-8, used in the language's code page.
const IntroductionTexts* texts_of(int language) {
    // The rows are static, so the pointer handed back stays valid after the function returns.
    static const IntroductionTexts english{
        "^*BYou are the declarer in %s^*B. Try to make your contract.^*N",
        "^*BTo see the solution, click the  ^$10  button on the toolbar below.^N",
        "^*BThen use the  ^$9  button to advance the text.^*N"};
    static const IntroductionTexts danish{
        "^*BDu er spilfører i %s. Forsøg at vinde kontrakten.^*N",
        "^*BFor at se løsningen skal du klikke på knappen  ^$10  i værktøjslinjen nedenfor.^*N",
        "^*BBrug dernæst knappen  ^$9  for at gå frem i teksten.^*N"};
    static const IntroductionTexts dutch{
        "^*BU bent de leider in %s. Probeer het contract te maken.^*N",
        "^*BKlik op de  knop  ^$10  van de knoppenbalk om de uitleg te zien.^*N",
        "^*BKlik vervolgens op knop  ^$9  om verder te lezen.^*N"};
    static const IntroductionTexts french{
        "^*BVous êtes déclarant au contrat de %s^*B. Essayez de réalisez votre contrat.^*N",
        "^*BPour voir la solution, cliquez sur le bouton  ^$10  de la barre d’outils ci-dessous, ^N",
        "^*Bpuis sur le bouton  ^$9  pour continuer.^*N"};
    static const IntroductionTexts german{
        "^*BVersuchen Sie, %s zu erfüllen.^*N",
        "^*BUm die Lösung zu sehen, klicken Sie auf die  ^$10 -Schaltfläche unten.^*N",
        "^*BDann gehen Sie mit der ^$9 -Schaltfläche im Text weiter.^*N"};
    static const IntroductionTexts italian{
        "^*BStai giocando %s. Cerca di realizzare il contratto.^*N",
        "^*BPer vedere la soluzione, cliccare sul bottone  ^$10  sulla barra degli strumenti in basso.^*N",
        "^*BPoi usate il bottone  ^$9  per scorrere il testo.^*N"};
    static const IntroductionTexts spanish{
        "^*BUsted es el declarante de %s.   Intente cumplir su contrato.^*N",
        "^*BPara ver la soluciòn pulse el botòn ^$10 de la barra de tareas situada abajo.^*N",
        "^*BPulse el botòn ^$9 para seguir leyendo.^*N"};
    static const IntroductionTexts norwegian{
        "^*BDu er spillefører i %s. Forsøk å vinne kontrakten.^*N",
        "^*BFor å se løsningen, skal du klikke på knappen  ^$10  i verktøylinjen nedenfor.^*N",
        "^*BBruk deretter knappen  ^$9  for å gå frem i teksten.^*N"};
    static const IntroductionTexts swedish{
        "^*BDu är spelförare i %s. Försök att spela hem kontraktet.^*N",
        "^*BFör att se lösningen, klicka på knappen  ^$10  i knappraden längst ner.^*N",
        "^*BAnvänd sedan knappen  ^$9  för att gå framåt i texten.^*N"};
    switch (language) {
        case LANG_DANISH: return &danish;
        case LANG_DUTCH: return &dutch;
        case LANG_FRENCH: return &french;
        case LANG_GERMAN: return &german;
        case LANG_ITALIAN: return &italian;
        case LANG_SPANISH: return &spanish;
        case LANG_NORWEGIAN: return &norwegian;
        case LANG_SWEDISH: return &swedish;
        default: return &english;
    }
}

// Level, strain and doubling are run together: 10 tricks needed, strain 2 and DOUBLED give "4@Hx".
// Nine tricks at notrump give "3SA" in German, Dutch and French and "3NT" in the other languages.
std::string contract_text(int language, const ProblemContract& c) {
    // Entries 0 and 5 are both notrump because a contract may use either value for it.
    static const char* const strains[] = {"NT", "@S", "@H", "@D", "@C", "NT"};
    const bool sans_atout = language == LANG_GERMAN || language == LANG_DUTCH || language == LANG_FRENCH;
    const char* strain = (c.strain >= 0 && c.strain <= 5) ? strains[c.strain] : "NT";
    if (sans_atout && is_notrump(c.strain)) strain = "SA";
    std::string text = std::to_string(c.tricks_needed - 6) + strain;
    if (c.doubled == DOUBLED) text += "x";
    if (c.doubled == REDOUBLED) text += "xx";
    return text;
}

// The one %s of a text filled with an argument.
std::string fill(const std::string& format, const std::string& argument) {
    const auto at = format.find("%s");
    // A text without %s comes back unchanged and the argument is dropped.
    if (at == std::string::npos) return format;
    // The + 2 steps over the %s itself. Only the first one is replaced, and the inserted argument
    // is not searched again.
    return format.substr(0, at) + argument + format.substr(at + 2);
}

}  // namespace

std::string format_problem_introduction(int language, const ProblemContract& contract) {
    const IntroductionTexts* t = texts_of(language);
    const int code_page = code_page_of_language(language);
    // The template is converted before the contract goes in. The contract text is plain ASCII, so
    // it needs no conversion of its own.
    const std::string first = fill(to_code_page(t->contract, code_page), contract_text(language, contract));
    const std::string cr(1, '\r');
    // Each part brings its own leading line break, so the result starts with one and ends without
    // one.
    return cr + "\n^-" + first + cr + "\n`#6" + to_code_page(t->solution, code_page) + cr + "\n`#6" +
           to_code_page(t->advance, code_page);
}
