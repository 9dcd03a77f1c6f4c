// A LIN movie from arbitrary bytes: loaded as the document opener loads one, run to its first stop,
// continued to its end, stepped back, fast-forwarded, so that the scan and every tag action run. It
// runs in a folder of its own with pictures (good and damaged), a pack, linked documents that link on,
// a plain text, a problem, sounds and a video, so that the records that open files open them; the
// desktop and the media device are stand-ins that only count. Each input and each continue is a step
// of the user's, as a key would be.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/document_state.h"
#include "bmp_builder.h"
#include "fuzz_support.h"
#include "pack_builder.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/page_state.h"
#include "platform/app.h"
#include "platform/dialog.h"
#include "base/app_state.h"
#include "base/work_budget.h"
#include "platform/media.h"
#include "platform/shell_open.h"
#include "platform/system.h"
#include "shell/program_hooks.h"
#include "lessons/movie_engine.h"
#include "lessons/navigation.h"

namespace {

// A little picture of one colour: its headers and its rows.
std::string bmp(int width, int height, int bits) {
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    return bmp_header(width, height, bits) + std::string(stride * static_cast<std::uint64_t>(height), '\x11');
}

// The folder the movies run in: BOOKS\FUZZ.LIN is the document, and beside it what its records name.
void write_folder(const fuzz::WorkingFolder& f) {
    f.write("BOOKS/P0.BMP", bmp(4, 4, 8));
    f.write("BOOKS/P1.BMP", bmp(3, 3, 24));
    f.write("BOOKS/BIG.BMP", bmp(600, 400, 24));
    f.write("BOOKS/BAD.BMP", bmp(4, 4, 8).substr(0, 60));
    f.write("BOOKS/A.LIN", "nt|a|bs|0P0.BMP|pa|0|lf|B.LIN|pg||");
    f.write("BOOKS/B.LIN", "nt|b|db|A.LIN|bm|P1.BMP|pg||lm|A.LIN|");
    f.write("BOOKS/C.LIN", "nt|c|qx|o1|pg||qx|c2|pg||lf|FUZZ.LIN|");
    f.write("BOOKS/SUB/D.LIN", "nt|d|bs|1..\\P1.BMP|lf|..\\A.LIN|pg||");
    f.write("BOOKS/NOTE.TXT", "Hello\r\nworld\r\n");
    f.write("BOOKS/Q.BOX", "box");
    f.write("BOOKS/SND.WAV", "RIFF\x24\0\0\0WAVEfmt ");
    f.write("BOOKS/V.MPG", std::string("\0\0\x01\xba", 4));
    f.write("BOOKS/U.HTML", "<html></html>");
    // A pack: a picture, a movie that links on, a text.
    const std::string picture = bmp(2, 2, 8), movie = "nt|packed|bs|2PK.BMP|pg||lf|A.LIN|", text = "packed text";
    f.write("BOOKS/INDEX", index_record("PK.BMP", 0) + index_record("PK.LIN", picture.size()) +
                                index_record("PK.TXT", picture.size() + movie.size()));
    f.write("BOOKS/DATA", picture + movie + text);
    // A problem with its hand-series list, and the feedback sounds.
    for (const char* name : {"HTYPES"}) {
        std::ifstream in(std::string(DEALCRAFT_COURSEWARE) + "/" + name, std::ios::binary);
        f.write(name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    for (const char* name : {"DRAW1.P01"}) {
        std::ifstream in(std::string(DEALCRAFT_COURSEWARE) + "/hands/STARTER/" + name, std::ios::binary);
        f.write(std::string("BOOKS/") + name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    f.write("sounds/win1.wav", "RIFF\x24\0\0\0WAVEfmt ");
    f.write("sounds/lose1.wav", "RIFF\x24\0\0\0WAVEfmt ");
}

void set_up_once() {
    static bool done = false;
    if (done) return;
    done = true;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "movie_scan_fuzz";
    static char* argv[] = {name, nullptr};
    platform::platform_init(argc, argv);
    install_program_hooks();
    // A book record greets the user with a modal dialog: nobody is there to close it.
    platform::set_dialog_driver([](platform::Window* dialog, const std::string&) { platform::end_dialog(dialog, 1); });
    // Nothing reaches the desktop or a media device; a message box is answered at once.
    platform::set_shell_open_hook([](const std::string&) { return 1; });
    platform::set_media_hook([](const std::string&) { return 0; });
    platform::set_message_box_hook([](const platform::MessageBoxRequest&) { return platform::RESULT_OK; });
    static fuzz::WorkingFolder folder;
    write_folder(folder);
    g_app.document_text.reset(new char[DOCUMENT_TEXT_SIZE]);
    g_app.commentary_text.reset(new char[COMMENTARY_TEXT_SIZE]);
}

// The commentary never grows past its buffer, and its marks stay inside the text shown: the movie's
// own, or, after a problem opened from a page, the page's text as it was left in the buffer.
void check_commentary() {
    if (g_commentary.length >= COMMENTARY_LIMIT) std::abort();
    const char* text = g_commentary_text();
    const std::size_t left = text ? strnlen(text, COMMENTARY_TEXT_SIZE) : 0;
    const std::size_t shown = g_commentary.length > left ? g_commentary.length : left;
    if (g_commentary.page_start_length > shown || g_commentary.grey_limit > shown) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    set_up_once();
    begin_step(StepKind::UserInput);
    std::size_t n = size < DOCUMENT_TEXT_SIZE - 1 ? size : DOCUMENT_TEXT_SIZE - 1;
    g_document = DocumentState{};
    g_document.name = "BOOKS\\FUZZ.LIN";
    movie_reset();
    std::memcpy(g_document_text(), data, n);
    g_document_text()[n] = '\0';
    g_document.length = n;
    g_document.mode = DOC_LIN;
    set_movie_single_page(n);
    movie_run_page(1);
    check_commentary();
    // Every continue moves on past a stop: the stops bound the steps.
    for (std::size_t steps = 0; g_movie_stops.resume_offset != 0 && steps <= n; ++steps) {
        std::size_t before = g_movie_stops.resume_offset;
        const unsigned generation = g_movie_generation;
        begin_step(StepKind::UserInput);
        movie_continue();
        check_commentary();
        // Within one document (a link may open another, which starts at its own beginning).
        if (generation == g_movie_generation && g_movie_stops.resume_offset != 0 &&
            g_movie_stops.resume_offset <= before)
            std::abort();
    }
    begin_step(StepKind::UserInput);
    nav_back();
    check_commentary();
    begin_step(StepKind::UserInput);
    g_movie_flags.fast_forward_state = 1;
    for (std::size_t steps = 0; g_movie_flags.fast_forward_state == 1 && g_movie_stops.resume_offset != 0 && steps <= n;
         ++steps)
        movie_continue();
    g_movie_flags.fast_forward_state = 0;
    movie_run_page(0);
    check_commentary();
    return 0;
}
