#pragma once
#include <string>

// Renders the options dialog over the deal window into PNG files in dir; each picture that cannot be
// written counts a failure.
void render_options_screens(const std::string& dir, int& failures);
