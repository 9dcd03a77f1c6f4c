#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/work_budget.h"
#include "platform/graphics.h"
#include "platform/window.h"

// The files of a book folder may be packed: "INDEX" lists names with offsets into "DATA", which
// holds their bytes end to end.

// End offset of the last entry of an INDEX: the entry runs to the end of DATA.
inline constexpr long PACK_END_MARKER = 256256256;
// Longest name a lookup compares.
inline constexpr std::size_t PACK_NAME_MAX = 100;

struct PackLookup {
    std::string lookup_name;  // the wanted file name, copied here by the caller
    std::string pack_path;    // the INDEX or DATA path in use
    long start = -1;          // start of the entry found; -1 not found; -2: the caller built pack_path
    long end = -1;            // end of the entry found (PACK_END_MARKER: to the end of DATA)
};

// Picture slots, chosen by the selector before each load.
inline constexpr int SLOT_GENERAL = 0, SLOT_SPLASH = 1, SLOT_FIRST_TEAM_FLAG = 2, SLOT_SECOND_TEAM_FLAG = 3,
                     SLOT_DECK = 5, SLOT_BOARD_FLAGS = 100, SLOT_INLINE_PICTURES = 2000,
                     SLOT_BOOK_PICTURES = 10000;
inline constexpr int BOARD_FLAG_SLOTS = 50, INLINE_PICTURE_SLOTS = 10, BOOK_PICTURE_SLOTS = 4;

struct BitmapSlots {
    int selector = 0;           // the slot the window-only load_bitmap_slot fills; 0 otherwise
    std::string picture_path;   // the file last read; the pack path of kinds 2 and 3 is built from it
    int palette_request = 0;    // asked by the background record (0 none, 16, 256); back to 0 after each load
    platform::Bitmap general;   // a linked picture or a book cover
    platform::Bitmap splash;
    platform::Bitmap team_flags[2];
    platform::Bitmap deck;      // the deck picture just loaded, taken over by the deck loader
    platform::Bitmap board_flags[BOARD_FLAG_SLOTS];
    platform::Bitmap inline_pictures[INLINE_PICTURE_SLOTS];
    platform::Bitmap book_pictures[BOOK_PICTURE_SLOTS];  // tc, ch, sp, tp
    // The picture last loaded as a page background, so that the movie sees it as already shown.
    std::string background_picture_name;
};

// An INDEX taken apart once: each name (upper case) with the first record that has it, the records'
// offsets in order, and whether the file ends inside a record.
struct PackIndexTable {
    std::unordered_map<std::string, std::size_t> first_record;
    std::vector<long> offsets;
    bool cut = false;
};

// An INDEX as read, with the file as it was then (to notice a changed one) and its table.
struct PackIndexEntry {
    std::string name;              // the INDEX asked for, as the program names it, upper case
    std::string real_path;         // where it was found
    unsigned long long size = 0;
    long long modified_ns = 0;
    unsigned long long inode = 0;
    std::string bytes;
    PackIndexTable table;          // built from bytes at the first lookup
    bool table_built = false;
};

// The INDEX files read lately, the one used last at the end: a page that takes pictures and links
// from the packs of several folders, and every step back over it, reads each INDEX once, not once
// per name. A few of them at most, and no more bytes than two of the largest.
struct PackIndexCache {
    std::vector<PackIndexEntry> entries;
    long long reads = 0;           // INDEX files read since the reset
};
inline constexpr std::size_t PACK_INDEXES_KEPT = 8;
inline constexpr std::size_t PACK_INDEX_BYTES_KEPT = 32u * 1024u * 1024u;

// Pictures decoded lately, by the bytes they came from (file or pack slice, as it was then) and
// the colour table they were read with: a page that shows one picture many times, or is stepped
// through again, decodes it once. The pictures that no slot holds any more count against the
// picture budget too, and go first when room is needed.
struct PictureDecode {
    std::string source;            // real path, identity of the file, slice and colour-table size
    platform::Bitmap picture;
};
struct PictureDecodeCache {
    std::vector<PictureDecode> entries;  // the one used last at the end
    long long decoded = 0;               // pictures decoded since the reset
};
inline constexpr std::size_t PICTURE_DECODES_KEPT = 16;

// The slot a selector names, or null for a selector that names none.
platform::Bitmap* bitmap_slot(int selector);

extern PackLookup g_pack_lookup;
extern BitmapSlots g_bitmap_slots;
extern PackIndexCache g_pack_index_cache;
extern PictureDecodeCache g_picture_decodes;
void reset_file_pack_state();

// The pack path of a kind: even kinds "INDEX", odd kinds "DATA", beside the document path (0, 1), the
// picture path (2, 3) or the question's answer file (4, 5).
void make_pack_path(int kind);
// Looks the lookup name up in the INDEX (beside the document path unless start was set to -2).
// Sets start and end, or -1 and -1 when there is no pack, no such name or the entry is damaged.
void find_pack_entry();
// Copies the file-name part of the document path into the lookup name.
void lookup_name_from_path();
// Reads the slice found by find_pack_entry from the DATA of the given kind, at most max_bytes of it.
// False when it is unreadable.
bool read_pack_slice(int kind, std::string& out, std::size_t max_bytes = static_cast<std::size_t>(-1));
// Loads picture_path into the slot of selector, from the pack beside it when lookup_name is in it,
// with the colour table that palette_request and the open book ask for. The path stays in
// g_bitmap_slots.picture_path; a palette request pending there is used up by every load; the
// pack lookup is left empty (start and end -1).
void load_bitmap_slot(platform::Window* w, int selector, const std::string& picture_path,
                      const std::string& lookup_name, int palette_request);
// The same load from the selector, picture path and palette request set in g_bitmap_slots and the
// lookup name in g_pack_lookup; the selector goes back to 0.
void load_bitmap_slot(platform::Window* w);

// The bytes of the INDEX of a program name (a pack path ending in "INDEX"), read once and kept while
// the file stays as it was (PackIndexCache). Null when there is none.
const std::string* pack_index_bytes(const std::string& index_name);
// The pixels all picture slots hold now.
long long picture_slot_pixels();
// What the slots and the pictures kept hold against the picture budget beside the card decks (the
// budget's own count of the decks is left out).
long long slot_pixels_in_engine();
// The pixels held against the picture budget: the slots, the card decks and the decoded pictures
// kept that no slot holds.
long long picture_budget_pixels();

// The INDEX format on its own: finds name (upper case, no trailing dot) in an INDEX held in memory.
// 1 found with start and end set; 0 not there; -1 the index is damaged before the entry is settled.
int find_in_index(const unsigned char* data, std::size_t size, const std::string& name, long& start, long& end);
// The same answers from an INDEX taken apart once.
PackIndexTable parse_pack_index(const unsigned char* data, std::size_t size);
int find_in_index_table(const PackIndexTable& table, const std::string& name, long& start, long& end);
// The slice [start, end) of a DATA file of data_size bytes, end cut to the file. False when the
// slice does not lie in the file.
bool clamp_pack_slice(long start, long end, unsigned long long data_size, unsigned long long& offset,
                      unsigned long long& length);

// A picture by resource name ("DANGER", "MORVA", "TOOLBAR"): an invalid bitmap when there is none.
platform::Bitmap load_named_picture(const std::string& name);

