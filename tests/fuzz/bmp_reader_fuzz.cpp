// The BMP reader on arbitrary bytes, with each colour-table rule the picture loader uses.
#include <cstddef>
#include <cstdint>

#include "platform/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int entries : {0, 16, 256}) {
        platform::Bitmap b = platform::read_bmp(data, size, entries);
        if (b.valid()) (void)b.pixel(b.width() - 1, b.height() - 1);
    }
    return 0;
}
