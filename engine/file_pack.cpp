/*
 * Finds documents and pictures inside packs and loads pictures into their slots. A pack is an
 * INDEX file of names and offsets beside a DATA file holding the contents. A lookup takes the name
 * and pack path from g_pack_lookup, searches the cached INDEX and leaves the slice's start and end
 * in the same record, from which read_pack_slice then fetches the bytes. Picture loading runs
 * these steps in that order, falls back to the plain file, and checks a shared pixel budget before
 * decoding.
 */
#include "engine/file_pack.h"
#include "base/text_case.h"

#include "base/builtin_pictures.h"
#include "base/program_logo.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdint>

#include "engine/document_state.h"
#include "engine/book_state.h"
#include "platform/bmp_reader.h"
#include "base/path_resolver.h"

PackLookup g_pack_lookup;
BitmapSlots g_bitmap_slots;
PackIndexCache g_pack_index_cache;

// The installed hooks in g_pack_hooks are left alone, since they are wiring and not state.
void reset_file_pack_state() {
    g_pack_lookup = PackLookup{};
    g_bitmap_slots = BitmapSlots{};
    g_pack_index_cache = PackIndexCache{};
}

// Maps a selector to its place in g_bitmap_slots, which keeps ownership of the picture. An unknown
// selector gives nullptr, and callers must test for it.
platform::Bitmap* bitmap_slot(int selector) {
    BitmapSlots& s = g_bitmap_slots;
    if (selector == SLOT_GENERAL) return &s.general;
    if (selector == SLOT_SPLASH) return &s.splash;
    if (selector == SLOT_FIRST_TEAM_FLAG || selector == SLOT_SECOND_TEAM_FLAG)
        return &s.team_flags[selector - SLOT_FIRST_TEAM_FLAG];
    if (selector == SLOT_DECK) return &s.deck;
    if (selector >= SLOT_BOARD_FLAGS && selector < SLOT_BOARD_FLAGS + BOARD_FLAG_SLOTS)
        return &s.board_flags[selector - SLOT_BOARD_FLAGS];
    if (selector >= SLOT_INLINE_PICTURES && selector < SLOT_INLINE_PICTURES + INLINE_PICTURE_SLOTS)
        return &s.inline_pictures[selector - SLOT_INLINE_PICTURES];
    if (selector >= SLOT_BOOK_PICTURES && selector < SLOT_BOOK_PICTURES + BOOK_PICTURE_SLOTS)
        return &s.book_pictures[selector - SLOT_BOOK_PICTURES];
    return nullptr;
}

PackHooks g_pack_hooks;

