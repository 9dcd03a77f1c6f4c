#include "base/card_decks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/app_state.h"
#include "base/builtin_pictures.h"
#include "base/card_ids.h"
#include "base/colours.h"
#include "base/fonts.h"
#include "base/language.h"
#include "base/path_resolver.h"
#include "base/table_geometry.h"
#include "base/work_budget.h"
#include "platform/bmp_reader.h"

using namespace platform;

DeckBitmaps g_deck_bitmaps;

void reset_card_decks() { g_deck_bitmaps = DeckBitmaps{}; }

namespace {

const char* const DECK_NAMES[DECK_COUNT] = {"WDECK", "DECK2"};
constexpr std::size_t LARGEST_DECK_FILE = 16u * 1024u * 1024u;
constexpr int FACE_ROWS_END = 350;  // source rows below this hold faces, the backs lie beyond


// The suit glyphs of the face standing in for "Symbol" are taller and sit higher in their cell than
// the Symbol face's, whose suits rest on a baseline one em below the cell's top. The rows from a
// glyph's ink bottom to that baseline are measured once, so that the corners keep their layout.
int symbol_drop(const Font& font, unsigned char code) {
    static std::vector<std::pair<std::pair<FontSpec, unsigned char>, int>> cache;
    for (const auto& [key, drop] : cache)
        if (key.first == font.spec() && key.second == code) return drop;
    const std::string text(1, static_cast<char>(code));
    const Size e = measure_text(font, text);
    int drop = 0;
    if (e.cx > 0 && e.cy > 0) {
        Bitmap scratch(e.cx + 2, e.cy + 2, PixelFormat::Rgb32);
        scratch.fill(WHITE);
        Canvas c(scratch);
        c.set_background_mode(BackgroundMode::Transparent);
        c.select_font(font);
        c.set_text_color(BLACK);
        c.text_out(1, 1, text);
        c.set_clip(nullptr);
        int ink_bottom = -1;
        for (int y = scratch.height() - 1; y >= 0 && ink_bottom < 0; --y)
            for (int x = 0; x < scratch.width(); ++x)
                if (scratch.pixel(x, y).r < 128) {
                    ink_bottom = y;
                    break;
                }
        const int em = font.spec().height < 0 ? -font.spec().height : font.spec().height;
        if (ink_bottom >= 0) drop = std::max(0, em - (ink_bottom - 1));  // the glyph was drawn 1 row down
    }
    cache.push_back({{font.spec(), code}, drop});
    return drop;
}

unsigned char suit_symbol(int suit) {
    static const unsigned char defaults[5] = {0, 0xAA, 0xA9, 0xA8, 0xA7};
    if (!is_suit(suit)) return 0;
    return g_app.suit_symbols[suit] ? g_app.suit_symbols[suit] : defaults[suit];
}

std::uint32_t read_u32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The deck palette: the colour table of the built-in "DECK2" picture, as many entries as its header
// says are used (else as its bit depth holds).
std::vector<Color> built_in_deck_palette() {
    std::vector<Color> out;
    const BuiltinPicture* p = find_builtin_picture("DECK2");
    if (!p || p->size < 54) return out;
    const unsigned char* b = p->bytes;
    std::uint32_t header = read_u32(b + 14);
    unsigned bits = static_cast<unsigned>(b[28] | (b[29] << 8));
    std::uint32_t used = read_u32(b + 46);
    std::uint64_t count = used;
    if (count == 0) count = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    std::uint64_t table = 14 + static_cast<std::uint64_t>(header);
    if (count > 256 || table + count * 4 > p->size) return out;
    for (std::uint64_t i = 0; i < count; ++i) {
        const unsigned char* e = b + table + i * 4;
        out.push_back(Color{e[2], e[1], e[0]});
    }
    return out;
}

// A picture as the screen's device holds it: true colour, pixel data out of reach of recolouring.
Bitmap device_dependent_copy(const Bitmap& picture) {
    if (!picture.valid()) return Bitmap();
    Bitmap out(picture.width(), picture.height(), PixelFormat::Rgb32);
    Canvas c(out);
    c.blit(0, 0, picture.width(), picture.height(), picture, 0, 0);
    return out;
}

// The deck file of the display language, else the built-in picture of the deck's name.
Bitmap load_deck_picture(int deck, const std::string& file_bytes) {
    Bitmap picture;
    if (!file_bytes.empty())
        picture = load_bmp_bytes(reinterpret_cast<const std::uint8_t*>(file_bytes.data()), file_bytes.size());
    if (!picture.valid()) picture = load_builtin_picture(DECK_NAMES[deck]);
    if (g_app.nt4) picture = device_dependent_copy(picture);
    return picture;
}

// Old systems recolour through the white pixels instead of the marker index.
void recolour_white_pixels(Bitmap& picture, Color colour) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == WHITE) picture.set_pixel(x, y, colour);
}

