/*
 * Paints the deal window by composing a whole frame in an off-screen picture and then copying it
 * to the window, so a half-drawn frame stays out of sight. dealwin_on_paint gathers the table
 * facts, remakes the picture when the size has changed, lets draw_screen choose between contents,
 * lesson page and table, and copies the result round a kept-out rectangle. The picture and two
 * switches live in g_painter and outlast a paint. When the picture cannot be made, the user is
 * told, painting stops and the window is asked to close.
 */
#include "table/painter.h"

#include "base/language.h"
#include "base/message_catalogue.h"
#include "base/text_encoding.h"
#include "lessons/hotspot_tooltip.h"
#include "lessons/lesson_page.h"
#include "platform/event_loop.h"
#include "platform/system.h"
#include "table/bidding_box.h"
#include "table/contents_screen.h"
#include "table/deal_window.h"
#include "table/deal_window_resources.h"
#include "table/hands_view.h"
#include "table/layout.h"
#include "table/table_panels.h"
#include "table/training_screen.h"
#include "table/trick_view.h"

using namespace platform;

PainterState g_painter;

// Besides dropping the picture this clears paint_disabled, so painting is tried again after an
// earlier failure.
void reset_painter_state() { g_painter = PainterState{}; }

void delete_offscreen_picture() { g_painter.paint_buffer = Bitmap(); }
const Bitmap& offscreen_picture() { return g_painter.paint_buffer; }

void paint_extra_hook(Canvas&) {}

const char* paint_failure_text(int language) {
    switch (language) {
        case LANG_DANISH: return "Der er ikke nok hukommelse til at tegne vinduet. Programmet lukkes nu.";
        case LANG_DUTCH: return "Er is niet genoeg geheugen om het venster te tekenen. Het programma wordt nu afgesloten.";
        case LANG_FRENCH: return "Mémoire insuffisante pour dessiner la fenêtre. Le programme va se fermer.";
        case LANG_GERMAN: return "Nicht genügend Speicher, um das Fenster zu zeichnen. Das Programm wird jetzt beendet.";
        case LANG_ITALIAN: return "Memoria insufficiente per disegnare la finestra. Il programma verrà chiuso.";
        case LANG_SPANISH: return "No hay memoria suficiente para dibujar la ventana. El programa se cerrará.";
        case LANG_NORWEGIAN: return "Det er ikke nok minne til å tegne vinduet. Programmet avsluttes nå.";
        case LANG_SWEDISH: return "Det finns inte tillräckligt med minne för att rita fönstret. Programmet avslutas nu.";
        case LANG_POLISH: return "Za mało pamięci, aby narysować okno. Program zostanie zamknięty.";
        default: return "There is not enough memory to draw the window. The program will now close.";
    }
}

// Sets brush and text colour on the canvas together; draw_title_box reads both back from it. A
// kind outside 1..5 gets the light grey of kind 0.
void select_box_style(Canvas& c, int kind) {
    const Color grey = rgb(192, 192, 192), white = rgb(255, 255, 255), black = rgb(0, 0, 0);
    // A shared brush is taken when it is solid; otherwise a fixed colour stands in, so a box can
    // be drawn without the window's resources.
    auto made_or = [](const Brush& b, Color fallback) { return b.style() == BrushStyle::Solid ? b : Brush::solid(fallback); };
    switch (kind) {
        case 1: c.select_brush(Brush::solid(white)); break;
        case 2: c.select_brush(made_or(g_deal_resources.green_brush, rgb(64, 255, 64))); break;
        case 3: c.select_brush(made_or(g_deal_resources.blue_brush, rgb(48, 48, 207))); break;
        case 4: c.select_brush(made_or(g_deal_resources.red_brush, rgb(255, 64, 64))); break;
        case 5: c.select_brush(Brush::solid(black)); break;
        default: c.select_brush(Brush::solid(grey)); break;
    }
    c.set_text_color(kind == 3 || kind == 5 ? white : black);
}

