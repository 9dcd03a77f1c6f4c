#include "team_matches/match_files.h"

#include <filesystem>
#include <string>

#include "base/main_window.h"
#include "base/path_resolver.h"
#include "engine/document_requests.h"
#include "engine/document_state.h"
#include "engine/match_state.h"
#include "platform/dialogs.h"
#include "platform/system.h"

namespace fs = std::filesystem;

namespace {

// The folder the dialog starts in, as a real path.
fs::path start_folder() {
    std::string name = "matches";
    if (g_match.match_document) {
        const std::string& open = g_document.name;
        const auto cut = open.rfind('\\');
        if (cut != std::string::npos) name = open.substr(0, cut);
    }
    auto found = resolve_existing(name);
    return found ? *found : working_folder();
}

// The chosen file as a program name ("matches\x.lin"); empty when it lies outside the working folder,
// which every document of the program must stand in.
std::string program_name(const fs::path& chosen) {
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(working_folder(), ec);
    const fs::path file = fs::weakly_canonical(chosen, ec);
    if (ec) return {};
    const fs::path relative = file.lexically_relative(base);
    if (relative.empty() || relative.is_absolute()) return {};
    std::string name;
    for (const fs::path& part : relative) {
        if (part == "..") return {};
        if (!name.empty()) name += '\\';
        name += part.string();
    }
    return name;
}

}  // namespace

int open_match_file() {
    std::string chosen;
    if (!platform::open_file_dialog(g_deal_window, start_folder().string(), "Bridge match", "*.lin", chosen)) return 0;
    const std::string name = program_name(chosen);
    if (name.empty()) {
        platform::beep();
        return 0;
    }
    open_document_path(name);
    // A two-file match keeps its closed room in "closed.lin" beside the chosen file: only that
    // room is taken from it.
    if (g_match.closed_room_load == 1) {
        const auto cut = name.rfind('\\');
        const std::string closed = (cut == std::string::npos ? std::string() : name.substr(0, cut + 1)) + "closed.lin";
        g_match.closed_room_load = 2;
        open_document_path(closed);
        g_match.closed_room_load = 1;
    }
    return 1;
}
