// The saved-position reader ("LASTFILE") on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "shell/saved_position.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SavedPosition p = parse_position_file(data, size);
    if (p.kind == POSITION_NONE && !p.name.empty()) __builtin_trap();
    return 0;
}
