/*
 * Finds files inside packs, an INDEX of names and offsets beside a DATA file, and loads pictures
 * from a pack or a plain file into bitmap slots. A lookup runs through the shared g_pack_lookup: a
 * name and path go in, and start and end come out for read_pack_slice to use. Indexes and decoded
 * pictures are kept between calls, keyed by file identity so that a changed file is read afresh.
 * Before a decode, the picture is measured against a pixel budget and a step budget.
 */
#include "engine/file_pack.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <sys/stat.h>

#include "base/builtin_pictures.h"
#include "base/card_decks.h"
#include "base/logging.h"
#include "base/path_resolver.h"
#include "base/program_logo.h"
#include "base/text_case.h"
#include "engine/book_state.h"
#include "engine/document_state.h"
#include "engine/link_state.h"
#include "platform/bmp_reader.h"

PackLookup g_pack_lookup;
BitmapSlots g_bitmap_slots;
PackIndexCache g_pack_index_cache;
PictureDecodeCache g_picture_decodes;

void reset_file_pack_state() {
    g_pack_lookup = PackLookup{};
    g_bitmap_slots = BitmapSlots{};
    g_pack_index_cache = PackIndexCache{};
    g_picture_decodes = PictureDecodeCache{};
}

// Maps a selector to its place in g_bitmap_slots, so writing through the pointer changes the slot
// itself. An unknown selector gives null, which callers must test.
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


namespace {

constexpr std::size_t INDEX_READ_MAX = 16u * 1024u * 1024u;
constexpr std::size_t PICTURE_READ_MAX = 64u * 1024u * 1024u;

// One INDEX record at pos: its name and its offset. False when the record is cut short.
bool read_index_record(const unsigned char* data, std::size_t size, std::size_t& pos, std::string& name,
                       long& offset) {
    // A record is a name, a zero byte and three offset bytes. On failure pos, name and offset keep
    // their old values, as all checks come before the first assignment.
    std::size_t end = pos;
    while (end < size && data[end] != 0) ++end;
    if (end >= size || size - end - 1 < 3) return false;
    name.assign(reinterpret_cast<const char*>(data + pos), end - pos);
    const unsigned char* d = data + end + 1;
    // The three bytes are digits in base 100, highest first: 1, 23, 45 give 10000 + 2300 + 45 =
    // 12345.
    offset = static_cast<long>(d[0]) * 10000 + static_cast<long>(d[1]) * 100 + static_cast<long>(d[2]);
    pos = end + 4;
    return true;
}

// The DATA file beside the INDEX named by the pack path.
std::string data_path_for_index(const std::string& index_path) {
    // The ending is matched in any letter case: "BOOKS\Index" becomes "BOOKS\DATA".
    std::string base = index_path;
    if (base.size() >= 5 && upper_ascii(base.substr(base.size() - 5)) == "INDEX") base.resize(base.size() - 5);
    return base + "DATA";
}

bool stat_file(const std::string& path, unsigned long long& size, long long& modified_ns, unsigned long long& inode) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    size = static_cast<unsigned long long>(st.st_size);
    // Nanoseconds let two writes within one second still count as different versions, where the
    // file system records them.
    modified_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    inode = static_cast<unsigned long long>(st.st_ino);
    return true;
}

// A file of the folder as it is now: its real path, size, time and inode in one text; empty when it
// is not there. Nothing is opened.
std::string file_identity(const std::string& name, unsigned long long* size_out = nullptr) {
    // The text serves as a cache key: replacing or rewriting the file changes it, so a picture
    // decoded from the earlier contents is no longer matched.
    const auto real = resolve_regular_file(name);
    unsigned long long size = 0, inode = 0;
    long long modified = 0;
    if (!real || !stat_file(real->string(), size, modified, inode)) return std::string();
    if (size_out) *size_out = size;
    return real->string() + "|" + std::to_string(size) + "|" + std::to_string(modified) + "|" + std::to_string(inode);
}

bool data_file_size(const std::string& data_path, unsigned long long& size) {
    return !file_identity(data_path, &size).empty();
}

const std::string& base_path_of_kind(int kind) {
    static const std::string empty;
    // Kinds come in pairs, the even one for INDEX and the odd one for DATA: 0 and 1 go by the
    // document, 2 and 3 by the picture, 4 and 5 by the answer file.
    switch (kind / 2) {
        case 0: return g_document.name;
        case 1: return g_bitmap_slots.picture_path;
        case 2: return g_links.answer_file_path;
        default: return empty;
    }
}

