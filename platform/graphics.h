#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"

class QImage;
class QPainter;
class QPaintDevice;

namespace platform {

// Pixel formats of pictures.
enum class PixelFormat { Rgb32, Rgb555, Indexed8 };

// A picture in memory. Copies share pixels; clone() makes an independent copy.
class Bitmap {
public:
    Bitmap();
    // A picture of the size, black; invalid when the size is empty, too large or over the limit.
    Bitmap(int width, int height, PixelFormat format = PixelFormat::Rgb32);
    static Bitmap from_image(const QImage& image);

    bool valid() const;
    int width() const;
    int height() const;
    PixelFormat format() const;
    Color pixel(int x, int y) const;          // black outside the picture
    void set_pixel(int x, int y, Color c);
    void fill(Color c);
    Bitmap clone() const;
    // Palette of an indexed picture (empty for others).
    std::vector<Color> palette() const;
    void set_palette(const std::vector<Color>& colors);
    int pixel_index(int x, int y) const;      // indexed pictures: the palette index, else -1
    // The bytes of row y of an indexed picture (width() of them); null for other pictures or rows.
    std::uint8_t* index_row(int y);
    const std::uint8_t* index_row(int y) const;
    // Whether both name the same pixels (copies of one picture).
    bool shares_pixels(const Bitmap& other) const { return image_ && image_ == other.image_; }
    // An indexed picture's pixels as 5-5-5 words, row after row (width() a row): its colours looked
    // up once and kept until its pixels or palette change, so that copying it onto a 5-5-5 picture
    // moves words instead of converting. Null for other pictures.
    const std::uint16_t* words555() const;
    bool save_png(const std::string& path) const;

    QImage& image();
    const QImage& image() const;

private:
    struct Derived;
    void pixels_changed();
    std::shared_ptr<QImage> image_;
    std::shared_ptr<Derived> derived_;  // shared by copies, as the pixels are
};

// Forgets the measured texts and remembered drawings kept to make repeated paints cheap.
void reset_paint_caches();

// Pictures of more pixels than this cannot be made, as when memory runs out (0: no limit).
// Tests use it to reach the paths that handle a picture that could not be made.
void set_picture_pixel_limit(long long max_pixels);

// Font request, every field given (nothing carries over from one font to the next).
struct FontSpec {
    int height = 0;        // negative: character height in pixels; positive: cell height; 0 default
    int width = 0;         // average character width; 0 lets the face decide
    int escapement = 0;    // tenths of a degree; 1800 draws turned by 180 degrees
    int weight = 400;      // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int charset = 0;       // 0 western, 2 symbol, 238 central European
    std::string face;      // "Arial", "Times New Roman", "Courier New", "Symbol", ...
    bool operator==(const FontSpec&) const = default;
};

struct FontImpl;
class Font {
public:
    Font();
    explicit Font(const FontSpec& spec);
    bool valid() const;
    const FontSpec& spec() const;
    const FontImpl* impl() const { return impl_.get(); }

private:
    std::shared_ptr<FontImpl> impl_;
};

struct FontMetrics {
    int height = 0;    // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internal_leading = 0;
    int average_width = 0;
};

enum class BrushStyle { Null, Solid, Pattern };
class Brush {
public:
    Brush() = default;
    static Brush solid(Color c);
    static Brush pattern(const Bitmap& tile);
    static Brush null();
    BrushStyle style() const { return style_; }
    Color color() const { return color_; }
    const Bitmap& tile() const { return tile_; }
    bool valid() const { return style_ != BrushStyle::Null || is_null_; }

private:
    BrushStyle style_ = BrushStyle::Null;
    Color color_{};
    Bitmap tile_;
    bool is_null_ = false;
};

enum class PenStyle { Null, Solid, Dash, Dot };
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Color color{};
    static Pen solid(int w, Color c) { return Pen{PenStyle::Solid, w, c}; }
    static Pen null() { return Pen{PenStyle::Null, 0, {}}; }
};

// Raster operations of a block copy.
enum class RasterOp { Copy, And, Or, Xor, Invert, NotSourceCopy, MergePaint, Blackness, Whiteness };

// Placement of draw_text in its rectangle (the same bits as the Windows call).
enum : unsigned {
    TEXT_LEFT = 0x0,
    TEXT_CENTER = 0x1,
    TEXT_RIGHT = 0x2,
    TEXT_VCENTER = 0x4,
    TEXT_BOTTOM = 0x8,
    TEXT_WORDBREAK = 0x10,
    TEXT_SINGLELINE = 0x20,
    TEXT_NOCLIP = 0x100,
    TEXT_CALCRECT = 0x400,
};

// Text alignment of text_out.
enum : unsigned { ALIGN_LEFT = 0, ALIGN_RIGHT = 2, ALIGN_CENTER = 6, ALIGN_TOP = 0, ALIGN_BOTTOM = 8, ALIGN_BASELINE = 24 };
enum class BackgroundMode { Transparent = 1, Opaque = 2 };

