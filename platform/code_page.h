#pragma once
#include <cstdint>
#include <string>

class QString;

namespace platform {

// Decodes document bytes. Bytes 3 to 6 are the suit codes (heart, diamond, club, spade). With
// symbol_face the "Symbol" font's suit codes 0xAA, 0xA9, 0xA8, 0xA7 decode to the suits too.
QString decode_text(const char* bytes, int length, int code_page, bool symbol_face);
// The byte a typed character has in the code page, or 0 when it has none.
std::uint8_t encode_char(char32_t ch, int code_page);
// The upper-case form of a byte's letter in the code page (the byte itself when it has none there).
std::uint8_t upper_case_byte(std::uint8_t byte, int code_page);

}  // namespace platform
