/*
 * Draws the faces of the cards and holds the geometry that faces, backs and the deck sheet share.
 * draw_face opens a cell with begin_card, draws the corner index twice, fills the middle with
 * pips, a court panel or an ace, and closes with finish_card. The rounded corner is defined once,
 * in CORNER, and inset_at carries it to both card_outline and finish_card, so the two agree on the
 * shape. Callers must end the painter between begin_card and finish_card.
 */
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "card_art.h"

namespace card_art {

// Columns are not evenly spaced: the pitch is 73, and some ranks add extra pixels that carry over
// to all later ones. Rank 4 starts at 148, rank 8 at 444 and rank 14 at 882, whose cell ends at
// 953, inside SHEET_W.
int cell_x(int rank) {
    int x = 73 * (rank - 2) + 1;
    if (rank >= 4) x += 1;
    if (rank >= 5) x += 1;
    if (rank >= 7) x += 1;
    if (rank >= 8) x += 2;
    return x;
}

// Rows of 96 pixels on a pitch of 98 leave a gap of two; row 4 starts at 393 and ends at 489,
// inside SHEET_H.
int cell_y(int row) { return row * 98 + 1; }

namespace {

// Left inset of the rounded corner, by row from the card's top or bottom edge.
constexpr int CORNER[] = {4, 2, 1, 1};

// Both ends use one table: in a card 96 high, rows 0 and 95 give 4, rows 1 and 94 give 2, and rows
// from 4 to 91 give 0.
int inset_at(int row, int h) {
    int from_edge = std::min(row, h - 1 - row);
    return from_edge < 4 ? CORNER[from_edge] : 0;
}

bool inside(int x, int y, int w, int h) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    int in = inset_at(y, h);
    return x >= in && x < w - in;
}

// The 40-pixel size is only a working size, since draw_index scales the outlines down; hinting for
// that size would distort them. Only the plain style has a narrow face, so the fancy one relies on
// draw_index's squeeze.
QFont index_font(DeckStyle style, bool narrow) {
    QString family = style == DeckStyle::Plain ? QStringLiteral("Liberation Sans") : QStringLiteral("Liberation Serif");
    if (narrow && style == DeckStyle::Plain) family = QStringLiteral("Liberation Sans Narrow");
    QFont f(family);
    f.setBold(true);
    f.setPixelSize(40);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString rank_text(const DeckLanguage& lang, int rank) {
    switch (rank) {
        case 11: return lang.jack;
        case 12: return lang.queen;
        case 13: return lang.king;
        case 14: return lang.ace;
        default: return QString::number(rank);
    }
}

// The corner index, drawn in the card's top-left corner; the caller turns the painter for the other.
// It stays within the 12 pixels a card shows when the hand is fanned.
void draw_index(QPainter& p, DeckStyle style, const DeckLanguage& lang, int suit, int rank) {
    const QString text = rank_text(lang, rank);
    const bool two = text.size() > 1;
    const QFont font = index_font(style, two);
    const QFontMetricsF fm(font);
    QPainterPath glyphs;
    glyphs.addText(0, 0, font, text);
    // Letters share one cap height; wide ones are narrowed to fit the corner.
    const double cap_px = 10.5;
    const double s = cap_px / fm.capHeight();
    QRectF box = glyphs.boundingRect();
    const double max_w = two ? 10.5 : 9.5;
    double sx = s;
    // The squeeze is horizontal only. If capitals measured 28 units, s would be 0.375; a text of
    // two characters 40 units wide would take 15 pixels, so sx drops to 10.5 / 40 = 0.2625.
    if (box.width() * s > max_w) sx = max_w / box.width();
    const double centre_x = 6.5;
    const double top = 4.0;
    QTransform t;
    // Qt applies the later call first, so points are scaled and then moved. The baseline lands at
    // 14.5, and the widest text spans 1.25 to 11.75, or 11.925 with the outline, just within the
    // 12 visible pixels.
    t.translate(centre_x - (box.left() + box.width() / 2) * sx, top + cap_px);
    t.scale(sx, s);
    const QPainterPath letters = t.map(glyphs);
    const QColor colour = suit_colour(suit);
    p.fillPath(letters, colour);
    // A hair of outline so that the small letters read as bold as printed indices do.
    p.strokePath(letters, QPen(colour, 0.35));
    const double suit_h = 9.0;
    QPainterPath pip = suit_shape(suit, suit_h);
    p.fillPath(pip.translated(centre_x, top + cap_px + 3.0 + suit_h / 2), colour);
}

void draw_pip(QPainter& p, int suit, double x, double y, double h, bool turned) {
    QPainterPath shape = suit_shape(suit, h);
    // The turn comes before the move because the shape is centred on the origin; turning it
    // afterwards would swing it away from its place.
    if (turned) shape = QTransform().rotate(180).map(shape);
    p.fillPath(shape.translated(x, y), suit_colour(suit));
}

void draw_spot_card(QPainter& p, int suit, int rank) {
    const double cx = 35.5, xl = 22.5, xr = 48.5;
    const double top = 17.0, bottom = 79.0, mid = 48.0;
    // Ranks 9 and 10 put four pips in each side column, at 17, 37.67, 58.33 and 79.
    const double q1 = top + (bottom - top) / 3, q2 = top + 2 * (bottom - top) / 3;
    std::vector<QPointF> at;
    auto pair = [&](double y) {
        at.push_back({xl, y});
        at.push_back({xr, y});
    };
    switch (rank) {
        case 2: at = {{cx, top}, {cx, bottom}}; break;
        case 3: at = {{cx, top}, {cx, mid}, {cx, bottom}}; break;
        case 4: pair(top); pair(bottom); break;
        case 5: pair(top); pair(bottom); at.push_back({cx, mid}); break;
        case 6: pair(top); pair(mid); pair(bottom); break;
        case 7: pair(top); pair(mid); pair(bottom); at.push_back({cx, (top + mid) / 2}); break;
        case 8:
            pair(top); pair(mid); pair(bottom);
            at.push_back({cx, (top + mid) / 2});
            at.push_back({cx, (mid + bottom) / 2});
            break;
        case 9: pair(top); pair(q1); pair(q2); pair(bottom); at.push_back({cx, mid}); break;
        case 10:
            pair(top); pair(q1); pair(q2); pair(bottom);
            at.push_back({cx, (top + q1) / 2});
            at.push_back({cx, (q2 + bottom) / 2});
            break;
        default: break;
    }
    const double h = rank >= 9 ? 12.0 : 13.0;
    // Pips below the middle are turned, as if seen from the other end; those exactly at mid stay
    // upright.
    for (const QPointF& c : at) draw_pip(p, suit, c.x(), c.y(), h, c.y() > mid + 0.5);
}

void draw_ace(QPainter& p, DeckStyle style, int suit) {
    const QPointF c(35.5, 48.0);
    if (suit != SPADES) {
        draw_pip(p, suit, c.x(), c.y(), 30.0, false);
        return;
    }
    // The ace of spades is the deck's show card: a large spade in a decorated ring.
    if (style == DeckStyle::Fancy) {
        p.setPen(QPen(QColor(170, 120, 20), 1.2));
        p.setBrush(QColor(250, 240, 215));
        p.drawEllipse(c, 19.5, 23.0);
        p.setPen(QPen(QColor(170, 120, 20), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 17.0, 20.5);
    } else {
        p.setPen(QPen(INK, 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 19.0, 22.5);
    }
    // The spade goes on after the ring, whose cream filling in the fancy style would otherwise
    // cover it.
    draw_pip(p, SPADES, c.x(), c.y() + 0.5, 34.0, false);
    // A white flourish inside the spade.
    QPainterPath inner = suit_shape(SPADES, 14.0).translated(c.x(), c.y() - 2.0);
    p.setPen(QPen(QColor(255, 255, 255), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(inner);
}

}  // namespace

// Builds the shape from one rectangle per pixel row, so its edges follow whole pixels; row 0 of a
// 71-wide card runs from 4 for 63 pixels.
QPainterPath card_outline(int w, int h) {
    QPainterPath path;
    for (int y = 0; y < h; ++y) {
        int in = inset_at(y, h);
        path.addRect(in, y, w - 2 * in, 1);
    }
    return path.simplified();
}

void begin_card(QImage& cell, QPainter& p) {
    cell.fill(QColor(255, 255, 255));
    p.begin(&cell);
    p.setRenderHint(QPainter::Antialiasing, true);
}

// Outside the rounded shape becomes the key colour; the shape's rim is the card's edge line.
void finish_card(QImage& cell) {
    const int w = cell.width(), h = cell.height();
    QImage out = cell.copy();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Both tests use geometry only, so whatever was painted on the rim or in the corners
            // is replaced by exact colours. In row 1, x = 0 and 1 become key colour, while 2 and 3
            // become edge: 2 has an outside neighbour to its left, 3 has one above.
            if (!inside(x, y, w, h)) {
                out.setPixel(x, y, KEY_COLOUR);
            } else if (!inside(x - 1, y, w, h) || !inside(x + 1, y, w, h) || !inside(x, y - 1, w, h) ||
                       !inside(x, y + 1, w, h)) {
                out.setPixel(x, y, CARD_EDGE.rgb());
            }
        }
    cell = out;
}

QImage draw_face(DeckStyle style, const DeckLanguage& lang, int suit, int rank) {
    QImage cell(CELL_W, CELL_H, QImage::Format_RGB32);
    QPainter p;
    begin_card(cell, p);
    draw_index(p, style, lang, suit, rank);
    p.save();
    // Moving to the far corner and turning maps (x, y) to (71 - x, 96 - y), so the second index
    // mirrors the first through the card's centre.
    p.translate(CELL_W, CELL_H);
    p.rotate(180);
    draw_index(p, style, lang, suit, rank);
    p.restore();
    if (rank <= 10) draw_spot_card(p, suit, rank);
    else if (rank <= 13) draw_court(p, style, suit, rank, QRectF(14.0, 8.0, 43.0, 80.0));
    else draw_ace(p, style, suit);
    p.end();
    finish_card(cell);
    return cell;
}

}  // namespace card_art