// Rows of a deck are long runs of bytes: they are scanned eight at a time. Each byte of the result
// is 0x01 where the byte of w equals v, else 0.
std::uint64_t bytes_equal(std::uint64_t w, std::uint8_t v) {
    constexpr std::uint64_t LOW7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t x = w ^ (0x0101010101010101ull * v);  // zero bytes where equal
    const std::uint64_t t = ((x & LOW7) + LOW7) | x;           // high bit set where not zero
    return (~(t | LOW7)) >> 7;
}

// out[i] = 1 where in[i] == v, else 0.
void mark_bytes(const std::uint8_t* in, std::uint8_t* out, int n, std::uint8_t v) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, in + i, 8);
        w = bytes_equal(w, v);
        std::memcpy(out + i, &w, 8);
    }
    for (; i < n; ++i) out[i] = in[i] == v ? 1 : 0;
}

// Every byte equal to from becomes to.
void replace_bytes(std::uint8_t* row, int n, std::uint8_t from, std::uint8_t to) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, row + i, 8);
        const std::uint64_t m = bytes_equal(w, from) * 0xFF;
        if (!m) continue;
        w = (w & ~m) | (0x0101010101010101ull * to & m);
        std::memcpy(row + i, &w, 8);
    }
    for (; i < n; ++i)
        if (row[i] == from) row[i] = to;
}

Bitmap make_mask(Bitmap& picture, Color key) {
    if (!picture.valid()) return Bitmap();
    const int w = picture.width(), h = picture.height();
    Bitmap mask(w, h, PixelFormat::Indexed8);
    mask.set_palette({BLACK, WHITE});
    if (picture.format() == PixelFormat::Indexed8) {
        std::vector<Color> colours = picture.palette();
        std::uint8_t is_key[256] = {};
        int key_entries = 0, key_index = 0;
        for (std::size_t i = 0; i < colours.size() && i < 256; ++i) {
            is_key[i] = colours[i] == key;
            if (is_key[i]) ++key_entries, key_index = static_cast<int>(i);
        }
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* in = picture.index_row(y);
            std::uint8_t* out = mask.index_row(y);
            if (key_entries == 1) mark_bytes(in, out, w, static_cast<std::uint8_t>(key_index));
            else for (int x = 0; x < w; ++x) out[x] = is_key[in[x]];
        }
        // Every key-colour pixel uses a key-colour entry: making those entries black blacks them all.
        for (std::size_t i = 0; i < colours.size(); ++i)
            if (is_key[i]) colours[i] = BLACK;
        picture.set_palette(colours);
        return mask;
    }
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = mask.index_row(y);
        for (int x = 0; x < w; ++x) {
            bool k = picture.pixel(x, y) == key;
            out[x] = k ? 1 : 0;
            if (k) picture.set_pixel(x, y, BLACK);
        }
    }
    return mask;
}

// The mask of a copy of the face recoloured from the marker index to index: the face's own mask
// when both indexes are alike in being of the key colour or not, as they are in the decks; the
// copy's key-colour entries go black as make_mask makes them.
Bitmap recoloured_copy_mask(Bitmap& copy, const Bitmap& face_mask, int index, Color key) {
    std::vector<Color> colours = copy.palette();
    auto is_key = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < colours.size() && colours[i] == key; };
    if (copy.format() != PixelFormat::Indexed8 || !face_mask.valid() || is_key(DECK_MARKER_INDEX) != is_key(index))
        return make_mask(copy, key);
    for (Color& c : colours)
        if (c == key) c = BLACK;
    copy.set_palette(colours);
    return face_mask.clone();
}

