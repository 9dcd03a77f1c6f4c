#pragma once
#include <string>

#include "platform/graphics.h"

// No hotspots recorded yet on this paint: the lesson page records them again.
void reset_hotspot_count();
// The tooltip of the hovered hotspot, drawn last on the lesson and table screens.
void draw_hotspot_tooltip(platform::Canvas& canvas);

struct LinkState {
    bool following_link = false;       // a document is being opened by following a link
    bool deal_record_missing = false;  // a link named a deal record that the movie does not hold
    std::string answer_file_path;      // the answer file of the question being checked
};

extern LinkState g_links;
void reset_link_state();
void clear_hotspot_hover();

// How follow_link treats its link: 0 by the name's extension, 1 as an MPEG video, 2 opened by the shell.
// Set around one call; follow_link sets it back to 0.
inline constexpr int LINK_MEDIA_BY_NAME = 0, LINK_MEDIA_VIDEO = 1, LINK_MEDIA_SHELL = 2;
extern int g_link_media_type;

// The link command of every file link.
inline constexpr int LINK_FILE_COMMAND = 3008;
// Follows a file link named as the movie writes it (a picture, a document, a video).
void follow_link(const std::string& link_name, int command);
// Deletes the picture shown behind the lesson page.
void delete_background_picture();
