// Lesson pages for people to look at: the commentary a movie's records would leave, painted as a lesson page.
#include "screens/lesson_screens.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/document_state.h"
#include "engine/book_state.h"
#include "engine/hotspots.h"
#include "lessons/lesson_page.h"
#include "lessons/lesson_page_inputs.h"
#include "lessons/lesson_page_state.h"
#include "lessons/text_styles.h"
#include "engine/movie_state.h"
#include "engine/page_state.h"
#include "base/app_state.h"
#include "platform/window.h"
#include "shell/app_main.h"
#include "table/deal_window.h"
#include "table/layout.h"

using platform::Color;
using platform::Rect;

namespace {

// Builds commentary bytes the way the movie's text and escape records append them.
struct Commentary {
    // Holds raw bytes, a zero byte among them when font(0) is used, so the text has to travel with
    // its size and not as a C string.
    std::string s;
    // Byte offset into s, set by shown_before(); it stays 0 on a page that never calls it.
    int grey_limit = 0;

    Commentary& text(const std::string& t) { return s += t, *this; }                      // NT, AT text
    // Takes the present size as the limit, so the call has to stand between the old text and the
    // new. In lower_page it follows "Declarer needs two heart tricks. ", which gives 33.
    Commentary& shown_before() { return grey_limit = static_cast<int>(s.size()), *this; }  // AT
    // Fonts, text colours and backgrounds share the '^' marker and differ by code range. Digits 0
    // to 8 become 6 to 14, so colour(1) writes 7; a higher digit writes 15, with which the pages
    // end a coloured stretch.
    Commentary& colour(int digit) { return escape('^', digit <= 8 ? digit + 6 : 15); }     // CP
    // Digits 0 to 9 become 16 to 25, just above the text colours, so back(2) writes 18. A negative
    // digit writes 26, and a digit of 10 would give that same code.
    Commentary& back(int digit) { return escape('^', digit >= 0 ? 16 + digit : 26); }      // CS
    // Styles 0 to 4 are their own codes. A negative style writes 5, the return to the page font;
    // styles from 6 up would run into the text colours.
    Commentary& font(int style) { return escape('^', style >= 0 ? style : 5); }            // FP
    Commentary& row(char letter) { return escape('~', letter); }                           // HT
    Commentary& lower(char c) { return escape('#', c); }                                   // VA
    Commentary& box() { return text(" {"); }                                               // BO
    Commentary& end_box() { return text("}"); }                                            // BC
    // Unlike the escapes this is plain text: a space, a caret and the column letter, with no
    // backtick.
    Commentary& tab(char letter) { return text(std::string(" ^") + letter); }              // TW
    Commentary& line() { return text("\r\n"); }
    // An escape is three bytes: backtick, marker, code. Letters and small numbers take the same
    // path, so row('H') ends in the letter H and font(1) in the byte 1.
    Commentary& escape(char marker, int code) {
        s += '`';
        s += marker;
        s += static_cast<char>(code);
        return *this;
    }
};

void set_slot(int slot, int r, int g, int b) {
    g_colour_slots.red[slot] = r;
    g_colour_slots.green[slot] = g;
    g_colour_slots.blue[slot] = b;
}

// Size and weight are small steps, not pixels or the usual hundreds: styles_page describes the
// style made with 4 and 7 as 26-pixel bold. A face name too long for its field is cut but still
// terminated. The font is made last, once the slot is filled.
void set_style(int slot, const char* face, int size, int weight, int italic, int underline) {
    TextStyle& st = g_text_styles.style[slot];
    std::snprintf(st.face, sizeof st.face, "%s", face);
    st.size = size;
    st.weight = weight;
    st.italic = italic;
    st.underline = underline;
    make_style_font(slot);
}

// Puts the shared state back to a plain lesson page: book closed, one stop, blue title, text not
// at full height. What a page wants otherwise has to be set after this call, or these assignments
// overwrite it, as they would the green title of the styles page.
void fresh_page() {
    reset_lesson_page_state();
    reset_hotspot_table();
    // Replaces the whole document, so mode and lesson_view have to be set after it; a lin_document
    // flag set for an earlier page goes with it.
    g_document = DocumentState{};
    g_document.mode = DOC_LIN;
    g_book.open = false;
    g_book.chapters.clear();
    g_book.current_entry = -1;
    g_movie_stops.stop_count = 1;
    g_document.lesson_view = true;
    g_movie_flags.full_height_text = 0;
    g_page_title.title_colour_brush = platform::Brush::solid(platform::rgb(0, 0, 255));
}

platform::Bitmap make_picture(int w, int h, Color ground, Color mark) {
    platform::Bitmap pic(w, h, platform::PixelFormat::Rgb32);
    pic.fill(ground);
    platform::Canvas c(pic);
    c.select_pen(platform::Pen::solid(1, mark));
    c.select_brush(platform::Brush::solid(mark));
    // Subtracting the rounded quarter keeps the margins equal: a height of 70 gives 17 to 53, 17
    // pixels free on both sides, where three quarters of 70 would round to 52.
    c.ellipse(w / 4, h / 4, w - w / 4, h - h / 4);
    c.fill_rect(Rect{0, h - 3, w, h}, mark);
    return pic;
}

// Paints one page after another through the program's own global state: callers set the globals,
// then call save(). Failures are added to the caller's counter by reference, so that counter must
// outlive the object.
class LessonScreens {
public:
    LessonScreens(std::string dir, int& failures) : dir_(std::move(dir)), failures_(failures) {}

