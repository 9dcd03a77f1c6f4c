// Draws the toolbar's pictures as two 16-colour strips: "TOOLBAR_BUTTONS", the pictures of the
// toolbar's buttons in their picture order (27 cells of 40 x 15), and "TOOLBAR", the same pictures in
// button order as the lesson pages draw them inside text (928 x 15). "toolbar_art OUT" writes both as
// BMP files into OUT and the program's built-in copies as OUT/toolbar_art_pictures.cpp.
#include "../bmp_header.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int CELL_W = 40, CELL_H = 15;
constexpr int BUTTON_CELLS = 27;
// Room for 928 / 40 = 23 whole cells; the 8 columns left over stay plain ground.
constexpr int MARKUP_STRIP_W = 928;

// The sixteen colours of the strips; silver is the transparent ground.
const QRgb kPalette[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
// Each of these is also an entry of kPalette, so nearest() finds it exactly. A new colour from
// outside the sixteen would be replaced by its closest neighbour in the file.
const QColor BLACK(0, 0, 0), MAROON(128, 0, 0), GREEN(0, 128, 0), OLIVE(128, 128, 0), NAVY(0, 0, 128),
    SILVER(192, 192, 192), GREY(128, 128, 128), RED(255, 0, 0), YELLOW(255, 255, 0),
    BLUE(0, 0, 255), AQUA(0, 255, 255), WHITE(255, 255, 255);

// The pictures, by what they show.
enum Icon {
    // The order of these values carries no meaning; button_cell() and markup_cell() decide where a
    // picture stands.
    ICON_NONE,
    ICON_OPEN_MOVIE,
    ICON_CONTENTS,
    ICON_PREVIOUS_CHAPTER,
    ICON_NEXT_CHAPTER,
    ICON_FIRST_PAGE_OF_CHAPTER,
    ICON_START,
    ICON_END,
    ICON_BACK,
    ICON_STOP,
    ICON_FORWARD,
    ICON_SHOW_MOVIE,
    ICON_SCOREBOARD,
    ICON_OTHER_ROOM,
    ICON_OPTIONS,
    ICON_PICTURES_OF_CARDS,
    ICON_BIG_DEAL,
    ICON_SHOW_PLAYED_CARDS,
    ICON_SOUND,
    ICON_PRINT,
};

// Picture n of the button strip. Cells 1, 14, 15, 21 and 23 to 26 belong to no button.
Icon button_cell(int n) {
    switch (n) {
        case 0: return ICON_OPEN_MOVIE;
        case 2: return ICON_CONTENTS;
        case 3: return ICON_PREVIOUS_CHAPTER;
        case 4: return ICON_NEXT_CHAPTER;
        case 5: return ICON_FIRST_PAGE_OF_CHAPTER;
        case 6: return ICON_START;
        case 7: return ICON_END;
        case 8: return ICON_BACK;
        case 9: return ICON_STOP;
        case 10: return ICON_FORWARD;
        case 11: return ICON_SHOW_MOVIE;
        case 12: return ICON_SCOREBOARD;
        case 13: return ICON_OTHER_ROOM;
        case 16: return ICON_OPTIONS;
        case 17: return ICON_PICTURES_OF_CARDS;
        case 18: return ICON_BIG_DEAL;
        case 19: return ICON_SHOW_PLAYED_CARDS;
        case 20: return ICON_SOUND;
        case 22: return ICON_PRINT;
        default: return ICON_NONE;
    }
}

// Cell k of the mark-up strip: the buttons counted in their toolbar order, two cells left free after
// the tenth.
Icon markup_cell(int k) {
    // The position in this list is the cell number, so the two ICON_NONE entries must stay to keep
    // later pictures in place: the options picture is cell 15 here but cell 16 in the button
    // strip. Cells beyond the 21 entries are empty.
    static const Icon order[] = {ICON_OPEN_MOVIE,  ICON_CONTENTS, ICON_PREVIOUS_CHAPTER, ICON_NEXT_CHAPTER,
                                 ICON_FIRST_PAGE_OF_CHAPTER, ICON_START, ICON_END, ICON_BACK, ICON_STOP,
                                 ICON_FORWARD, ICON_NONE, ICON_NONE, ICON_SHOW_MOVIE, ICON_SCOREBOARD,
                                 ICON_OTHER_ROOM, ICON_OPTIONS, ICON_PICTURES_OF_CARDS, ICON_BIG_DEAL,
                                 ICON_SHOW_PLAYED_CARDS, ICON_SOUND, ICON_PRINT};
    return k >= 0 && k < static_cast<int>(std::size(order)) ? order[k] : ICON_NONE;
}

// Pixel drawing on one 40 x 15 cell; no smoothing, so every edge stays crisp at this size.
class Cell {
public:
    // Keeps a reference to the strip, which must outlive the cell. x0 is the strip column where
    // the cell begins, and the drawing methods take coordinates relative to it.
    explicit Cell(QImage& img, int x0) : img_(img), x0_(x0) {}
    // Points outside the cell are dropped, so a picture that is too large is cut off instead of
    // running into its neighbour.
    void px(int x, int y, const QColor& c) {
        if (x >= 0 && x < CELL_W && y >= 0 && y < CELL_H) img_.setPixelColor(x0_ + x, y, c);
    }
    void fill(int l, int t, int r, int b, const QColor& c) {  // inclusive corners
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x) px(x, y, c);
    }
    void frame(int l, int t, int r, int b, const QColor& c) {
        for (int x = l; x <= r; ++x) px(x, t, c), px(x, b, c);
        for (int y = t; y <= b; ++y) px(l, y, c), px(r, y, c);
    }
    // The fill covers the border as well, so the frame has to be drawn after it.
    void box(int l, int t, int r, int b, const QColor& inside, const QColor& edge) {
        fill(l, t, r, b, inside);
        frame(l, t, r, b, edge);
    }
    // A triangle pointing left or right: its point at x, height 2h+1 around y, base h columns away.
    void triangle(int x, int y, int h, bool right, const QColor& c, const QColor& edge) {
        // Column i lies i steps from the point and is 2i + 1 pixels high. With x = 31, y = 7, h =
        // 5 pointing right, column 31 has one pixel and column 26 is the base, rows 2 to 12. The
        // point, the slanting sides and the base take the edge colour.
        for (int i = 0; i <= h; ++i) {
            int col = right ? x - i : x + i;
            for (int dy = -i; dy <= i; ++dy) px(col, y + dy, (i == h || dy == -i || dy == i) ? edge : c);
        }
    }
    void polygon(const QPolygon& poly, const QColor& c, const QColor& edge) {
        // The painter lives for this call alone, so it has let go of the image before px() writes
        // to it again.
        QPainter p(&img_);
        // Smoothing would blend edge colours that are not among the sixteen, and nearest() would
        // turn them into stray pixels.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(x0_, 0);
        // Set after the translation, so the rectangle is in cell coordinates. It does for the
        // painter what the range test in px() does for single pixels.
        p.setClipRect(0, 0, CELL_W, CELL_H);
        p.setPen(edge);
        p.setBrush(c);
        p.drawPolygon(poly);
    }
    // Takes a width and height, unlike the inclusive corners of box(). The one-pixel outline
    // reaches one pixel further right and down: l = 20 and w = 11 cover columns 20 to 31.
    void ellipse(int l, int t, int w, int h, const QColor& c, const QColor& edge) {
        QPainter p(&img_);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(x0_, 0);
        p.setClipRect(0, 0, CELL_W, CELL_H);
        p.setPen(edge);
        p.setBrush(c);
        p.drawEllipse(l, t, w, h);
    }

private:
    QImage& img_;
    int x0_;
};

