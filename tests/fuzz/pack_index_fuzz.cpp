// The INDEX/DATA reader on arbitrary bytes: a lookup name ended by a zero byte, the INDEX length as
// two little-endian bytes, the INDEX, and the rest as DATA. A found slice is read whole, so a slice
// outside DATA shows up as a read past the buffer. The index taken apart once must answer alike.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/file_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t zero = 0;
    while (zero < size && data[zero] != 0) ++zero;
    if (zero + 3 > size) return 0;
    const std::string name(reinterpret_cast<const char*>(data), zero);
    const size_t index_size = data[zero + 1] | (static_cast<size_t>(data[zero + 2]) << 8);
    const uint8_t* index = data + zero + 3;
    const size_t left = size - zero - 3;
    const size_t index_len = index_size < left ? index_size : left;
    const uint8_t* pack_data = index + index_len;
    const size_t data_size = left - index_len;
    long start = -1, end = -1;
    const int found = find_in_index(index, index_len, name, start, end);
    // The index taken apart once answers as the scan of its bytes does.
    long table_start = -1, table_end = -1;
    const int table_found = find_in_index_table(parse_pack_index(index, index_len), name, table_start, table_end);
    if (table_found != found || table_start != start || table_end != end) __builtin_trap();
    if (found != 1) return 0;
    unsigned long long offset = 0, length = 0;
    if (!clamp_pack_slice(start, end, data_size, offset, length)) return 0;
    unsigned sum = 0;
    for (unsigned long long i = 0; i < length; ++i) sum += pack_data[offset + i];
    return static_cast<int>(sum & 0);
}
