#include "lessons/links.h"

LinkState g_links;
int g_link_media_type = LINK_MEDIA_BY_NAME;
void reset_link_state() { g_links = LinkState{}; }
void clear_hotspot_hover() {}
void reset_hotspot_count() {}
void draw_hotspot_tooltip(platform::Canvas&) {}
void follow_link(const std::string&, int) { g_link_media_type = LINK_MEDIA_BY_NAME; }
void delete_background_picture() {}
