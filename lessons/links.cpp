#include "lessons/links.h"

LinkState g_links;
void reset_link_state() { g_links = LinkState{}; }
void clear_hotspot_hover() {}
