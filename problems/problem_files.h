#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/logging.h"
#include "engine/deal_types.h"

// Declarer-play problem files, single-deal files and the text stops of a solution text.

// Frees the author's play tree, the defenders' rules and every text-stop record.
void free_problem_data();

// The contract a problem file states, for the problem's introduction.
struct ProblemContract {
    int tricks_needed = 0;  // level + 6
    int strain = 0;         // 0 notrump, 1 to 4 the suits, 5 also notrump
    int doubled = UNDOUBLED;  // or DOUBLED, REDOUBLED
};

// Reads a declarer-play problem held in memory (the whole file, its four series bytes first) into the
// deal, play-tree, rules, solution-text and auction records. 1 loaded; 0 refused: a series byte
// names another kind of file, the file is cut short, a field holds what no problem file holds, the
// deal does not give every seat 13 cards, or a West hand of the play tree is not 13 of the
// defenders' cards.
// A refused file leaves no tree, no rules and no text stops behind.
int read_problem_file(const unsigned char* data, std::size_t size, ProblemContract& contract,
                      FileRefusal* why = nullptr);
// Why the last single-deal file was refused.
enum DealFileFault {
    DEAL_FILE_READ = 0,
    DEAL_FILE_NO_MARKER,   // no byte 128 before the cards
    DEAL_FILE_CUT_SHORT,   // fewer than 52 owner bytes after it
    DEAL_FILE_NO_SEAT,     // an owner byte that is no seat 1 to 4
};
struct DealFileReport {
    DealFileFault fault = DEAL_FILE_READ;
    int cards_read = 0;  // owner bytes present (cut short) or the first bad card's index (no seat)
};
// The report's fault as the log gives it: the field and the reason (nothing when it was read).
FileRefusal deal_file_refusal(const DealFileReport& report);
// Reads a single-deal file held in memory, after its first byte. 1 read; 0 refused, with the deal
// left empty and the fault in the report when one is given. The owners may give a seat any number
// of cards (the play ends where the seat on play holds none); each must be a seat.
int read_deal_file(const unsigned char* data, std::size_t size, DealFileReport* report = nullptr);
// The refusal message for a deal file of that path, in a language (English outside 1..10).
std::string deal_file_fault_text(int language, const DealFileReport& report, const std::string& path);

// One stop of a solution text or plain text. The layout is the one the deal snapshot, the call
// stepping and the text pane read by byte offset (see the static_asserts in problem_files.cpp).
struct TextStop {
    std::int32_t text_offset = -1;            // index in the document buffer; -1 until known
    std::int8_t owners[4][13] = {};           // [suit-1][rank-2]: seat; negative removed; 0 not shown
    std::int32_t hand_display[4] = {};        // [seat-1]: 3 face up, 1 face down, 2 and 4 special views
    std::int32_t suit_marks[4][4] = {};       // [seat-1][suit-1]: 1 highlighted
    std::uint8_t card_marks[4][13] = {};      // [suit-1][rank-2]: 1 named by the stop's card token
    std::int32_t answer_flag = 0;
    std::int32_t reset_flag = 0;
    std::int32_t slow_flag = 0;
    std::int32_t changed_flag = 0;
    std::int32_t spare = 0;
    std::uint8_t removed_count = 0;           // cards removed by code 18; in a text document the calls
    std::uint8_t removed[100] = {};
    std::uint8_t restored_count = 0;          // cards restored by code 19
    std::uint8_t restored[54] = {};
    std::int32_t rect[4] = {};                // left, right, top, bottom in the text pane

    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(this); }
};
inline constexpr std::size_t TEXT_STOP_BYTES = 380;
inline constexpr int MAX_TEXT_STOPS = 700;

// The text stops of a solution text or a plain text document.
struct TextStopTable {
    std::vector<std::unique_ptr<TextStop>> stops;  // indexes 0..last
    int last = -1;     // index of the last stop, -1 none
    int current = -1;  // the stop shown, -1 none
};
extern TextStopTable g_text_stop_table;
void reset_text_stop_table();
// The stop of an index, or null.
TextStop* text_stop(int index);
// Creates a text stop at a text offset, initialised from the current deal (or the stop before it).
// Its index, or -1 when no more stops fit.
int add_text_stop(int text_offset);

// Applies a solution-text command to the last stop (opening a new stop first when new_stop is set):
// code 1, 13, 18, 19, 20, or 100 times a suit symbol plus the rank character of a card token. The
// command's parameter bytes are read from the problem being read. Returns the last byte value read
// (-1 at the end of the file).
int apply_text_command(int code, int new_stop);

// The writer of the problem format (no command of the program calls it): the open problem's
// contract, deal, play tree, rules and auction with an empty solution text.
std::string problem_file_bytes(const std::string& series_code);
// Writes problem_file_bytes to a file of the working folder. 1 written, 0 not.
int write_problem_file(const std::string& name, const std::string& series_code);
