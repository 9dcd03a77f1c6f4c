/*
 * Supplies pictures by name, answering every name with a default-constructed bitmap.
 */
#include "shell/file_pack.h"

platform::Bitmap load_named_picture(const std::string&) { return platform::Bitmap(); }
