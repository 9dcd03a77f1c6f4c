/*
 * Keeps two memories that let drawing calls skip repeated work: the measurements of texts per
 * font, and the pixels a drawing produced on given pixels. A font's request becomes a byte key
 * that finds its FontTexts, whose maps are then filled as texts are asked for. A PaintMemo builds
 * its key from the drawing, the image and the box, and either puts stored pixels back at
 * construction or leaves the caller to draw and call record(). Both memories live in one
 * PaintCaches object; reset_paint_caches() empties it, which makes the FontTexts pointers handed
 * out before invalid.
 */
#include "platform/paint_cache.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/code_page.h"
#include "platform/font_impl.h"

namespace platform {

struct FontTexts {
    explicit FontTexts(const QFont& f) : metrics(f), height(metrics.height()), ascent(metrics.ascent()) {}
    // Must stay declared before height and ascent: members are initialised in declaration order,
    // and those two are read from it.
    QFontMetrics metrics;
    int height;
    int ascent;
    std::unordered_map<std::string, TextFacts> texts;  // by code page and bytes
    std::unordered_map<QString, int> advances;
    std::unordered_map<QString, QRect> inks;
};

namespace {

// Texts of a font: beyond this many the font's list starts again.
constexpr std::size_t MAX_TEXTS_PER_FONT = 20000;
// Pixels remembered: beyond this many bytes the memo starts again; larger drawings are not kept.
constexpr std::size_t MAX_MEMO_BYTES = 48u << 20;
// Bounds the pixels of one side of an entry, and an entry holds two sides, before and after. At 4
// bytes per pixel a box of 512 by 512 is 1,048,576 bytes and just fits.
constexpr std::size_t MAX_ENTRY_BYTES = 1u << 20;
constexpr std::size_t MAX_BACKGROUNDS_PER_DRAWING = 6;

struct MemoEntry {
    std::string key;
    Rect box;
    std::vector<std::uint8_t> before, after;
};

struct PaintCaches {
    std::map<std::string, std::unique_ptr<FontTexts>> fonts;  // by font request
    std::unordered_multimap<std::uint64_t, MemoEntry> memo;
    std::size_t memo_bytes = 0;
    unsigned generation = 1;  // counts resets, so that fonts find out their texts are gone
};

PaintCaches& caches() {
    static PaintCaches c;
    return c;
}

std::string spec_key(const FontSpec& s) {
    std::string k;
    key_add(k, s);
    return k;
}

// Takes eight bytes a step and the rest one by one. Multiplying carries a change only towards the
// high bits, so the shift brings it back down to the low ones.
std::uint64_t hash_bytes(std::uint64_t h, const std::uint8_t* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}

int bytes_per_pixel(const QImage& img) { return img.depth() / 8; }

}  // namespace

void reset_paint_caches() {
    PaintCaches& c = caches();
    c.fonts.clear();
    // A font keeps a raw pointer to its FontTexts. The new number makes font_texts() look the
    // entry up again instead of following a freed pointer.
    ++c.generation;
    c.memo.clear();
    c.memo_bytes = 0;
}

FontTexts* font_texts(const Font& f) {
    PaintCaches& c = caches();
    const FontImpl* impl = f.impl();
    if (impl->texts && impl->texts_generation == c.generation) return impl->texts;
    std::string k = spec_key(f.spec());
    auto it = c.fonts.find(k);
    if (it == c.fonts.end()) it = c.fonts.emplace(k, std::make_unique<FontTexts>(impl->qfont)).first;
    impl->texts = it->second.get();
    impl->texts_generation = c.generation;
    return impl->texts;
}

const QFontMetrics& font_texts_metrics(FontTexts* t) { return t->metrics; }
int font_texts_height(FontTexts* t) { return t->height; }
int font_texts_ascent(FontTexts* t) { return t->ascent; }

// The reference points into the texts map and dies when a full map is cleared, so finish with it
// before asking for another text of the same font.
const TextFacts& text_facts(FontTexts* t, const char* bytes, int length, int code_page, bool symbol, bool with_ink) {
    std::string k;
    k.reserve(static_cast<std::size_t>(length) + 2);
    // Two letters lead the key, so the same bytes read differently stay apart: "AB" in code page
    // 1250 becomes "ETAB" as plain text and "ESAB" as symbols.
    k += code_page == 1250 ? 'E' : 'W';
    k += symbol ? 'S' : 'T';
    k.append(bytes, static_cast<std::size_t>(length));
    auto it = t->texts.find(k);
    if (it == t->texts.end()) {
        if (t->texts.size() >= MAX_TEXTS_PER_FONT) t->texts.clear();
        TextFacts facts;
        facts.text = decode_text(bytes, length, code_page, symbol);
        facts.advance = text_advance(t, facts.text);
        it = t->texts.emplace(std::move(k), std::move(facts)).first;
    }
    TextFacts& facts = it->second;
    if (with_ink && !facts.ink_known) {
        facts.ink = t->metrics.boundingRect(facts.text);
        facts.ink_known = true;
    }
    return facts;
}

int text_advance(FontTexts* t, const QString& text) {
    auto it = t->advances.find(text);
    if (it != t->advances.end()) return it->second;
    if (t->advances.size() >= MAX_TEXTS_PER_FONT) t->advances.clear();
    const int w = t->metrics.horizontalAdvance(text);
    t->advances.emplace(text, w);
    return w;
}

QRect text_ink(FontTexts* t, const QString& text) {
    auto it = t->inks.find(text);
    if (it != t->inks.end()) return it->second;
    if (t->inks.size() >= MAX_TEXTS_PER_FONT) t->inks.clear();
    const QRect ink = t->metrics.boundingRect(text);
    t->inks.emplace(text, ink);
    return ink;
}

void key_add(std::string& key, int v) {
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void key_add(std::string& key, const std::string& s) {
    // The length goes first so that neighbouring strings cannot run together: "ab", "c" and "a",
    // "bc" would otherwise add the same bytes.
    key_add(key, static_cast<int>(s.size()));
    key += s;
}

void key_add(std::string& key, const FontSpec& s) {
    for (int v : {s.height, s.width, s.escapement, s.weight, static_cast<int>(s.italic), static_cast<int>(s.underline),
                  static_cast<int>(s.strikeout), s.charset})
        key_add(key, v);
    key_add(key, s.face);
}

void key_add(std::string& key, Color c) { key_add(key, (c.r << 16) | (c.g << 8) | c.b); }

PaintMemo::PaintMemo(QImage& img, const Rect& box, std::string key) : img_(img), box_(box), key_(std::move(key)) {
    const int bpp = bytes_per_pixel(img);
    // Leaving here keeps usable_ false, so nothing is replayed and record() does nothing. Images
    // of 8 bits per pixel or fewer and boxes reaching outside the picture take this way.
    if (box.empty() || bpp < 2 || box.left < 0 || box.top < 0 || box.right > img.width() || box.bottom > img.height())
        return;
    const std::size_t row = static_cast<std::size_t>(box.width()) * static_cast<std::size_t>(bpp);
    if (row * static_cast<std::size_t>(box.height()) > MAX_ENTRY_BYTES) return;
    usable_ = true;
    key_add(key_, img.width());
    key_add(key_, img.height());
    key_add(key_, static_cast<int>(img.format()));
    for (int v : {box.left, box.top, box.right, box.bottom}) key_add(key_, v);
    hash_ = hash_bytes(0xCBF29CE484222325ull, reinterpret_cast<const std::uint8_t*>(key_.data()), key_.size());
    // The drawings made before with this key, each on the pixels it was made on.
    const QImage& cimg = img;
    const std::size_t offset = static_cast<std::size_t>(box.left) * static_cast<std::size_t>(bpp);
    // The hash only narrows the search; a hit needs the same key and the same pixels under the
    // box, compared row by row because the image's rows are longer than the box's.
    auto range = caches().memo.equal_range(hash_);
    for (auto it = range.first; it != range.second; ++it) {
        const MemoEntry& e = it->second;
        if (e.key != key_) continue;
        bool same = true;
        for (int y = box.top; y < box.bottom && same; ++y)
            same = std::memcmp(cimg.constScanLine(y) + offset, e.before.data() + row * static_cast<std::size_t>(y - box.top),
                               row) == 0;
        if (!same) continue;
        // scanLine() first detaches an image that shares its pixels, so other copies of it stay as
        // they were.
        for (int y = box.top; y < box.bottom; ++y)
            std::memcpy(img.scanLine(y) + offset, e.after.data() + row * static_cast<std::size_t>(y - box.top), row);
        replayed_ = true;
        return;
    }
    before_.resize(row * static_cast<std::size_t>(box.height()));
    for (int y = box.top; y < box.bottom; ++y)
        std::memcpy(before_.data() + row * static_cast<std::size_t>(y - box.top), cimg.constScanLine(y) + offset, row);
}

// Call it at most once, after the drawing is done: the key and the earlier pixels are moved into
// the entry, and the later ones are read from the image now.
void PaintMemo::record() {
    if (!usable_ || replayed_) return;
    PaintCaches& c = caches();
    const int bpp = bytes_per_pixel(img_);
    const std::size_t row = static_cast<std::size_t>(box_.width()) * static_cast<std::size_t>(bpp);
    MemoEntry e;
    e.key = std::move(key_);
    e.box = box_;
    e.after.resize(before_.size());
    const QImage& cimg = img_;
    for (int y = box_.top; y < box_.bottom; ++y)
        std::memcpy(e.after.data() + row * static_cast<std::size_t>(y - box_.top),
                    cimg.constScanLine(y) + static_cast<std::size_t>(box_.left) * static_cast<std::size_t>(bpp), row);
    e.before = std::move(before_);
    const std::size_t bytes = e.before.size() * 2 + e.key.size() + sizeof(MemoEntry);
    // A drawing made on ever new pixels (a card in flight over the table) keeps a few of them only.
    if (c.memo.count(hash_) >= MAX_BACKGROUNDS_PER_DRAWING) {
        auto first = c.memo.find(hash_);
        // This must be the same sum that was added when the entry went in; min() keeps the
        // unsigned total from wrapping below zero.
        c.memo_bytes -= std::min(c.memo_bytes, first->second.before.size() * 2 + first->second.key.size() + sizeof(MemoEntry));
        c.memo.erase(first);
    }
    if (c.memo_bytes + bytes > MAX_MEMO_BYTES) {
        c.memo.clear();
        c.memo_bytes = 0;
    }
    c.memo_bytes += bytes;
    c.memo.emplace(hash_, std::move(e));
}

}  // namespace platform
