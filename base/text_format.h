#pragma once
#include <cstdio>
#include <string>

// A text of the program's own with one %i (or %d) filled in; the format is never the user's.
inline std::string format_int(const std::string& format, int value) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    return buffer;
}
