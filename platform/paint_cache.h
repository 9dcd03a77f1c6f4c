#pragma once
// Caches behind the drawing calls: facts of texts measured before, and the pixels that a drawing
// left on the same pixels before. Both give exactly what drawing anew would.
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/graphics.h"

namespace platform {

struct TextFacts {
    QString text;       // the bytes decoded
    int advance = 0;    // width of the text
    QRect ink;          // the glyphs' bounding box from the pen position on the baseline
    bool ink_known = false;
};

// Metrics of one font, shared by every font made from the same request.
struct FontTexts;
FontTexts* font_texts(const Font& f);
const QFontMetrics& font_texts_metrics(FontTexts* t);
int font_texts_height(FontTexts* t);
int font_texts_ascent(FontTexts* t);
// The facts of a text given as bytes of a code page (symbol: the suit codes of the "Symbol" face).
const TextFacts& text_facts(FontTexts* t, const char* bytes, int length, int code_page, bool symbol, bool with_ink);
int text_advance(FontTexts* t, const QString& text);
// The glyphs' bounding box of a text from the pen position on the baseline.
QRect text_ink(FontTexts* t, const QString& text);

// A drawing about to change the pixels of box (inside the picture) of img, described wholly by key.
// When the same drawing was made on the same pixels before, the pixels it left are put back and
// replayed() is true; otherwise draw, then call record().
class PaintMemo {
public:
    PaintMemo(QImage& img, const Rect& box, std::string key);
    bool replayed() const { return replayed_; }
    void record();

private:
    QImage& img_;
    Rect box_;
    std::string key_;
    std::vector<std::uint8_t> before_;
    std::uint64_t hash_ = 0;
    bool replayed_ = false;
    bool usable_ = false;
};

// Appends the fields of a drawing to a memo key.
void key_add(std::string& key, int v);
void key_add(std::string& key, const std::string& s);
void key_add(std::string& key, const FontSpec& s);
void key_add(std::string& key, Color c);


}  // namespace platform
