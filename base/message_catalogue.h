#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Numbered messages per language, looked up by a five-character id. No catalogue is loaded by the
// program, so every lookup answers "not found" and callers keep their own texts.
struct Catalogue {
    std::string language_code;       // up to 3 characters
    std::vector<std::string> lines;  // message lines in file order, at most 4999
};

inline constexpr std::size_t CATALOGUE_MAX_LINES = 4999;

extern Catalogue g_primary_catalogue;   // French, "0c"
extern Catalogue g_fallback_catalogue;  // English, "09"
void reset_message_catalogues();

int xlate_load(const char* code, Catalogue* table, const std::string& prefix, const std::string& suffix);
void xlate_free(Catalogue* table);
int xlate_lookup(const Catalogue* primary, const Catalogue* fallback, const char* id, char* output, int size);
int xlate_get(const char* id, char* output, int size);
int xlate_format(const char* text, char* output, int size, const char* const* arguments, int count);
// The shortcuts of xlate_format for one to ten arguments.
using XlateArg = const char*;
int xlate_format1(const char* text, char* output, int size, XlateArg a1);
int xlate_format2(const char* text, char* output, int size, XlateArg a1, XlateArg a2);
int xlate_format3(const char* text, char* output, int size, XlateArg a1, XlateArg a2, XlateArg a3);
int xlate_format4(const char* text, char* output, int size, XlateArg a1, XlateArg a2, XlateArg a3, XlateArg a4);
int xlate_format5(const char* text, char* output, int size, XlateArg a1, XlateArg a2, XlateArg a3, XlateArg a4,
                  XlateArg a5);
int xlate_format6(const char* text, char* output, int size, XlateArg a1, XlateArg a2, XlateArg a3, XlateArg a4,
                  XlateArg a5, XlateArg a6);
int xlate_format7(const char* text, char* output, int size, XlateArg a1, XlateArg a2, XlateArg a3, XlateArg a4,
                  XlateArg a5, XlateArg a6, XlateArg a7);
int xlate_format8(const char* text, char* output, int size, XlateArg a1, XlateArg a2, XlateArg a3, XlateArg a4,
                  XlateArg a5, XlateArg a6, XlateArg a7, XlateArg a8);
int xlate_format9(const char* text, char* output, int size, XlateArg a1, XlateArg a2, XlateArg a3, XlateArg a4,
                  XlateArg a5, XlateArg a6, XlateArg a7, XlateArg a8, XlateArg a9);
int xlate_format10(const char* text, char* output, int size, XlateArg a1, XlateArg a2, XlateArg a3, XlateArg a4,
                   XlateArg a5, XlateArg a6, XlateArg a7, XlateArg a8, XlateArg a9, XlateArg a10);
int xlate_init();
void xlate_test();
int charset_for_language_code(const char* code, std::string* face);
// The text of a toolbar command's catalogue id into output; the lookup's result.
int command_xlate_id(unsigned command, char* output, int size);
// The seat names of the language tables from the catalogue (ids "A0010" to "A0013", South to East),
// each cut to SEAT_NAME_MAX characters; a name not found stays as it was. 1 when all four were found.
inline constexpr std::size_t SEAT_NAME_MAX = 10;
int seat_names_from_translation();

// A whole file (a name under the working folder) in one zero-terminated buffer; null when it is
// missing, empty or short-read.
char* read_whole_file(const std::string& name, std::size_t* length);
void free_whole_file(char* buffer);
// The lines of a buffer one by one: a line ends at CR or LF. Null at the end.
const char* next_line(const char* buffer, std::size_t length, std::size_t* position, std::string* line);
