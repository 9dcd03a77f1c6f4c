/*
 * Turns UTF-8 text into bytes of a single-byte code page and upper-cases such bytes, leaving the
 * character tables to the platform layer.
 */
#include "base/text_encoding.h"

#include "platform/code_page.h"

int code_page_of_language(int language) { return language == 10 ? 1250 : 1252; }

char upper_in_code_page(char c, int code_page) {
    return static_cast<char>(platform::upper_case_byte(static_cast<std::uint8_t>(c), code_page));
}

std::string to_code_page(std::string_view utf8, int code_page) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        size_t n;
        if (c < 0x80) {
            cp = c;
            n = 1;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            n = 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
            // For example, E2 82 AC gives 2000 + 80 + 2C = 20AC hex, the euro sign.
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            n = 3;
        } else {
            // A stray or cut-off byte becomes one '?', and so does each byte of a four-byte
            // character, which gives four.
            cp = '?';
            n = 1;
        }
        i += n;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        // A result of 0 counts as "not in this code page" and becomes '?'.
        std::uint8_t b = platform::encode_char(cp, code_page);
        out += b ? static_cast<char>(b) : '?';
    }
    return out;
}
