#pragma once
#include <string>

#include "engine/link_state.h"
#include "platform/graphics.h"
#include "team_matches/lesson_requests.h"

// Following the files a movie names (pictures, documents, videos, shell documents) and the hover,
// tooltip and click actions of the lesson page's hotspots.


// How follow_link treats the link: by its extension, as an MPEG video, or handed to the shell.
enum LinkMediaType { LINK_BY_EXTENSION = 0, LINK_VIDEO = 1, LINK_SHELL = 2 };


// The link command of every file link.
inline constexpr int LINK_FILE_COMMAND = 3008;
// The path a link name stands for: in a book "hands\<code>\<name>", else beside the document.
std::string resolve_link_path(const std::string& link_name);
// Follows a file link named as the movie writes it: by its extension (a picture, a document), or
// as the media type says (a video, a document for the shell). The link path
// (g_bitmap_slots.picture_path) holds the link name again afterwards, the resolved path after a
// video or shell link.
void follow_link(const std::string& link_name, int command, int media_type = LINK_BY_EXTENSION);
// Deletes the picture shown behind the lesson page.
void delete_background_picture();

// The click actions of kinds H, G and F on the hovered hotspot.
void open_web_link();
void open_linked_text();

// Gives the folders below their answers to the requests of team_matches/lesson_requests.h.
void install_deal_record_hooks();
// The answers it installs.
void goto_deal_record_in_lessons();
