#pragma once
#include <memory>

#include "platform/graphics.h"
#include "platform/printing.h"
#include "platform/window.h"

// The print command: what the deal window shows, on one page.
void print_deal_window(platform::Window* w);
// 1 when a page was printed; 0 for no window, a cancelled dialog or no snapshot.
int print_window(platform::Window* w);
std::unique_ptr<platform::PrintJob> choose_printer();
// The screen's palette; true-colour pictures need none, so it is empty.
std::vector<platform::Color> create_system_palette();
// A picture of 24-bit colour depth of the given size (invalid when it cannot be made).
platform::Bitmap create_dib_24(int width, int height);
