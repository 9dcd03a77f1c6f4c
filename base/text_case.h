#pragma once
#include <string>

// Upper-casing of names and letters: ASCII only, so that a byte of code page 1252 or 1250 never
// changes with the user's locale.

inline char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

inline unsigned char upper_ascii(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

inline std::string upper_ascii(std::string s) {
    for (char& c : s) c = upper_ascii(c);
    return s;
}