namespace {

constexpr std::size_t INDEX_READ_MAX = 16u * 1024u * 1024u;
constexpr std::size_t PICTURE_READ_MAX = 64u * 1024u * 1024u;

// One INDEX record at pos: its name and its offset. False when the record is cut short.
bool read_index_record(const unsigned char* data, std::size_t size, std::size_t& pos, std::string& name,
                       long& offset) {
    std::size_t end = pos;
    while (end < size && data[end] != 0) ++end;
    // After the name and its zero byte, three offset bytes must follow. The end >= size test comes
    // first so that the unsigned subtraction cannot wrap.
    if (end >= size || size - end - 1 < 3) return false;
    name.assign(reinterpret_cast<const char*>(data + pos), end - pos);
    const unsigned char* d = data + end + 1;
    // The offset is written in base 100, high part first: bytes 1, 2, 3 give 10000 + 200 + 3 =
    // 10203.
    offset = static_cast<long>(d[0]) * 10000 + static_cast<long>(d[1]) * 100 + static_cast<long>(d[2]);
    // Steps over the zero byte and the three offset bytes to the next name.
    pos = end + 4;
    return true;
}

// The DATA file beside the INDEX named by the pack path.
std::string data_path_for_index(const std::string& index_path) {
    std::string base = index_path;
    // For example, pics\INDEX becomes pics\DATA; the folder part keeps its spelling.
    if (base.size() >= 5 && upper_ascii(base.substr(base.size() - 5)) == "INDEX") base.resize(base.size() - 5);
    return base + "DATA";
}

bool data_file_size(const std::string& data_path, unsigned long long& size) {
    std::string none;
    std::uint64_t total = 0;
    // A read of zero bytes, made for the total size it reports.
    if (!read_file_range(data_path, 0, 0, none, &total)) return false;
    size = total;
    return true;
}

const std::string& base_path_of_kind(int kind) {
    static const std::string empty;
    // Kinds come in pairs that share a base path: 0 and 1 the document, 2 and 3 the picture, 4 and
    // 5 the answer file. Within a pair the even kind names INDEX and the odd one DATA.
    switch (kind / 2) {
        case 0: return g_document.name;
        case 1: return g_bitmap_slots.picture_path;
        case 2: return g_pack_hooks.answer_file_path ? *g_pack_hooks.answer_file_path : empty;
        default: return empty;
    }
}

// The palette size a picture of this selector is read with.
int palette_entries_for(int selector, int palette_request) {
    const bool book_picture = selector >= SLOT_BOOK_PICTURES && selector < SLOT_BOOK_PICTURES + BOOK_PICTURE_SLOTS;
    const bool team_flag = selector == SLOT_FIRST_TEAM_FLAG || selector == SLOT_SECOND_TEAM_FLAG;
    // Later tests override earlier ones, so their order matters. A team flag without a request for
    // 256 stays at 16, while other pictures get 256 when no book is open. The book code comes
    // last: in a book whose code starts with TUTR even a book picture requested with 256 goes back
    // to 16, and the deck alone is exempt.
    int entries = 16;
    if (selector == SLOT_DECK) entries = 256;
    if (palette_request == 256 || (!g_book.open && !team_flag)) entries = 256;
    if (book_picture) entries = 256;
    if (g_book.open && selector != SLOT_DECK) {
        const std::string code = upper_ascii(g_book.code);
        if (code.compare(0, 4, "TUTR") == 0 || code == "KPX") entries = 16;
    }
    return entries;
}

void store_in_slot(int selector, const platform::Bitmap& picture) {
    if (platform::Bitmap* slot = bitmap_slot(selector)) *slot = picture;
}

long long pixels_of(const platform::Bitmap& b) {
    // Widened before multiplying, so that large dimensions do not overflow int.
    return b.valid() ? static_cast<long long>(b.width()) * b.height() : 0;
}

// Width times height from a BMP's header, before any pixel is decoded; -1 when there is no header
// to read (the reader then refuses the picture on its own).
long long header_pixels(const std::string& bytes) {
    auto u16 = [&](std::size_t at) {
        return static_cast<long long>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
    };
    auto i32 = [&](std::size_t at) {
        const std::uint32_t v = static_cast<std::uint32_t>(u16(at)) | (static_cast<std::uint32_t>(u16(at + 2)) << 16);
        return static_cast<long long>(static_cast<std::int32_t>(v));
    };
    // The furthest field read below, the height at offset 22, ends at byte 25, so 26 bytes are
    // enough for both header forms.
    if (bytes.size() < 26) return -1;
    const long long info = i32(14);
    long long w = 0, h = 0;
    // The old 12-byte BMP header stores width and height as 16-bit values; later headers use
    // signed 32-bit ones.
    if (info == 12) {
        w = u16(18);
        h = u16(20);
    } else {
        w = i32(18);
        h = i32(22);
    }
    if (w < 0) w = -w;
    // A negative height marks a BMP stored top row first. The values are already 64 bits wide, so
    // neither the negation nor the product can overflow.
    if (h < 0) h = -h;
    return w * h;
}

bool stat_file(const std::string& path, unsigned long long& size, long long& modified_ns, unsigned long long& inode) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    size = static_cast<unsigned long long>(st.st_size);
    // Nanoseconds are kept so that a file rewritten within the same second can still be told from
    // the cached one.
    modified_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    inode = static_cast<unsigned long long>(st.st_ino);
    return true;
}

}  // namespace