// The palette size a picture of this selector is read with.
int palette_entries_for(int selector, int palette_request) {
    const bool book_picture = selector >= SLOT_BOOK_PICTURES && selector < SLOT_BOOK_PICTURES + BOOK_PICTURE_SLOTS;
    const bool team_flag = selector == SLOT_FIRST_TEAM_FLAG || selector == SLOT_SECOND_TEAM_FLAG;
    // Later rules override earlier ones, so their order matters. A book picture in a book whose
    // code starts with TUTR is first raised to 256 and then brought back to 16; a team flag stays
    // at 16 unless 256 is requested.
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
    // Widened before multiplying, so that large dimensions cannot overflow an int.
    return b.valid() ? static_cast<long long>(b.width()) * b.height() : 0;
}

long long header_pixels(const std::string& bytes) {
    return platform::bmp_header_pixels(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The bytes decoding a picture makes: one a pixel for a picture with a colour table, else four.
long long decoded_bytes(const std::string& bytes, long long pixels) {
    // Bytes 28 and 29 of a BMP hold the bits per pixel, low byte first. At 10000 pixels an 8-bit
    // picture costs 10000 bytes and a 24-bit one 40000.
    const bool indexed = bytes.size() > 29 && static_cast<unsigned char>(bytes[28]) <= 8 && bytes[29] == 0;
    return pixels * (indexed ? 1 : 4);
}

// Compares shared pixel storage, not contents: a kept decode and the slot filled from it are one
// picture in memory and must not be counted twice.
bool held_by_a_slot(const platform::Bitmap& picture) {
    const BitmapSlots& s = g_bitmap_slots;
    auto same = [&](const platform::Bitmap& b) { return b.shares_pixels(picture); };
    if (same(s.general) || same(s.splash) || same(s.deck)) return true;
    for (const auto& b : s.team_flags) if (same(b)) return true;
    for (const auto& b : s.board_flags) if (same(b)) return true;
    for (const auto& b : s.inline_pictures) if (same(b)) return true;
    for (const auto& b : s.book_pictures) if (same(b)) return true;
    return false;
}

long long unheld_decode_pixels() {
    long long total = 0;
    for (const PictureDecode& d : g_picture_decodes.entries)
        if (!held_by_a_slot(d.picture)) total += pixels_of(d.picture);
    return total;
}

// Drops kept pictures that no slot holds, oldest first, until `wanted` more pixels fit the budget.
// True when they fit.
bool make_room_for(long long wanted) {
    // The total is taken again after each removal, and each round either returns or erases one
    // entry, so the loop ends. Pictures in slots are passed over, because dropping the kept copy
    // would free no pixels.
    auto& v = g_picture_decodes.entries;
    for (;;) {
        if (picture_budget_pixels() + wanted <= PICTURE_PIXEL_BUDGET) return true;
        auto it = std::find_if(v.begin(), v.end(), [](const PictureDecode& d) { return !held_by_a_slot(d.picture); });
        if (it == v.end()) return false;
        v.erase(it);
    }
}

// A hit moves to the back, which makes the front the least recently used entry. The pointer leads
// into the vector and holds only until the list next changes.
const platform::Bitmap* kept_decode(const std::string& source) {
    auto& v = g_picture_decodes.entries;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->source != source) continue;
        PictureDecode d = std::move(*it);
        v.erase(it);
        v.push_back(std::move(d));
        return &v.back().picture;
    }
    return nullptr;
}

void keep_decode(const std::string& source, const platform::Bitmap& picture) {
    auto& v = g_picture_decodes.entries;
    // The front entry goes even when a slot shows it; the slot has its own Bitmap and is not
    // emptied.
    if (v.size() >= PICTURE_DECODES_KEPT) v.erase(v.begin());
    v.push_back(PictureDecode{source, picture});
}

// Where the bytes of a picture come from, as a key for the decodes kept: the pack slice found for
// the lookup name, else the plain file. Empty when neither is there.
std::string picture_source(int selector, bool& packed) {
    packed = false;
    if (selector != SLOT_DECK) {
        make_pack_path(2);
        // The value -2 tells find_pack_entry to use the path just made from the picture's folder
        // instead of building one from the document's.
        g_pack_lookup.start = -2;
        find_pack_entry();
        if (g_pack_lookup.start >= 0) {
            make_pack_path(3);
            unsigned long long data_size = 0, offset = 0, length = 0;
            const std::string data = file_identity(g_pack_lookup.pack_path, &data_size);
            if (!data.empty() && clamp_pack_slice(g_pack_lookup.start, g_pack_lookup.end, data_size, offset, length)) {
                packed = true;
                // Offset and length join the key because many pictures share one DATA file.
                return data + "@" + std::to_string(offset) + "+" + std::to_string(length);
            }
        }
    }
    return file_identity(g_bitmap_slots.picture_path);
}

}  // namespace

