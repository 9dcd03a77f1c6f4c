/*
 * Holds the one 256-colour table that the card pictures share and maps RGB pixels onto it. The
 * table is built on first use; palette_index() answers the special colours directly and searches
 * the rest for the nearest entry, remembering each answer. quantise_into() runs a whole picture
 * through that lookup into a place on an indexed sheet, which must carry the same table for the
 * indices to mean anything.
 */
#include <unordered_map>

#include "card_art.h"

namespace card_art {

namespace {

std::vector<QRgb> build_palette() {
    std::vector<QRgb> entries;
    // A 6 x 6 x 6 cube for the art, then ramps for the edges that antialiasing blends.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) entries.push_back(qRgb(r * 51, g * 51, b * 51));
    // Adds the greys the cube lacks: 17 and 34 go in, 51 is skipped because the cube has it. Ten
    // of the fifteen steps remain.
    for (int i = 1; i < 16; ++i) {
        int v = i * 17;
        if (v % 51 != 0) entries.push_back(qRgb(v, v, v));
    }
    // Tints from the cube's red (204, 0, 0) towards white: v = 96 gives 204 + 51 * 96 / 255 = 223,
    // so (223, 96, 96).
    for (int v : {32, 96, 144, 176, 216, 236}) entries.push_back(qRgb(204 + (255 - 204) * v / 255, v, v));
    for (QRgb extra : {qRgb(90, 90, 90), qRgb(230, 190, 60), qRgb(170, 120, 20), qRgb(245, 215, 170),
                       qRgb(120, 20, 30), qRgb(20, 50, 130), qRgb(60, 110, 200), qRgb(250, 240, 215),
                       qRgb(150, 20, 30), qRgb(225, 185, 110)})
        entries.push_back(extra);
    // Place them around the reserved entries.
    std::vector<QRgb> table(256, qRgb(0, 0, 0));
    std::vector<bool> reserved(256, false);
    table[FACE_WHITE] = qRgb(255, 255, 255);
    table[HIGHLIGHT_INDEX] = qRgb(255, 255, 0);
    table[DIMMED_INDEX] = qRgb(192, 192, 192);
    table[255] = KEY_COLOUR & 0xFFFFFF;
    for (int i : {FACE_WHITE, HIGHLIGHT_INDEX, DIMMED_INDEX, 255}) reserved[i] = true;
    std::size_t next = 0;
    // The 216 cube colours, 10 greys, 6 reds and 10 extras make 242 entries for the 252 places
    // beside four distinct reserved ones. The last ten stay black; entries beyond 252 would be
    // dropped without a message.
    for (int i = 0; i < 256 && next < entries.size(); ++i) {
        if (reserved[i]) continue;
        table[i] = entries[next++];
    }
    for (QRgb& c : table) c |= 0xFF000000u;
    return table;
}

// A weighted squared distance: a difference of 10 costs 400 in green, 300 in red and 200 in blue.
int distance(QRgb a, QRgb b) {
    int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

const std::vector<QRgb>& palette() {
    static const std::vector<QRgb> table = build_palette();
    return table;
}

int palette_index(QRgb colour, bool face_ground) {
    colour |= 0xFF000000u;
    if (colour == KEY_COLOUR) return 255;
    if (colour == 0xFFFFFFFFu && face_ground) return FACE_WHITE;
    static std::unordered_map<QRgb, int> cache;
    // The key needs no face_ground, because the one colour that depends on it, white on a face,
    // has already returned.
    auto it = cache.find(colour);
    if (it != cache.end()) return it->second;
    const auto& table = palette();
    int best = 0, best_d = -1;
    for (int i = 0; i < 256; ++i) {
        if (i == FACE_WHITE || i == HIGHLIGHT_INDEX || i == DIMMED_INDEX || i == 255) continue;
        int d = distance(colour, table[i]);
        // The strict comparison keeps the lowest index on a tie, so black finds the cube's entry
        // and not an unused black place at the end.
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = i;
        }
    }
    cache[colour] = best;
    return best;
}

// The picture must fit into the sheet at (x, y), as the columns are written without a bounds
// check. The conversion to RGB32 makes it valid to read a scan line as QRgb values.
void quantise_into(const QImage& rgb, QImage& indexed, int x, int y, bool face_ground) {
    QImage src = rgb.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < src.height(); ++row) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(row));
        uchar* out = indexed.scanLine(y + row);
        for (int col = 0; col < src.width(); ++col) out[x + col] = static_cast<uchar>(palette_index(in[col], face_ground));
    }
}

}  // namespace card_art
