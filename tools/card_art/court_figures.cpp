/*
 * Draws the jack, queen and king as double-ended figures in a framed panel. draw_court calls
 * figure_half twice, the second time with the painter turned by 180 degrees, and clips each call
 * along a slanted middle line so that the halves interlock. figure_half paints from back to front,
 * robe, collar, hair, face, then headgear, held object and suit, so the order of its steps decides
 * what covers what. Its coordinates are fixed for a box 43 wide and 40 high and are not scaled, so
 * the panel has to be 43 by 80, as draw_face passes it.
 */
#include <QPainter>

#include "card_art.h"

namespace card_art {

namespace {

const QColor GOLD(230, 190, 60);
const QColor GOLD_DARK(170, 120, 20);
const QColor SKIN(245, 215, 170);
const QColor BLUE(20, 50, 130);
const QColor LIGHT_BLUE(60, 110, 200);
const QColor CREAM(250, 240, 215);
const QColor HAIR(120, 20, 30);
const QColor BEARD(225, 185, 110);

// Colours of one figure: main for the body, other for contrasting parts.
struct Robe {
    QColor main, trim, other;
};

Robe robe_for(int suit, int rank) {
    bool red = suit == HEARTS || suit == DIAMONDS;
    // Kings and jacks wear the suit's colour, queens the other one, as printed courts vary them.
    bool suit_colour_robe = rank != 12;
    // Equal flags give red. The king of hearts is a red suit in its own colour, so red; the queen
    // of spades is a black suit in the opposite colour, also red; the queen of hearts comes out
    // blue.
    QColor main = (red == suit_colour_robe) ? CARD_RED : BLUE;
    QColor other = main == CARD_RED ? BLUE : CARD_RED;
    return Robe{main, GOLD, other};
}

QPen ink(double w = 0.8) { return QPen(INK, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Tips and notches alternate across the width, starting and ending on a tip. With w = 13 and 3
// points the step is 3.25, giving five corners: tips at -6.5, 0 and 6.5 from cx, notches between
// them at 45% of the height. At least 2 points are needed, since 1 would divide by zero.
void crown(QPainter& p, double cx, double base, double w, double h, int points) {
    QPainterPath c;
    c.moveTo(cx - w / 2, base);
    double step = w / (2 * (points - 1));
    for (int i = 0; i < 2 * points - 1; ++i) {
        double x = cx - w / 2 + i * step;
        double y = (i % 2 == 0) ? base - h : base - h * 0.45;
        c.lineTo(x, y);
    }
    c.lineTo(cx + w / 2, base);
    c.closeSubpath();
    p.setPen(ink(0.7));
    p.setBrush(GOLD);
    p.drawPath(c);
    p.setPen(Qt::NoPen);
    p.setBrush(CARD_RED);
    p.drawEllipse(QPointF(cx, base - 1.2), 1.0, 1.0);
}

// One half of the figure, in a box 43 wide and 40 high; the other half is the same turned.
void figure_half(QPainter& p, DeckStyle style, int suit, int rank) {
    const Robe robe = robe_for(suit, rank);
    const double cx = 21.5;
    const double head_y = 18.0, head_rx = 5.8, head_ry = 6.6;

    // Shoulders and robe, cut by the panel's middle line.
    QPainterPath body;
    // The body runs down to 42, past the half's 40, because the slanted cut lies lower on the
    // left, at 43 on the panel's edge. Ending at 40 would leave a gap there.
    body.moveTo(6.0, 42.0);
    body.lineTo(6.0, 34.0);
    body.quadTo(6.5, 28.0, 13.0, 27.0);
    body.lineTo(30.0, 27.0);
    body.quadTo(36.5, 28.0, 37.0, 34.0);
    body.lineTo(37.0, 42.0);
    body.closeSubpath();
    p.setPen(ink());
    p.setBrush(robe.main);
    p.drawPath(body);
    // Front of the robe in the second colour, with a gold edge.
    QPainterPath front;
    front.moveTo(cx - 4.5, 27.5);
    front.lineTo(cx + 4.5, 27.5);
    front.lineTo(cx + 7.0, 42.0);
    front.lineTo(cx - 7.0, 42.0);
    front.closeSubpath();
    p.setPen(QPen(GOLD_DARK, 0.9));
    p.setBrush(rank == 11 ? GOLD : robe.other);
    p.drawPath(front);
    if (rank == 11) {
        // The jack's doublet is striped.
        p.setPen(QPen(robe.other, 1.3));
        // Stripes fall at 31, 34.5, 38 and 41.5; the cut trims whatever passes the middle line.
        for (double y = 31.0; y < 42.0; y += 3.5) p.drawLine(QPointF(cx - 5.5, y), QPointF(cx + 5.5, y));
    } else {
        p.setPen(QPen(GOLD, 1.1));
        p.drawLine(QPointF(cx, 28.0), QPointF(cx, 42.0));
        p.setPen(Qt::NoPen);
        p.setBrush(GOLD);
        for (double y = 31.0; y < 42.0; y += 4.0) p.drawEllipse(QPointF(cx, y), 1.0, 1.0);
    }
    // Gold hem on the shoulders.
    p.setPen(QPen(GOLD, 1.0));
    p.drawLine(QPointF(7.5, 33.0), QPointF(12.0, 28.5));
    p.drawLine(QPointF(35.5, 33.0), QPointF(31.0, 28.5));

    // A collar: ermine for the king, lace for the queen, the second colour for the jack.
    QPainterPath collar;
    collar.moveTo(cx - 8.0, 26.5);
    collar.quadTo(cx, 33.0, cx + 8.0, 26.5);
    // The second curve returns with a shallower bend than the first, which leaves a crescent, 27.5
    // to 29.75 at its centre.
    collar.quadTo(cx, 28.5, cx - 8.0, 26.5);
    p.setPen(ink(0.6));
    p.setBrush(rank == 11 ? robe.other : QColor(255, 255, 255));
    p.drawPath(collar);
    if (rank == 13) {
        p.setPen(Qt::NoPen);
        p.setBrush(INK);
        for (double dx : {-4.5, 0.0, 4.5}) p.drawEllipse(QPointF(cx + dx, 28.3 + (dx == 0 ? 1.8 : 0)), 0.6, 0.6);
    }

    // Hair behind the head: long for the queen.
    p.setPen(Qt::NoPen);
    p.setBrush(HAIR);
    if (rank == 12) {
        QPainterPath hair;
        hair.moveTo(cx - 6.5, 14.0);
        hair.cubicTo(cx - 9.5, 20.0, cx - 9.0, 25.0, cx - 6.5, 27.0);
        hair.lineTo(cx + 6.5, 27.0);
        hair.cubicTo(cx + 9.0, 25.0, cx + 9.5, 20.0, cx + 6.5, 14.0);
        hair.closeSubpath();
        p.drawPath(hair);
    }
    // Every rank gets this ellipse, under the face. It is one unit wider on each side and sits 1.2
    // higher, so hair shows above and beside the face but not below the chin.
    p.drawEllipse(QPointF(cx, head_y - 1.2), head_rx + 1.0, head_ry + 0.4);

    // Face.
    p.setPen(ink(0.7));
    p.setBrush(SKIN);
    p.drawEllipse(QPointF(cx, head_y), head_rx, head_ry);
    p.setPen(Qt::NoPen);
    p.setBrush(INK);
    p.drawEllipse(QPointF(cx - 2.2, head_y - 0.8), 0.7, 0.7);
    p.drawEllipse(QPointF(cx + 2.2, head_y - 0.8), 0.7, 0.7);
    p.setPen(QPen(QColor(170, 120, 20), 0.7));
    p.drawLine(QPointF(cx, head_y - 0.3), QPointF(cx - 0.6, head_y + 1.8));
    p.setPen(QPen(CARD_RED, 0.9));
    p.drawLine(QPointF(cx - 1.4, head_y + 3.4), QPointF(cx + 1.4, head_y + 3.4));

    if (rank == 13) {
        // The king's beard and moustache.
        QPainterPath beard;
        beard.moveTo(cx - 5.6, head_y + 1.0);
        beard.cubicTo(cx - 4.5, head_y + 10.0, cx + 4.5, head_y + 10.0, cx + 5.6, head_y + 1.0);
        // As with the collar, a deep curve and a shallower return make a crescent, here leaving
        // the middle of the face open.
        beard.cubicTo(cx + 3.0, head_y + 5.2, cx - 3.0, head_y + 5.2, cx - 5.6, head_y + 1.0);
        p.setPen(ink(0.5));
        p.setBrush(BEARD);
        p.drawPath(beard);
        // The base lies at 12.9, below the head's top at 11.4, so the crown sits on the head
        // instead of floating above it.
        crown(p, cx, head_y - head_ry + 1.5, 13.0, 8.5, 3);
        // Sceptre in his hand.
        p.setPen(QPen(GOLD_DARK, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(34.5, 9.0), QPointF(34.5, 36.0));
        p.setPen(ink(0.6));
        p.setBrush(GOLD);
        p.drawEllipse(QPointF(34.5, 7.0), 2.2, 2.2);
        p.setBrush(SKIN);
        // The hand comes after the shaft, so that it appears to close around it; the flower and
        // the halberd follow the same order.
        p.drawEllipse(QPointF(34.5, 33.0), 2.2, 2.0);
    } else if (rank == 12) {
        crown(p, cx, head_y - head_ry + 1.2, 10.0, 5.0, 3);
        // A flower in her hand.
        p.setPen(QPen(QColor(0, 102, 0), 0.9));
        p.drawLine(QPointF(34.5, 33.0), QPointF(35.0, 15.0));
        p.setPen(ink(0.5));
        // The flower takes a colour that stands out from the robe: light blue on red, red on blue.
        p.setBrush(robe.main == CARD_RED ? LIGHT_BLUE : CARD_RED);
        for (int i = 0; i < 5; ++i) {
            QTransform t;
            t.translate(35.0, 12.5);
            t.rotate(72.0 * i);
            // Each petal's centre is turned around the origin and then moved to the flower: petal
            // 0 lies at (35, 10.3), petal 1 at about (37.1, 11.8). The gold centre drawn
            // afterwards covers their inner ends.
            p.drawEllipse(t.map(QPointF(0, -2.2)), 1.7, 1.7);
        }
        p.setBrush(GOLD);
        p.drawEllipse(QPointF(35.0, 12.5), 1.2, 1.2);
        p.setBrush(SKIN);
        p.drawEllipse(QPointF(34.5, 33.0), 2.2, 2.0);
    } else {
        // The jack's cap with a feather, and a halberd.
        QPainterPath cap;
        cap.moveTo(cx - 8.0, head_y - 3.0);
        cap.cubicTo(cx - 6.5, head_y - 11.5, cx + 6.5, head_y - 11.5, cx + 8.0, head_y - 3.0);
        cap.closeSubpath();
        p.setPen(ink(0.7));
        p.setBrush(robe.main);
        p.drawPath(cap);
        p.setPen(QPen(GOLD, 1.2));
        p.drawLine(QPointF(cx - 7.5, head_y - 3.6), QPointF(cx + 7.5, head_y - 3.6));
        QPainterPath feather;
        feather.moveTo(cx + 3.0, head_y - 8.0);
        feather.cubicTo(cx + 8.0, head_y - 15.0, cx + 13.0, head_y - 13.0, cx + 14.5, head_y - 8.0);
        feather.cubicTo(cx + 10.0, head_y - 11.5, cx + 7.0, head_y - 10.0, cx + 3.0, head_y - 8.0);
        p.setPen(ink(0.5));
        // The feather is the only part of the figure that depends on the style.
        p.setBrush(style == DeckStyle::Fancy ? GOLD : QColor(255, 255, 255));
        p.drawPath(feather);
        p.setPen(QPen(GOLD_DARK, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8.5, 10.0), QPointF(8.5, 38.0));
        QPainterPath blade;
        blade.moveTo(8.5, 3.5);
        blade.lineTo(11.8, 9.5);
        blade.lineTo(8.5, 8.0);
        blade.lineTo(5.2, 9.5);
        blade.closeSubpath();
        p.setPen(ink(0.5));
        p.setBrush(QColor(200, 200, 200));
        p.drawPath(blade);
        p.setBrush(SKIN);
        p.drawEllipse(QPointF(8.5, 33.0), 2.2, 2.0);
    }

    // The suit beside the figure's head.
    const double pip_x = rank == 11 ? 35.5 : 7.0;
    QPainterPath pip = suit_shape(suit, 8.0).translated(pip_x, 6.5);
    p.fillPath(pip, suit_colour(suit));
}

}  // namespace

void draw_court(QPainter& p, DeckStyle style, int suit, int rank, const QRectF& panel) {
    p.save();
    p.setClipRect(panel);
    p.fillRect(panel, style == DeckStyle::Fancy ? CREAM : QColor(255, 255, 255));
    for (int half = 0; half < 2; ++half) {
        p.save();
        if (half == 0) {
            p.translate(panel.left(), panel.top());
        } else {
            // From the bottom right corner, a half turn makes figure_half's coordinates run up and
            // to the left, so the same drawing fills the other half.
            p.translate(panel.right(), panel.bottom());
            p.rotate(180);
        }
        // Each half is clipped at the slanted middle line.
        QPainterPath keep;
        // For a height of 80 the cut falls from 43 on the left to 37 on the right. Turned by 180
        // degrees it lands on the same line, so the two regions meet without overlapping.
        keep.moveTo(0, 0);
        keep.lineTo(panel.width(), 0);
        keep.lineTo(panel.width(), panel.height() / 2 - 3.0);
        keep.lineTo(0, panel.height() / 2 + 3.0);
        keep.closeSubpath();
        // Intersecting keeps the panel's own clip in force; replacing it would drop that limit for
        // the figure.
        p.setClipPath(keep, Qt::IntersectClip);
        figure_half(p, style, suit, rank);
        p.restore();
    }
    p.setClipping(false);
    // The middle line and the frame.
    const QColor frame = style == DeckStyle::Fancy ? GOLD_DARK : suit_colour(suit);
    p.setPen(QPen(frame, 0.9));
    // Drawn after both halves, along the same slant as the cut, so it covers the seam.
    p.drawLine(QPointF(panel.left(), panel.center().y() + 3.0), QPointF(panel.right(), panel.center().y() - 3.0));
    p.setBrush(Qt::NoBrush);
    if (style == DeckStyle::Fancy) {
        p.setPen(QPen(GOLD_DARK, 1.0));
        p.drawRect(panel.adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(QPen(GOLD, 1.0));
        p.drawRect(panel.adjusted(2.0, 2.0, -2.0, -2.0));
    } else {
        p.setPen(QPen(frame, 1.0));
        p.drawRect(panel.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    // Gives the caller back its own clip, pen and brush, which the steps above have changed.
    p.restore();
}

}  // namespace card_art
