/*
 * Builds the outlines of the four suits and gives their colours. Each unit_ function draws its
 * suit once around the origin at height 1, and suit_shape() scales that outline to the height
 * asked for. The result stays centred on the origin, so a caller has to move it into place.
 */
#include <QTransform>

#include "card_art.h"

namespace card_art {

namespace {

// Shapes on a unit box: x from -0.5 to 0.5, y from -0.5 (top) to 0.5.
QPainterPath unit_heart() {
    QPainterPath p;
    p.moveTo(0, 0.5);
    p.cubicTo(-0.12, 0.32, -0.5, 0.1, -0.5, -0.17);
    p.cubicTo(-0.5, -0.38, -0.36, -0.5, -0.24, -0.5);
    p.cubicTo(-0.12, -0.5, -0.03, -0.42, 0, -0.3);
    p.cubicTo(0.03, -0.42, 0.12, -0.5, 0.24, -0.5);
    p.cubicTo(0.36, -0.5, 0.5, -0.38, 0.5, -0.17);
    p.cubicTo(0.5, 0.1, 0.12, 0.32, 0, 0.5);
    p.closeSubpath();
    return p;
}

QPainterPath unit_spade() {
    QPainterPath p;
    p.moveTo(0, -0.5);
    p.cubicTo(0.12, -0.3, 0.5, -0.12, 0.5, 0.1);
    p.cubicTo(0.5, 0.27, 0.38, 0.36, 0.25, 0.36);
    // The lobe curls in to the stem at (0.04, 0.24), from where the stem widens to the foot at y =
    // 0.5. The left half repeats the same points with x negated, in reverse order.
    p.cubicTo(0.15, 0.36, 0.08, 0.31, 0.04, 0.24);
    p.cubicTo(0.05, 0.36, 0.11, 0.45, 0.2, 0.5);
    p.lineTo(-0.2, 0.5);
    p.cubicTo(-0.11, 0.45, -0.05, 0.36, -0.04, 0.24);
    p.cubicTo(-0.08, 0.31, -0.15, 0.36, -0.25, 0.36);
    p.cubicTo(-0.38, 0.36, -0.5, 0.27, -0.5, 0.1);
    p.cubicTo(-0.5, -0.12, -0.12, -0.3, 0, -0.5);
    p.closeSubpath();
    return p;
}

QPainterPath unit_diamond() {
    QPainterPath p;
    p.moveTo(0, -0.5);
    p.quadTo(0.14, -0.22, 0.39, 0);
    p.quadTo(0.14, 0.22, 0, 0.5);
    p.quadTo(-0.14, 0.22, -0.39, 0);
    p.quadTo(-0.14, -0.22, 0, -0.5);
    p.closeSubpath();
    return p;
}

QPainterPath unit_club() {
    QPainterPath p;
    // The parts overlap, and the default odd-even rule would leave holes where two of them cover
    // the same spot.
    p.setFillRule(Qt::WindingFill);
    const double r = 0.215;
    p.addEllipse(QPointF(0, -0.5 + r), r, r);
    p.addEllipse(QPointF(-0.5 + r, 0.08), r, r);
    p.addEllipse(QPointF(0.5 - r, 0.08), r, r);
    // The side leaves end at x = -0.07 and 0.07 and the top one at y = -0.07; this small disc
    // closes the gap between them.
    p.addEllipse(QPointF(0, 0.0), 0.13, 0.13);
    QPainterPath stem;
    stem.moveTo(-0.05, 0.05);
    stem.lineTo(0.05, 0.05);
    stem.cubicTo(0.06, 0.3, 0.11, 0.44, 0.2, 0.5);
    stem.lineTo(-0.2, 0.5);
    stem.cubicTo(-0.11, 0.44, -0.06, 0.3, -0.05, 0.05);
    stem.closeSubpath();
    p.addPath(stem);
    // Merges leaves, disc and stem into one outline, so that a pen drawn along it does not show
    // the edges inside.
    return p.simplified();
}

}  // namespace

QPainterPath suit_shape(int suit, double height) {
    QPainterPath unit;
    switch (suit) {
        case SPADES: unit = unit_spade(); break;
        case HEARTS: unit = unit_heart(); break;
        case DIAMONDS: unit = unit_diamond(); break;
        default: unit = unit_club(); break;
    }
    // Hearts are a little wider than high, as printed pips are.
    double sx = suit == HEARTS ? height * 1.04 : height * 0.98;
    // At height 50 a heart becomes 52 wide and a spade 49. The diamond spans 0.78 of its unit box,
    // so it comes out about 38 wide.
    return QTransform::fromScale(sx, height).map(unit);
}

QColor suit_colour(int suit) { return suit == HEARTS || suit == DIAMONDS ? CARD_RED : INK; }

}  // namespace card_art