// A closed book seen from the front: cover with a spine and the page edges below.
void book(Cell& c, int l) {
    c.box(l, 1, l + 9, 11, MAROON, BLACK);
    c.fill(l + 1, 2, l + 1, 10, RED);
    c.fill(l + 3, 3, l + 7, 4, YELLOW);
    // Starts on row 11, the bottom edge of the cover, so that both boxes share one black line.
    c.box(l, 11, l + 9, 13, WHITE, BLACK);
}

// A playing card 9 x 12 with its top-left corner at (l, t).
void card(Cell& c, int l, int t, const QColor& face) {
    // The corners are inclusive, hence 8 and 11 for a card of 9 x 12.
    c.box(l, t, l + 8, t + 11, face, BLACK);
}

void heart(Cell& c, int cx, int cy, const QColor& col) {
    // 5 wide, 5 high, the point at the bottom.
    c.px(cx - 1, cy - 2, col), c.px(cx + 1, cy - 2, col);
    c.fill(cx - 2, cy - 1, cx + 2, cy, col);
    c.fill(cx - 1, cy + 1, cx + 1, cy + 1, col);
    c.px(cx, cy + 2, col);
}

// Five wide and six high, from row cy - 2 to the foot at cy + 3, so one row taller than heart()
// with the same centre.
void spade(Cell& c, int cx, int cy, const QColor& col) {
    c.px(cx, cy - 2, col);
    c.fill(cx - 1, cy - 1, cx + 1, cy - 1, col);
    c.fill(cx - 2, cy, cx + 2, cy + 1, col);
    c.px(cx, cy + 2, col);
    c.fill(cx - 1, cy + 3, cx + 1, cy + 3, col);
}

