// A LIN movie from arbitrary bytes: loaded as the document opener loads one, run to its first stop,
// continued to its end, stepped back, fast-forwarded, so that the scan and every tag action run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/document_state.h"
#include "fuzz_support.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/page_state.h"
#include "platform/app.h"
#include "platform/dialog.h"
#include "base/app_state.h"
#include "shell/program_hooks.h"
#include "lessons/movie_engine.h"
#include "lessons/navigation.h"

namespace {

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
    // An empty working folder of its own: file records of the input find nothing to open.
    static fuzz::WorkingFolder folder;
    g_app.document_text.reset(new char[DOCUMENT_TEXT_SIZE]);
    g_app.commentary_text.reset(new char[COMMENTARY_TEXT_SIZE]);
}

// The commentary never grows past its buffer, and its marks stay inside it.
void check_commentary() {
    if (g_commentary.length >= COMMENTARY_LIMIT) std::abort();
    if (g_commentary.page_start_length > g_commentary.length || g_commentary.grey_limit > g_commentary.length)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    set_up_once();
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
        movie_continue();
        check_commentary();
        if (g_movie_stops.resume_offset != 0 && g_movie_stops.resume_offset <= before) std::abort();
    }
    nav_back();
    check_commentary();
    g_movie_flags.fast_forward_state = 1;
    for (std::size_t steps = 0; g_movie_flags.fast_forward_state == 1 && g_movie_stops.resume_offset != 0 && steps <= n;
         ++steps)
        movie_continue();
    g_movie_flags.fast_forward_state = 0;
    movie_run_page(0);
    check_commentary();
    return 0;
}
