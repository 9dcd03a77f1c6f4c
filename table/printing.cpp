/*
 * Prints what the deal window shows as one picture on one page. The user picks a printer, the
 * window is brought up to date and its pixels are grabbed, and the table area is drawn at eight
 * tenths of the page width between a title line and a footer line.
 */
#include "table/printing.h"

#include "base/language.h"
#include "base/text_encoding.h"
#include "table/deal_window.h"
#include "table/layout.h"

using namespace platform;

namespace {
// The footer under the printed table.
const char* footer_text() {
    return g_language == LANG_DUTCH ? "Afgedrukt met Dealcraft" : "Printed with Dealcraft";
}
}  // namespace

std::unique_ptr<PrintJob> choose_printer() { return choose_printer_dialog(g_deal_window); }

std::vector<Color> create_system_palette() { return {}; }

Bitmap create_dib_24(int width, int height) { return Bitmap(width, height, PixelFormat::Rgb32); }

int print_window(Window* w) {
    if (!is_window(w)) return 0;
    std::unique_ptr<PrintJob> job = choose_printer();
    if (!job) return 0;
    // The snapshot is read from the window's own pixels: on top and painted up to date.
    bring_window_to_top(w);
    update_window(w);
    Rect client = client_rect(w);
    int width = client.width();
    // The toolbar lies at the bottom of the client area, so taking its height off leaves the table
    // when copying from the top left corner.
    int height = client.height() - g_layout.toolbar_height;
    if (width <= 0 || height <= 0) return 0;
    int page_w = job->page_width(), page_h = job->page_height();
    Bitmap snapshot = create_dib_24(width, height);
    if (!snapshot.valid()) return 0;
    {
        Canvas c(snapshot);
        Bitmap shown = grab_window(w);
        c.blit(0, 0, width, height, shown, 0, 0);
    }
    std::string title = window_text(w).substr(0, 100);
    bool started = job->begin_document("Morvane Inc.");
    if (started) {
        int left = page_w / 10;
        int top = page_h / 10;
        int shot_w = page_w * 8 / 10;
        // The height follows from the width to keep the proportions, multiplied in 64 bits against
        // overflow: an 800 by 500 snapshot on a page 2000 wide becomes 1600 by 1000.
        int shot_h = static_cast<int>(static_cast<long long>(shot_w) * height / width);
        job->draw_picture(Rect{left, top, left + shot_w, top + shot_h}, snapshot);
        int th = job->text_height();
        job->draw_text(left, top - th * 13 / 10, title);
        job->draw_text(left, top + shot_h + th * 3 / 10, to_code_page(footer_text(), code_page_of_language(g_language)));
    }
    job->end_document();
    // A document that never started printed nothing, and says so.
    return started ? 1 : 0;
}

void print_deal_window(Window* w) { print_window(w); }
