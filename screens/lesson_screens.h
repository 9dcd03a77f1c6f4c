#pragma once
#include <string>

// Renders the lesson pages into PNG files in dir; each page that cannot be written counts a failure.
void render_lesson_screens(const std::string& dir, int& failures);
