#pragma once
#include <QFont>

#include "platform/graphics.h"

namespace platform {

struct FontImpl {
    FontSpec spec;
    QFont qfont;
    // Rows the glyphs are drawn lower than the face places them. The suits of the face standing in
    // for "Symbol" sit higher in their cell than the Symbol face's, whose suits rest on a baseline
    // one em below the cell's top; drawing them this much lower keeps every layout built on that.
    int baseline_drop = 0;
    bool symbol = false;  // the "Symbol" face: suit codes draw as suits
    // The measured texts of this request (see font_texts), while the caches keep them.
    mutable struct FontTexts* texts = nullptr;
    mutable unsigned texts_generation = 0;
};

// The installed family a requested face is drawn with.
QString family_for_face(const std::string& face);

}  // namespace platform