namespace {

// The table screen's pieces, in the order they overlap.
void paint_table_screen(Canvas& c, const TableFacts& f, Window* w, const Rect& area) {
    // The ground fills the table area, so anything drawn before it would be lost.
    draw_table_ground(c, f);
    layout_auction_record(f);
    draw_title_box(c, f);
    draw_dummy_columns(c, f);
    draw_hands(c, f);
    draw_quitted_tricks(c, f);
    draw_trick_display(c, 0, w);
    if (f.bidding_box_shown) draw_bidding_box_in_table(c, area, 0);
    draw_auction_record(c, f);
    draw_scroll_arrows(c, f);
    // The reviewed trick comes after the auction record, so it lies on top where the two meet.
    if (f.reviewing_trick) draw_trick_display(c, 1, w);
    draw_tricks_panel(c, f);
    draw_message_panel(c, f);
    draw_speech_balloons(c, f);
    draw_match_lower_area(c, f);
}

void report_failure(Window* w) {
    // Set before the box opens: a paint message arriving while it waits then stops at the check in
    // dealwin_on_paint instead of failing again and opening a second box.
    g_painter.paint_disabled = 1;
    // The catalogue's text when one is loaded; without it (the usual case) the box keeps our own.
    char catalogue_text[1000] = "";
    std::string text = xlate_get("AE053", catalogue_text, sizeof catalogue_text) >= 0
                           ? std::string(catalogue_text)
                           : to_code_page(paint_failure_text(g_language), code_page_of_language(g_language));
    message_box(w, text, "Error", BOX_OK | BOX_ICON_ERROR);
    send_message(w, MSG_CLOSE);
}

// The screen to draw: the contents, else the lesson page and the table, else nothing new while a
// match link's board record is missing (the picture keeps the frame before).
void draw_screen(Canvas& c, const TableFacts& f, Window* w, Canvas* screen, const Rect& area) {
    c.set_background_mode(BackgroundMode::Transparent);
    const int page = g_deal_window_state.page;
    if (page == 1) {
        paint_contents_screen(c, area.width(), area.height(), current_contents_inputs());
        return;
    }
    if (page > 1) {
        paint_training_contents(c, area.width(), area.height());
        g_deal_window_state.repaginate = 0;
        return;
    }
    if (f.deal_record_missing) {
        paint_extra_hook(c);
        return;
    }
    // A lesson page is drawn first and the table over it, unless the commentary takes the full
    // height and leaves the table no room.
    bool table = true;
    if (f.lesson_view) {
        paint_lesson_page(100, c, screen, 0);
        table = !f.full_height_text;
    }
    if (table) paint_table_screen(c, f, w, area);
    // Drawn last so that nothing covers the tooltip; the contents pages have returned before this
    // point.
    draw_hotspot_tooltip(c);
}

}  // namespace

void dealwin_on_paint(Window* w) {
    const TableFacts f = current_table_facts();
    if (g_painter.paint_disabled) {
        // The window must still be marked as painted, or the system would go on sending paint
        // messages for the same region.
        validate(w);
        return;
    }
    reset_hotspot_count();
    const Rect client = client_rect(w);
    // The toolbar lies below the table, so the area keeps its origin at 0,0: a client of 800 by
    // 525 with a toolbar of 25 gives 800 by 500.
    const Rect area{0, 0, client.width(), client.height() - g_layout.toolbar_height};
    PaintContext pc;
    Canvas screen = begin_paint(w, pc);
    if (area.empty()) {
        // Nothing of the table area is showing (a window shorter than its toolbar).
        end_paint(w, pc);
        return;
    }
    Bitmap& buffer = g_painter.paint_buffer;
    // The picture is reused from paint to paint and remade when its size no longer matches the
    // area.
    if (!buffer.valid() || buffer.width() != area.width() || buffer.height() != area.height())
        buffer = Bitmap(area.width(), area.height(), PixelFormat::Rgb555);
    if (!buffer.valid()) {
        // Painting is closed before the failure box appears, because begin_paint must be paired
        // with end_paint on each way out.
        end_paint(w, pc);
        report_failure(w);
        return;
    }
    {
        Canvas c(buffer);  // the drawing on the picture ends with this block, before the copy
        draw_screen(c, f, w, &screen, area);
    }
    if (!g_painter.suppress_blit) {
        // Around a kept-out rectangle (the user-ID box) the picture goes in four parts.
        const Rect hole = rect_intersect(pc.kept_out, area);
        if (hole.empty()) {
            screen.blit(0, 0, area.width(), area.height(), buffer, 0, 0);
        } else {
            // Full-width strips above and below the hole, then the pieces left and right of it.
            // For an area of 800 by 500 and a hole from 300,200 to 500,260 these are 800x200,
            // 800x240, 300x60 and 300x60. A hole touching an edge makes a part empty, and that
            // part is skipped.
            const Rect parts[4] = {Rect{0, 0, area.right, hole.top}, Rect{0, hole.bottom, area.right, area.bottom},
                                   Rect{0, hole.top, hole.left, hole.bottom},
                                   Rect{hole.right, hole.top, area.right, hole.bottom}};
            for (const Rect& p : parts)
                if (!p.empty()) screen.blit(p.left, p.top, p.width(), p.height(), buffer, p.left, p.top);
        }
    }
    end_paint(w, pc);
}
