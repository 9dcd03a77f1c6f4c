#pragma once
#include <string>

#include "problems/problem_files.h"

// The introduction written into the commentary when a problem is opened outside a book.
std::string format_problem_introduction(int language, const ProblemContract& contract);
