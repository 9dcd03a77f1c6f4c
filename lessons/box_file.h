#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window.h"

// A book's files may come in one box file, "hands\BOOK.LIN\box": each file starts with three bytes
// 0xF5 and its name (up to its '.' and four more bytes), then its bytes up to the next marker.

// Names longer than this (before the '.') mark a damaged box.
inline constexpr int BOX_NAME_MAX = 100;

struct BoxEntry {
    std::string name;   // a plain file name
    std::string bytes;
};
// The files of a box held in memory, in box order. False when the box is damaged; entries then holds
// the files before the damage.
bool split_box(const std::string& box, std::vector<BoxEntry>& entries);

// Splits the box into its files in the same folder and deletes it. Returns the number of files
// written; 0 when there is no box; -1 when the box is damaged (a name cut short, without its '.',
// too long or not a plain file name, or a file that cannot be written): the files before the damage
// stay, the box is kept and the user is told.
int expand_box_file();
// The procedure of the "Expand" window shown meanwhile: it handles nothing.
std::intptr_t expand_dialog_proc(platform::Window* w, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);