// Scans the raw index without a table. The name must already be upper case, as only the records
// are converted. Returns 1 when found, 0 when absent and -1 when the entry's end is damaged; of
// duplicate names the first counts.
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
        // An entry has no stored length. With A at 0 and B at 500, A covers 0 to 500, while B as
        // the last record runs to the end of DATA.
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

// Takes the index apart once, so that later lookups need no scan. Offsets stay in file order,
// since an entry ends where the next record begins; the map gives a name's position in that list.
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
        // try_emplace leaves an existing name alone, so the first of two duplicates wins, as in
        // find_in_index. The position is right because the offset is appended afterwards.
        table.first_record.try_emplace(std::move(record), table.offsets.size());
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
        // Offsets that run backwards mean damage; equal ones are accepted and give an empty entry.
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

// Turns an entry into a byte range of DATA. With 1000 bytes of DATA, 500 to 1200 is refused, 500
// to the end marker gives length 500, and a start of exactly 1000 gives an empty but valid slice.
bool clamp_pack_slice(long start, long end, unsigned long long data_size, unsigned long long& offset,
                      unsigned long long& length) {
    if (start < 0 || end < start) return false;
    const auto first = static_cast<unsigned long long>(start);
    if (first > data_size) return false;
    unsigned long long last = end == PACK_END_MARKER ? data_size : static_cast<unsigned long long>(end);
    // Offsets that point past DATA mean a damaged pack: the entry is treated as missing.
    if (last > data_size) return false;
    offset = first;
    length = last - first;
    return true;
}

// Keeps the folder part of the base path and adds the pack file's name: kind 2 with picture
// "BOOKS\A.BMP" gives "BOOKS\INDEX", kind 3 "BOOKS\DATA".
void make_pack_path(int kind) {
    const std::string& base = base_path_of_kind(kind);
    const auto cut = base.find_last_of('\\');
    std::string path = cut == std::string::npos ? base : base.substr(0, cut + 1);
    path += (kind % 2 == 0) ? "INDEX" : "DATA";
    g_pack_lookup.pack_path = path;
}

namespace {

// What taking an INDEX apart costs against the step's budget, per record, in bytes.
constexpr long long INDEX_RECORD_COST = 64;

// The kept INDEX of a program name, read again when the file changed; null when there is none.
PackIndexEntry* pack_index_entry(const std::string& index_name) {
    // The file's state is checked on each call, and path, size, time and inode must all agree for
    // the kept copy to serve. The returned pointer leads into the cache, so a later call for
    // another index can invalidate it.
    auto& v = g_pack_index_cache.entries;
    const std::string name = upper_ascii(index_name);
    const auto real = resolve_existing(index_name);
    unsigned long long size = 0, inode = 0;
    long long modified = 0;
    const bool there = real && stat_file(real->string(), size, modified, inode);
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->name != name) continue;
        if (there && it->real_path == real->string() && it->size == size && it->modified_ns == modified &&
            it->inode == inode) {
            PackIndexEntry kept = std::move(*it);
            v.erase(it);
            v.push_back(std::move(kept));
            return &v.back();
        }
        // A stale entry goes even when the file has vanished, so old contents cannot be served
        // after the file is gone.
        v.erase(it);
        break;
    }
    if (!there) return nullptr;
    PackIndexEntry e;
    if (!read_whole_file(index_name, e.bytes, INDEX_READ_MAX)) return nullptr;
    ++g_pack_index_cache.reads;
    e.name = name;
    e.real_path = real->string();
    e.size = size;
    e.modified_ns = modified;
    e.inode = inode;
    // Room for it: the oldest go first.
    std::size_t bytes = e.bytes.size();
    for (const PackIndexEntry& k : v) bytes += k.bytes.size();
    // The byte total already includes the new index. The loop stops on an empty list, so one index
    // larger than the whole allowance is still kept, alone.
    while (!v.empty() && (v.size() >= PACK_INDEXES_KEPT || bytes > PACK_INDEX_BYTES_KEPT)) {
        bytes -= v.front().bytes.size();
        v.erase(v.begin());
    }
    v.push_back(std::move(e));
    return &v.back();
}

}  // namespace