// Scans the raw INDEX for the first record of that name. Returns 1 with the slice, 0 when the name
// is not found, and -1 when it is found but its end cannot be trusted. The name must already be
// upper case, because only the record's side is converted. With A at 100 followed by B at 250, A
// gives start 100 and end 250.
int find_in_index(const unsigned char* data, std::size_t size, const std::string& name, long& start, long& end) {
    start = end = -1;
    if (!data) return 0;
    std::size_t pos = 0;
    std::string record;
    long offset = 0;
    while (pos < size) {
        if (!read_index_record(data, size, pos, record, offset)) return 0;
        if (upper_ascii(record) != name) continue;
        long found = offset;
        if (pos >= size) {
            start = found;
            end = PACK_END_MARKER;
            return 1;
        }
        // The next record's offset ends the entry; an index cut inside that record is damaged.
        if (!read_index_record(data, size, pos, record, offset) || offset < found) return -1;
        start = found;
        end = offset;
        return 1;
    }
    return 0;
}

// Parses the INDEX once, so that later lookups need no scan. Offsets stay in file order because
// each entry ends where the following record starts.
PackIndexTable parse_pack_index(const unsigned char* data, std::size_t size) {
    PackIndexTable table;
    if (!data) return table;
    table.first_record.reserve(size / 16);
    std::size_t pos = 0;
    std::string record;
    long offset = 0;
    while (pos < size) {
        if (!read_index_record(data, size, pos, record, offset)) {
            table.cut = true;
            break;
        }
        for (char& c : record) c = upper_ascii(c);
        // try_emplace keeps the first of several records with one name, as the linear scan does. A
        // duplicate's offset is still stored below, since it ends the entry before it.
        table.first_record.try_emplace(std::move(record), table.offsets.size());
        // The string may have been moved from, so it is brought back to a known state before
        // reuse.
        record.clear();
        table.offsets.push_back(offset);
    }
    return table;
}

int find_in_index_table(const PackIndexTable& table, const std::string& name, long& start, long& end) {
    start = end = -1;
    const auto it = table.first_record.find(name);
    if (it == table.first_record.end()) return 0;
    const std::size_t i = it->second;
    const long found = table.offsets[i];
    if (i + 1 < table.offsets.size()) {
        // Offsets that fall, such as 250 followed by 100, mean a damaged index; start and end stay
        // at -1.
        if (table.offsets[i + 1] < found) return -1;
        start = found;
        end = table.offsets[i + 1];
        return 1;
    }
    // The last whole record: it runs to the end of DATA, unless the index goes on into a record cut short.
    if (table.cut) return -1;
    start = found;
    end = PACK_END_MARKER;
    return 1;
}

// Turns a start and end into an offset and length, refusing bad bounds instead of trimming them.
// With 1000 bytes of DATA, start 300 and PACK_END_MARKER give offset 300 and length 700, while an
// end of 1200 is refused. Equal start and end give a valid slice of length 0.
bool clamp_pack_slice(long start, long end, unsigned long long data_size, unsigned long long& offset,
                      unsigned long long& length) {
    if (start < 0 || end < start) return false;
    const auto first = static_cast<unsigned long long>(start);
    // Needed for the end marker as well: a start beyond DATA would make last - first wrap.
    if (first > data_size) return false;
    unsigned long long last = end == PACK_END_MARKER ? data_size : static_cast<unsigned long long>(end);
    // Offsets that point past DATA mean a damaged pack: the entry is treated as missing.
    if (last > data_size) return false;
    offset = first;
    length = last - first;
    return true;
}

void make_pack_path(int kind) {
    const std::string& base = base_path_of_kind(kind);
    // The folder part runs up to and including the last backslash: pics\a.bmp gives pics\INDEX for
    // kind 2 and pics\DATA for kind 3.
    const auto cut = base.find_last_of('\\');
    std::string path = cut == std::string::npos ? base : base.substr(0, cut + 1);
    path += (kind % 2 == 0) ? "INDEX" : "DATA";
    g_pack_lookup.pack_path = path;
}

