#pragma once
#include "platform/graphics.h"

inline constexpr int PROGRAM_LOGO_WIDTH = 393, PROGRAM_LOGO_HEIGHT = 200;

// The program's logo "MORVA" of the about box, drawn rather than stored.
platform::Bitmap draw_program_logo();
