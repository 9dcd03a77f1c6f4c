// The book index reader (a .BOK file after its first byte 222) on arbitrary bytes. A book read whole
// is written again and read back: it must come back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/book_state.h"
#include "lessons/book_files.h"

namespace {

bool same(const BookState& a, const BookState& b) {
    if (a.title != b.title || a.code != b.code || a.cover_file != b.cover_file) return false;
    if (a.chapters.size() != b.chapters.size()) return false;
    for (std::size_t i = 0; i < a.chapters.size(); ++i) {
        const BookChapter &x = a.chapters[i], &y = b.chapters[i];
        if (x.title != y.title || x.file != y.file || x.flag != y.flag || x.start_a != y.start_a ||
            x.start_b != y.start_b)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BookState book;
    if (parse_book_index(data, size, book) != 1) return 0;
    // A field may fill its whole width (no terminator then), never more.
    if (book.title.size() > BOOK_TITLE_FIELD || book.code.size() > BOOK_CODE_FIELD ||
        book.cover_file.size() > BOOK_COVER_FIELD || book.chapters.size() > 255)
        std::abort();
    for (const BookChapter& c : book.chapters)
        if (c.title.size() > CHAPTER_TITLE_FIELD || c.file.size() > CHAPTER_FILE_FIELD) std::abort();
    const std::string bytes = make_book_index(book);
    if (bytes.empty() || static_cast<unsigned char>(bytes[0]) != 222) std::abort();
    BookState again;
    if (parse_book_index(reinterpret_cast<const unsigned char*>(bytes.data()) + 1, bytes.size() - 1, again) != 1 ||
        !same(book, again))
        std::abort();
    return 0;
}
