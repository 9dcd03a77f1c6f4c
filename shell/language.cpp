/*
 * Keeps the current language, English at the start, sets its code page for platform text, and
 * names seats 1 to 4.
 */
#include "shell/language.h"

#include "platform/graphics.h"
#include "shell/text_encoding.h"

int g_language = LANG_ENGLISH;

void apply_language_strings() { platform::set_text_code_page(code_page_of_language(g_language)); }

std::string seat_name(int seat) {
    static const char* const names[] = {"", "South", "West", "North", "East"};
    return seat >= 1 && seat <= 4 ? names[seat] : "";
}