    // Puts the text where the lesson painter reads it, paints into an off-screen picture and
    // writes that out. A failure is counted once and ends this page alone, so the pages after it
    // are still tried.
    void save(const char* name, const Commentary& text, bool fill_table = false) {
        char* buffer = g_commentary_text();
        if (!buffer) {
            std::fprintf(stderr, "screens: no commentary buffer for %s\n", name);
            ++failures_;
            return;
        }
        // Leaves room for the terminator; a longer text is cut to fit the buffer.
        std::size_t n = std::min(text.s.size(), COMMENTARY_TEXT_SIZE - 1);
        // Copies by count because font(0) puts a zero byte into the text, at which a string copy
        // would stop. For the same reason the length below is n and not measured from the buffer.
        std::memcpy(buffer, text.s.data(), n);
        buffer[n] = 0;
        g_commentary.length = n;
        g_commentary.grey_limit = static_cast<std::size_t>(text.grey_limit);

        // Measured anew for each page, so a change of window size between two pages reaches the
        // picture. The toolbar's height is taken off because the picture holds the page alone.
        const LessonPageInputs in = gather_lesson_page_inputs();
        const int w = in.client_width, h = in.client_height - in.toolbar_height;
        platform::Bitmap pic(w, h, platform::PixelFormat::Rgb555);
        // Whatever the painter leaves untouched keeps this fill: table green for a page that
        // shares the window with the table, black otherwise.
        pic.fill(fill_table ? platform::rgb(0, 162, 0) : platform::rgb(0, 0, 0));
        // Twice, as the program does on hover: the first paint records the links the mouse then finds.
        {
            // The braces end this canvas before another is opened on the same picture and before
            // the picture is saved.
            platform::Canvas c(pic);
            paint_lesson_page(100, c, nullptr, 0);
        }
        // last_index is known only after the first paint and is itself a valid index. With hover_
        // at -1, or past the links found, the first paint is saved as it is.
        if (hover_ >= 0 && hover_ <= g_hotspots.last_index) {
            g_hotspots.hovered = hover_;
            g_hotspots.hover_target = 10000;
            platform::Canvas c(pic);
            paint_lesson_page(100, c, nullptr, 0);
        }
        std::string path = dir_ + "/" + name + ".png";
        if (!pic.save_png(path)) {
            std::fprintf(stderr, "screens: could not write %s\n", path.c_str());
            ++failures_;
            return;
        }
        std::printf("screens: wrote %s (%dx%d)\n", path.c_str(), w, h);
    }
    // The index stays in force for later pages too, so each save() is preceded by its own call; -1
    // turns hovering off.
    void hover(int index) { hover_ = index; }

private:
    std::string dir_;
    int& failures_;
    int hover_ = -1;
};

// Needs text style 1 and colour slots 1 to 5 filled beforehand: slot 2 lies behind the boxed rule,
// the others colour text.
Commentary markup_page() {
    Commentary c;
    c.row('F').text("When you hold @SA@SQ opposite two small spades, lead towards the ace-queen and play the queen when West "
           "plays low. ")
        .shown_before()
        .text("This is the ^*Bfinesse^*N: it wins whenever West holds the @SK, about half the time.")
        .line()
        .line();
    c.text("`^-").font(1).text("Two Ways to Win a Trick").line().font(-1).text("`^-");
    // The blank behind \x06 also ends the hex escape; the d of "doubled" is a hex digit and would
    // be read into it if it followed directly.
    c.text("Hearts and diamonds are ").colour(1).text("red: @H @D").colour(9).text(", spades and clubs ")
        .text("are black: @S @C. Suit symbols also stand inside words: 4\x06 doubled, 3\x03 making.")
        .line();
    // This line and the next use the same column letters, H, Q and U, so that their entries stand
    // under each other.
    c.text("Contract:").tab('H').text("4@S by South").tab('Q').text("Lead:").tab('U').text("@HK").line();
    c.text("Vulnerable:").tab('H').text("East-West").tab('Q').text("Dealer:").tab('U').text("North").line();
    c.box().back(2).text("Rule of thumb: lead towards the honours you hope to make, never away from them. "
                         "With nine cards missing the queen, play for the drop.")
        .end_box()
        .line();
    c.text("A rule @- between words; a lone @@ and ## are shown as they are; ")
        .colour(3).text("colour slots ").colour(4).text("change ").colour(5).text("the text ")
        .colour(9).text("colour.")
        .line();
    c.text("Links: the ^*Gq3,third board^*N of the match, ^*Hwww.example.org^*N and ^*Fother.lin,another "
           "lesson^*N; ^*Uunderlined^*N and ^*Iitalic^*N twins of the page font.");
    c.row('U').text("Row U of the page: ").lower('5').text("set a little lower by a vertical offset.");
    c.row('W').text("`^-").text("A centred closing line, with a diagram passed over: ^@SAKQ,HJ@done.")
        .text("`^-");
    return c;
}

Commentary styles_page() {
    Commentary c;
    // A larger style is chosen before the line end, so that the line break takes its spacing; the return to
    // the page font comes after it.
    c.row('H').text("The movie defines its own text styles and switches between them inside the text.").line();
    c.font(0).line().text("Style 0: a heading in 26-pixel bold Arial");
    c.font(1).line().text("Style 1: Times New Roman, italic");
    c.font(2).line().text("Style 2: small underlined Arial for notes");
    c.font(3).line().text("Style 3: Courier New for hands like ").text("@SAKQ2 @H873");
    c.font(4).line().text("Style 4: a large display line");
    c.line().font(-1).text("Back in the page's own text font after the style reset.");
    return c;
}

Commentary pictures_page() {
    Commentary c;
    c.row('H').text("The background picture sits at row HB and column WB of the page; the book's corner picture "
                    "is at the top left and the chapter-header picture carries the chapter title.")
        .line()
        .line();
    c.text("Inline pictures flow with the text: ^0 a first picture and ^1 a second one, each drawn where its "
           "code stands.")
        .line();
    c.text("Links on the first stop of a chapter page: ^*Bfinesse^*N.");
    return c;
}

Commentary float_page() {
    Commentary c;
    // The brace is written directly because box() would put a space before it, and here the box
    // opens the page.
    c.text("{").back(3).text("North holds").line().text("@S K Q 7").line().text("@H A 4 2").line()
        .text("@D 10 6 5").line().text("@C J 8 3 2").end_box();
    // Has to stay long enough to run past the five lines of the box, or the return to the left
    // margin would not be seen.
    c.text("In a single-deal record the text flows beside a framed box. This paragraph wraps to the right of the "
           "box on the left until it has passed the box's bottom, and then it returns to the left margin of the "
           "page, where the rest of the text goes on as usual across the whole width of the lesson page.")
        .line()
        .line();
    c.text("A box on the right-hand side of the page:").line();
    // Here too the brace is written out, since it must follow the @2 without the space that box()
    // adds.
    c.tab('R').text("@2{").back(4).text("The bidding").line().text("1@S - 2@H").line().text("4@S - pass`@0")
        .end_box();
    c.text("Text continues at the left margin and turns before the box on the right while it is beside it, so "
           "that nothing is written over the box.");
    return c;
}

Commentary lower_page() {
    Commentary c;
    c.text("Declarer needs two heart tricks. ").shown_before()
        .text("Play low towards dummy's ^*Bking^*N: if West holds the @HA the king makes, and later the queen "
              "is a winner too.")
        .line()
        .text("`^-").colour(1).text("Which card do you play?").colour(9).text("`^-");
    return c;
}

}  // namespace

