/*
 * Draws one deck into a single 8-bit sheet and turns indexed images into BMP file bytes.
 * draw_sheet() installs the shared palette first, then has each RGB card drawn and copied by
 * quantise_into() into its cell as palette indices. bmp_file_bytes() knows nothing of cards: it
 * writes headers, colour table and pixel rows, in that order, for the 8-bit image it is given.
 */
#include "card_art.h"

#include "../bmp_header.h"

namespace card_art {

const std::vector<DeckLanguage>& deck_languages() {
    // The corner letters of each language's cards; Greek and Japanese decks use the English ones.
    static const std::vector<DeckLanguage> list = {
        {"DA", "B", "D", "K", "E"},  {"DU", "B", "V", "H", "A"},  {"EN", "J", "Q", "K", "A"},
        {"FR", "V", "D", "R", "A"},  {"GE", "B", "D", "K", "A"},  {"IT", "F", "D", "R", "A"},
        {"SP", "J", "Q", "K", "A"},  {"NO", "J", "Q", "K", "A"},  {"SW", "Kn", "D", "K", "E"},
        {"GR", "W", "D", "K", "A"},  {"RO", "J", "Q", "K", "A"},  {"JA", "J", "Q", "K", "A"},
    };
    return list;
}

QImage draw_sheet(DeckStyle style, const DeckLanguage& lang) {
    QImage sheet(SHEET_W, SHEET_H, QImage::Format_Indexed8);
    QList<QRgb> table(palette().begin(), palette().end());
    sheet.setColorTable(table);
    sheet.fill(255);  // the key colour between the cells
    // Rows: clubs, diamonds, spades, hearts.
    const int row_suit[] = {CLUBS, DIAMONDS, SPADES, HEARTS};
    for (int row = 0; row < 4; ++row)
        for (int rank = 2; rank <= 14; ++rank)
            quantise_into(draw_face(style, lang, row_suit[row], rank), sheet, cell_x(rank), cell_y(row), true);
    // The fifth row holds the back, upright in the column of rank 2 and turned a quarter in that
    // of rank 3. With face_ground false its pure whites take the colour cube's white instead of
    // FACE_WHITE.
    QImage back = draw_back(style);
    quantise_into(back, sheet, cell_x(2), cell_y(4), false);
    QImage sideways = back.transformed(QTransform().rotate(90));
    quantise_into(sideways, sheet, cell_x(3), cell_y(4), false);
    return sheet;
}

std::vector<std::uint8_t> bmp_file_bytes(const QImage& indexed) {
    const int w = indexed.width(), h = indexed.height();
    // BMP rows are padded to a multiple of four bytes: a width of 70 gives (70 + 3) / 4 * 4 = 72.
    const std::uint32_t stride = static_cast<std::uint32_t>((w + 3) / 4 * 4);
    const std::uint32_t total = 14 + 40 + 256 * 4 + stride * static_cast<std::uint32_t>(h);
    std::vector<std::uint8_t> out;
    out.reserve(total);
    art_tools::put_bmp_headers(out, w, h, 8, stride, 256);
    const QList<QRgb> table = indexed.colorTable();
    // The header announces 256 colours, so a shorter table is filled up with black. Each entry is
    // stored as blue, green, red and a zero byte.
    for (int i = 0; i < 256; ++i) {
        QRgb c = i < table.size() ? table[i] : 0;
        out.push_back(static_cast<std::uint8_t>(qBlue(c)));
        out.push_back(static_cast<std::uint8_t>(qGreen(c)));
        out.push_back(static_cast<std::uint8_t>(qRed(c)));
        out.push_back(0);
    }
    for (int row = h - 1; row >= 0; --row) {
        const uchar* line = indexed.constScanLine(row);
        out.insert(out.end(), line, line + w);
        for (std::uint32_t pad = static_cast<std::uint32_t>(w); pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

}  // namespace card_art
