#pragma once
// Fonts measured without a canvas, and the families that draw them.
#include <string>

#include "platform/graphics.h"

namespace platform {

// Font measurement without a canvas.
FontMetrics font_metrics(const Font& f);
Size measure_text(const Font& f, const std::string& bytes);
// The installed family a font is drawn with, and whether it is the family its face maps to
// (false means the text would come out in a stand-in font).
std::string font_family_used(const Font& f);
bool font_face_available(const Font& f);
bool is_symbol_face(const std::string& face);
// The face the system font stands for when none is selected.
const Font& default_font();

}  // namespace platform