// Paints one picture onto ground that is already silver. Within a picture the order of the calls
// matters, because later shapes cover earlier ones; untouched pixels stay transparent.
void draw_icon(Cell& c, Icon icon) {
    switch (icon) {
        case ICON_NONE:
            break;
        case ICON_OPEN_MOVIE:  // an open folder
            c.box(12, 3, 17, 5, YELLOW, BLACK);
            c.box(12, 5, 27, 12, YELLOW, BLACK);
            // The front flap is drawn last, over the lower part of the folder, and sticks out two
            // columns to its right, which makes the folder look open.
            c.polygon(QPolygon({QPoint(14, 8), QPoint(29, 8), QPoint(26, 12), QPoint(12, 12)}), OLIVE, BLACK);
            break;
        case ICON_CONTENTS:  // a page with a list
            c.box(13, 1, 26, 13, WHITE, BLACK);
            for (int y : {4, 7, 10}) {
                c.fill(15, y, 16, y, RED);
                c.fill(18, y, 24, y, NAVY);
            }
            break;
        case ICON_PREVIOUS_CHAPTER:
            // The arrow takes columns 8 to 13 and the book 18 to 27. The next-chapter picture is
            // laid out as its mirror image in the 40 columns: book 12 to 21, arrow 26 to 31.
            c.triangle(8, 7, 5, false, BLUE, NAVY);
            book(c, 18);
            break;
        case ICON_NEXT_CHAPTER:
            book(c, 12);
            c.triangle(31, 7, 5, true, BLUE, NAVY);
            break;
        case ICON_FIRST_PAGE_OF_CHAPTER:  // bar and two arrows: back to the very start
            c.fill(11, 2, 12, 12, NAVY);
            c.triangle(14, 7, 5, false, BLUE, NAVY);
            c.triangle(20, 7, 5, false, BLUE, NAVY);
            break;
        case ICON_START:  // bar and arrow: the first page
            // The bar is at columns 14 and 15 and the arrow at 17 to 22. ICON_END mirrors this
            // with the same arrow columns and its bar at 24 and 25, so a shift in one picture
            // calls for the opposite shift in the other.
            c.fill(14, 2, 15, 12, NAVY);
            c.triangle(17, 7, 5, false, BLUE, NAVY);
            break;
        case ICON_END:  // arrow and bar: on to the end
            c.triangle(22, 7, 5, true, BLUE, NAVY);
            c.fill(24, 2, 25, 12, NAVY);
            break;
        case ICON_BACK:
            // One size larger than the arrows that come with a bar or book: h = 6 gives 13 rows, 1
            // to 13, which leaves one free row above and below.
            c.triangle(16, 7, 6, false, BLUE, NAVY);
            break;
        case ICON_STOP:
            c.box(15, 3, 24, 11, RED, MAROON);
            break;
        case ICON_FORWARD:
            c.triangle(23, 7, 6, true, BLUE, NAVY);
            break;
        case ICON_SHOW_MOVIE:  // a strip of film
            c.box(12, 2, 27, 12, GREY, BLACK);
            // Perforations along both edges, at columns 13, 16, 19, 22 and 25.
            for (int x = 13; x <= 26; x += 3) {
                c.px(x, 3, WHITE);
                c.px(x, 11, WHITE);
            }
            c.box(15, 5, 19, 9, AQUA, BLACK);
            c.box(21, 5, 25, 9, AQUA, BLACK);
            break;
        case ICON_SCOREBOARD:  // a score sheet
            c.box(12, 1, 27, 13, WHITE, BLACK);
            c.fill(19, 1, 19, 13, BLACK);
            for (int y : {4, 7, 10}) c.fill(12, y, 27, y, GREY);
            // Goes over the first grey line again in black, which sets the heading apart from the
            // rows and restores the frame at both ends.
            c.fill(12, 4, 27, 4, BLACK);
            break;
        case ICON_OTHER_ROOM:  // two arrows, one each way
            // The shaft ends in column 24, where the base of the arrow head lies: 27 - 3. The
            // lower arrow is turned round in the same way, with its base at 12 + 3 = 15.
            c.fill(13, 4, 24, 4, GREEN);
            c.triangle(27, 4, 3, true, GREEN, GREEN);
            c.fill(15, 10, 26, 10, MAROON);
            c.triangle(12, 10, 3, false, MAROON, MAROON);
            break;
        case ICON_OPTIONS: {  // a gear wheel
            QPolygon teeth;
            const int cx = 19, cy = 7;
            // Corners as offsets from the hub, clockwise from the top: each of the eight teeth has
            // two outer corners, followed by one point in the gap. They reach 6 from the hub, so
            // with cy = 7 the wheel fills rows 1 to 13.
            const int pts[][2] = {{-1, -6}, {1, -6}, {2, -4}, {4, -5}, {5, -4}, {4, -2}, {6, -1}, {6, 1},
                                  {4, 2},   {5, 4},  {4, 5},  {2, 4},  {1, 6},  {-1, 6}, {-2, 4}, {-4, 5},
                                  {-5, 4},  {-4, 2}, {-6, 1}, {-6, -1}, {-4, -2}, {-5, -4}, {-4, -5}, {-2, -4}};
            for (const auto& p : pts) teeth << QPoint(cx + p[0], cy + p[1]);
            c.polygon(teeth, GREY, BLACK);
            // Silver is the transparent ground, so the hub becomes a hole in the wheel.
            c.ellipse(cx - 2, cy - 2, 4, 4, SILVER, BLACK);
            break;
        }
        case ICON_PICTURES_OF_CARDS:  // two cards, fanned
            card(c, 12, 0, WHITE);
            spade(c, 15, 4, BLACK);
            // Covers the last two columns of the first card, whose spade sits left of the middle
            // to stay clear. Its bottom edge falls on 3 + 11 = 14, the last row of the cell.
            card(c, 19, 3, WHITE);
            heart(c, 23, 8, RED);
            break;
        case ICON_BIG_DEAL:  // a magnifying glass
            c.ellipse(13, 1, 9, 9, AQUA, BLACK);
            // The handle runs down to the right from the rim of the lens, two pixels wide, and
            // ends at column 26, row 13.
            for (int i = 0; i < 4; ++i) {
                c.px(22 + i, 10 + i, BLACK);
                c.px(23 + i, 10 + i, BLACK);
            }
            break;
        case ICON_SHOW_PLAYED_CARDS:  // a card and an eye: the played cards shown
            card(c, 9, 1, WHITE);
            heart(c, 13, 6, RED);
            c.ellipse(20, 4, 11, 6, WHITE, BLACK);
            // The pupil goes over the white of the eye, and the single white pixel after it is the
            // glint, so this order must stay.
            c.fill(24, 5, 27, 9, NAVY);
            c.px(25, 6, WHITE);
            break;
        case ICON_SOUND:  // a loudspeaker sending out sound
            c.box(12, 5, 14, 9, GREY, BLACK);
            c.polygon(QPolygon({QPoint(15, 5), QPoint(19, 1), QPoint(19, 13), QPoint(15, 9)}), GREY, BLACK);
            // Two waves, each a short column with its ends bent back.
            c.fill(22, 5, 22, 9, NAVY);
            c.px(21, 4, NAVY), c.px(21, 10, NAVY);
            // Each wave stands three columns beyond the one before and is taller: columns 22, 25
            // and 28 have heights 5, 9 and 11.
            c.fill(25, 3, 25, 11, NAVY);
            c.px(24, 2, NAVY), c.px(24, 12, NAVY);
            c.fill(28, 2, 28, 12, NAVY);
            c.px(27, 1, NAVY), c.px(27, 13, NAVY);
            break;
        case ICON_PRINT:  // a printer with its sheet
            c.box(15, 0, 24, 5, WHITE, BLACK);
            // The body starts on the bottom row of the upper sheet and hides its edge, so the
            // paper seems to go in. The lower sheet is drawn after the body and seems to come out.
            c.box(11, 5, 28, 11, SILVER, BLACK);
            c.fill(12, 6, 27, 6, WHITE);
            c.px(26, 8, GREEN);
            c.box(14, 10, 25, 14, WHITE, BLACK);
            c.fill(16, 12, 23, 12, GREY);
            break;
    }
}