// The code page that text bytes are decoded with when drawn or measured: 1252, or 1250 (Polish).
void set_text_code_page(int code_page);
int text_code_page();

// Drawing on a picture. Every operation clips to the picture and to the clip rectangle.
class Canvas {
public:
    explicit Canvas(Bitmap target);
    Canvas(Canvas&&) noexcept;
    Canvas& operator=(Canvas&&) noexcept;
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool valid() const;
    Bitmap& target();
    void set_clip(const Rect* r);  // null clears
    // Whether any pixel of r lies in the picture and the clip (drawing elsewhere changes nothing).
    bool touches(const Rect& r) const { return !drawn_area(r).empty(); }

    void set_text_color(Color c) { text_color_ = c; }
    Color text_color() const { return text_color_; }
    void set_background_color(Color c) { background_color_ = c; }
    Color background_color() const { return background_color_; }
    void set_background_mode(BackgroundMode m) { background_mode_ = m; }
    BackgroundMode background_mode() const { return background_mode_; }
    void set_text_align(unsigned a) { text_align_ = a; }
    unsigned text_align() const { return text_align_; }
    void select_font(const Font& f) { font_ = f; }
    const Font& font() const { return font_; }
    void select_brush(const Brush& b) { brush_ = b; }
    const Brush& brush() const { return brush_; }
    void select_pen(const Pen& p) { pen_ = p; }
    const Pen& pen() const { return pen_; }

    void fill_rect(const Rect& r, const Brush& b);
    void fill_rect(const Rect& r, Color c);
    void frame_rect(const Rect& r, const Brush& b);  // one-pixel border inside r
    // Outline with the pen, inside with the brush; right and bottom exclusive.
    void rectangle(int left, int top, int right, int bottom);
    void round_rectangle(int left, int top, int right, int bottom, int ellipse_w, int ellipse_h);
    void ellipse(int left, int top, int right, int bottom);
    void polygon(const std::vector<Point>& points);
    void move_to(int x, int y);
    void line_to(int x, int y);  // the end point is not drawn
    void set_pixel(int x, int y, Color c);
    Color pixel(int x, int y) const;
    void invert_rect(const Rect& r);

    // Text given as bytes in the current code page (suit codes of the "Symbol" face draw as suits).
    void text_out(int x, int y, const std::string& bytes);
    void text_out(int x, int y, const char* bytes, int length);
    // Text in a rectangle: one line, or lines broken at line feeds and, with TEXT_WORDBREAK, at
    // spaces where a line would pass the right edge (a word longer than the line stays whole).
    // Clipped to the rectangle unless TEXT_NOCLIP. With TEXT_CALCRECT nothing is drawn and the
    // rectangle's right and bottom become the extent. Returns the height of the text.
    int draw_text(Rect& r, const std::string& bytes, unsigned format);
    int draw_text(const Rect& r, const std::string& bytes, unsigned format);
    Size text_extent(const std::string& bytes) const;
    Size text_extent(const char* bytes, int length) const;
    FontMetrics metrics() const;

    // Block transfers from a picture.
    void blit(int x, int y, int width, int height, const Bitmap& src, int sx, int sy, RasterOp op = RasterOp::Copy);
    // A picture through its mask: the mask and-ed in, then the picture or-ed in, in one sweep where
    // both are the same size; the same pixels as the two transfers.
    void blit_masked(int x, int y, int width, int height, const Bitmap& picture, const Bitmap& mask, int sx, int sy);
    void stretch_blit(int x, int y, int width, int height, const Bitmap& src, int sx, int sy, int sw, int sh,
                      RasterOp op = RasterOp::Copy);

    // A drawing that repeats from paint to paint, remembered with the pixels it was made on. True when
    // the same drawing (everything it depends on is in key) was made on the same pixels of area before:
    // the pixels it left are put back. Otherwise draw it, changing nothing outside area and each pixel
    // by what it was, then call end_remembered().
    bool begin_remembered(const Rect& area, const std::string& key);
    void end_remembered();

private:
    void ensure_painter();
    void apply_pen();
    std::string shape_key(int kind) const;
    Rect drawn_area(Rect r) const;  // r within the picture and the clip
    void draw_round_rectangle(const Rect& area, int left, int top, int right, int bottom, int ew, int eh);
    void draw_in_bands(const Rect& area, const std::function<void()>& draw);
    Bitmap target_;
    std::unique_ptr<QPainter> painter_;
    Rect clip_{};
    bool has_clip_ = false;
    Color text_color_{0, 0, 0};
    Color background_color_{255, 255, 255};
    BackgroundMode background_mode_ = BackgroundMode::Opaque;
    unsigned text_align_ = ALIGN_LEFT | ALIGN_TOP;
    Font font_;
    Brush brush_ = Brush::solid(Color{255, 255, 255});
    Pen pen_ = Pen::solid(1, Color{0, 0, 0});
    Point current_{};
    std::unique_ptr<class PaintMemo> remembered_;
};

}  // namespace platform

// What a font measures and which family draws it.
#include "platform/font.h"
