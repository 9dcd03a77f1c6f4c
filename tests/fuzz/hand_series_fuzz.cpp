// The hand-series list reader ("HTYPES.") on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "shell/saved_position.h"

// Parses the input once and traps if the list breaks its limits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HandSeriesList list = parse_hand_series_list(data, size);
    // last must index the final entry: -1 for an empty list, 2 for three entries.
    if (list.entries.size() > HAND_SERIES_MAX || list.last != static_cast<int>(list.entries.size()) - 1)
        __builtin_trap();
    for (const HandSeries& s : list.entries)
        if (s.code.empty() || s.code.size() > SERIES_CODE_MAX || s.description.size() > SERIES_DESCRIPTION_MAX)
            __builtin_trap();
    return 0;
}
