#include "lessons/annotation.h"
void destroy_annotation_window() {}
