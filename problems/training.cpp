#include "problems/training.h"
int g_contents_level = 0;