// Draws the cells side by side, asking the given function which picture belongs in each. The width
// must be at least cells * CELL_W, since a Cell checks its own bounds and not those of the image;
// columns beyond the last cell stay silver.
QImage draw_strip(int width, int cells, Icon (*cell)(int)) {
    QImage img(width, CELL_H, QImage::Format_RGB32);
    img.fill(SILVER);
    for (int n = 0; n < cells; ++n) {
        Cell c(img, n * CELL_W);
        draw_icon(c, cell(n));
    }
    return img;
}

int nearest(QRgb c) {
    // The largest possible distance is 3 * 255 * 255 = 195075, far below 1 << 30, so entry 0
    // always replaces the starting values. On a tie the lower index wins.
    int best = 7, best_d = 1 << 30;
    for (int i = 0; i < 16; ++i) {
        int dr = qRed(c) - qRed(kPalette[i]), dg = qGreen(c) - qGreen(kPalette[i]), db = qBlue(c) - qBlue(kPalette[i]);
        int d = dr * dr + dg * dg + db * db;
        if (d < best_d) best = i, best_d = d;
    }
    return best;
}

// A 4-bit BMP file (bottom-up, 16-entry colour table).
std::vector<std::uint8_t> bmp4(const QImage& img) {
    const int w = img.width(), h = img.height();
    // Eight 4-bit pixels fill four bytes, and rows are rounded up to that unit: 928 pixels take
    // 464 bytes, 1080 take 540.
    const std::uint32_t stride = static_cast<std::uint32_t>((w + 7) / 8 * 4);
    std::vector<std::uint8_t> out;
    art_tools::put_bmp_headers(out, w, h, 4, stride, 16);
    for (QRgb c : kPalette) {
        out.push_back(static_cast<std::uint8_t>(qBlue(c)));
        out.push_back(static_cast<std::uint8_t>(qGreen(c)));
        out.push_back(static_cast<std::uint8_t>(qRed(c)));
        out.push_back(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        // Starts as zeros because the pixels are put in with |=, and so that padding bytes are
        // zero too.
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < w; ++x) {
            int index = nearest(img.pixel(x, y));
            // Two pixels share a byte, the left one in the high half: indices 7 and 12 give 0x7C.
            row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

bool write_if_changed(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    if (fs::exists(p, ec)) {
        std::ifstream in(p, std::ios::binary);
        std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Leaving an identical file alone keeps its time stamp, so a build does not take the
        // picture or source for changed.
        if (old == bytes) return true;
    }
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: toolbar_art OUT\n");
        return 2;
    }
    fs::path out = argv[1];
    fs::create_directories(out);
    std::map<std::string, std::vector<std::uint8_t>> strips;
    strips["TOOLBAR_BUTTONS"] = bmp4(draw_strip(BUTTON_CELLS * CELL_W, BUTTON_CELLS, button_cell));
    // The integer division gives 23 cells, two more than markup_cell() lists; those two come out
    // empty.
    strips["TOOLBAR"] = bmp4(draw_strip(MARKUP_STRIP_W, MARKUP_STRIP_W / CELL_W, markup_cell));
    bool ok = true;
    std::ostringstream src;
    src << "// Drawn by tools/toolbar_art: the toolbar's picture strips.\n"
           "#include \"base/builtin_pictures.h\"\n\nnamespace {\n";
    // The map hands out the strips sorted by name, so the generated source has the same order on
    // each run and write_if_changed() can recognise it.
    for (const auto& [name, bytes] : strips) {
        // The write comes before && ok, so a failure with one strip does not keep the next from
        // being written.
        ok = write_if_changed(out / (name + ".bmp"), bytes) && ok;
        src << "const unsigned char k_" << name << "[" << bytes.size() << "] = {";
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i % 40 == 0) src << "\n";
            src << static_cast<unsigned>(bytes[i]) << ',';
        }
        src << "\n};\n";
    }
    src << "}  // namespace\n\nconst BuiltinPicture g_toolbar_art_pictures[] = {\n";
    // The names must match the k_ arrays written above, which is why both passes walk the same
    // map.
    for (const auto& [name, bytes] : strips) src << "    {\"" << name << "\", k_" << name << ", sizeof k_" << name << "},\n";
    src << "};\nconst std::size_t g_toolbar_art_picture_count = " << strips.size() << ";\n";
    std::string text = src.str();
    ok = write_if_changed(out / "toolbar_art_pictures.cpp", std::vector<std::uint8_t>(text.begin(), text.end())) && ok;
    if (!ok) std::fprintf(stderr, "toolbar_art: could not write into %s\n", out.c_str());
    return ok ? 0 : 1;
}