void find_pack_entry() {
    PackLookup& p = g_pack_lookup;
    // A start of -2 is the caller's sign that pack_path is already set; otherwise the pack beside
    // the open document is searched. The mark is used up by the next line, so it has to be set
    // again before each such lookup.
    if (p.start != -2) make_pack_path(0);
    p.start = p.end = -1;
    // One closing dot is dropped, so "NAME." finds the record NAME.
    if (!p.lookup_name.empty() && p.lookup_name.back() == '.') p.lookup_name.pop_back();
    p.lookup_name = upper_ascii(p.lookup_name);
    if (p.lookup_name.empty() || p.lookup_name.size() > PACK_NAME_MAX) return;
    const std::string* index = pack_index_bytes(p.pack_path);
    if (!index) return;
    PackIndexCache& cache = g_pack_index_cache;
    if (!cache.table_built) {
        cache.table = parse_pack_index(reinterpret_cast<const unsigned char*>(index->data()), index->size());
        cache.table_built = true;
    }
    long start = -1, end = -1;
    if (find_in_index_table(cache.table, p.lookup_name, start, end) != 1) return;
    unsigned long long data_size = 0, offset = 0, length = 0;
    // The slice is checked against DATA before it is published, so a start of 0 or more means an
    // entry that fitted when it was looked up. Every earlier return leaves both ends at -1.
    if (!data_file_size(data_path_for_index(p.pack_path), data_size)) return;
    if (!clamp_pack_slice(start, end, data_size, offset, length)) return;
    p.start = start;
    p.end = end;
}

// Returns the INDEX bytes from a cache of one file, reading again when the name, real path, size,
// modification time or inode differs. The pointer leads into the cache, so it must not be kept
// across a call that may load another index.
const std::string* pack_index_bytes(const std::string& index_name) {
    PackIndexCache& c = g_pack_index_cache;
    const std::string name = upper_ascii(index_name);
    const auto real = resolve_existing(index_name);
    unsigned long long size = 0, inode = 0;
    long long modified = 0;
    const bool there = real && stat_file(real->string(), size, modified, inode);
    if (c.loaded && c.name == name) {
        // An empty real path records an earlier failure: while the file is still absent, nullptr
        // is returned without another read.
        if (!there && c.real_path.empty()) return nullptr;
        if (there && c.real_path == real->string() && c.size == size && c.modified_ns == modified && c.inode == inode)
            return &c.bytes;
    }
    // Clearing the whole record also drops the parsed table, which must not outlive the bytes it
    // was built from.
    c = PackIndexCache{};
    c.name = name;
    c.loaded = true;
    if (!there || !read_whole_file(index_name, c.bytes, INDEX_READ_MAX)) {
        c.bytes.clear();
        return nullptr;
    }
    c.real_path = real->string();
    c.size = size;
    c.modified_ns = modified;
    c.inode = inode;
    return &c.bytes;
}

long long picture_slot_pixels() {
    const BitmapSlots& s = g_bitmap_slots;
    long long total = pixels_of(s.general) + pixels_of(s.splash) + pixels_of(s.deck);
    for (const auto& b : s.team_flags) total += pixels_of(b);
    for (const auto& b : s.board_flags) total += pixels_of(b);
    for (const auto& b : s.inline_pictures) total += pixels_of(b);
    for (const auto& b : s.book_pictures) total += pixels_of(b);
    return total;
}

void lookup_name_from_path() {
    const std::string& path = g_document.name;
    const auto cut = path.find_last_of('\\');
    g_pack_lookup.lookup_name = cut == std::string::npos ? path : path.substr(cut + 1);
}

// Reads the slice left by find_pack_entry, which must have succeeded first. On failure out is
// empty, because the bytes are swapped in at the very end.
bool read_pack_slice(int kind, std::string& out, std::size_t max_bytes) {
    out.clear();
    if (g_pack_lookup.start < 0) return false;
    // Setting the low bit picks the DATA name of the pair, so kinds 2 and 3 both read the picture
    // pack. This overwrites pack_path.
    make_pack_path(kind | 1);
    unsigned long long data_size = 0, offset = 0, length = 0;
    if (!data_file_size(g_pack_lookup.pack_path, data_size)) return false;
    // The bounds are worked out afresh because DATA may have changed since the lookup.
    if (!clamp_pack_slice(g_pack_lookup.start, g_pack_lookup.end, data_size, offset, length)) return false;
    // A longer entry is cut to max_bytes and still counts as read.
    if (length > max_bytes) length = max_bytes;
    std::string bytes;
    if (!read_file_range(g_pack_lookup.pack_path, offset, static_cast<std::size_t>(length), bytes)) return false;
    // A short read is a failure, so a partial entry is not handed on.
    if (bytes.size() != length) return false;
    out.swap(bytes);
    return true;
}

