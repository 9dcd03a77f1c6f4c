/*
 * Looks at the deal window and acts on it as a person at the screen would. Pictures are grabbed
 * from the screen, and a place counts as shown when its pixels are not all one colour. Clicks go
 * out through qt_input, with the program's queue run after each event. The link functions join the
 * live hotspot table to a picture, so the picture has to be of the page now open. page_faults sets
 * a fresh layout of the lesson page against such a picture.
 */
#include "user_view.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "base/app_state.h"
#include "base/main_window.h"
#include "base/table_geometry.h"
#include "engine/document_state.h"
#include "engine/hotspots.h"
#include "engine/page_state.h"
#include "engine/question_state.h"
#include "lessons/contents_layout.h"
#include "lessons/lesson_page.h"
#include "lessons/lesson_page_frame.h"
#include "lessons/lesson_page_inputs.h"
#include "lessons/page_draw_list.h"
#include "lessons/page_fonts.h"
#include "platform/window_internal.h"
#include "qt_input.h"
#include "shell/app_main.h"
#include "table/deal_window.h"

namespace user_view {

using platform::Point;
using platform::Rect;

QImage presented() {
    // The repaints the program asked Qt for are Qt's posted events; the desktop's loop runs them.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    return presented_without_loop();
}

// Gives a null image when the window is gone or hidden or there is no screen; ink, visible_links
// and page_faults each test for that.
QImage presented_without_loop() {
    if (!platform::is_window(g_deal_window) || !g_deal_window->widget) return QImage();
    QWidget* widget = g_deal_window->widget;
    if (!widget->isVisible()) return QImage();
    QWindow* window = widget->windowHandle();
    // A widget without a native window of its own has no window handle, hence the primary screen
    // as second choice.
    QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return QImage();
    const QPixmap shot = screen->grabWindow(widget->winId(), 0, 0, widget->width(), widget->height());
    // ink reads each scan line as 32-bit QRgb values, so the format is fixed here whatever the
    // screen's depth.
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

bool save_presented(const std::string& path) {
    const QImage shot = presented();
    return !shot.isNull() && shot.save(QString::fromStdString(path), "PNG");
}

// In an area of 100 pixels with 90 white, 6 black and 4 grey, the ground is 90 and the ink 10. One
// even colour gives 0, and so does a null picture or an area wholly outside it.
int ink(const QImage& picture, const Rect& area) {
    if (picture.isNull()) return 0;
    const Rect r = platform::rect_intersect(area, Rect{0, 0, picture.width(), picture.height()});
    if (r.empty()) return 0;
    // The ground is the commonest colour of the area; the ink is everything else.
    std::unordered_map<QRgb, int> count;
    for (int y = r.top; y < r.bottom; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = r.left; x < r.right; ++x) ++count[row[x]];
    }
    int ground = 0;
    for (const auto& [colour, n] : count) ground = std::max(ground, n);
    return r.width() * r.height() - ground;
}

bool blank(const QImage& picture, const Rect& area) { return ink(picture, area) == 0; }

void move_to(Point p) {
    if (!platform::is_window(g_deal_window)) return;
    qt_input::move(g_deal_window, p);
    app_pump_messages();
}

// Running the queue may close the window, so the handle is tested again before the next event is
// sent.
void click(Point p) {
    if (!platform::is_window(g_deal_window)) return;
    qt_input::move(g_deal_window, p);
    app_pump_messages();
    if (!platform::is_window(g_deal_window)) return;
    qt_input::press(g_deal_window, p);
    app_pump_messages();
    if (!platform::is_window(g_deal_window)) return;
    qt_input::release(g_deal_window, p);
    app_pump_messages();
}

namespace {

// For kinds F and G the target is the id in the tag before the link's text; for other kinds it is
// the text itself. An index or offset out of range gives an empty string.
std::string link_target(int i) {
    const char* text = g_commentary_text();
    const int length = static_cast<int>(g_commentary.length);
    if (!text || i < 0 || i > g_hotspots.last_index) return std::string();
    const int start = g_hotspots.start_offset[i];
    const int kind = g_hotspots.kind[i];
    if (kind == 'F' || kind == 'G') {
        // Goes back to the nearest '^', skips it and two more characters, and reads up to a comma.
        // With "^xyab,word" and start 6, the caret is found at 0 and the id is "ab".
        int caret = start - 1;
        while (caret >= 0 && caret < length && text[caret] != '^') --caret;
        if (caret < 0) return std::string();
        std::string id;
        for (int k = caret + 3; k < length && text[k] != ',' && text[k] != '\0'; ++k) id += text[k];
        return id;
    }
    // The end offset is inclusive, hence the + 1 in the length: start 4 and end 7 make 4 bytes.
    const int end = std::min(g_hotspots.end_offset[i], length - 1);
    return start >= 0 && end >= start ? std::string(text + start, static_cast<std::size_t>(end - start + 1))
                                      : std::string();
}

bool same_target(std::string a, std::string b) {
    for (char& c : a) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // toupper is undefined for negative values, which a plain char above 127 may have, so the cast
    // to unsigned char comes first.
    for (char& c : b) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return a == b;
}

}  // namespace

std::vector<Link> visible_links(const QImage& picture) {
    std::vector<Link> out;
    if (picture.isNull()) return out;
    for (int i = 0; i <= g_hotspots.last_index && i < HOTSPOT_MAX; ++i) {
        const int kind = g_hotspots.kind[i];
        if (kind != 'F' && kind != 'G' && kind != 'H') continue;  // a glossary topic cannot be clicked
        Link l;
        l.index = i;
        l.kind = static_cast<char>(kind);
        l.target = link_target(i);
        // A link spread over several lines is represented by its first line alone, for the blank
        // test as well as for the click.
        l.rect = g_hotspots.line_count[i] > 0 ? g_hotspots.line_rect[i][0] : g_hotspots.rect[i];
        if (l.rect.right <= l.rect.left || l.rect.bottom <= l.rect.top) continue;  // hidden under a box
        if (blank(picture, l.rect)) continue;
        out.push_back(l);
    }
    return out;
}

// When several shown links share a target, the first in table order is clicked. True means the
// click was sent, not that the program acted on it.
bool click_link(const std::string& target) {
    const QImage picture = presented();
    for (const Link& l : visible_links(picture)) {
        if (!same_target(l.target, target)) continue;
        click(l.centre());
        return true;
    }
    return false;
}

bool click_shown(const Rect& area) {
    if (area.right <= area.left || area.bottom <= area.top) return false;
    if (blank(presented(), area)) return false;
    click(Point{(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    return true;
}

// With 20 rows per column and a second column starting at entry 20, entry 23 is row 3 of that
// column, 3 row heights below the list's top. An entry in no column gives an empty rectangle,
// which click_shown refuses.
Rect chapter_line(int entry) {
    const ContentsPageLayout& L = g_contents_layout;
    for (int c = 0; c <= L.last_column && c < MAX_LIST_COLUMNS; ++c) {
        const int first = L.column_first_entry[c];
        if (entry < first || entry >= first + L.rows_per_column) continue;
        const int top = L.list_top + (entry - first) * LIST_ROW_HEIGHT;
        return Rect{L.column_left[c], top, L.column_right[c], top + LIST_ROW_HEIGHT};
    }
    return Rect{};
}

// Lays the page out into local lists and a local hotspot table, leaving g_hotspots to the program.
PageLayout lay_out_page() {
    PageLayout out;
    if (!platform::is_window(g_deal_window) || g_deal_window_state.page != 0 || !g_document.lesson_view) return out;
    out.lesson_page = true;
    // The painter lays the page out with the shared line height 2 smaller.
    g_layout.line_height -= 2;
    const LessonPageInputs in = gather_lesson_page_inputs();
    PageFonts fonts;
    collect_page_fonts(fonts);
    PageDrawList pictures;
    out.page = lesson_page_area(in);
    lay_out_page_pictures(in, fonts, out.page, pictures);
    PageDrawList list;
    HotspotTable hotspots;
    QuestionHitAreas hits;
    lay_out_lesson_page(in, fonts, 0, hotspots, list, &hits);
    // Undoes the change above. A return added between the two would leave the shared height 2
    // smaller after each call.
    g_layout.line_height += 2;

    // The title header: the framed title box, or the chapter-header picture at the top left.
    const platform::Bitmap& header = in.chapter_header_picture;
    for (const PageOp& op : pictures.ops) {
        if (op.kind == PageOpKind::Rectangle) out.title_box = op.rect;
        if (op.kind == PageOpKind::Picture && header.valid() && op.rect.left == 0 && op.rect.top == 0 &&
            op.rect.width() == header.width() && op.rect.height() == header.height())
            out.title_box = op.rect;
    }
    // The title's own words lie in the title box, so page_faults would report them as covered if
    // they were kept.
    auto is_title_text = [&](const PageOp& op) {
        for (const PageOp& t : pictures.ops)
            if (t.kind == PageOpKind::Text && t.x == op.x && t.y == op.y && t.text == op.text) return true;
        return false;
    };
    bool past_background = false;
    for (const PageOp& op : list.ops) {
        if (!past_background) {
            past_background = true;  // the page's own background is the first operation
            continue;
        }
        if (op.kind == PageOpKind::Rectangle || op.kind == PageOpKind::RoundRect) out.boxes.push_back(op.rect);
        if (op.kind != PageOpKind::Text || is_title_text(op)) continue;
        // Blanks and line ends leave nothing on the page.
        if (std::none_of(op.text.begin(), op.text.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; }))
            continue;
        // A negative advance means the operation carries no width, so the text is measured with
        // its font.
        const int w = op.advance >= 0 ? op.advance : fonts.width(op.font, op.text.data(), static_cast<int>(op.text.size()));
        const int h = fonts.has(op.font) ? fonts.font[op.font].height : 0;
        out.text.push_back(Rect{op.x, op.y, op.x + w, op.y + h});
        out.text_bytes.push_back(op.text);
        // The three lists grow together: index i is the same run in text, text_bytes and clip. An
        // empty clip stands for no clipping.
        out.clip.push_back(op.clipped ? op.clip : Rect{});
    }
    return out;
}

std::vector<std::string> page_faults(const QImage& picture) {
    std::vector<std::string> faults;
    if (picture.isNull()) {
        faults.push_back("the window is not shown");
        return faults;
    }
    const PageLayout page = lay_out_page();
    // The toolbar strip is left out, as its buttons would count as ink on an otherwise empty
    // window.
    const int table_bottom = picture.height() - g_layout.toolbar_height;
    if (!page.lesson_page) {
        if (blank(picture, Rect{2, 2, picture.width() - 2, table_bottom - 2})) faults.push_back("the window is blank");
        return faults;
    }
    // Inside the page's outline.
    const Rect inside{page.page.left + 2, page.page.top + 2, page.page.right - 2, page.page.bottom - 2};
    if (!page.text.empty() && blank(picture, inside)) faults.push_back("the page area is blank");
    auto describe = [&](std::size_t i) {
        const Rect& r = page.text[i];
        char where[80];
        std::snprintf(where, sizeof where, " at (%d, %d)-(%d, %d)", r.left, r.top, r.right, r.bottom);
        return "\"" + page.text_bytes[i] + "\"" + where;
    };
    if (!page.title_box.empty()) {
        for (std::size_t i = 0; i < page.text.size(); ++i) {
            if (platform::rect_intersect(page.text[i], page.title_box).empty()) continue;
            faults.push_back("the title box covers the text " + describe(i));
            break;
        }
    }
    for (std::size_t i = 0; i < page.text.size(); ++i) {
        const Rect& r = page.text[i];
        // Right and bottom edges are exclusive: in a picture 800 wide, a run ending at 800 fits
        // and one ending at 801 does not.
        if (r.right > picture.width() || r.left < 0 || r.bottom > page.page.bottom) {
            faults.push_back("the text runs past the window: " + describe(i));
            continue;
        }
        if (!page.clip[i].empty() && (r.right > page.clip[i].right || r.left < page.clip[i].left)) {
            faults.push_back("the text is cut by its box: " + describe(i));
            continue;
        }
        // The innermost box that holds the start of the run must hold the whole run.
        const Point start{r.left + 1, r.top + r.height() / 2};
        const Rect* holder = nullptr;
        // Boxes may be nested, so the smallest by area wins. If boxes of 400 by 300 and 100 by 50
        // both hold the start, the run has to fit the second. A run that starts in no box is not
        // tested.
        for (const Rect& b : page.boxes)
            if (b.contains(start) && (!holder || b.width() * b.height() < holder->width() * holder->height())) holder = &b;
        if (holder && (r.right > holder->right || r.left < holder->left))
            faults.push_back("the text runs out of its box: " + describe(i));
    }
    return faults;
}

}  // namespace user_view
