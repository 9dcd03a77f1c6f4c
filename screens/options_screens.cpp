// The options dialog as the user sees it, in the languages people check it in.
#include "screens/options_screens.h"

#include <cstdio>

#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/app_main.h"
#include "base/language.h"
#include "problems/install_extra_deals.h"
#include "shell/options_dialog.h"
#include "base/input_box.h"

namespace {

// Shows one dialog in one language and photographs it from inside: the driver has to be installed
// before show(), as it is the driver that takes the picture and then closes the dialog.
void render_one(const std::string& dir, const std::string& name, int language, int& failures,
                int (*show)() = show_options_dialog, unsigned close_id = OPT_CANCEL) {
    g_language = language;
    apply_language_strings();
    app_pump_messages();
    // Stays false if the driver is never called, so a dialog that does not open counts as a
    // failure too.
    bool written = false;
    platform::set_dialog_driver([&](platform::Window* dlg, const std::string&) {
        app_pump_messages();
        platform::invalidate(dlg, nullptr, true);
        platform::update_window(dlg);
        platform::Bitmap shot = platform::grab_window(dlg);
        std::string path = dir + "/" + name + ".png";
        written = shot.valid() && shot.save_png(path);
        if (written) std::printf("screens: wrote %s (%dx%d)\n", path.c_str(), shot.width(), shot.height());
        // Clicked even when the picture failed, because the dialog has to close for the run to go
        // on.
        platform::click_item(dlg, close_id);
    });
    show();
    // The driver refers to this function's locals, so it must be gone before they are.
    platform::set_dialog_driver(nullptr);
    if (!written) {
        std::fprintf(stderr, "screens: could not write %s\n", name.c_str());
        ++failures;
    }
}

}  // namespace

void render_options_screens(const std::string& dir, int& failures) {
    // In the order of the language numbers, which start at 1: language 5 takes entry 4, "german".
    static const char* const kNames[LANGUAGE_COUNT] = {"danish", "dutch",     "english", "french",  "german",
                                                       "italian", "spanish", "norwegian", "swedish", "polish"};
    for (int language = 1; language <= LANGUAGE_COUNT; ++language)
        render_one(dir, std::string("options_") + kNames[language - 1], language, failures);
    // The training contents' install dialog, which nothing in the program opens.
    for (int language = 1; language <= LANGUAGE_COUNT; ++language)
        render_one(dir, std::string("install_extra_deals_") + kNames[language - 1], language, failures,
                   open_install_extra_deals, INSTALL_EXIT);
    // The text input box.
    g_input_box.caption = "Tricks claimed:";
    g_input_box.initial_text = "9";
    // A show function takes no arguments, so the caption and text reach the box through
    // g_input_box, filled beforehand.
    render_one(dir, "text_input", LANG_ENGLISH, failures, show_input_box, 2);
    g_language = LANG_ENGLISH;
    apply_language_strings();
}