// Looks lookup_name up in the INDEX and sets start and end. The name is normalised in place, so
// callers find it changed afterwards.
void find_pack_entry() {
    PackLookup& p = g_pack_lookup;
    if (p.start != -2) make_pack_path(0);
    // Set before any check, so every early return below reports not found. It also clears the -2
    // request, which therefore holds for one call.
    p.start = p.end = -1;
    // A name without an extension may arrive with its dot: "notes." is looked up as "NOTES". The
    // table's keys are upper case, hence the conversion.
    if (!p.lookup_name.empty() && p.lookup_name.back() == '.') p.lookup_name.pop_back();
    p.lookup_name = upper_ascii(p.lookup_name);
    if (p.lookup_name.empty() || p.lookup_name.size() > PACK_NAME_MAX) return;
    PackIndexEntry* index = pack_index_entry(p.pack_path);
    if (!index) return;
    if (!index->table_built) {
        // A record of a name of a few letters takes some 8 bytes: the cost is known before the work.
        const auto records = static_cast<long long>(index->bytes.size() / 8);
        // An index of 8000 bytes is charged as 1000 records, 64000 in all. When the charge is
        // refused the table stays unbuilt, and a later call tries again.
        if (!charge_step_decode(records * INDEX_RECORD_COST, p.pack_path)) return;
        index->table = parse_pack_index(reinterpret_cast<const unsigned char*>(index->bytes.data()), index->bytes.size());
        index->table_built = true;
    }
    long start = -1, end = -1;
    // Absent (0) and damaged (-1) end the same way here, as not found.
    if (find_in_index_table(index->table, p.lookup_name, start, end) != 1) return;
    unsigned long long data_size = 0, offset = 0, length = 0;
    if (!data_file_size(data_path_for_index(p.pack_path), data_size)) return;
    if (!clamp_pack_slice(start, end, data_size, offset, length)) return;
    // Stored after the range has been checked against DATA, so a start of 0 or more means a slice
    // that fitted at that moment.
    p.start = start;
    p.end = end;
}

// The pointer belongs to the cache: copy the bytes if they are needed beyond the next index
// lookup.
const std::string* pack_index_bytes(const std::string& index_name) {
    PackIndexEntry* e = pack_index_entry(index_name);
    return e ? &e->bytes : nullptr;
}

// Counts by slot: a picture shown in two slots counts twice, although its pixels may be shared.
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

// Reads the slice left by the last successful find_pack_entry. A slice longer than max_bytes is
// cut to that length and still succeeds, while a short read fails; out is empty after any failure.
bool read_pack_slice(int kind, std::string& out, std::size_t max_bytes) {
    out.clear();
    if (g_pack_lookup.start < 0) return false;
    // Setting the low bit picks the DATA path of either kind in a pair: 2 and 3 both give 3.
    make_pack_path(kind | 1);
    // Size and range are checked again, since DATA may have changed since the lookup.
    unsigned long long data_size = 0, offset = 0, length = 0;
    if (!data_file_size(g_pack_lookup.pack_path, data_size)) return false;
    if (!clamp_pack_slice(g_pack_lookup.start, g_pack_lookup.end, data_size, offset, length)) return false;
    if (length > max_bytes) length = max_bytes;
    std::string bytes;
    if (!read_file_range(g_pack_lookup.pack_path, offset, static_cast<std::size_t>(length), bytes)) return false;
    if (bytes.size() != length) return false;
    out.swap(bytes);
    return true;
}

// Slots, card decks and kept decodes that no slot holds: together, the amount compared with
// PICTURE_PIXEL_BUDGET.
long long picture_budget_pixels() {
    return picture_slot_pixels() + card_deck_pixels() + unheld_decode_pixels();
}

long long slot_pixels_in_engine() { return picture_budget_pixels() - card_deck_pixels(); }

