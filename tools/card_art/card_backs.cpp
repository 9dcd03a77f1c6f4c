/*
 * Paints the two card backs, a blue lattice with a star medallion and a red diamond pattern with
 * the four suits in an oval. draw_back gets a white cell and an open painter from begin_card, lets
 * one of the two painters fill the inner field, and has finish_card cut the corners and draw the
 * rim. The field stops short of the cell's edge, so a white margin remains around it.
 */
#include <QPainter>

#include <cmath>

#include "card_art.h"

namespace card_art {

namespace {

void plain_back(QPainter& p) {
    const QColor blue(20, 50, 130), light(60, 110, 200);
    const QRectF field(4.0, 4.0, CELL_W - 8.0, CELL_H - 8.0);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawRoundedRect(field, 3.0, 3.0);
    p.save();
    // The lattice is clipped to x from 6 to 65, and the white line drawn later covers 5 to 6 and
    // 65 to 66, so the two meet along the straight sides.
    p.setClipRect(field.adjusted(2.0, 2.0, -2.0, -2.0));
    // A fine diagonal lattice.
    p.setPen(QPen(light, 1.0));
    // Starting at -CELL_H brings in the diagonals that enter through the left side: the one from d
    // = -48 crosses x = 0 at y = 48.
    for (double d = -CELL_H; d < CELL_W + CELL_H; d += 6.0) {
        p.drawLine(QPointF(d, 0), QPointF(d + CELL_H, CELL_H));
        p.drawLine(QPointF(d, CELL_H), QPointF(d + CELL_H, 0));
    }
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(field.adjusted(1.5, 1.5, -1.5, -1.5), 2.0, 2.0);
    // A medallion in the middle.
    const QPointF c(CELL_W / 2.0, CELL_H / 2.0);
    p.setPen(QPen(QColor(255, 255, 255), 1.2));
    p.setBrush(blue);
    p.drawEllipse(c, 14.0, 19.0);
    p.setPen(QPen(light, 1.0));
    p.drawEllipse(c, 11.0, 16.0);
    QPainterPath star;
    for (int i = 0; i < 8; ++i) {
        // Radii 10 and 4 alternate every 45 degrees from the top, giving four points. With x
        // squeezed to 0.8, the first three corners are about (35.5, 38), (37.8, 45.2) and (43.5,
        // 48).
        double a = i * M_PI / 4, r = (i % 2 == 0) ? 10.0 : 4.0;
        QPointF pt(c.x() + r * std::sin(a) * 0.8, c.y() - r * std::cos(a));
        if (i == 0) star.moveTo(pt);
        else star.lineTo(pt);
    }
    star.closeSubpath();
    p.fillPath(star, QColor(255, 255, 255));
}

void fancy_back(QPainter& p) {
    const QColor red(150, 20, 30), dark(120, 20, 30), gold(230, 190, 60), cream(250, 240, 215);
    const QRectF field(3.0, 3.0, CELL_W - 6.0, CELL_H - 6.0);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawRect(field);
    p.save();
    p.setClipRect(field.adjusted(3.0, 3.0, -3.0, -3.0));
    // Diamonds in a lattice, each with a gold dot.
    const double step = 8.0;
    for (double y = 0; y < CELL_H + step; y += step)
        for (double x = 0; x < CELL_W + step; x += step) {
            // Odd rows shift by half a step: the row at y = 8 starts at x = 4. Diamonds 7 wide on
            // a step of 8 leave a pixel of red between neighbours.
            double ox = (static_cast<int>(y / step) % 2) ? step / 2 : 0;
            QPointF c(x + ox, y);
            QPainterPath d;
            d.moveTo(c.x(), c.y() - 3.5);
            d.lineTo(c.x() + 3.5, c.y());
            d.lineTo(c.x(), c.y() + 3.5);
            d.lineTo(c.x() - 3.5, c.y());
            d.closeSubpath();
            p.fillPath(d, dark);
            p.setPen(Qt::NoPen);
            p.setBrush(gold);
            p.drawEllipse(c, 0.9, 0.9);
        }
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 1.0));
    p.drawRect(field.adjusted(1.5, 1.5, -1.5, -1.5));
    p.drawRect(field.adjusted(4.0, 4.0, -4.0, -4.0));
    // A cream oval with the four suits.
    const QPointF c(CELL_W / 2.0, CELL_H / 2.0);
    p.setPen(QPen(gold, 1.4));
    p.setBrush(cream);
    p.drawEllipse(c, 15.0, 21.0);
    const struct { int suit; double dx, dy; } suits[] = {{SPADES, 0, -9}, {HEARTS, 7, 0}, {CLUBS, 0, 9}, {DIAMONDS, -7, 0}};
    for (const auto& s : suits)
        p.fillPath(suit_shape(s.suit, 8.0).translated(c.x() + s.dx, c.y() + s.dy), suit_colour(s.suit));
}

}  // namespace

QImage draw_back(DeckStyle style) {
    QImage cell(CELL_W, CELL_H, QImage::Format_RGB32);
    QPainter p;
    begin_card(cell, p);
    if (style == DeckStyle::Plain) plain_back(p);
    else fancy_back(p);
    // The painter must end first, because finish_card assigns a new image to the cell.
    p.end();
    finish_card(cell);
    return cell;
}

}  // namespace card_art
