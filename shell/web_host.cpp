/*
 * Obtains the web host's table of functions from a shared library at run time and keeps the
 * pointer. Callers test that pointer for null, as open_web_host_demo() does when it returns -1.
 */
#include "shell/web_host.h"

#include "base/logging.h"
#include "platform/module.h"

namespace {

std::string& host_folder() {
    static std::string folder;
    return folder;
}

}  // namespace

void set_web_host_folder(const std::string& folder) { host_folder() = folder; }

const WebHostEntry* web_host() {
    static const WebHostEntry* entry = nullptr;
    static bool tried = false;
    // A failed attempt is tied to its folder: set_web_host_folder() with another folder allows one
    // more attempt, while the same folder returns null at once.
    static std::string tried_folder;
    // Once loaded it stays; a folder without it is tried once.
    if (entry || (tried && tried_folder == host_folder())) return entry;
    tried = true;
    tried_folder = host_folder();
    std::string error;
    platform::prepare_gl_sharing();
    using EntryFn = const WebHostEntry* (*)();
    auto fn = reinterpret_cast<EntryFn>(platform::program_module_symbol(host_folder(), WEB_HOST_LIBRARY, WEB_HOST_SYMBOL, &error));
    const WebHostEntry* found = fn ? fn() : nullptr;
    // A table of another version is dropped before its function pointers are handed out.
    if (found && found->version != WEB_HOST_VERSION) {
        error = "version " + std::to_string(found->version);
        found = nullptr;
    }
    if (!found) log_write(g_log, "web_host", __LINE__, -1, "GEN", "web page host not loaded: %s", error.c_str());
    entry = found;
    return entry;
}

int open_web_host_demo(void* instance, int show_state) {
    const WebHostEntry* host = web_host();
    return host ? host->demo_main(instance, show_state) : -1;
}