void load_bitmap_slot(platform::Window*, int selector, const std::string& picture_path,
                      const std::string& lookup_name, int palette_request) {
    BitmapSlots& s = g_bitmap_slots;
    s.picture_path = picture_path;
    g_pack_lookup.lookup_name = lookup_name;
    // Team flags and book pictures are emptied before loading, so a failed load leaves them blank.
    // Other slots keep their old picture when the file cannot be read or the budget is exceeded.
    if (selector == SLOT_FIRST_TEAM_FLAG || selector == SLOT_SECOND_TEAM_FLAG)
        s.team_flags[selector - SLOT_FIRST_TEAM_FLAG] = platform::Bitmap();
    if (selector >= SLOT_BOOK_PICTURES && selector < SLOT_BOOK_PICTURES + BOOK_PICTURE_SLOTS)
        s.book_pictures[selector - SLOT_BOOK_PICTURES] = platform::Bitmap();

    std::string bytes;
    bool opened = false;
    if (selector != SLOT_DECK) {
        // The path must be made before start is set to -2, which tells find_pack_entry to keep it
        // and not switch to the document's pack. The deck skips this and is read from its plain
        // file.
        make_pack_path(2);
        g_pack_lookup.start = -2;
        find_pack_entry();
        if (g_pack_lookup.start >= 0) opened = read_pack_slice(3, bytes, PICTURE_READ_MAX);
    }
    // The slice is forgotten whether or not it was read, so that a later opening does not take it
    // for its own.
    g_pack_lookup.start = g_pack_lookup.end = -1;
    if (!opened) opened = read_whole_file(s.picture_path, bytes, PICTURE_READ_MAX);
    const int entries = palette_entries_for(selector, palette_request);
    // The palette request serves one load and is cleared even when nothing was opened.
    s.palette_request = 0;
    if (!opened) return;
    // The slot's own picture is about to be replaced: it does not count against the new one.
    const platform::Bitmap* slot = bitmap_slot(selector);
    const long long others = picture_slot_pixels() - (slot ? pixels_of(*slot) : 0);
    // The budget is tested on the header's dimensions, before decoding has allocated anything.
    if (others + header_pixels(bytes) > PICTURE_PIXEL_BUDGET) return;

    if (selector != SLOT_FIRST_TEAM_FLAG && selector != SLOT_SECOND_TEAM_FLAG && selector < SLOT_INLINE_PICTURES)
        s.background_picture_name = s.picture_path;
    // A damaged picture empties the slot rather than leaving the old one in its place.
    platform::Bitmap picture =
        platform::read_bmp(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), entries);
    store_in_slot(selector, picture);
}

// Carries out a load whose selector, path, name and palette were stored beforehand. The selector
// is cleared first, so the request is used once.
void load_bitmap_slot(platform::Window* w) {
    BitmapSlots& s = g_bitmap_slots;
    const int selector = s.selector;
    s.selector = 0;
    // Copies are taken because the call writes to these same fields and the lookup rewrites the
    // name.
    const std::string path = s.picture_path, name = g_pack_lookup.lookup_name;
    load_bitmap_slot(w, selector, path, name, s.palette_request);
}

// Pictures of the program's own resources.
platform::Bitmap load_named_picture(const std::string& name) {
    platform::Bitmap picture = load_builtin_picture(name);
    // The drawn logo is used when no valid built-in picture of that name exists; the name is
    // matched in any case.
    if (!picture.valid() && upper_ascii(name) == "MORVA") picture = draw_program_logo();
    return picture;
}