// Works out where the picture comes from, takes a kept decode or reads and decodes the bytes, then
// fills the slot. It uses up the pack lookup: start and end are -1 on every return.
void load_bitmap_slot(platform::Window*, int selector, const std::string& picture_path,
                      const std::string& lookup_name, int palette_request) {
    BitmapSlots& s = g_bitmap_slots;
    s.picture_path = picture_path;
    g_pack_lookup.lookup_name = lookup_name;
    // Flags and book pictures are emptied at once, so a missing file leaves them blank; other
    // slots keep their picture in that case.
    if (selector == SLOT_FIRST_TEAM_FLAG || selector == SLOT_SECOND_TEAM_FLAG)
        s.team_flags[selector - SLOT_FIRST_TEAM_FLAG] = platform::Bitmap();
    if (selector >= SLOT_BOOK_PICTURES && selector < SLOT_BOOK_PICTURES + BOOK_PICTURE_SLOTS)
        s.book_pictures[selector - SLOT_BOOK_PICTURES] = platform::Bitmap();

    bool packed = false;
    std::string source = picture_source(selector, packed);
    const int entries = palette_entries_for(selector, palette_request);
    s.palette_request = 0;
    if (source.empty()) {
        g_pack_lookup.start = g_pack_lookup.end = -1;
        return;
    }
    // The palette size is part of the key: the same file read with 16 and with 256 entries makes
    // two different decodes.
    source += "|" + std::to_string(entries);
    // The slot's own picture is about to be replaced: it does not count against the new one, and
    // stays when the new one cannot be had.
    platform::Bitmap* slot = bitmap_slot(selector);
    // For flags and book pictures this copy is already empty, so keep_old restores a blank there.
    platform::Bitmap old = slot ? *slot : platform::Bitmap();
    auto keep_old = [&] {
        if (slot) *slot = old;
    };

    platform::Bitmap picture;
    if (const platform::Bitmap* kept = kept_decode(source)) {
        // Copied before make_room_for runs, which may erase the very entry that kept points to.
        picture = *kept;
        g_pack_lookup.start = g_pack_lookup.end = -1;
        if (slot) *slot = platform::Bitmap();
        // Kept and held by no slot, it is counted already.
        const long long more = held_by_a_slot(picture) ? pixels_of(picture) : 0;
        if (!make_room_for(more)) return keep_old();
    } else {
        std::string bytes;
        // The slice must be read before start is cleared on the next line. If that fails, the
        // plain file is tried.
        bool opened = packed && read_pack_slice(3, bytes, PICTURE_READ_MAX);
        g_pack_lookup.start = g_pack_lookup.end = -1;
        if (!opened) opened = read_whole_file(s.picture_path, bytes, PICTURE_READ_MAX);
        if (!opened) return;
        // The size comes from the header alone, so both budgets can refuse the picture before its
        // pixels are decoded.
        const long long pixels = std::max(0LL, header_pixels(bytes));
        if (slot) *slot = platform::Bitmap();
        if (!make_room_for(pixels)) return keep_old();
        if (!charge_step_decode(decoded_bytes(bytes, pixels), s.picture_path)) return keep_old();
        // A damaged picture empties the slot rather than leaving the old one in its place.
        platform::BmpRefusal why;
        picture = platform::read_bmp(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), entries, &why);
        if (why.field) log_file_refusal(s.picture_path, file_refusal(why.field, why.reason));
        ++g_picture_decodes.decoded;
        // A picture that failed to decode is kept too, so asking again for the same unchanged file
        // does not repeat the work.
        keep_decode(source, picture);
    }
    // Reached with a kept or newly decoded picture; the refusals above return first and leave the
    // background name as it was.
    if (selector != SLOT_FIRST_TEAM_FLAG && selector != SLOT_SECOND_TEAM_FLAG && selector < SLOT_INLINE_PICTURES)
        s.background_picture_name = s.picture_path;
    store_in_slot(selector, picture);
}

void load_bitmap_slot(platform::Window* w) {
    BitmapSlots& s = g_bitmap_slots;
    const int selector = s.selector;
    // Cleared so that the stored selector serves one load.
    s.selector = 0;
    // Copies are needed because the other overload takes references, and the lookup rewrites
    // g_pack_lookup.lookup_name while it runs.
    const std::string path = s.picture_path, name = g_pack_lookup.lookup_name;
    load_bitmap_slot(w, selector, path, name, s.palette_request);
}

// Pictures of the program's own resources.
platform::Bitmap load_named_picture(const std::string& name) {
    // These pictures bypass the slots and the decode cache. An unknown name returns an invalid
    // Bitmap, except MORVA, which is drawn when no built-in picture has that name.
    platform::Bitmap picture = load_builtin_picture(name);
    if (!picture.valid() && upper_ascii(name) == "MORVA") picture = draw_program_logo();
    return picture;
}
