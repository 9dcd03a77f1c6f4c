#pragma once
#include <cstddef>
#include <string>

// The match records of a movie; each reads g_tag_argument.
void parse_lin_vg();  // the match header
void parse_lin_pn();  // the players of both rooms
void parse_lin_rs();  // contracts and results of every board; scores them
void parse_lin_mp();  // the boards' matchpoint texts
void parse_lin_bn();  // the boards' real numbers
void parse_lin_pw();  // the players of one room per board
// The match defaults (leaves book mode first).
void new_match();
// The team flags "flags\<team>.bmp" into picture slots 2 and 3 (a pairs event also loads the players').
void load_team_flags();
void load_player_flags();

// True for a name that can only name a file of one folder: no folder part, no climbing, no drive.
// Names taken from records (team names, user names) become file names only when this holds.
bool is_plain_file_name(const std::string& name);

// Reads the comma-separated fields of a record's argument, one after the other.
class RecordFields {
public:
    explicit RecordFields(const std::string& text) : text_(text) {}
    // The next field, at most max_chars of it; a longer field is cut and its rest skipped. The ','
    // after it is passed.
    std::string next(std::size_t max_chars);
    // The next field read as a number (leading digits, 0 when there are none).
    int next_number(std::size_t max_chars);
    // True once nothing is left to read.
    bool at_end() const { return pos_ >= text_.size(); }

private:
    const std::string& text_;
    std::size_t pos_ = 0;
};
