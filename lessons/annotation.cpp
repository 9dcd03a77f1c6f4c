#include "lessons/annotation.h"
void destroy_annotation_window() {}
void open_annotation_window() {}
