#pragma once
#include <string>

// One record of a pack's INDEX: the name, a zero byte and the offset into DATA in three base-100
// digits, high first.
inline std::string index_record(const std::string& name, long offset) {
    std::string r = name;
    r += '\0';
    r += static_cast<char>(offset / 10000);
    r += static_cast<char>(offset / 100 % 100);
    r += static_cast<char>(offset % 100);
    return r;
}
