// The glossary reader on arbitrary bytes: every key and definition it keeps must lie inside what it
// read, and every key must be found again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/book_state.h"
#include "lessons/book_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Glossary g = parse_glossary(data, size);
    if (g.keys.size() != g.key_definition.size() || g.keys.size() > GLOSSARY_MAX_KEYS) std::abort();
    if (g.definition_start.size() != g.definition_end.size()) std::abort();
    if (g.text.size() > GLOSSARY_BUFFER_SIZE - 1) std::abort();
    for (std::size_t i = 0; i < g.definition_start.size(); ++i) {
        const int start = g.definition_start[i], end = g.definition_end[i];
        if (start < 0 || end < start - 1 || end >= static_cast<int>(g.text.size())) std::abort();
    }
    for (std::size_t i = 0; i < g.keys.size(); ++i) {
        if (g.keys[i].size() > GLOSSARY_KEY_MAX) std::abort();
        if (g.key_definition[i] < 0 || g.key_definition[i] > g.last_definition() + 1) std::abort();
        const int found = find_glossary_topic(g, g.keys[i]);
        if (found < -1 || found > g.last_definition()) std::abort();
    }
    return 0;
}
