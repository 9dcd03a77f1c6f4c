#include "lessons/box_file.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/main_window.h"
#include "base/path_resolver.h"
#include "base/safe_files.h"
#include "platform/system.h"

using namespace platform;

namespace {

constexpr const char* BOX_FOLDER = "BOOK.LIN";
constexpr const char* BOX_NAME = "hands\\BOOK.LIN\\box";
constexpr unsigned char MARKER = 0xF5;
constexpr int NAME_TAIL = 4;  // bytes of the name after its '.'

bool marker_at(const std::string& box, std::size_t i) {
    return i + 2 < box.size() && static_cast<unsigned char>(box[i]) == MARKER &&
           static_cast<unsigned char>(box[i + 1]) == MARKER && static_cast<unsigned char>(box[i + 2]) == MARKER;
}

// The name of a file in the box from at on: false when it is cut short or too long. at moves past it.
bool read_name(const std::string& box, std::size_t& at, std::string& name) {
    name.clear();
    while (at < box.size() && box[at] != '.') {
        if (static_cast<int>(name.size()) >= BOX_NAME_MAX) return false;
        name += box[at++];
    }
    if (at >= box.size() || box.size() - at < 1 + NAME_TAIL) return false;
    name.append(box, at, 1 + NAME_TAIL);
    at += 1 + NAME_TAIL;
    // The name is a C string: a NUL among the tail bytes ends it.
    if (const auto nul = name.find('\0'); nul != std::string::npos) name.resize(nul);
    return true;
}

// A name that can only be a file of the box's own folder.
bool plain_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 32 || c == 127 || std::strchr("\\/:*?\"<>|", c)) return false;
    return true;
}

// Through the safe writer: a file of the folder with another name elsewhere (a hard link) is
// replaced, never written through.
bool write_box_entry(const std::string& name, const std::string& bytes) {
    return write_file_safely(std::string("hands\\") + BOX_FOLDER + "\\" + name, bytes);
}

}  // namespace

bool split_box(const std::string& box, std::vector<BoxEntry>& entries) {
    entries.clear();
    std::size_t i = 0;
    while (i < box.size() && !marker_at(box, i)) ++i;  // bytes before the first marker are dropped
    while (i < box.size()) {
        i += 3;
        BoxEntry e;
        if (!read_name(box, i, e.name) || !plain_file_name(e.name)) return false;
        // One or two 0xF5 bytes are data; three start the next file.
        while (i < box.size() && !marker_at(box, i)) e.bytes += box[i++];
        entries.push_back(std::move(e));
    }
    return true;
}

std::intptr_t expand_dialog_proc(Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
    return default_window_proc(w, msg, wparam, lparam);
}

int expand_box_file() {
    std::string box;
    if (!read_whole_file(BOX_NAME, box)) return 0;
    if (!class_exists("Expand")) {
        WindowClass c;
        c.name = "Expand";
        c.proc = expand_dialog_proc;
        c.has_background = true;
        c.background = rgb(192, 192, 192);
        register_class(c);
    }
    Window* owner = is_window(g_deal_window) ? g_deal_window : nullptr;
    Window* dialog = create_window("Expand", "Expand", STYLE_POPUP | STYLE_CAPTION | STYLE_VISIBLE, 200, 200, 300, 80,
                                   owner, 0);
    set_wait_cursor(true);

    std::vector<BoxEntry> entries;
    bool damaged = !split_box(box, entries);
    int written = 0;
    for (const BoxEntry& e : entries) {
        if (!write_box_entry(e.name, e.bytes)) {
            damaged = true;
            break;
        }
        if (++written % 10 == 0 && is_window(dialog)) {
            invalidate(dialog, nullptr, true);
            update_window(dialog);
        }
    }

    if (!damaged) remove_file(BOX_NAME);
    if (is_window(dialog)) destroy_window(dialog);
    set_wait_cursor(false);
    if (damaged) {
        message_box(owner,
                    "The box file \"" + std::string(BOX_NAME) + "\" is damaged: " + std::to_string(written) +
                        " of its files were unpacked, and it has been kept.",
                    "Error", BOX_OK | BOX_ICON_ERROR);
        return -1;
    }
    return written;
}
