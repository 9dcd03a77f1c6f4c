#pragma once
#include <QFont>

#include "platform/graphics.h"

namespace platform {

struct FontImpl {
    FontSpec spec;
    QFont qfont;
};

// The face the system font stands for when none is selected.
const Font& default_font();
// The installed family a requested face is drawn with.
QString family_for_face(const std::string& face);

}  // namespace platform
