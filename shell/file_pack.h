#pragma once
#include <string>

#include "platform/graphics.h"

// A picture by resource name ("DANGER", "MORVA", "TOOLBAR"): an invalid bitmap when there is none.
platform::Bitmap load_named_picture(const std::string& name);
