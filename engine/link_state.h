#pragma once
#include <string>

// What following the movie's links leaves behind for the next document, the score window and the pack.
struct LinkState {
    bool following_link = false;       // a followed link opens its document (the link command 3008)
    bool deal_record_missing = false;  // a deal-record search reached the end of a match document
    std::string answer_file_path;      // the answer file of the question being checked
    bool file_hotspot_opened = false;  // the document was opened by a file hotspot
    std::string problem_link_name;     // the link that opened the declarer-play problem shown, if any
    int video_alias_number = 0;        // the last video device opened is "mpeg<number>"
    // The user's answer to handing this folder's documents to the desktop: 0 not asked yet, 1 yes,
    // -1 no; asked once for the working folder named beside it.
    int desktop_consent = 0;
    std::string desktop_consent_folder;
};

extern LinkState g_links;
void reset_link_state();
