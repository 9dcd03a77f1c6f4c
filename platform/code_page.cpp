/*
 * Turns single-byte text in Windows code page 1250 or 1252 into Unicode and back, with the card
 * suits on bytes of their own. One byte decoder is the source for all of it: decoding runs it over
 * each byte, encoding searches it for the byte that gives the wanted character, and upper-casing
 * outside ASCII goes from byte to Unicode and back. Nothing is kept between calls.
 */
#include "platform/code_page.h"

#include <QString>

namespace platform {

namespace {

// Upper halves of the two Windows code pages; 0 marks a byte with no character.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr char16_t kCp1250High[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

constexpr char16_t kSpade = 0x2660, kHeart = 0x2665, kDiamond = 0x2666, kClub = 0x2663;

char16_t decode_byte(std::uint8_t b, int code_page, bool symbol_face) {
    switch (b) {
        case 3: return kHeart;
        case 4: return kDiamond;
        case 5: return kClub;
        case 6: return kSpade;
        default: break;
    }
    if (symbol_face) {
        switch (b) {
            case 0xAA: return kSpade;
            case 0xA9: return kHeart;
            case 0xA8: return kDiamond;
            case 0xA7: return kClub;
            default: break;
        }
    }
    if (b < 0x80) return b;
    if (code_page == 1250) {
        char16_t c = kCp1250High[b - 0x80];
        return c ? c : u'?';
    }
    // Above 0x9F page 1252 equals Latin-1, so the byte is the code point. Any code page number but
    // 1250 ends up here.
    if (b < 0xA0) {
        char16_t c = kCp1252High[b - 0x80];
        return c ? c : u'?';
    }
    return b;
}

}  // namespace

QString decode_text(const char* bytes, int length, int code_page, bool symbol_face) {
    QString out;
    if (!bytes || length <= 0) return out;
    out.reserve(length);
    for (int i = 0; i < length; ++i) {
        out.append(QChar(decode_byte(static_cast<std::uint8_t>(bytes[i]), code_page, symbol_face)));
    }
    return out;
}

std::uint8_t encode_char(char32_t ch, int code_page) {
    if (ch == 0) return 0;
    if (ch < 0x80) return static_cast<std::uint8_t>(ch);
    // The search starts at 0x80, so the '?' of an unassigned byte can't match: '?' itself was
    // answered above. U+0160 is found at 0x8A. The suits sit at 3 to 6, outside the search, and
    // give 0.
    for (int b = 0x80; b < 0x100; ++b) {
        if (decode_byte(static_cast<std::uint8_t>(b), code_page, false) == ch) return static_cast<std::uint8_t>(b);
    }
    return 0;
}

std::uint8_t upper_case_byte(std::uint8_t byte, int code_page) {
    if (byte >= 'a' && byte <= 'z') return static_cast<std::uint8_t>(byte - 32);
    if (byte < 0x80) return byte;
    // Subtracting 32 does not work up here: in page 1252 byte 0xFF is U+00FF, whose capital U+0178
    // encodes as 0x9F.
    const QString upper = QString(QChar(decode_byte(byte, code_page, false))).toUpper();
    if (upper.size() != 1) return byte;  // a letter whose capital is two letters (sharp s)
    const std::uint8_t b = encode_char(upper[0].unicode(), code_page);
    // 0 means the capital isn't in the page: the micro sign's is a Greek letter, so 0xB5 stays as
    // it is.
    return b ? b : byte;
}

}  // namespace platform