void load_deck(int deck) {
    DeckBitmaps& d = g_deck_bitmaps;
    static int loads = 0;
    d.generation = ++loads;
    d.face[deck] = Bitmap();
    d.highlight[deck] = Bitmap();
    d.dimmed[deck] = Bitmap();
    d.face_mask[deck] = d.highlight_mask[deck] = d.dimmed_mask[deck] = Bitmap();

    std::string bytes;
    const std::string file = deck_file_name(deck, g_language);
    if (!read_whole_file(file, bytes, LARGEST_DECK_FILE)) bytes.clear();
    if (!bytes.empty()) {
        // The face, its two copies and their masks count against the picture budget with the rest;
        // a deck that would pass it is left for the built-in one.
        const long long pixels =
            std::max(0LL, bmp_header_pixels(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        const long long others =
            card_deck_pixels() + (g_picture_budget_hooks.slot_pixels ? g_picture_budget_hooks.slot_pixels() : 0);
        if (others + DECK_PICTURES * pixels > PICTURE_PIXEL_BUDGET || !charge_step_decode(DECK_PICTURES * pixels, file))
            bytes.clear();
    }
    const bool old_system = g_app.nt4;

    // Read once; the three copies are recoloured apart.
    const Bitmap original = load_deck_picture(deck, bytes);
    d.face[deck] = original.clone();
    d.face_mask[deck] = old_system ? make_mask_and(d.face[deck], DECK_KEY_COLOUR)
                                   : make_mask_xor(d.face[deck], DECK_KEY_COLOUR);
    if (deck == 1) d.palette = built_in_deck_palette();

    d.dimmed[deck] = original.clone();
    d.highlight[deck] = original.clone();
    if (old_system) {
        recolour_white_pixels(d.highlight[deck], Color{255, 255, 64});
        recolour_white_pixels(d.dimmed[deck], Color{191, 191, 191});
        d.highlight_mask[deck] = make_mask_and(d.highlight[deck], DECK_KEY_COLOUR);
        d.dimmed_mask[deck] = make_mask_and(d.dimmed[deck], DECK_KEY_COLOUR);
    } else {
        recolour_marker_pixels(d.highlight[deck], DECK_HIGHLIGHT_INDEX);
        recolour_marker_pixels(d.dimmed[deck], DECK_DIMMED_INDEX);
        d.highlight_mask[deck] =
            recoloured_copy_mask(d.highlight[deck], d.face_mask[deck], DECK_HIGHLIGHT_INDEX, DECK_KEY_COLOUR);
        d.dimmed_mask[deck] = recoloured_copy_mask(d.dimmed[deck], d.face_mask[deck], DECK_DIMMED_INDEX, DECK_KEY_COLOUR);
    }
}

// Which copy a picture is: 0 face, 1 highlighted, 2 dimmed.
int picture_kind(const Bitmap& picture) {
    for (int deck = 0; deck < DECK_COUNT; ++deck) {
        if (picture.shares_pixels(g_deck_bitmaps.highlight[deck])) return 1;
        if (picture.shares_pixels(g_deck_bitmaps.dimmed[deck])) return 2;
    }
    return 0;
}

struct CornerText {
    std::string text;
    int left;   // top-left corner: left edge of the text
    int right;  // bottom-right corner: right edge of the text's box
};

// The enlarged card's face: drawn anew at the larger size rather than stretched.
void compose_enlarged_face(Canvas& dc, const Bitmap& picture, int x, int y, int width, int height, int sx, int sy) {
    const int kind = picture_kind(picture);
    static const Color fills[] = {WHITE, Color{255, 255, 0}, Color{192, 192, 192}};
    const Brush old_brush = dc.brush();
    dc.select_brush(Brush::solid(fills[kind]));
    dc.round_rectangle(x, y, x + width, y + height, 8, 8);
    dc.select_brush(old_brush);

    // The centre of the art always comes from the plain deck, unscaled.
    const Bitmap& plain = kind == 1 ? g_deck_bitmaps.highlight[0] : kind == 2 ? g_deck_bitmaps.dimmed[0]
                                                                               : g_deck_bitmaps.face[0];
    const int inset = sx > 840 ? 15 : sx > 650 ? 12 : 14;
    const int art_w = DECK_CELL_WIDTH - 2 * inset, art_h = DECK_CELL_HEIGHT - 10;
    dc.blit(x + (width - art_w) / 2, y + (height - art_h) / 2, art_w, art_h, plain, sx + inset, sy + 5);

    const int rank = sx / DECK_CELL_WIDTH + RANK_TWO;
    const int suit = sy < 50 ? CLUBS : sy < 150 ? DIAMONDS : sy < 250 ? SPADES : HEARTS;
    if (!is_rank(rank)) return;
    const int lang = g_language;
    const bool dutch = lang == LANG_DUTCH, swedish_jack = lang == LANG_SWEDISH && rank == RANK_JACK;
    // Italian corners use the English letters.
    const char* letters = lang == LANG_ITALIAN ? FILE_RANK_LETTERS : g_language_tables.rank_letters;
    const int R = x + width + 12, B = y + height + 29;

    std::vector<CornerText> corner;
    if (rank == RANK_TEN) {
        corner = {{"1", x, R + 2}, {"0", x + 11, R - 9}};
    } else if (swedish_jack) {
        corner = {{"k", x, R + 2}, {"n", x + 11, R - 9}};
    } else {
        std::string letter(1, letters[rank]);
        int left, right;
        if (rank < RANK_TEN || rank == RANK_JACK) {
            left = dutch && rank == RANK_JACK ? x + 1 : x + 3;
            right = dutch && rank == RANK_JACK ? R + 5 : R - 1;
        } else if (rank == RANK_QUEEN || rank == RANK_KING) {
            // Placed by the display language's own letter, even where the English one is drawn.
            left = g_language_tables.rank_letters[rank] == FILE_RANK_LETTERS[rank] ? x + 1 : x + 2;
            right = rank == RANK_KING ? R + 5 : dutch ? R + 4 : R + 6;
        } else {
            left = x + 2;
            right = R + 4;
        }
        corner = {{letter, left, right}};
    }

    const TableFonts& fonts = g_table_fonts;
    const Font old_font = dc.font();
    const unsigned old_align = dc.text_align();
    dc.set_text_align(ALIGN_LEFT | ALIGN_TOP);
    dc.set_text_color(suit == 2 || suit == 3 ? Color{255, 0, 0} : BLACK);
    // Upside-down text is drawn turned about its start point, so the start lies one extent to the
    // right of and below the box it fills.
    auto turned_out = [&dc](const std::string& text, int right, int bottom) {
        Size e = dc.text_extent(text);
        dc.text_out(right - e.cx, bottom - e.cy, text);
    };
    for (const CornerText& c : corner) {
        dc.select_font(fonts.card_index);
        dc.text_out(c.left, y - 2, c.text);
        dc.select_font(fonts.card_index_turned);
        turned_out(c.text, c.right, B);
    }
    const std::string symbol(1, static_cast<char>(suit_symbol(suit)));
    dc.select_font(fonts.card_index_symbol);
    const int drop = symbol_drop(fonts.card_index_symbol, suit_symbol(suit));
    dc.text_out(x - (suit == 1 ? 1 : 0) - (swedish_jack ? 1 : 0), y + 12 + drop, symbol);
    dc.select_font(fonts.card_index_symbol_turned);
    turned_out(symbol, R + (suit == 1 ? 11 : 10), B - 7 - drop);
    dc.select_font(old_font);
    dc.set_text_align(old_align);
}

void add_field(std::string& key, int v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); }

void add_font(std::string& key, const Font& f) {
    const FontSpec& s = f.spec();
    for (int v : {s.height, s.width, s.escapement, s.weight, static_cast<int>(s.italic), static_cast<int>(s.underline),
                  static_cast<int>(s.strikeout), s.charset, static_cast<int>(s.face.size())})
        add_field(key, v);
    key += s.face;
}

// Which pair of the decks a picture and mask are (deck * 3 + copy), or -1.
int deck_pair(const Bitmap& picture, const Bitmap& mask) {
    const DeckBitmaps& d = g_deck_bitmaps;
    for (int deck = 0; deck < DECK_COUNT; ++deck) {
        if (picture.shares_pixels(d.face[deck]) && mask.shares_pixels(d.face_mask[deck])) return deck * 3;
        if (picture.shares_pixels(d.highlight[deck]) && mask.shares_pixels(d.highlight_mask[deck])) return deck * 3 + 1;
        if (picture.shares_pixels(d.dimmed[deck]) && mask.shares_pixels(d.dimmed_mask[deck])) return deck * 3 + 2;
    }
    return -1;
}

// Everything an enlarged card depends on besides the pixels under it.
std::string enlarged_card_key(const Canvas& dc, int pair, int x, int y, int width, int height, int sx, int sy) {
    std::string key = "card";
    const Pen& pen = dc.pen();
    for (int v : {x, y, width, height, sx, sy, pair, g_deck_bitmaps.generation, g_language,
                  static_cast<int>(pen.style), pen.width, (pen.color.r << 16) | (pen.color.g << 8) | pen.color.b,
                  static_cast<int>(dc.background_mode()),
                  (dc.background_color().r << 16) | (dc.background_color().g << 8) | dc.background_color().b})
        add_field(key, v);
    for (int suit = SPADES; suit <= CLUBS; ++suit) add_field(key, suit_symbol(suit));
    key += std::string(g_language_tables.rank_letters, g_language_tables.rank_letters + sizeof g_language_tables.rank_letters);
    const TableFonts& fonts = g_table_fonts;
    for (const Font* f : {&fonts.card_index, &fonts.card_index_turned, &fonts.card_index_symbol,
                          &fonts.card_index_symbol_turned})
        add_font(key, *f);
    return key;
}

constexpr int FACE_MARGIN = 4;  // the corner symbols may start a pixel or two left of the card

// The face is composed on a true-colour copy of the card's area and copied back in one transfer:
// outlines and text are many times slower to paint straight into the 5-5-5 off-screen picture.
void draw_enlarged_face(Canvas& dc, const Bitmap& picture, int x, int y, int width, int height, int sx, int sy) {
    constexpr int MARGIN = FACE_MARGIN;
    Bitmap scratch(width + 2 * MARGIN, height + 2 * MARGIN, PixelFormat::Rgb32);
    if (!scratch.valid()) return;
    Canvas sc(scratch);
    sc.blit(0, 0, scratch.width(), scratch.height(), dc.target(), x - MARGIN, y - MARGIN);
    sc.select_pen(dc.pen());
    sc.set_background_mode(dc.background_mode());
    sc.set_background_color(dc.background_color());
    compose_enlarged_face(sc, picture, MARGIN, MARGIN, width, height, sx, sy);
    dc.blit(x - MARGIN, y - MARGIN, scratch.width(), scratch.height(), scratch, 0, 0);
}

void draw_enlarged_card(Canvas& dc, const Bitmap& picture, const Bitmap& mask, int x, int y, int width, int height,
                        int sx, int sy) {
    if (width == g_cards.card_height && height == g_cards.card_width) {
        dc.stretch_blit(x, y, width, height, mask, sx, sy, DECK_CELL_HEIGHT, DECK_CELL_WIDTH, RasterOp::And);
        dc.stretch_blit(x, y, width, height, picture, sx, sy, DECK_CELL_HEIGHT, DECK_CELL_WIDTH, RasterOp::Or);
    } else if (sy < 1 || sy > FACE_ROWS_END) {
        dc.stretch_blit(x, y, width, height, mask, sx, sy, DECK_CELL_WIDTH, DECK_CELL_HEIGHT, RasterOp::And);
        dc.stretch_blit(x, y, width, height, picture, sx, sy, DECK_CELL_WIDTH, DECK_CELL_HEIGHT, RasterOp::Or);
    } else {
        dc.stretch_blit(x, y, width, height, mask, sx, sy, DECK_CELL_WIDTH, DECK_CELL_HEIGHT, RasterOp::And);
        draw_enlarged_face(dc, picture, x, y, width, height, sx, sy);
    }
}

}  // namespace

