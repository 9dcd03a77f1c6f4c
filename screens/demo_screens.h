#pragma once
#include <string>

// Walks the bundled book that the program opens at start-up as a reader does, writing into dir its
// contents page, every page of its first lesson, one open question of each kind, a problem's verdict
// and a match board with its result line; a picture that cannot be written, or a step that does not
// land where it should, counts a failure.
void render_demo_screens(const std::string& dir, int& failures);
