#pragma once
#include <string>
#include <vector>

#include "base/user_profile.h"
#include "platform/graphics.h"
#include "platform/window.h"
#include "problems/training_list.h"

// The training course: five levels of problem files, each level a folder "HANDS\<level>".
struct TrainingState {
    int contents_level = 0;          // level the open problem was taken from; 0 not from the contents
    int current_deal = -1;           // the entry of the level's list that is open; -1 none
    std::string problem_file_name;   // the opened entry's file name (names its played-line file)
    std::string help_file;           // the help file of what is shown ("TRAINING.HLP" on the contents)
    bool contents_shown = false;     // the training contents have been entered
    platform::Window* install_owner = nullptr;  // owner of the install dialog while it is open
    bool contest_running = false;    // the bidding-panel contest wants its two large fonts
    std::vector<TrainingEntry> entries;   // the level's list as the contents show it
    int sort = SORT_BY_NAME;
    platform::Bitmap contents_picture;   // the course picture of the contents page; none loaded here
    platform::Window* user_id_box = nullptr;  // the user-ID edit box of the contents page
    std::string shown_user_id;       // the id the box showed when it was made
};

// The text fonts of the dialogs and panels of the training contents.
struct TrainingFonts {
    platform::Font text;             // Arial 500, 18 plus the font choice (3 less for Verdana)
    platform::Font title_large;      // bold Arial 30
    platform::Font title_small;      // bold Arial 15
    platform::Font contest_large;    // Arial 500, 44, only while a contest runs
    platform::Font contest_small;    // Arial 500, 22, the lesson page's while a contest runs
};

extern TrainingState g_training;
extern TrainingFonts g_training_fonts;
extern int& g_contents_level;   // g_training.contents_level
extern int& g_training_level;   // the current level 1..5, kept in the profile's settings
void reset_training_state();

// The previous (-1) or next (+1) training deal, across the levels' lists.
void step_training_deal(int direction);
// The previous and next training deal exist.
bool training_deal_has_previous();
bool training_deal_has_next();
