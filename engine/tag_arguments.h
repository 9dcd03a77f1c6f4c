#pragma once
#include <cstddef>
#include <string>

#include "base/text_case.h"

// Reading the small pieces of a tag's argument.

// The number written at text[from] (leading blanks, an optional sign, then digits, as the C library
// reads it), looking at no more than max_chars characters; 0 when there is none. Saturates instead of
// overflowing.
inline long long tag_number(const std::string& text, std::size_t from = 0, std::size_t max_chars = std::string::npos) {
    std::size_t end = max_chars == std::string::npos || from + max_chars > text.size() ? text.size() : from + max_chars;
    std::size_t i = from;
    while (i < end && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < 1000000000LL) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

inline int clamp_to_int(long long v) {
    return v > 1000000000LL ? 1000000000 : v < -1000000000LL ? -1000000000 : static_cast<int>(v);
}

// The digit at text[i], or -1 when there is no digit there.
inline int tag_digit(const std::string& text, std::size_t i) {
    return i < text.size() && text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1;
}

// The comma-separated field k (from 0) of text, at most max_chars characters; empty when missing.
inline std::string tag_field(const std::string& text, int k, std::size_t max_chars) {
    std::size_t start = 0;
    for (int i = 0; i < k; ++i) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) return std::string();
        start = comma + 1;
    }
    std::size_t comma = text.find(',', start);
    std::size_t length = (comma == std::string::npos ? text.size() : comma) - start;
    return text.substr(start, length < max_chars ? length : max_chars);
}
