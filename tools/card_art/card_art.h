// Draws the program's own card decks and vulnerability badges as 8-bit BMP pictures.
#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace card_art {

// Palette indices the deck loader relies on.
inline constexpr int FACE_WHITE = 118;      // card-face ground, recoloured for the variants
inline constexpr int HIGHLIGHT_INDEX = 116; // what the highlighted copy turns it into
inline constexpr int DIMMED_INDEX = 121;    // what the dimmed copy turns it into
inline constexpr QRgb KEY_COLOUR = 0xFF319C00;  // RGB(49, 156, 0): transparent

// Deck sheet geometry.
inline constexpr int CELL_W = 71, CELL_H = 96;
inline constexpr int SHEET_W = 954, SHEET_H = 490;
int cell_x(int rank);  // rank 2..14
int cell_y(int row);   // 0 clubs, 1 diamonds, 2 spades, 3 hearts, 4 backs

enum Suit { SPADES = 1, HEARTS, DIAMONDS, CLUBS };
enum class DeckStyle { Plain, Fancy };

// Letters printed in the corners, by deck file suffix.
struct DeckLanguage {
    const char* suffix;
    QString jack, queen, king, ace;
};
const std::vector<DeckLanguage>& deck_languages();

// The fixed colour table every picture uses, and the mapping of drawn colours onto it.
const std::vector<QRgb>& palette();
// Nearest usable entry; pure white maps to FACE_WHITE only when face_ground is set.
int palette_index(QRgb colour, bool face_ground);
// Quantises an RGB picture into an 8-bit picture with the palette.
void quantise_into(const QImage& rgb, QImage& indexed, int x, int y, bool face_ground);

// Colours of the art.
QColor suit_colour(int suit);
inline const QColor INK{0, 0, 0};
inline const QColor CARD_RED{204, 0, 0};
inline const QColor CARD_EDGE{90, 90, 90};

// A suit symbol of the given height (width follows the shape), centred on the origin, pointing up.
QPainterPath suit_shape(int suit, double height);

// Cells drawn on a 71 x 96 RGB picture filled with the key colour.
QImage draw_face(DeckStyle style, const DeckLanguage& lang, int suit, int rank);
QImage draw_back(DeckStyle style);  // upright; the sideways back is this turned
// The card shape both faces and backs share (non-antialiased edge against the key colour).
QPainterPath card_outline(int w, int h);
void begin_card(QImage& cell, QPainter& p);
// Key colour outside the shape, the edge line on its rim.
void finish_card(QImage& cell);

// The court panel (jack 11, queen 12, king 13) inside the rectangle it is given.
void draw_court(QPainter& p, DeckStyle style, int suit, int rank, const QRectF& panel);

// Vulnerability badges: the picture name and its 8-bit picture.
struct Badge {
    std::string name;
    QImage picture;
};
std::vector<Badge> draw_badges();

// A whole deck sheet (8-bit, palette above) for one language.
QImage draw_sheet(DeckStyle style, const DeckLanguage& lang);

// An 8-bit BMP file of an indexed picture (bottom-up, full 256-entry colour table).
std::vector<std::uint8_t> bmp_file_bytes(const QImage& indexed);

}  // namespace card_art
