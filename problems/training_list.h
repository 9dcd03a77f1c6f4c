#pragma once
#include <string>
#include <vector>

// The list of a training level: the problem files of "HANDS\<level>" (its INDEX, or the folder's
// own files) as entries named as the contents show them ("A-105"), each with the result of the
// user's saved line.

enum TrainingResult { RESULT_UNPLAYED = 0, RESULT_CORRECT = 1, RESULT_INCORRECT = 2, RESULT_INCOMPLETE = 3 };
enum TrainingSort { SORT_BY_NAME = 0, SORT_BY_TYPE = 1, SORT_BY_RESULT = 2 };

struct TrainingEntry {
    std::string name;    // "A-105"
    std::string file;    // "DRAW1.AA5"
    std::string series;  // the file's series code ("DRAW")
    int result = RESULT_UNPLAYED;
    bool heading = false;  // a group's heading line under a sort by type or result: no deal
};

// The entry name of a problem file's extension: "AA5" gives "A-105", "AB3" "A-113", "A12" "A-12";
// empty when the extension is no deal key.
std::string entry_name_of_key(const std::string& key);
// The result a line file's first byte gives (30 defeated, 31 made, 32 undecided).
int result_of_line_byte(int byte);
// Loads the level's list into the training entries and the book's chapter titles (which the list
// page draws and hit-tests), in the order the sort asks for; under a sort by type or result each
// group starts with its heading line. Returns the number of deals.
int load_training_level_list(int level);
// The heading of an entry's group under a sort by type or result; empty under a sort by name.
std::string training_group_of(const TrainingEntry& e, int sort, int language);
// The entry is a deal of the list (not a heading, not beyond it).
bool training_entry_is_deal(int entry);
