#pragma once
#include <cstddef>
#include <string>

#include "platform/graphics.h"

// A picture carried inside the program as the bytes of a BMP file, under its resource name.
struct BuiltinPicture {
    const char* name;
    const unsigned char* bytes;
    std::size_t size;
};

// Drawn by tools/card_art: the decks "WDECK" and "DECK2" and the vulnerability badges.
extern const BuiltinPicture g_card_art_pictures[];
extern const std::size_t g_card_art_picture_count;
// Drawn by tools/toolbar_art: the toolbar's strips "TOOLBAR_BUTTONS" and "TOOLBAR".
extern const BuiltinPicture g_toolbar_art_pictures[];
extern const std::size_t g_toolbar_art_picture_count;

// The built-in picture of a name (any case), or null when there is none.
const BuiltinPicture* find_builtin_picture(const std::string& name);
// The built-in picture decoded; an invalid Bitmap when there is none.
platform::Bitmap load_builtin_picture(const std::string& name);
