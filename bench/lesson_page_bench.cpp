// A full repaint of a lesson page whose commentary fills the whole buffer with mixed mark-up: every repaint
// lays the commentary out again from its first byte, so this is what each hover repaint costs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/document_state.h"
#include "engine/hotspots.h"
#include "lessons/lesson_page.h"
#include "lessons/lesson_page_inputs.h"
#include "lessons/lesson_page_state.h"
#include "lessons/text_styles.h"
#include "lessons/page_draw_list.h"
#include "engine/movie_state.h"
#include "lessons/page_fonts.h"
#include "engine/page_state.h"
#include "platform/app.h"
#include "base/app_state.h"
#include "table/layout.h"

namespace {

// Gives three bytes: the backquote, the marker and the code as one raw byte, not as digits.
// esc('^', 15) is a backquote, a caret and the byte 0x0F.
std::string esc(char marker, int code) { return std::string("`") + marker + static_cast<char>(code); }

// One paragraph of the kinds of mark-up a lesson uses.
std::string paragraph(int n) {
    std::string p;
    // The remainder takes the six kinds in turn, so a long text holds them in nearly equal
    // numbers; paragraphs 0, 6 and 12 are all headings, told apart by the number printed in them.
    switch (n % 6) {
        case 0:
            p = "`^-" + esc('^', 1) + "Heading " + std::to_string(n) + "\r\n" + esc('^', 5) + "`^-";
            break;
        case 1:
            p = "With @SAQ4 opposite @S753 lead towards the " + esc('^', 7) + "ace-queen" + esc('^', 15) +
                " and play the queen when West plays low; the ^*Bfinesse^*N wins half the time.\r\n";
            break;
        case 2:
            p = " {" + esc('^', 18) + "Rule: lead towards honours, never away from them, and count your "
                "winners before you play to the first trick.}\r\n";
            break;
        case 3:
            p = "Contract: ^H4@S by South ^QLead: ^U@HK\r\nVulnerable: ^HEast-West ^QDealer: ^UNorth\r\n";
            break;
        case 4:
            p = "See the ^*Gq" + std::to_string(n) + ",next board^*N or the ^*Hwww.example.org^*N page; "
                "hearts @H and diamonds @D are red, spades @S and clubs @C black. ^*Inote^*N\r\n";
            break;
        default:
            p = "Plain text to fill the page with ordinary words of ordinary length, as most of a lesson's "
                "commentary is, running on over several lines before the next paragraph begins.\r\n";
            break;
    }
    return p;
}

// Fills the program's global state for one lesson page and owns the picture it is painted on. The
// page itself lives in globals, so a second fixture replaces the page of the first; use one at a
// time.
class PageFixture {
public:
    PageFixture(int full_height) {
        // A fixture is built each time a benchmark function is entered, but the platform must
        // start only once in the process. The argument array is static too, so it is still there
        // after the constructor returns.
        static bool started = false;
        if (!started) {
            static int argc = 1;
            static char name[] = "lesson_page_bench";
            static char* argv[] = {name, nullptr};
            platform::platform_init(argc, argv);
            started = true;
        }
        // The resets come before the settings below, which would otherwise risk being wiped by
        // them.
        reset_lesson_page_state();
        reset_hotspot_table();
        g_app.commentary_text = std::make_unique<char[]>(COMMENTARY_TEXT_SIZE);
        g_layout.line_height = 21;
        g_document.lesson_view = true;
        g_movie_flags.full_height_text = full_height;
        g_colour_slots.red[1] = 200;
        g_colour_slots.green[2] = 200;
        g_colour_slots.red[2] = 255;
        g_colour_slots.blue[2] = 180;
        std::snprintf(g_text_styles.style[1].face, sizeof g_text_styles.style[1].face, "Times New Roman");
        g_text_styles.style[1].size = 4;
        make_style_font(1);
        std::string text;
        // The size is tested before a paragraph is added, so the last one may run past the limit.
        // From 601 bytes short of the full buffer, a paragraph of under 250 bytes still leaves
        // over 350 for the closing zero. A new kind of paragraph must stay below 600 bytes.
        for (int n = 0; text.size() < COMMENTARY_TEXT_SIZE - 600; ++n) text += paragraph(n);
        std::memcpy(g_commentary_text(), text.data(), text.size());
        g_commentary_text()[text.size()] = 0;
        g_commentary.length = text.size();
        // Whole-number division: a text of 30,000 bytes puts the limit at 10,000.
        g_commentary.grey_limit = text.size() / 3;
        length_ = text.size();
        picture_ = platform::Bitmap(800, 525, platform::PixelFormat::Rgb555);
    }
    std::size_t length() const { return length_; }
    platform::Bitmap& picture() { return picture_; }

private:
    std::size_t length_ = 0;
    platform::Bitmap picture_;
};

void BM_LessonPageRepaint(benchmark::State& state) {
    PageFixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        platform::Canvas c(f.picture());
        // The canvas is made afresh for each pass and is part of the time; the picture under it is
        // made once, in the fixture.
        paint_lesson_page(100, c, nullptr, 0);
        benchmark::DoNotOptimize(g_hotspots.last_index);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.length()));
    // The last index counts from 0, so an index of 11 is reported as 12 hotspots.
    state.counters["hotspots"] = g_hotspots.last_index + 1;
}
// 1: the commentary takes the whole window; 0: it sits below the table.
BENCHMARK(BM_LessonPageRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LessonPageLayoutOnly(benchmark::State& state) {
    PageFixture f(1);
    // The global line height is 19 only while the inputs are gathered, and 21 again before the
    // loop starts.
    g_layout.line_height -= 2;
    LessonPageInputs in = gather_lesson_page_inputs();
    g_layout.line_height += 2;
    // The fonts are collected once, outside the loop, so the time covers layout and the building
    // of the draw list, with no painting.
    PageFonts fonts;
    collect_page_fonts(fonts);
    HotspotTable hot;
    for (auto _ : state) {
        PageDrawList list;
        lay_out_lesson_page(in, fonts, 0, hot, list);
        benchmark::DoNotOptimize(list.ops.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.length()));
}
BENCHMARK(BM_LessonPageLayoutOnly)->Unit(benchmark::kMillisecond);

}  // namespace
