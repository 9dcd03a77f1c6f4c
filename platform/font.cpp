/*
 * Turns a font request (face, height, weight, width, style) into a Qt font and measures text with
 * it. A requested face is first mapped to a substitute family, then the height is converted to a
 * pixel size and the result is kept in the Font's shared FontImpl. The measuring functions replace
 * an invalid Font with default_font, so they also work on an empty handle. Text widths come from
 * the per-font text cache rather than from Qt directly.
 */
#include "platform/font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/code_page.h"
#include "platform/font_impl.h"
#include "platform/paint_cache.h"

namespace platform {

namespace {
std::string lower_case(const std::string& s) {
    std::string f;
    // The cast matters for code page bytes above 127: std::tolower is undefined for negative
    // values.
    for (char c : s) f += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return f;
}
}  // namespace

// Narrower than the family mapping: "wingdings" shares the substitute family but is not treated as
// a symbol face here.
bool is_symbol_face(const std::string& face) { return lower_case(face) == "symbol"; }

QString family_for_face(const std::string& face) {
    std::string f = lower_case(face);
    if (f == "times new roman" || f == "times" || f == "serif") return QStringLiteral("Liberation Serif");
    if (f == "courier new" || f == "courier" || f == "monospace") return QStringLiteral("Liberation Mono");
    // Verdana's wide, open letters are closest to DejaVu Sans, which grew from the same design ideas.
    if (f == "verdana") return QStringLiteral("DejaVu Sans");
    // The suit symbols are not in the Liberation faces.
    if (f == "symbol" || f == "wingdings") return QStringLiteral("DejaVu Sans");
    // Any other name, an empty one included, ends up here.
    return QStringLiteral("Liberation Sans");
}

namespace {

// Ascent plus descent of a family per pixel of em size.
double cell_per_em(const QString& family, int weight, bool italic) {
    // The ratio depends on family, weight and slant but not on size, so one probe at 200 pixels
    // serves every height.
    static std::map<std::tuple<QString, int, bool>, double> cache;
    auto key = std::make_tuple(family, weight, italic);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    QFont probe(family);
    probe.setPixelSize(200);
    probe.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    probe.setItalic(italic);
    QFontMetricsF fm(probe);
    // The fallback keeps the ratio above zero, since build_qfont divides by it.
    double ratio = fm.height() > 0 ? fm.height() / 200.0 : 1.15;
    cache[key] = ratio;
    return ratio;
}

QFont build_qfont(const FontSpec& s) {
    QString family = family_for_face(s.face);
    QFont f(family);
    f.setStyleStrategy(QFont::PreferAntialias);
    // Text is measured a character at a time, as the page layout adds widths up: no kerning.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    int weight = s.weight <= 0 ? 400 : std::clamp(s.weight, 1, 1000);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    f.setStrikeOut(s.strikeout);
    int px;
    if (s.height < 0) {
        px = -s.height;  // the character height is the em size
    } else if (s.height > 0) {
        // A positive height is the whole cell, ascent plus descent, so it is scaled down to the
        // em: 16 with a ratio of 1.15 gives 13.9, rounded to 14.
        px = static_cast<int>(std::lround(s.height / cell_per_em(family, weight, s.italic)));
    } else {
        px = 13;
    }
    f.setPixelSize(std::max(1, px));
    // Measured after the pixel size is set, because the stretch is a percentage of the natural
    // average width: 6 wanted over 8 natural gives 75.
    if (s.width > 0) {
        QFontMetricsF fm(f);
        double avg = fm.averageCharWidth();
        if (avg > 0) f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * s.width / avg)), 1, 4000));
    }
    return f;
}

}  // namespace

Font::Font() = default;

Font::Font(const FontSpec& spec) : impl_(std::make_shared<FontImpl>()) {
    impl_->spec = spec;
    impl_->qfont = build_qfont(spec);
    impl_->symbol = is_symbol_face(spec.face);
    if (impl_->symbol) {
        QFontMetricsF fm(impl_->qfont);
        const QRectF ink = fm.boundingRect(QChar(0x2660));
        const double em = impl_->qfont.pixelSize();
        // Distance from the top of the cell to the bottom of the spade's ink; the rectangle is
        // relative to the baseline. With em 20, ascent 17 and ink bottom 1, the drop is 2.
        const double ink_bottom = fm.ascent() + ink.bottom();
        impl_->baseline_drop = std::max(0, static_cast<int>(std::lround(em - ink_bottom)));
    }
}

bool Font::valid() const { return impl_ != nullptr; }

const FontSpec& Font::spec() const {
    static const FontSpec none;
    return impl_ ? impl_->spec : none;
}

const Font& default_font() {
    static const Font f([] {
        FontSpec s;
        s.height = 16;
        s.weight = 700;
        s.face = "MS Sans Serif";
        return s;
    }());
    return f;
}

FontMetrics font_metrics(const Font& font) {
    const Font& f = font.valid() ? font : default_font();
    QFontMetrics fm(f.impl()->qfont);
    FontMetrics m;
    m.ascent = fm.ascent();
    m.descent = fm.descent();
    m.height = fm.height();
    // Clamped because the em can exceed the cell height in some fonts.
    m.internal_leading = std::max(0, fm.height() - f.impl()->qfont.pixelSize());
    m.average_width = fm.averageCharWidth();
    return m;
}

Size measure_text(const Font& font, const std::string& bytes) {
    const Font& f = font.valid() ? font : default_font();
    // Charset 238 fixes the code page to 1250 whatever the current text code page is.
    int cp = f.spec().charset == 238 ? 1250 : text_code_page();
    FontTexts* texts = font_texts(f);
    const TextFacts& facts =
        text_facts(texts, bytes.data(), static_cast<int>(bytes.size()), cp, f.impl()->symbol, false);
    return Size{facts.advance, font_texts_height(texts)};
}

std::string font_family_used(const Font& font) {
    const Font& f = font.valid() ? font : default_font();
    return QFontInfo(f.impl()->qfont).family().toStdString();
}

// QFontInfo reports the family Qt really matched, so this is false when the mapped substitute is
// not installed.
bool font_face_available(const Font& font) {
    const Font& f = font.valid() ? font : default_font();
    return QFontInfo(f.impl()->qfont).family() == family_for_face(f.spec().face);
}

}  // namespace platform
