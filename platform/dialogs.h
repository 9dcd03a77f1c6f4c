#pragma once
#include <functional>
#include <string>

#include "platform/geometry.h"

namespace platform {

struct Window;

// The system's colour chooser, modal over the owner. custom holds 16 colours kept by the caller.
// Returns true with the chosen colour in color, false when cancelled.
bool choose_color_dialog(Window* owner, Color& color, Color custom[16]);

// Tests answer the chooser at once.
void set_color_dialog_hook(std::function<bool(Color& color, Color custom[16])> hook);

// The system's open-file dialog, modal over the owner, starting in folder and showing the files that
// match pattern under the filter's name. Returns true with the chosen file's path, false when cancelled.
bool open_file_dialog(Window* owner, const std::string& folder, const std::string& filter_name,
                      const std::string& pattern, std::string& chosen);
// Tests answer the dialog at once (the hook gets the folder and the pattern).
void set_open_file_dialog_hook(std::function<bool(const std::string& folder, const std::string& pattern,
                                                  std::string& chosen)> hook);

}  // namespace platform
