/*
 * Draws a danger badge and a safe badge for each language as 8-bit pictures 30 pixels high.
 * draw_badges walks a table of words and calls draw_badge twice per row, which paints ground,
 * frame and lettering in RGB and then maps them onto the shared palette. Lettering becomes a path,
 * from a font or from katakana_path's strokes, so one piece of code centres and fills both kinds.
 * Qt fonts need a QGuiApplication to exist before draw_badges is called.
 */
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "card_art.h"

namespace card_art {

namespace {

const QColor DANGER_GROUND(204, 0, 0);
const QColor SAFE_GROUND(0, 102, 0);

// Katakana for the Japanese badges, drawn as strokes (no Japanese face is needed to build them).
// Strokes on a unit em box, each a list of points joined smoothly.
using Stroke = std::vector<QPointF>;
// Points run from 0 to 1 with y downwards. Each stroke needs at least one point, because
// katakana_path reads s[0] without a check. A character that has no case gives no strokes and
// shows as a blank of normal width.
std::vector<Stroke> katakana(QChar c) {
    switch (c.unicode()) {
        case 0x30CF:  // ha
            return {{{0.38, 0.28}, {0.3, 0.55}, {0.1, 0.82}}, {{0.6, 0.28}, {0.75, 0.55}, {0.92, 0.78}}};
        case 0x30D0:  // ba: ha with the voicing marks
            return {{{0.36, 0.3}, {0.28, 0.56}, {0.08, 0.84}},
                    {{0.58, 0.3}, {0.72, 0.56}, {0.9, 0.8}},
                    {{0.74, 0.08}, {0.8, 0.2}},
                    {{0.88, 0.04}, {0.94, 0.16}}};
        case 0x30EB:  // ru
            return {{{0.32, 0.18}, {0.32, 0.5}, {0.26, 0.7}, {0.1, 0.86}},
                    {{0.58, 0.14}, {0.58, 0.82}, {0.75, 0.74}, {0.92, 0.6}}};
        case 0x30CE:  // no
            return {{{0.78, 0.16}, {0.62, 0.55}, {0.38, 0.76}, {0.14, 0.88}}};
        case 0x30F3:  // n
            return {{{0.16, 0.2}, {0.34, 0.36}}, {{0.14, 0.84}, {0.5, 0.7}, {0.72, 0.5}, {0.86, 0.26}}};
        default: return {};
    }
}

QPainterPath katakana_path(const QString& text, double em, double& advance) {
    QPainterPath all;
    double x = 0;
    for (QChar c : text) {
        for (const Stroke& s : katakana(c)) {
            QPainterPath line;
            line.moveTo(x + s[0].x() * em, s[0].y() * em);
            for (std::size_t i = 1; i < s.size(); ++i) {
                if (i + 1 < s.size()) {
                    // An inner point only bends the curve, which ends halfway to the next point,
                    // so the pieces meet without a corner. The first piece of ru runs from (0.32,
                    // 0.18) to (0.29, 0.6), pulled towards (0.32, 0.5).
                    QPointF mid = (s[i] + s[i + 1]) / 2;
                    line.quadTo(QPointF(x + s[i].x() * em, s[i].y() * em), QPointF(x + mid.x() * em, mid.y() * em));
                } else {
                    line.lineTo(x + s[i].x() * em, s[i].y() * em);
                }
            }
            QPainterPathStroker stroker;
            stroker.setWidth(em * 0.13);
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setJoinStyle(Qt::RoundJoin);
            all.addPath(stroker.createStroke(line));
        }
        x += em * 1.02;
    }
    advance = x;
    return all.simplified();
}

QImage draw_badge(bool danger, const QString& text, int width, bool japanese) {
    QImage rgb(width, 30, QImage::Format_RGB32);
    rgb.fill(danger ? DANGER_GROUND : SAFE_GROUND);
    QPainter p(&rgb);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 0, 0), 1.0));
    p.setBrush(Qt::NoBrush);
    // Centred on half pixels, a one-pixel pen fills whole pixels: black on the outermost ring,
    // white on the third, ground between them.
    p.drawRect(QRectF(0.5, 0.5, width - 1.0, 29.0));
    p.setPen(QPen(QColor(255, 255, 255), 1.0));
    p.drawRect(QRectF(2.5, 2.5, width - 5.0, 25.0));
    QPainterPath glyphs;
    if (japanese) {
        double advance = 0;
        // Nothing narrows this branch: four characters at 17 pixels advance 4 x 17.34 = 69.36,
        // which fits a badge of 100.
        glyphs = katakana_path(text, 17.0, advance);
    } else {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setBold(true);
        f.setPixelSize(40);
        QFontMetricsF fm(f);
        glyphs.addText(0, 0, f, text);
        // Capitals 11 pixels high, narrowed when the words are long.
        double s = 11.0 / fm.capHeight();
        QRectF box = glyphs.boundingRect();
        // Only the width gives way, never the height. If capitals measured 28 units, s would be
        // 0.39; words 300 units wide would then need 118 pixels, so a 100-pixel badge takes sx =
        // 88 / 300 = 0.29.
        double sx = std::min(s, (width - 12.0) / box.width());
        glyphs = QTransform::fromScale(sx, s).map(glyphs);
    }
    QRectF box = glyphs.boundingRect();
    glyphs.translate(width / 2.0 - box.center().x(), 15.0 - box.center().y());
    p.fillPath(glyphs, QColor(255, 255, 255));
    p.end();
    QImage indexed(width, 30, QImage::Format_Indexed8);
    QList<QRgb> table(palette().begin(), palette().end());
    indexed.setColorTable(table);
    // Passing false keeps the white lettering off FACE_WHITE, the entry that gets recoloured for
    // the deck variants.
    quantise_into(rgb, indexed, 0, 0, false);
    return indexed;
}

}  // namespace

std::vector<Badge> draw_badges() {
    struct Words {
        const char* suffix;
        QString danger, safe;
        int width;
        bool japanese;
    };
    const Words words[] = {
        {"", QStringLiteral("VULNERABLE"), QStringLiteral("NOT VULNERABLE"), 100, false},
        {"DU", QStringLiteral("KWETSBAAR"), QStringLiteral("NIET KWETSBAAR"), 100, false},
        {"JP", QString::fromUtf8("\u30D0\u30EB"), QString::fromUtf8("\u30CE\u30F3\u30D0\u30EB"), 100, true},
        {"SW", QStringLiteral("I ZONEN"), QString::fromUtf8("UTANF\u00D6R ZONEN"), 100, false},
        {"GE", QStringLiteral("IN GEFAHR"), QStringLiteral("NICHT IN GEFAHR"), 110, false},
        {"IT", QStringLiteral("IN ZONA"), QStringLiteral("IN PRIMA"), 100, false},
    };
    std::vector<Badge> out;
    for (const Words& w : words) {
        out.push_back({std::string("DANGER") + w.suffix, draw_badge(true, w.danger, w.width, w.japanese)});
        out.push_back({std::string("SAFE") + w.suffix, draw_badge(false, w.safe, w.width, w.japanese)});
    }
    return out;
}

}  // namespace card_art