void render_lesson_screens(const std::string& dir, int& failures) {
    LessonScreens screens(dir, failures);
    // Both are kept because the line height is overridden below and the last page maximises the
    // window; they are put back at the end.
    const DealWindowLayout saved_layout = g_layout;
    const CardMetrics saved_cards = g_cards;
    g_layout.line_height = 21;  // as the main fonts set it

    fresh_page();
    g_movie_flags.full_height_text = 1;
    g_page_title.text = "The Simple Finesse";
    g_page_title.title_shown = 1;
    g_page_frame.depth_3d = 4;
    // These match the digits in markup_page: slot 2 is the pale ground of the box, and 1, 3, 4 and
    // 5 are dark enough for text.
    set_slot(1, 220, 0, 0);
    set_slot(2, 255, 250, 205);
    set_slot(3, 0, 110, 0);
    set_slot(4, 0, 70, 200);
    set_slot(5, 150, 0, 150);
    set_style(1, "Times New Roman", 4, 7, 1, 0);
    screens.hover(0);
    screens.save("lesson_page_markup", markup_page());

    fresh_page();
    g_movie_flags.full_height_text = 1;
    g_page_title.text = "Text Styles: five styles defined by the movie itself";
    g_page_frame.tb = 1;
    set_picture_slot(10003, make_picture(60, 60, platform::rgb(200, 170, 90), platform::rgb(120, 60, 20)));
    g_page_title.title_shown = 1;
    g_page_frame.depth_3d = 3;
    g_page_title.title_colour_brush = platform::Brush::solid(platform::rgb(0, 127, 0));
    // Slots 0 to 4 go with the lines of styles_page that name them, so a change of face, size or
    // slant here needs the same change in that text.
    set_style(0, "Arial", 4, 7, 0, 0);
    set_style(1, "Times New Roman", 3, 4, 1, 0);
    set_style(2, "Arial", 1, 4, 0, 1);
    set_style(3, "Courier New", 3, 4, 0, 0);
    set_style(4, "Arial", 6, 8, 0, 0);
    screens.hover(-1);
    screens.save("lesson_page_styles", styles_page());

    fresh_page();
    g_movie_flags.full_height_text = 1;
    g_book.open = true;
    g_page_frame.tb = 1;
    g_page_rows.hb = 13;
    g_page_rows.wb = 16;
    g_page_title.title_shown = 1;
    // The header carries the title of the book's current chapter.
    g_book.chapters.assign(3, BookChapter{});
    // Chapters count from 0, so the third one is entry 2, and current_entry below has to name the
    // same entry for its title to be used.
    g_book.chapters[2].title = "Chapter 3: Safety Plays";
    g_book.current_entry = 2;
    set_picture_slot(0, make_picture(240, 160, platform::rgb(0, 120, 60), platform::rgb(240, 240, 200)));
    set_picture_slot(2000, make_picture(40, 24, platform::rgb(255, 255, 255), platform::rgb(220, 0, 0)));
    set_picture_slot(2001, make_picture(40, 24, platform::rgb(255, 255, 255), platform::rgb(0, 0, 160)));
    set_picture_slot(10001, make_picture(800, 70, platform::rgb(53, 72, 139), platform::rgb(80, 100, 170)));
    set_picture_slot(10003, make_picture(60, 60, platform::rgb(200, 170, 90), platform::rgb(120, 60, 20)));
    {
        platform::FontSpec f;
        f.face = "Times New Roman";
        f.height = -34;
        f.weight = 700;
        g_chapter_title_style.font1 = platform::Font(f);
        // The same spec serves for the second font: the face carries over, while size, weight and
        // slant change.
        f.height = -24;
        f.weight = 400;
        f.italic = true;
        g_chapter_title_style.font2 = platform::Font(f);
        g_chapter_title_style.colour = platform::rgb(248, 233, 189);
        // Ten is the length of "Chapter 3:", so the title divides just before "Safety Plays"; a
        // title with another prefix needs another count.
        g_chapter_title_style.font1_chars = 10;
        g_chapter_title_style.x = 80;
        g_chapter_title_style.y = 12;
        g_chapter_title_style.y2 = 20;
    }
    screens.hover(0);
    screens.save("lesson_page_pictures", pictures_page());

    fresh_page();
    g_movie_flags.full_height_text = 1;
    // The page's text is about a single-deal record, and this is the one page that sets the flag;
    // the next fresh_page() clears the document again.
    g_document.lin_document = true;
    set_slot(3, 230, 240, 255);
    set_slot(4, 255, 235, 235);
    screens.hover(-1);
    screens.save("lesson_page_float", float_page());

    fresh_page();
    set_slot(1, 200, 0, 0);
    screens.hover(0);
    // Full-height text stays off for this page, as fresh_page() left it, and the green fill stands
    // in for the table.
    screens.save("lesson_page_lower", lower_page(), true);

    fresh_page();
    // The large layout is the maximised window.
    if (platform::is_window(g_deal_window)) {
        platform::show_window(g_deal_window, platform::SHOW_MAXIMIZED);
        app_pump_messages();
    }
    // Set again after the messages are handled, so that the page has this line height whatever the
    // resizing did to the layout.
    g_layout.line_height = 21;
    g_movie_flags.full_height_text = 1;
    g_page_title.text = "The Simple Finesse";
    g_page_title.title_shown = 1;
    // Slots and style repeat those of the first markup page, so the two pictures can be compared.
    set_slot(1, 220, 0, 0);
    set_slot(2, 255, 250, 205);
    set_slot(3, 0, 110, 0);
    set_slot(4, 0, 70, 200);
    set_slot(5, 150, 0, 150);
    set_style(1, "Times New Roman", 4, 7, 1, 0);
    screens.hover(0);
    screens.save("lesson_page_markup_large", markup_page());

    // Has to come before g_layout is put back, since the test reads the layout the maximised
    // window left.
    if (platform::is_window(g_deal_window) && g_layout.large_layout) {
        platform::show_window(g_deal_window, platform::SHOW_RESTORE);
        app_pump_messages();
    }
    fresh_page();
    // Comes after the window is restored and its messages handled, so that the saved values are
    // the last ones written.
    g_layout = saved_layout;
    g_cards = saved_cards;
}
