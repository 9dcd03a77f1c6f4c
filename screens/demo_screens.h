#pragma once
#include <string>

// Steps the demo lesson that the program opens at start-up through every page with the Right key and
// back with the Left key, writing each page (toolbar included) into dir; each page that cannot be
// written, or a step that does not land where it should, counts a failure.
void render_demo_screens(const std::string& dir, int& failures);
