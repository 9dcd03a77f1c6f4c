// The box splitter on arbitrary bytes: every file it gives has a plain name of bounded length, and
// their bytes never come to more than the box held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "lessons/box_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string box(reinterpret_cast<const char*>(data), size);
    std::vector<BoxEntry> entries;
    split_box(box, entries);
    std::size_t total = 0;
    for (const BoxEntry& e : entries) {
        if (e.name.empty() || e.name.size() > BOX_NAME_MAX + 5) std::abort();
        if (e.name.find_first_of("\\/") != std::string::npos || e.name == "..") std::abort();
        total += e.name.size() + e.bytes.size() + 3;
    }
    if (total > size) std::abort();
    return 0;
}