const char* deck_language_suffix(int language) {
    static const char* const suffixes[] = {"EN", "DA", "DU", "EN", "FR", "GE", "IT",
                                           "SP", "NO", "SW", "GR", "RO", "JA"};
    if (language < 1 || language > 12) return "EN";
    return suffixes[language];
}

std::string deck_file_name(int deck, int language) {
    if (deck < 0 || deck >= DECK_COUNT) deck = 0;
    return std::string("decks\\") + DECK_NAMES[deck] + deck_language_suffix(language) + ".bmp";
}

void load_card_decks() {
    load_deck(1);
    load_deck(0);
}

void delete_card_decks() { reset_card_decks(); }

long long card_deck_pixels() {
    const DeckBitmaps& d = g_deck_bitmaps;
    long long total = 0;
    for (int deck = 0; deck < DECK_COUNT; ++deck)
        for (const Bitmap* b : {&d.face[deck], &d.face_mask[deck], &d.highlight[deck], &d.highlight_mask[deck],
                                &d.dimmed[deck], &d.dimmed_mask[deck]})
            if (b->valid()) total += static_cast<long long>(b->width()) * b->height();
    return total;
}

int deck_card_x(int, int rank) {
    int x = 73 * (rank - 2) + 1;
    if (rank >= 4) x += 1;
    if (rank >= 5) x += 1;
    if (rank >= 7) x += 1;
    if (rank >= 8) x += 2;
    return x;
}

