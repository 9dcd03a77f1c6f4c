#include "shell/browser/browser_host.h"
#include "shell/web_host.h"

// The one symbol the program looks up in the host's library.
extern "C" __attribute__((visibility("default"))) const WebHostEntry* dealcraft_web_host_entry() {
    static const WebHostEntry entry{WEB_HOST_VERSION, browser_demo_main, browser_host_proc, browser_embed,
                                    browser_unembed, browser_show_html, browser_navigate,
                                    forward_browser_accelerator, reset_browser_host_state};
    return &entry;
}
