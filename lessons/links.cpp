#include "lessons/links.h"
void clear_hotspot_hover() {}
