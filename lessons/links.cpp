#include "lessons/links.h"

LinkState g_links;
void reset_link_state() { g_links = LinkState{}; }
void clear_hotspot_hover() {}
void reset_hotspot_count() {}
void draw_hotspot_tooltip(platform::Canvas&) {}
void follow_link(const std::string&, int) {}
void delete_background_picture() {}
void goto_deal_record() {}
