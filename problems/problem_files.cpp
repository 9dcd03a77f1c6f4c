#include "problems/problem_files.h"
void free_problem_data() {}