int deck_card_y(int suit, int) {
    // Rows: clubs, diamonds, spades, hearts, then the backs.
    static const int row_of_suit[] = {4, 2, 3, 1, 0};
    if (suit < 0 || suit > 4) return -10000;
    return row_of_suit[suit] * 98 + 1;
}

void draw_card(Canvas& dc, const Bitmap& picture, const Bitmap& mask, int x, int y, int width, int height, int sx,
               int sy) {
    if (!picture.valid() || !mask.valid() || width <= 0 || height <= 0) return;
    const Color old_text = dc.text_color(), old_back = dc.background_color();
    dc.set_text_color(BLACK);
    dc.set_background_color(WHITE);
    if (!g_layout.big_cards) {
        dc.blit_masked(x, y, width, height, picture, mask, sx, sy);
    } else {
        // An enlarged card is stretched and composed: the same card on the same pixels, as every
        // repaint draws it, is put back as it came out before.
        const int pair = deck_pair(picture, mask);
        const Rect area{x - FACE_MARGIN, y - FACE_MARGIN, x + width + FACE_MARGIN, y + height + FACE_MARGIN};
        if (!dc.touches(area)) {
            // Out of sight (below the page, as a rule): nothing to compose.
        } else if (pair < 0) {
            draw_enlarged_card(dc, picture, mask, x, y, width, height, sx, sy);
        } else if (!dc.begin_remembered(area, enlarged_card_key(dc, pair, x, y, width, height, sx, sy))) {
            draw_enlarged_card(dc, picture, mask, x, y, width, height, sx, sy);
            dc.end_remembered();
        }
    }
    dc.set_text_color(old_text);
    dc.set_background_color(old_back);
}

Bitmap make_mask_xor(Bitmap& picture, Color key) { return make_mask(picture, key); }

Bitmap make_mask_and(Bitmap& picture, Color key) { return make_mask(picture, key); }

void recolour_marker_pixels(Bitmap& picture, int index) {
    if (picture.format() != PixelFormat::Indexed8 || index < 0 || index > 255) return;
    const int w = picture.width(), h = picture.height();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = picture.index_row(y);
        if (!row) return;
        replace_bytes(row, w, DECK_MARKER_INDEX, static_cast<std::uint8_t>(index));
    }
}
