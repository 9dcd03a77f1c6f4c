#pragma once
#include <string>

// Renders lesson pages with hand and auction diagrams and inline questions into PNG files in dir; each
// page that cannot be written counts a failure.
void render_question_screens(const std::string& dir, int& failures);
