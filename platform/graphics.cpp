/*
 * Pictures, brushes and drawing on top of Qt's QImage and QPainter. A Bitmap holds its image
 * through a shared pointer, beside a 5-5-5 copy made on demand for indexed pictures and marked
 * stale when the pixels or the palette may change. A Canvas draws on one Bitmap in two ways:
 * through a QPainter opened when first needed, or by writing pixel rows itself, and the block
 * copies and single-pixel writes close the painter first. Outlines and text first ask a PaintMemo,
 * under a key naming what is drawn, whether the result can be replayed, and record it after
 * drawing. Copies clip to source, target and clip rectangle before any row is touched, then
 * combine whole rows with a raster operation.
 */
#include "platform/graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/code_page.h"
#include "platform/font_impl.h"
#include "platform/paint_cache.h"

namespace platform {

namespace {
// Holds 1252 or 1250 and nothing else, since the setter maps other values to 1252.
int g_code_page = 1252;
// Zero means no limit. It is checked when a Bitmap is built from a width and height; from_image
// and clone do not look at it.
long long g_picture_pixel_limit = 0;

// Rgb32 leaves the switch to share the final return, so a value outside the enumeration also gets
// a 32-bit format.
QImage::Format qt_format(PixelFormat f) {
    switch (f) {
        case PixelFormat::Rgb555: return QImage::Format_RGB555;
        case PixelFormat::Indexed8: return QImage::Format_Indexed8;
        case PixelFormat::Rgb32: break;
    }
    return QImage::Format_RGB32;
}

QColor qcolor(Color c) { return QColor(c.r, c.g, c.b); }
// The alpha byte is dropped, as Color has no place for it.
Color from_qrgb(QRgb v) { return Color{static_cast<std::uint8_t>(qRed(v)), static_cast<std::uint8_t>(qGreen(v)),
                                       static_cast<std::uint8_t>(qBlue(v))}; }
}  // namespace

// Zero and negative limits both switch the check off. Bitmaps that already exist are not affected.
void set_picture_pixel_limit(long long max_pixels) { g_picture_pixel_limit = max_pixels > 0 ? max_pixels : 0; }

void set_text_code_page(int code_page) { g_code_page = code_page == 1250 ? 1250 : 1252; }
int text_code_page() { return g_code_page; }

// ---- Bitmap ----

namespace {
// Keeps the top five bits of each channel: red in bits 10 to 14, green in 5 to 9, blue in 0 to 4.
// For example (255, 128, 8) gives 31, 16 and 1, packed as 0x7E01. Bit 15 stays clear, which the
// raster operations on 16-bit words count on.
quint16 pack555(QRgb v) {
    return static_cast<quint16>(((qRed(v) >> 3) << 10) | ((qGreen(v) >> 3) << 5) | (qBlue(v) >> 3));
}
}  // namespace

// The words hold good while ready is true. Clearing the flag keeps the storage, so a rebuild at
// the same size need not allocate.
struct Bitmap::Derived {
    std::vector<std::uint16_t> words;  // the 5-5-5 form of an indexed picture
    bool ready = false;
};

// Has to run for every change of pixels or palette, or words555 would go on handing out the old
// colours. It is cheap: the rebuild waits until the words are next asked for.
void Bitmap::pixels_changed() {
    if (derived_) derived_->ready = false;
}

// Returns null for a picture that is invalid or not indexed, and callers then convert rows
// themselves. The words are packed without row padding, unlike scan lines: in a picture 3 wide,
// pixel (1, 1) is word 1 * 3 + 1 = 4. The pointer belongs to the Bitmap, and its contents are out
// of date once the pixels change.
const std::uint16_t* Bitmap::words555() const {
    if (!valid() || !derived_ || image_->format() != QImage::Format_Indexed8) return nullptr;
    if (!derived_->ready) {
        const QList<QRgb> table = image_->colorTable();
        // All 256 slots start as black, so an index byte beyond a short palette reads black and
        // not past the table.
        quint16 colours[256] = {};
        for (int i = 0; i < 256 && i < table.size(); ++i) colours[i] = pack555(table[i]);
        const int w = image_->width(), h = image_->height();
        derived_->words.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        std::uint16_t* out = derived_->words.data();
        for (int y = 0; y < h; ++y, out += w) {
            const uchar* in = image_->constScanLine(y);
            for (int x = 0; x < w; ++x) out[x] = colours[in[x]];
        }
        derived_->ready = true;
    }
    return derived_->words.data();
}

Bitmap::Bitmap() = default;

// A size that is not positive, exceeds 16384 on a side or passes the pixel limit leaves the Bitmap
// invalid without raising an error. Callers find out through valid().
Bitmap::Bitmap(int width, int height, PixelFormat format) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return;
    // The product is taken in 64 bits to match the limit's type. A picture of exactly the limit is
    // still allowed.
    if (g_picture_pixel_limit > 0 && static_cast<long long>(width) * height > g_picture_pixel_limit) return;
    auto img = std::make_shared<QImage>(width, height, qt_format(format));
    if (img->isNull()) return;
    if (format == PixelFormat::Indexed8) {
        // A full table of 256 entries makes every possible index byte valid from the start. The
        // picture is black until set_palette gives the entries colours, whatever indices it holds.
        QList<QRgb> table(256, qRgb(0, 0, 0));
        img->setColorTable(table);
        img->fill(0);
    } else {
        img->fill(Qt::black);
    }
    image_ = std::move(img);
    derived_ = std::make_shared<Derived>();
}

// The image keeps its own format, which may be none of the three in PixelFormat. QImage shares
// pixel data between copies until one is written, so this costs little and later writes do not
// reach the caller's image. A null image gives an invalid Bitmap.
Bitmap Bitmap::from_image(const QImage& image) {
    Bitmap b;
    if (!image.isNull()) {
        b.image_ = std::make_shared<QImage>(image);
        b.derived_ = std::make_shared<Derived>();
    }
    return b;
}

bool Bitmap::valid() const { return image_ && !image_->isNull(); }
int Bitmap::width() const { return valid() ? image_->width() : 0; }
int Bitmap::height() const { return valid() ? image_->height() : 0; }

// Formats without a PixelFormat of their own, such as an ARGB32 image passed to from_image, are
// reported as Rgb32, and so is an invalid picture. Code that depends on the exact layout has to
// ask the QImage.
PixelFormat Bitmap::format() const {
    if (!valid()) return PixelFormat::Rgb32;
    switch (image_->format()) {
        case QImage::Format_RGB555: return PixelFormat::Rgb555;
        case QImage::Format_Indexed8: return PixelFormat::Indexed8;
        default: return PixelFormat::Rgb32;
    }
}

