#pragma once
#include <string>

// The training contents page with a level's deals and their results, written as PNG files into dir.
void render_training_screens(const std::string& dir, int& failures);