// Outside the picture the answer is black, which cannot be told from a black pixel.
Color Bitmap::pixel(int x, int y) const {
    if (!valid() || x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return Color{};
    return from_qrgb(image_->pixel(x, y));
}

void Bitmap::set_pixel(int x, int y, Color c) {
    if (!valid() || x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return;
    pixels_changed();
    if (image_->format() == QImage::Format_Indexed8) {
        // Nearest palette entry.
        const auto table = image_->colorTable();
        int best = 0;
        // Minus one means that no entry has been measured yet, so the first entry is taken
        // whatever its distance.
        long best_d = -1;
        for (int i = 0; i < table.size(); ++i) {
            long dr = qRed(table[i]) - c.r, dg = qGreen(table[i]) - c.g, db = qBlue(table[i]) - c.b;
            long d = dr * dr + dg * dg + db * db;
            // The strict comparison lets the lowest index win a tie. For (100, 0, 0), entries (90,
            // 0, 0) and (110, 0, 0) are both at distance 100, and the earlier one is kept.
            if (best_d < 0 || d < best_d) { best_d = d; best = i; }
        }
        image_->setPixel(x, y, static_cast<uint>(best));
        return;
    }
    image_->setPixel(x, y, qRgb(c.r, c.g, c.b));
}

void Bitmap::fill(Color c) {
    if (!valid()) return;
    // An indexed picture is left as it is, because no palette entry is looked up for the colour
    // here.
    if (image_->format() == QImage::Format_Indexed8) return;
    pixels_changed();
    image_->fill(qcolor(c));
}

// Copies the pixels and starts a fresh 5-5-5 form, so that writes to either picture do not show in
// the other. An invalid picture clones to an invalid one.
Bitmap Bitmap::clone() const {
    Bitmap b;
    if (valid()) {
        b.image_ = std::make_shared<QImage>(image_->copy());
        b.derived_ = std::make_shared<Derived>();
    }
    return b;
}

std::vector<Color> Bitmap::palette() const {
    std::vector<Color> out;
    if (!valid()) return out;
    for (QRgb v : image_->colorTable()) out.push_back(from_qrgb(v));
    return out;
}

// Replaces the colours and leaves the index bytes alone, so the picture changes its look without a
// pixel being written. The 5-5-5 words were made from the old table and have to be marked stale
// too.
void Bitmap::set_palette(const std::vector<Color>& colors) {
    if (!valid() || image_->format() != QImage::Format_Indexed8) return;
    QList<QRgb> table;
    for (const Color& c : colors) table.push_back(qRgb(c.r, c.g, c.b));
    pixels_changed();
    image_->setColorTable(table);
}

// Minus one stands for both a position outside the picture and a picture without indices; real
// indices run from 0 to 255.
int Bitmap::pixel_index(int x, int y) const {
    if (!valid() || image_->format() != QImage::Format_Indexed8) return -1;
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return -1;
    return image_->pixelIndex(x, y);
}

// The 5-5-5 form is marked stale when the row is handed out, not when it is written. A caller that
// keeps the pointer while words555 rebuilds must fetch the row again before writing more. Null
// means the picture is not indexed or the row does not exist.
std::uint8_t* Bitmap::index_row(int y) {
    if (!valid() || image_->format() != QImage::Format_Indexed8 || y < 0 || y >= image_->height()) return nullptr;
    pixels_changed();
    return image_->scanLine(y);
}

const std::uint8_t* Bitmap::index_row(int y) const {
    if (!valid() || image_->format() != QImage::Format_Indexed8 || y < 0 || y >= image_->height()) return nullptr;
    // constScanLine reads without making QImage copy shared pixels, and the 5-5-5 form stays good.
    return image_->constScanLine(y);
}

bool Bitmap::save_png(const std::string& path) const { return valid() && image_->save(QString::fromStdString(path), "PNG"); }

// This overload marks the 5-5-5 form stale even if the caller goes on to read only. Readers should
// go through a const Bitmap, as Rows555 does, to keep the form.
QImage& Bitmap::image() {
    static QImage empty;
    pixels_changed();
    // A Bitmap without an image yields one null QImage shared by all callers, so the reference can
    // be used but there is nothing to draw on.
    return image_ ? *image_ : empty;
}
const QImage& Bitmap::image() const {
    static const QImage empty;
    return image_ ? *image_ : empty;
}

// ---- Brush ----

Brush Brush::solid(Color c) {
    Brush b;
    b.style_ = BrushStyle::Solid;
    b.color_ = c;
    return b;
}

// An invalid tile gives back a default Brush and not a pattern without a picture.
Brush Brush::pattern(const Bitmap& tile) {
    Brush b;
    if (!tile.valid()) return b;
    b.style_ = BrushStyle::Pattern;
    b.tile_ = tile;
    return b;
}

Brush Brush::null() {
    Brush b;
    b.is_null_ = true;
    return b;
}

// ---- Canvas ----

Canvas::Canvas(Bitmap target) : target_(std::move(target)) {}
Canvas::Canvas(Canvas&&) noexcept = default;
Canvas& Canvas::operator=(Canvas&&) noexcept = default;
Canvas::~Canvas() {
    // QPainter has to be finished before the image it paints on goes away, so it is ended here
    // explicitly.
    if (painter_) painter_->end();
}

// QPainter cannot paint on an indexed image, so such a target counts as unusable here although the
// Bitmap itself is valid.
bool Canvas::valid() const { return target_.valid() && target_.format() != PixelFormat::Indexed8; }
Bitmap& Canvas::target() { return target_; }

// Opens the painter on first use and keeps it for later calls, until a method that writes pixels
// directly closes it. On an invalid canvas painter_ stays null, so callers check valid() before
// using it.
void Canvas::ensure_painter() {
    if (painter_ || !valid()) return;
    painter_ = std::make_unique<QPainter>(&target_.image());
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    // A new painter knows nothing of the clip set earlier, so it is put back each time one is
    // opened.
    if (has_clip_) painter_->setClipRect(QRect(clip_.left, clip_.top, clip_.width(), clip_.height()));
}

// The clip is stored as well as passed to the painter: the row-writing code reads it from here,
// and a painter opened later takes it over. A new clip replaces the old one and is not intersected
// with it. Null removes it, after which clip_ holds an old value that has_clip_ tells callers to
// ignore.
void Canvas::set_clip(const Rect* r) {
    has_clip_ = r != nullptr;
    if (r) clip_ = *r;
    if (!painter_) return;
    if (r) {
        painter_->setClipRect(QRect(r->left, r->top, r->width(), r->height()));
    } else {
        painter_->setClipping(false);
    }
}

// An empty rectangle draws nothing, which callers such as rectangle rely on when they pass one
// turned inside out.
void Canvas::fill_rect(const Rect& r, const Brush& b) {
    if (r.empty() || !valid()) return;
    if (b.style() == BrushStyle::Solid) {
        // Solid fills go straight to the rows: the same pixels as the painter's, without its set-up
        // or its threads.
        Rect area = rect_intersect(r, Rect{0, 0, target_.width(), target_.height()});
        // No painter is involved in writing rows, so the clip has to be applied by hand.
        if (has_clip_) area = rect_intersect(area, clip_);
        if (area.empty()) return;
        QImage& img = target_.image();
        const Color c = b.color();
        // One row is filled, the others copied from it.
        auto fill_rows = [&](auto v) {
            using P = decltype(v);
            // P is the pixel type, 16 or 32 bits by format, so adding area.left steps whole pixels
            // and not bytes.
            P* first = reinterpret_cast<P*>(img.scanLine(area.top)) + area.left;
            std::fill_n(first, area.width(), v);
            const std::size_t bytes = static_cast<std::size_t>(area.width()) * sizeof(P);
            for (int y = area.top + 1; y < area.bottom; ++y)
                std::memcpy(reinterpret_cast<P*>(img.scanLine(y)) + area.left, first, bytes);
        };
        if (img.format() == QImage::Format_RGB555) {
            fill_rows(static_cast<quint16>(((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3)));
            return;
        }
        if (img.format() == QImage::Format_RGB32) {
            fill_rows(static_cast<QRgb>(qRgb(c.r, c.g, c.b)));
            return;
        }
    }
    // Reached by pattern brushes, and by solid ones on a format with no row code above. Any other
    // brush style draws nothing.
    ensure_painter();
    QRect qr(r.left, r.top, r.width(), r.height());
    if (b.style() == BrushStyle::Solid) {
        painter_->fillRect(qr, qcolor(b.color()));
    } else if (b.style() == BrushStyle::Pattern) {
        // Pattern brushes tile from the picture's origin, as a window's brush origin is.
        painter_->fillRect(qr, QBrush(b.tile().image()));
    }
}

void Canvas::fill_rect(const Rect& r, Color c) { fill_rect(r, Brush::solid(c)); }

// The frame is one pixel wide and lies inside the rectangle, as right and bottom are exclusive.
// For {0, 0, 10, 5} the lower edge is row 4 and the right edge column 9.
void Canvas::frame_rect(const Rect& r, const Brush& b) {
    if (r.empty()) return;
    fill_rect(Rect{r.left, r.top, r.right, r.top + 1}, b);
    fill_rect(Rect{r.left, r.bottom - 1, r.right, r.bottom}, b);
    fill_rect(Rect{r.left, r.top, r.left + 1, r.bottom}, b);
    fill_rect(Rect{r.right - 1, r.top, r.right, r.bottom}, b);
}

// The pen's band lies wholly inside the given bounds and the brush fills what is left. From (0, 0)
// to (10, 8) with a pen of 2, the inside is {2, 2, 8, 6}. A Null pen has no band, so the brush
// fills the whole rectangle.
void Canvas::rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top || !valid()) return;
    int pw = pen_.style == PenStyle::Null ? 0 : std::max(1, pen_.width);
    fill_rect(Rect{left + pw, top + pw, right - pw, bottom - pw}, brush_);
    if (pw > 0) {
        Brush edge = Brush::solid(pen_.color);
        // The min and max keep each band within the bounds when the pen is thicker than the
        // rectangle: with a height of 3 and a pen of 5, the top band ends at row 3 and not 5.
        fill_rect(Rect{left, top, right, std::min(bottom, top + pw)}, edge);
        fill_rect(Rect{left, std::max(top, bottom - pw), right, bottom}, edge);
        fill_rect(Rect{left, top, std::min(right, left + pw), bottom}, edge);
        fill_rect(Rect{std::max(left, right - pw), top, right, bottom}, edge);
    }
}

// Uses painter_ without a check, so ensure_painter has to come first on a valid canvas.
void Canvas::apply_pen() {
    if (pen_.style == PenStyle::Null) {
        painter_->setPen(Qt::NoPen);
        return;
    }
    QPen p(qcolor(pen_.color));
    // Qt takes a width of 0 as a special cosmetic pen; raising it to 1 keeps to the width the
    // margins are worked out from.
    p.setWidth(std::max(1, pen_.width));
    p.setStyle(pen_.style == PenStyle::Dash ? Qt::DashLine : pen_.style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(p);
}

// Starts a key with the shape's number and with the pen and brush state that decides its pixels;
// the caller adds the coordinates. The numbers must differ between kinds of drawing: 1 to 3 are
// shapes, 10 and 11 texts. A pattern's tile is not in the key, so callers must not remember shapes
// drawn with a pattern brush.
std::string Canvas::shape_key(int kind) const {
    std::string key;
    key_add(key, kind);
    key_add(key, static_cast<int>(pen_.style));
    key_add(key, pen_.width);
    key_add(key, pen_.color);
    key_add(key, static_cast<int>(brush_.style()));
    key_add(key, brush_.color());
    return key;
}

// Cuts a rectangle to what can really change: the target, then the clip. An empty result means
// there is nothing to draw.
Rect Canvas::drawn_area(Rect r) const {
    r = rect_intersect(r, Rect{0, 0, target_.width(), target_.height()});
    if (has_clip_) r = rect_intersect(r, clip_);
    return r;
}

void Canvas::round_rectangle(int left, int top, int right, int bottom, int ew, int eh) {
    if (right <= left || bottom <= top || !valid()) return;
    // Outlines are stroked and smoothed: the same outline on the same pixels is not stroked again.
    const int m = std::max(1, pen_.width) + 1;
    // The margin leaves room for the stroke and its smoothing outside the bounds: a pen of 3
    // widens the area by 4 on each side.
    const Rect area = drawn_area(Rect{left - m, top - m, right + m, bottom + m});
    if (area.empty()) return;
    // The key cannot tell one tile from another, so a pattern brush bypasses the memo. The shape
    // is then drawn as an outline without a fill.
    if (brush_.style() == BrushStyle::Pattern) return draw_round_rectangle(area, left, top, right, bottom, ew, eh);
    std::string key = shape_key(1);
    for (int v : {left, top, right, bottom, ew, eh}) key_add(key, v);
    // The memo is set up before the first stroke and recorded after the last. The area given to it
    // has to hold every pixel the drawing can touch.
    PaintMemo memo(target_.image(), area, std::move(key));
    if (memo.replayed()) return;
    draw_round_rectangle(area, left, top, right, bottom, ew, eh);
    memo.record();
}

// Calls draw once for each band, so draw must give the same shape each time and leave the clip
// alone. The band clip replaces the canvas clip, so the area must already be cut by drawn_area.
// Rows 10 to 24 are drawn as 10 to 16, 16 to 22 and 22 to 24.
void Canvas::draw_in_bands(const Rect& area, const std::function<void()>& draw) {
    // Qt's raster engine hands a fill of many spans to its thread pool: drawn a band of a few rows
    // at a time, a shape never has that many. The clip keeps every pixel's coverage as it was.
    constexpr int BAND_ROWS = 6;
    for (int top = area.top; top < area.bottom; top += BAND_ROWS) {
        painter_->setClipRect(QRect(area.left, top, area.width(), std::min(BAND_ROWS, area.bottom - top)));
        draw();
    }
    // The painter outlives this call, so the canvas clip is put back; otherwise the last band
    // would cut off later drawing.
    if (has_clip_) painter_->setClipRect(QRect(clip_.left, clip_.top, clip_.width(), clip_.height()));
    else painter_->setClipping(false);
}

void Canvas::draw_round_rectangle(const Rect& area, int left, int top, int right, int bottom, int ew, int eh) {
    ensure_painter();
    apply_pen();
    // Brushes other than solid leave the inside unfilled.
    if (brush_.style() == BrushStyle::Solid) painter_->setBrush(qcolor(brush_.color()));
    else painter_->setBrush(Qt::NoBrush);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel shift puts a one-pixel stroke on pixel centres. For left 10 and right 20 the
    // box runs from 10.5 to 19.5, so the stroke covers pixels 10 to 19 and stays sharp on the
    // straight sides.
    const QRectF box(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
    // The corner sizes are full widths and heights of the corner ellipse, while Qt wants radii,
    // hence the halves.
    draw_in_bands(area, [&] { painter_->drawRoundedRect(box, ew / 2.0, eh / 2.0); });
    // The rest of the canvas draws without smoothing, so the hint is switched back off.
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

void Canvas::ellipse(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top || !valid()) return;
    const int m = std::max(1, pen_.width) + 1;
    const Rect area = drawn_area(Rect{left - m, top - m, right + m, bottom + m});
    if (area.empty()) return;
    std::string key = shape_key(2);
    for (int v : {left, top, right, bottom}) key_add(key, v);
    // Optional because a pattern brush must go without a memo; the recording at the end is skipped
    // in that case.
    std::optional<PaintMemo> memo;
    if (brush_.style() != BrushStyle::Pattern) {
        memo.emplace(target_.image(), area, std::move(key));
        if (memo->replayed()) return;
    }
    ensure_painter();
    apply_pen();
    if (brush_.style() == BrushStyle::Solid) painter_->setBrush(qcolor(brush_.color()));
    else painter_->setBrush(Qt::NoBrush);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    const QRectF box(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
    draw_in_bands(area, [&] { painter_->drawEllipse(box); });
    painter_->setRenderHint(QPainter::Antialiasing, false);
    if (memo) memo->record();
}

// Needs at least two points, and Qt joins the last back to the first. Unlike the ellipse, the
// shape is drawn without smoothing.
void Canvas::polygon(const std::vector<Point>& points) {
    if (points.size() < 2 || !valid()) return;
    // Starts from the first point so the bounds do not take in the origin by accident. Right and
    // bottom hold the largest coordinate itself, not one past it; the margin of at least 2 makes
    // up for that.
    Rect bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    std::string key = shape_key(3);
    for (const Point& p : points) {
        bounds = Rect{std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x),
                      std::max(bounds.bottom, p.y)};
        // The points go into the key in their order, because the same points joined differently
        // make another shape.
        key_add(key, p.x);
        key_add(key, p.y);
    }
    const int m = std::max(1, pen_.width) + 1;
    const Rect area = drawn_area(Rect{bounds.left - m, bounds.top - m, bounds.right + m, bounds.bottom + m});
    if (area.empty()) return;
    std::optional<PaintMemo> memo;
    if (brush_.style() != BrushStyle::Pattern) {
        memo.emplace(target_.image(), area, std::move(key));
        if (memo->replayed()) return;
    }
    ensure_painter();
    apply_pen();
    if (brush_.style() == BrushStyle::Solid) painter_->setBrush(qcolor(brush_.color()));
    else painter_->setBrush(Qt::NoBrush);
    QPolygon poly;
    for (const Point& p : points) poly << QPoint(p.x, p.y);
    draw_in_bands(area, [&] { painter_->drawPolygon(poly); });
    if (memo) memo->record();
}

void Canvas::move_to(int x, int y) { current_ = Point{x, y}; }

// The current point moves to the end on every path, even with a Null pen or an invalid canvas, so
// a chain of calls stays connected.
void Canvas::line_to(int x, int y) {
    if (!valid()) {
        current_ = Point{x, y};
        return;
    }
    ensure_painter();
    if (pen_.style != PenStyle::Null) {
        apply_pen();
        int w = std::max(1, pen_.width);
        if (w == 1 && (current_.x == x || current_.y == y)) {
            // Straight one-pixel lines: the end point is left out.
            int x0 = current_.x, y0 = current_.y;
            Rect r;
            // The end point is left out in both directions. From (2, 5) to (6, 5) columns 2 to 5
            // are filled; from (6, 5) back to (2, 5) the rectangle starts at x + 1 and fills
            // columns 3 to 6. A line to its own start gives an empty rectangle and draws nothing.
            if (y0 == y) r = x >= x0 ? Rect{x0, y0, x, y0 + 1} : Rect{x + 1, y0, x0 + 1, y0 + 1};
            else r = y >= y0 ? Rect{x0, y0, x0 + 1, y} : Rect{x0, y + 1, x0 + 1, y0 + 1};
            fill_rect(r, pen_.color);
        } else {
            painter_->drawLine(QPoint(current_.x, current_.y), QPoint(x, y));
        }
    }
    current_ = Point{x, y};
}

void Canvas::set_pixel(int x, int y, Color c) {
    if (has_clip_ && !clip_.contains(Point{x, y})) return;
    // The painter is closed before the image is written behind its back. The next painter call
    // opens a new one with the same clip.
    if (painter_) painter_->end(), painter_.reset();
    target_.set_pixel(x, y, c);
}

Color Canvas::pixel(int x, int y) const { return target_.pixel(x, y); }

// An invalid target has no width, so the first intersection comes out empty and the method
// returns.
void Canvas::invert_rect(const Rect& r) {
    Rect c = rect_intersect(r, Rect{0, 0, target_.width(), target_.height()});
    if (has_clip_) c = rect_intersect(c, clip_);
    if (c.empty()) return;
    if (painter_) painter_->end(), painter_.reset();
    QImage& img = target_.image();
    for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x) {
            QRgb v = img.pixel(x, y);
            // Each channel becomes 255 minus itself, so (255, 0, 100) turns into (0, 255, 155).
            // Inverting the same rectangle again brings the old pixels back.
            img.setPixel(x, y, qRgb(255 - qRed(v), 255 - qGreen(v), 255 - qBlue(v)));
        }
}

static bool symbol_font(const Font& f) { return f.valid() && f.impl()->symbol; }

// A font with charset 238 is read as 1250 whatever page is set for the program; other fonts follow
// that setting. The result goes into the text keys as well, because the same bytes can mean other
// letters under another page.
static int code_page_for(const Font& f) {
    if (f.valid() && f.spec().charset == 238) return 1250;
    return g_code_page;
}

void Canvas::text_out(int x, int y, const std::string& bytes) {
    text_out(x, y, bytes.data(), static_cast<int>(bytes.size()));
}

// Measures first, works out the cell and the area the ink can reach, and draws after the memo has
// had its chance to replay. Without a selected font the default one is used. The current point is
// neither read nor moved.
void Canvas::text_out(int x, int y, const char* bytes, int length) {
    if (!valid() || !bytes || length <= 0) return;
    const Font& f = font_.valid() ? font_ : default_font();
    FontTexts* texts = font_texts(f);
    const TextFacts& facts = text_facts(texts, bytes, length, code_page_for(f), symbol_font(f), true);
    const QString& text = facts.text;
    const QFont& qf = f.impl()->qfont;
    int w = facts.advance;
    int h = font_texts_height(texts);
    int ascent = font_texts_ascent(texts);
    // Only the value 1800 turns the text; any other escapement is drawn upright.
    bool turned = f.spec().escapement == 1800;
    // Anchor point to the cell's top left.
    int left = x, top = y;
    // The horizontal choice is compared as a whole two-bit field, not bit by bit. With x = 100 and
    // a text 40 wide, centring starts at 80 and right alignment at 60.
    unsigned h_align = text_align_ & 6u;
    if (h_align == ALIGN_CENTER) left = x - w / 2;
    else if (h_align == ALIGN_RIGHT) left = x - w;
    // Baseline is compared as a whole value and tested first, so that a value sharing a bit with
    // bottom alignment is not mistaken for it.
    if ((text_align_ & ALIGN_BASELINE) == ALIGN_BASELINE) top = y - ascent;
    else if (text_align_ & ALIGN_BOTTOM) top = y - h;
    // Short texts recur on every paint (names, calls, suits): the same text on the same pixels is
    // not shaped and drawn again. The area holds the cell, the glyphs' ink and a margin.
    const int pen_x = left, pen_y = top + ascent + f.impl()->baseline_drop;
    // The cell leaves out baseline_drop, which moves the glyphs but not the background box.
    Rect cell{left, top, left + w, top + h};
    const QRect& ink = facts.ink;
    // The ink rectangle is relative to the pen position and can stick out of the cell, as slanted
    // letters do. QRect's right and bottom are inclusive, hence the + 1.
    Rect area{std::min(cell.left, pen_x + ink.left()), std::min(cell.top, pen_y + ink.top()),
              std::max(cell.right, pen_x + ink.right() + 1), std::max(cell.bottom, pen_y + ink.bottom() + 1)};
    constexpr int M = 2;
    area = Rect{area.left - M, area.top - M, area.right + M, area.bottom + M};
    // A half turn about (x, y) sends a column p to 2x - p, so left and right change places; one
    // pixel is added on each side. With x = 100, columns 90 to 140 become 59 to 111.
    if (turned) area = Rect{2 * x - area.right - 1, 2 * y - area.bottom - 1, 2 * x - area.left + 1, 2 * y - area.top + 1};
    area = drawn_area(area);
    if (area.empty()) return;
    // The key has to name everything that affects the pixels: font, code page, bytes, anchor,
    // alignment, background mode and both colours. A new text attribute must be added here, or an
    // old drawing could be replayed in its place.
    std::string key;
    key_add(key, 10);
    key_add(key, f.spec());
    key_add(key, code_page_for(f));
    key_add(key, std::string(bytes, static_cast<std::size_t>(length)));
    for (int v : {x, y, static_cast<int>(text_align_), static_cast<int>(background_mode_)}) key_add(key, v);
    key_add(key, text_color_);
    key_add(key, background_color_);
    PaintMemo memo(target_.image(), area, std::move(key));
    if (memo.replayed()) return;
    ensure_painter();
    // Save and restore confine the rotation, font and pen to this text, since later calls use the
    // same painter.
    painter_->save();
    if (turned) {
        // Turned half a circle about the anchor: the text runs leftwards and upside down.
        painter_->translate(x, y);
        painter_->rotate(180);
        painter_->translate(-x, -y);
    }
    // Filled after the rotation is set, so the background turns together with the text.
    if (background_mode_ == BackgroundMode::Opaque) painter_->fillRect(QRect(left, top, w, h), qcolor(background_color_));
    painter_->setFont(qf);
    painter_->setPen(qcolor(text_color_));
    painter_->drawText(QPoint(pen_x, pen_y), text);
    painter_->restore();
    memo.record();
}

namespace {

// Greedy breaking at spaces: a line ends before the word that would pass the width.
void break_words(const QString& paragraph, FontTexts* fm, int width, QStringList& lines) {
    // Empty parts are kept by the split, so several spaces in a row come back when the words are
    // joined. The space at a break is dropped.
    const QStringList words = paragraph.split(QLatin1Char(' '));
    QString line;
    bool has_word = false;
    for (const QString& word : words) {
        QString candidate = has_word ? line + QLatin1Char(' ') + word : word;
        // The first word on a line is accepted without measuring, so a word wider than the
        // rectangle overflows and is not cut. With words of 20, spaces of 5 and a width of 50, two
        // words make 45 and fit; a third would make 70 and starts the next line.
        if (has_word && text_advance(fm, candidate) > width) {
            lines << line;
            line = word;
        } else {
            line = candidate;
        }
        has_word = true;
    }
    // Adds the last line, and for an empty paragraph an empty one, so that blank lines keep their
    // height.
    lines << line;
}

}  // namespace

// The measuring flag is removed because its result would go into the local copy and be lost; this
// overload is for drawing.
int Canvas::draw_text(const Rect& r, const std::string& bytes, unsigned format) {
    Rect copy = r;
    return draw_text(copy, bytes, format & ~static_cast<unsigned>(TEXT_CALCRECT));
}

// Returns the height of all lines on every path, whether they are drawn, replayed, measured or
// fully clipped away. The rectangle is changed only when TEXT_CALCRECT is given.
int Canvas::draw_text(Rect& r, const std::string& bytes, unsigned format) {
    const Font& f = font_.valid() ? font_ : default_font();
    const QFont& qf = f.impl()->qfont;
    FontTexts* texts = font_texts(f);
    QString text = text_facts(texts, bytes.data(), static_cast<int>(bytes.size()), code_page_for(f), symbol_font(f), false).text;
    QStringList lines;
    if (format & TEXT_SINGLELINE) {
        text.remove(QLatin1Char('\r'));
        // On a single line a newline turns into a space, so the words on either side stay apart.
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines << text;
    } else {
        text.remove(QLatin1Char('\r'));
        const QStringList paragraphs = text.split(QLatin1Char('\n'));
        for (const QString& p : paragraphs) {
            if (format & TEXT_WORDBREAK) break_words(p, texts, r.width(), lines);
            else lines << p;
        }
    }
    const int line_height = font_texts_height(texts);
    const int total = line_height * static_cast<int>(lines.size());
    // Measuring ends here, before any canvas check, so it also works without a valid target. The
    // left and top stay as they are; the right becomes that of the widest line, and the width
    // passed in still decides the word breaks.
    if (format & TEXT_CALCRECT) {
        int widest = 0;
        for (const QString& l : lines) widest = std::max(widest, text_advance(texts, l));
        r.right = r.left + widest;
        r.bottom = r.top + total;
        return total;
    }
    if (!valid()) return total;
    int top = r.top;
    // Both choices move the whole block of lines. Text taller than the rectangle starts above it:
    // 30 rows in a height of 20 begin at top - 5.
    if (format & TEXT_VCENTER) top = r.top + (r.height() - total) / 2;
    else if (format & TEXT_BOTTOM) top = r.bottom - total;
    // Kept to its rectangle, a text's drawing is remembered like a shape's.
    std::optional<PaintMemo> memo;
    {
        Rect area = r;
        if (format & TEXT_NOCLIP) {
            // Unclipped, the lines may reach past the rectangle: the area holds every line's cell and
            // ink, with a margin.
            int line_top = top;
            // This loop must place the lines just as the drawing loop below does, or the
            // remembered area would miss some of their pixels. It advances its own line_top
            // because top is still needed for the drawing.
            for (const QString& l : lines) {
                const int w = text_advance(texts, l);
                int left = r.left;
                if (format & TEXT_CENTER) left = r.left + (r.width() - w) / 2;
                else if (format & TEXT_RIGHT) left = r.right - w;
                const QRect ink = text_ink(texts, l);
                const int pen_y = line_top + font_texts_ascent(texts) + f.impl()->baseline_drop;
                area = Rect{std::min({area.left, left, left + ink.left()}),
                            std::min({area.top, line_top, pen_y + ink.top()}),
                            std::max({area.right, left + w, left + ink.right() + 1}),
                            std::max({area.bottom, line_top + line_height, pen_y + ink.bottom() + 1})};
                line_top += line_height;
            }
            constexpr int M = 2;
            area = Rect{area.left - M, area.top - M, area.right + M, area.bottom + M};
        }
        area = drawn_area(area);
        if (area.empty()) return total;
        std::string key;
        key_add(key, 11);
        key_add(key, f.spec());
        key_add(key, code_page_for(f));
        key_add(key, bytes);
        // The lines themselves are not in the key: they follow from the bytes, the font, the
        // format and the rectangle, which are.
        for (int v : {r.left, r.top, r.right, r.bottom, static_cast<int>(format), static_cast<int>(background_mode_)})
            key_add(key, v);
        key_add(key, text_color_);
        key_add(key, background_color_);
        memo.emplace(target_.image(), area, std::move(key));
        if (memo->replayed()) return total;
    }
    ensure_painter();
    painter_->save();
    if (!(format & TEXT_NOCLIP)) {
        QRect box(r.left, r.top, r.width(), r.height());
        // The text's own box is cut with the canvas clip if there is one and otherwise becomes the
        // clip. The restore at the end takes it away again.
        painter_->setClipRect(box, has_clip_ ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    painter_->setFont(qf);
    painter_->setPen(qcolor(text_color_));
    for (const QString& l : lines) {
        int w = text_advance(texts, l);
        int left = r.left;
        if (format & TEXT_CENTER) left = r.left + (r.width() - w) / 2;
        else if (format & TEXT_RIGHT) left = r.right - w;
        if (background_mode_ == BackgroundMode::Opaque)
            painter_->fillRect(QRect(left, top, w, line_height), qcolor(background_color_));
        painter_->drawText(QPoint(left, top + font_texts_ascent(texts) + f.impl()->baseline_drop), l);
        top += line_height;
    }
    painter_->restore();
    if (memo) memo->record();
    return total;
}

Size Canvas::text_extent(const std::string& bytes) const {
    return text_extent(bytes.data(), static_cast<int>(bytes.size()));
}

Size Canvas::text_extent(const char* bytes, int length) const {
    const Font& f = font_.valid() ? font_ : default_font();
    // A null pointer or a length that is not positive is measured as an empty text.
    std::string s(bytes ? bytes : "", bytes && length > 0 ? static_cast<size_t>(length) : 0);
    return measure_text(f, s);
}

FontMetrics Canvas::metrics() const { return font_metrics(font_.valid() ? font_ : default_font()); }

namespace {

// The raster operations are bitwise, so they act on whole pixels at once: on 8-8-8 words (the
// alpha byte is put back when the row is written) or, for a 5-5-5 target, on its 16-bit words,
// which gives the same pixels as working on 8-bit channels and dropping the low bits after.
template <typename P>
void combine_row(RasterOp op, const P* s, P* d, int n, P white) {
    // The white parameter is the mask of the colour bits, 0x7FFF or 0xFFFFFF. Operations that
    // complement need it to clear the bits above the colour: red 0x7C00 inverted and masked gives
    // 0x03FF. Invert, Blackness and Whiteness do not read the source, so its row may hold
    // anything.
    switch (op) {
        case RasterOp::Copy: for (int i = 0; i < n; ++i) d[i] = s[i]; return;
        case RasterOp::And: for (int i = 0; i < n; ++i) d[i] &= s[i]; return;
        case RasterOp::Or: for (int i = 0; i < n; ++i) d[i] |= s[i]; return;
        case RasterOp::Xor: for (int i = 0; i < n; ++i) d[i] ^= s[i]; return;
        case RasterOp::Invert: for (int i = 0; i < n; ++i) d[i] = static_cast<P>(~d[i] & white); return;
        case RasterOp::NotSourceCopy: for (int i = 0; i < n; ++i) d[i] = static_cast<P>(~s[i] & white); return;
        // A white source pixel leaves the target as it is, and a black one turns it white.
        case RasterOp::MergePaint: for (int i = 0; i < n; ++i) d[i] = static_cast<P>((~s[i] | d[i]) & white); return;
        case RasterOp::Blackness: for (int i = 0; i < n; ++i) d[i] = 0; return;
        case RasterOp::Whiteness: for (int i = 0; i < n; ++i) d[i] = white; return;
    }
}

// Reads source rows as 5-5-5 words; an indexed source comes from its kept 5-5-5 form.
class Rows555 {
public:
    // Keeps a reference to the image and a pointer to its words, so the Bitmap must outlive this
    // reader and stay unchanged meanwhile. The const parameter selects the image() overload that
    // does not mark the words stale.
    explicit Rows555(const Bitmap& b) : img_(b.image()), words_(b.words555()), width_(b.width()) {}
    // Row y from column x, n words: straight from the kept form where there is one, else converted
    // into out.
    const quint16* row(int x, int y, int n, quint16* out) const {
        // The kept words have no padding, so the picture's width is the step from row to row.
        // Coordinates are not checked; callers clip first.
        if (words_) return words_ + static_cast<std::ptrdiff_t>(y) * width_ + x;
        read(x, y, n, out);
        return out;
    }
    void read(int x, int y, int n, quint16* out) const {
        if (words_) {
            // No endless recursion: with kept words, row returns a pointer into them and does not
            // call read.
            std::copy_n(row(x, y, n, out), n, out);
            return;
        }
        switch (img_.format()) {
            case QImage::Format_RGB555: {
                const quint16* p = reinterpret_cast<const quint16*>(img_.constScanLine(y)) + x;
                // The top bit of each word carries no colour and is cleared, so it cannot leak
                // into the target through a raster operation.
                for (int i = 0; i < n; ++i) out[i] = p[i] & 0x7FFF;
                return;
            }
            case QImage::Format_RGB32:
            case QImage::Format_ARGB32:
            case QImage::Format_ARGB32_Premultiplied: {
                const QRgb* p = reinterpret_cast<const QRgb*>(img_.constScanLine(y)) + x;
                for (int i = 0; i < n; ++i) out[i] = pack555(p[i]);
                return;
            }
            default:
                for (int i = 0; i < n; ++i) out[i] = pack555(img_.pixel(x + i, y));
                return;
        }
    }

private:
    const QImage& img_;
    const quint16* words_;
    int width_;
};

// Rows are read and written a span at a time, so that a raster operation over a card costs a few
// microseconds rather than a call per pixel.
void read_row(const QImage& img, int x, int y, int n, QRgb* out) {
    // Every branch for the picture formats used here gives opaque pixels. The span must lie inside
    // the image, as nothing is checked.
    switch (img.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied: {
            const QRgb* p = reinterpret_cast<const QRgb*>(img.constScanLine(y)) + x;
            for (int i = 0; i < n; ++i) out[i] = p[i] | 0xFF000000u;
            return;
        }
        case QImage::Format_RGB555: {
            const quint16* p = reinterpret_cast<const quint16*>(img.constScanLine(y)) + x;
            for (int i = 0; i < n; ++i) {
                unsigned v = p[i];
                unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                // Five bits grow to eight by repeating their top bits at the bottom, so that full
                // stays full: 31 becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
                out[i] = qRgb(static_cast<int>((r << 3) | (r >> 2)), static_cast<int>((g << 3) | (g >> 2)),
                              static_cast<int>((b << 3) | (b >> 2)));
            }
            return;
        }
        case QImage::Format_Indexed8: {
            const uchar* p = img.constScanLine(y) + x;
            const QList<QRgb> table = img.colorTable();
            const qsizetype size = table.size();
            // An index without a palette entry reads as opaque black, in agreement with words555.
            for (int i = 0; i < n; ++i) out[i] = p[i] < size ? (table[p[i]] | 0xFF000000u) : 0xFF000000u;
            return;
        }
        default:
            for (int i = 0; i < n; ++i) out[i] = img.pixel(x + i, y);
            return;
    }
}

void write_row(QImage& img, int x, int y, int n, const QRgb* in) {
    switch (img.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied: {
            QRgb* p = reinterpret_cast<QRgb*>(img.scanLine(y)) + x;
            // Raster operations work on the colour bits and may leave the alpha byte clear, so it
            // is set again here.
            for (int i = 0; i < n; ++i) p[i] = in[i] | 0xFF000000u;
            return;
        }
        case QImage::Format_RGB555: {
            quint16* p = reinterpret_cast<quint16*>(img.scanLine(y)) + x;
            // Dropping the low three bits undoes the widening in read_row: 16 was read as 132, and
            // 132 >> 3 is 16 again. Pixels that are read and written back unchanged keep their
            // value.
            for (int i = 0; i < n; ++i)
                p[i] = static_cast<quint16>(((qRed(in[i]) >> 3) << 10) | ((qGreen(in[i]) >> 3) << 5) | (qBlue(in[i]) >> 3));
            return;
        }
        default:
            for (int i = 0; i < n; ++i) img.setPixel(x + i, y, in[i]);
            return;
    }
}

}  // namespace

void Canvas::blit(int x, int y, int width, int height, const Bitmap& src, int sx, int sy, RasterOp op) {
    if (!valid() || width <= 0 || height <= 0) return;
    // Three operations work on the target alone, so for them src may be an invalid Bitmap and the
    // source bounds do not limit the area.
    bool needs_source = op != RasterOp::Invert && op != RasterOp::Blackness && op != RasterOp::Whiteness;
    if (needs_source && !src.valid()) return;
    // Clip to the source, the target and the clip rectangle.
    Rect dst{x, y, x + width, y + height};
    if (needs_source) {
        // The source's bounds moved into target coordinates, so one intersection clips both. With
        // x = 10, sx = 4 and a source 20 wide, it covers columns 6 to 26; a copy 30 wide then
        // writes 10 to 26 and reads source columns 4 to 19.
        Rect src_in_dst{x - sx, y - sy, x - sx + src.width(), y - sy + src.height()};
        dst = rect_intersect(dst, src_in_dst);
    }
    dst = rect_intersect(dst, Rect{0, 0, target_.width(), target_.height()});
    if (has_clip_) dst = rect_intersect(dst, clip_);
    if (dst.empty()) return;
    // Qt paints 5-5-5 pictures through a slow general path; copies into them go by rows instead.
    // Opaque sources are copied into true-colour pictures by rows too, the painter's conversion being
    // the same and its threads not needed.
    const QImage::Format source_format = src.image().format();
    const bool rows_copy = source_format == QImage::Format_RGB555 || source_format == QImage::Format_RGB32 ||
                           source_format == QImage::Format_Indexed8;
    // The painter is left with plain copies from formats the row code does not list, onto targets
    // that are not 5-5-5.
    if (op == RasterOp::Copy && target_.image().format() != QImage::Format_RGB555 && !rows_copy) {
        ensure_painter();
        painter_->save();
        // Source mode replaces the target pixels; the default mode would blend a source that has
        // alpha.
        painter_->setCompositionMode(QPainter::CompositionMode_Source);
        painter_->drawImage(QPoint(dst.left, dst.top), src.image(),
                            QRect(sx + dst.left - x, sy + dst.top - y, dst.width(), dst.height()));
        painter_->restore();
        return;
    }
    if (painter_) painter_->end(), painter_.reset();
    QImage& t = target_.image();
    const QImage& s = src.image();
    const int n = dst.width();
    if (t.format() == QImage::Format_RGB555) {
        std::vector<quint16> src_row(static_cast<std::size_t>(n));
        std::optional<Rows555> rows;
        if (needs_source) rows.emplace(src);
        // Scan lines can carry padding, so the step comes from the byte count, halved to 16-bit
        // words, and not from the width.
        const std::ptrdiff_t stride = t.bytesPerLine() / 2;
        quint16* d = reinterpret_cast<quint16*>(t.scanLine(dst.top)) + dst.left;
        for (int yy = dst.top; yy < dst.bottom; ++yy, d += stride) {
            // The offset of dst from x and y is added to the source position, so that clipping at
            // the left or top skips source pixels and does not shift the picture. Without a
            // source, a row of zeros is passed and ignored.
            const quint16* sr = rows ? rows->row(sx + dst.left - x, sy + yy - y, n, src_row.data()) : src_row.data();
            combine_row<quint16>(op, sr, d, n, 0x7FFF);
        }
        return;
    }
    std::vector<QRgb> src_row(static_cast<std::size_t>(n)), dst_row(static_cast<std::size_t>(n));
    // A plain copy does not depend on the old target pixels, so they are not read.
    if (op == RasterOp::Copy) {
        for (int yy = dst.top; yy < dst.bottom; ++yy) {
            read_row(s, sx + dst.left - x, sy + yy - y, n, src_row.data());
            write_row(t, dst.left, yy, n, src_row.data());
        }
        return;
    }
    for (int yy = dst.top; yy < dst.bottom; ++yy) {
        if (needs_source) read_row(s, sx + dst.left - x, sy + yy - y, n, src_row.data());
        read_row(t, dst.left, yy, n, dst_row.data());
        combine_row<QRgb>(op, src_row.data(), dst_row.data(), n, 0xFFFFFFu);
        write_row(t, dst.left, yy, n, dst_row.data());
    }
}

namespace {
// d = (d & m) | p, four words at a time.
void combine_masked_row(quint16* d, const quint16* m, const quint16* p, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        // And and or carry nothing from bit to bit, so four 16-bit pixels can share one 64-bit
        // word. The memcpy calls allow rows that do not start on an 8-byte boundary.
        std::uint64_t dv, mv, pv;
        std::memcpy(&dv, d + i, 8);
        std::memcpy(&mv, m + i, 8);
        std::memcpy(&pv, p + i, 8);
        dv = (dv & mv) | pv;
        std::memcpy(d + i, &dv, 8);
    }
    // Finishes what does not fill a group of four: for n = 10, two groups are done above and two
    // pixels here.
    for (; i < n; ++i) d[i] = static_cast<quint16>((d[i] & m[i]) | p[i]);
}
}  // namespace

// Keeps the target where the mask is white and clears it where the mask is black, then adds the
// picture. A mask word of 0x7FFF with a picture word of 0 leaves the target alone; a mask word of
// 0 gives the picture's colour.
void Canvas::blit_masked(int x, int y, int width, int height, const Bitmap& picture, const Bitmap& mask, int sx,
                         int sy) {
    if (!valid() || width <= 0 || height <= 0 || !picture.valid() || !mask.valid()) return;
    // The single pass needs a 5-5-5 target and one clipped area that suits both pictures.
    // Otherwise the same result comes from two blits, mask first: the other order would wipe out
    // the picture just drawn.
    if (target_.image().format() != QImage::Format_RGB555 || picture.width() != mask.width() ||
        picture.height() != mask.height()) {
        blit(x, y, width, height, mask, sx, sy, RasterOp::And);
        blit(x, y, width, height, picture, sx, sy, RasterOp::Or);
        return;
    }
    Rect dst = rect_intersect(Rect{x, y, x + width, y + height},
                              Rect{x - sx, y - sy, x - sx + picture.width(), y - sy + picture.height()});
    dst = drawn_area(dst);
    if (dst.empty()) return;
    if (painter_) painter_->end(), painter_.reset();
    QImage& t = target_.image();
    const int n = dst.width();
    // Each reader gets a buffer of its own, because both rows are in use at once and either may
    // need converting.
    std::vector<quint16> picture_row(static_cast<std::size_t>(n)), mask_row(static_cast<std::size_t>(n));
    const Rows555 pictures(picture), masks(mask);
    const std::ptrdiff_t stride = t.bytesPerLine() / 2;
    quint16* d = reinterpret_cast<quint16*>(t.scanLine(dst.top)) + dst.left;
    for (int yy = dst.top; yy < dst.bottom; ++yy, d += stride) {
        const int row = sy + yy - y, column = sx + dst.left - x;
        const quint16* p = pictures.row(column, row, n, picture_row.data());
        const quint16* m = masks.row(column, row, n, mask_row.data());
        combine_masked_row(d, m, p, n);
    }
}

// Lets a caller remember a whole group of drawing calls. True means the area has been replayed and
// the drawing can be skipped; false means the caller draws and then calls end_remembered. The key
// must name everything the drawing depends on, and the area must hold all of it. A memo still
// pending from an earlier call is dropped.
bool Canvas::begin_remembered(const Rect& area, const std::string& key) {
    remembered_.reset();
    if (!valid()) return false;
    const Rect a = drawn_area(area);
    // Nothing visible also answers false, with no memo pending, so the following end_remembered
    // does nothing.
    if (a.empty()) return false;
    std::string k = "R";
    k += key;
    remembered_ = std::make_unique<PaintMemo>(target_.image(), a, std::move(k));
    if (!remembered_->replayed()) return false;
    remembered_.reset();
    return true;
}

void Canvas::end_remembered() {
    // After a replay or a refused start there is no memo, so an extra call does no harm.
    if (remembered_) remembered_->record();
    remembered_.reset();
}

void Canvas::stretch_blit(int x, int y, int width, int height, const Bitmap& src, int sx, int sy, int sw, int sh,
                          RasterOp op) {
    if (!valid() || !src.valid() || width <= 0 || height <= 0 || sw <= 0 || sh <= 0) return;
    Rect sr = rect_intersect(Rect{sx, sy, sx + sw, sy + sh}, Rect{0, 0, src.width(), src.height()});
    if (sr.empty()) return;
    // Equal sizes need no scaling and take the plain copy.
    if (sw == width && sh == height) {
        blit(x, y, width, height, src, sx, sy, op);
        return;
    }
    // Nearest source pixel for each target pixel, as a stretch that drops or repeats rows and columns.
    Rect dst = rect_intersect(Rect{x, y, x + width, y + height}, Rect{0, 0, target_.width(), target_.height()});
    if (has_clip_) dst = rect_intersect(dst, clip_);
    if (dst.empty()) return;
    if (painter_) painter_->end(), painter_.reset();
    QImage& t = target_.image();
    const QImage& s = src.image();
    const int n = dst.width();
    std::vector<int> column(static_cast<std::size_t>(n));
    // Each target column gets its source column, counted from x and not from the clipped edge, so
    // a clip does not shift the picture. Stretching 3 columns to 6 picks 0, 0, 1, 1, 2, 2;
    // shrinking 6 to 3 picks 0, 2, 4. The product is taken in 64 bits to avoid overflow.
    for (int i = 0; i < n; ++i)
        column[i] = sx + static_cast<int>(static_cast<long long>(dst.left + i - x) * sw / width);
    // Part of the source rectangle may lie outside the source picture; this tells whether a target
    // column has a real pixel behind it.
    auto inside = [&](int i) { return column[i] >= sr.left && column[i] < sr.right; };
    bool all_inside = true;
    for (int i = 0; i < n; ++i) all_inside = all_inside && inside(i);
    if (t.format() == QImage::Format_RGB555 && all_inside &&
        (op == RasterOp::Copy || op == RasterOp::And || op == RasterOp::Or)) {
        // Every column falls in the source (a card's cell, as a rule): the picked words combined
        // straight into the row.
        Rows555 rows(src);
        std::vector<quint16> line_copy(static_cast<std::size_t>(sr.width()));
        // The line read below starts at sr.left, so the columns are made relative to it. From here
        // on inside() no longer fits them, which is fine as this branch returns without calling it
        // again.
        for (int i = 0; i < n; ++i) column[i] -= sr.left;
        for (int yy = dst.top; yy < dst.bottom; ++yy) {
            int row = sy + static_cast<int>(static_cast<long long>(yy - y) * sh / height);
            // A row with no source behind it leaves the target row untouched.
            if (row < sr.top || row >= sr.bottom) continue;
            const quint16* line = rows.row(sr.left, row, sr.width(), line_copy.data());
            quint16* d = reinterpret_cast<quint16*>(t.scanLine(yy)) + dst.left;
            if (op == RasterOp::And) for (int i = 0; i < n; ++i) d[i] &= line[column[i]];
            else if (op == RasterOp::Or) for (int i = 0; i < n; ++i) d[i] |= line[column[i]];
            else for (int i = 0; i < n; ++i) d[i] = line[column[i]];
        }
        return;
    }
    if (t.format() == QImage::Format_RGB555) {
        Rows555 rows(src);
        std::vector<quint16> line_copy(static_cast<std::size_t>(sr.width())), src_row(static_cast<std::size_t>(n)),
            out_row(static_cast<std::size_t>(n));
        for (int yy = dst.top; yy < dst.bottom; ++yy) {
            int row = sy + static_cast<int>(static_cast<long long>(yy - y) * sh / height);
            if (row < sr.top || row >= sr.bottom) continue;
            const quint16* line = rows.row(sr.left, row, sr.width(), line_copy.data());
            quint16* d = reinterpret_cast<quint16*>(t.scanLine(yy)) + dst.left;
            for (int i = 0; i < n; ++i) {
                out_row[i] = d[i];
                // Zero only fills the gap, so that nothing is read outside the line; what it
                // produces is thrown away below.
                src_row[i] = inside(i) ? line[column[i] - sr.left] : 0;
            }
            combine_row<quint16>(op, src_row.data(), out_row.data(), n, 0x7FFF);
            // Columns outside the source are not written back, so the target keeps its pixels
            // there.
            for (int i = 0; i < n; ++i)
                if (inside(i)) d[i] = out_row[i];
        }
        return;
    }
    std::vector<QRgb> src_line(static_cast<std::size_t>(sr.width())), src_row(static_cast<std::size_t>(n)),
        dst_row(static_cast<std::size_t>(n)), out_row(static_cast<std::size_t>(n));
    for (int yy = dst.top; yy < dst.bottom; ++yy) {
        int row = sy + static_cast<int>(static_cast<long long>(yy - y) * sh / height);
        if (row < sr.top || row >= sr.bottom) continue;
        read_row(s, sr.left, row, sr.width(), src_line.data());
        read_row(t, dst.left, yy, n, dst_row.data());
        // The operation works on a copy, so dst_row still has the old pixels for the columns to be
        // put back.
        out_row = dst_row;
        for (int i = 0; i < n; ++i) src_row[i] = inside(i) ? src_line[column[i] - sr.left] : 0;
        combine_row<QRgb>(op, src_row.data(), out_row.data(), n, 0xFFFFFFu);
        // Columns that fall outside the source leave the target as it was.
        for (int i = 0; i < n; ++i)
            if (!inside(i)) out_row[i] = dst_row[i];
        write_row(t, dst.left, yy, n, out_row.data());
    }
}

}  // namespace platform
