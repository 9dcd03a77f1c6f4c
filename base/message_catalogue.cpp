/*
 * Loads messages from files into language tables, finds them by id and fills arguments into texts.
 * xlate_load reads a file whole, walks it with next_line and keeps lines made of a five-character
 * id, a tab and a text. xlate_get searches the two shared tables, primary before fallback, and
 * finds nothing until a load has filled them; the toolbar and seat-name functions go through it.
 * xlate_format needs no table.
 */
#include "base/message_catalogue.h"

#include <cstdio>
#include <cstring>

#include "base/language.h"
#include "base/path_resolver.h"
#include "base/text_case.h"

Catalogue g_primary_catalogue;
Catalogue g_fallback_catalogue;

// The length is zeroed first, so a failed call leaves it defined, and it does not count the added
// zero. The caller releases the buffer with free_whole_file.
char* read_whole_file(const std::string& name, std::size_t* length) {
    std::string bytes;
    if (length) *length = 0;
    if (!read_whole_file(name, bytes) || bytes.empty()) return nullptr;
    char* buffer = new char[bytes.size() + 1];
    std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = '\0';
    if (length) *length = bytes.size();
    return buffer;
}

void free_whole_file(char* buffer) { delete[] buffer; }

// Steps past one end character only, so CR LF yields an extra empty line: "ab\r\ncd" gives "ab",
// "" and "cd". xlate_load drops such lines by their length.
const char* next_line(const char* buffer, std::size_t length, std::size_t* position, std::string* line) {
    if (!buffer || !position || *position >= length) return nullptr;
    std::size_t start = *position, end = start;
    while (end < length && buffer[end] != '\r' && buffer[end] != '\n') ++end;
    if (line) line->assign(buffer + start, end - start);
    *position = end < length ? end + 1 : end;
    return buffer + start;
}

int xlate_load(const char* code, Catalogue* table, const std::string& prefix, const std::string& suffix) {
    if (!code || !*code) return -101;
    if (std::strlen(code) >= 3) return -102;
    if (!table) return -103;
    std::size_t length = 0;
    char* buffer = read_whole_file(prefix + code + suffix, &length);
    if (!buffer) return -104;
    // The old table is emptied only once the new file has been read, so the error returns above
    // leave it as it was.
    xlate_free(table);
    table->language_code = code;
    std::size_t pos = 0;
    std::string line;
    int result = 0;
    while (next_line(buffer, length, &pos, &line)) {
        // The length test must come first because line[5] is read after it. Seven characters are
        // the least that hold an id, the tab and some text.
        if (line.size() < 7 || line[0] == '%' || line[0] == '#' || line[5] != '\t') continue;
        table->lines.push_back(line);
        // Reaching 4999 kept lines ends the load with -106, but the lines read so far stay in the
        // table and can be looked up.
        if (table->lines.size() >= CATALOGUE_MAX_LINES) {
            result = -106;
            break;
        }
    }
    free_whole_file(buffer);
    return result;
}

void reset_message_catalogues() {
    g_primary_catalogue = Catalogue{};
    g_fallback_catalogue = Catalogue{};
}

void xlate_free(Catalogue* table) {
    if (!table) return;
    table->lines.clear();
    table->language_code.clear();
}

namespace {
// 1 copied, -1 found but too long, 0 not found.
int find_in(const Catalogue* table, const char* id, char* output, int size) {
    if (!table) return 0;
    for (const std::string& line : table->lines) {
        // The first line with the id wins, so a later duplicate is never seen. The comparison
        // relies on xlate_lookup having checked that the id has five characters.
        if (line.compare(0, 5, id) != 0) continue;
        std::string text = line.substr(6);
        if (static_cast<int>(text.size()) > size - 1) return -1;
        std::memcpy(output, text.c_str(), text.size() + 1);
        return 1;
    }
    return 0;
}
}  // namespace

int xlate_lookup(const Catalogue* primary, const Catalogue* fallback, const char* id, char* output, int size) {
    if (!output || size <= 0) return -6;
    if (!id || std::strlen(id) != 5) return -5;
    if (!primary && !fallback) return -4;
    int a = find_in(primary, id, output, size);
    if (a == 1) return 0;
    // A primary text that is too long still lets the fallback answer with 1. When neither was
    // copied, -1 (too long somewhere) takes precedence over -2 (found nowhere).
    int b = find_in(fallback, id, output, size);
    if (b == 1) return 1;
    return (a == -1 || b == -1) ? -1 : -2;
}

int xlate_get(const char* id, char* output, int size) {
    // A buffer of no size takes nothing: copying a text into it would write past it.
    if (!output || size <= 0) return -6;
    return xlate_lookup(&g_primary_catalogue, &g_fallback_catalogue, id, output, size - 1);
}

int xlate_format(const char* text, char* output, int size, const char* const* arguments, int count) {
    if (!text || !output || size <= 0) return -1;
    constexpr std::size_t WORK = 10000;
    std::string work;
    bool marked = false;
    for (const char* p = text; *p;) {
        bool opens = p[0] == '{' &&
                     ((p[1] >= '1' && p[1] <= '9') || p[1] == 'r' || p[1] == 'n' || p[1] == 'R' || p[1] == 'N');
        std::string piece;
        if (opens) {
            const char* q = p + 1;
            int number = 0;
            while (*q >= '0' && *q <= '9') number = number * 10 + (*q++ - '0');
            while (*q && *q != '}') ++q;
            // The letter forms leave number at 0, so they insert nothing and make the result 1, as
            // does a number beyond count or a null argument. With arguments "A" and "B", "{2}-{3}"
            // becomes "B-".
            if (number >= 1 && number <= count && arguments && arguments[number - 1]) piece = arguments[number - 1];
            else marked = true;
            // A placeholder with no closing brace swallows the rest of the text; staying on the
            // final zero keeps p from running past it.
            p = *q ? q + 1 : q;
        } else {
            piece.assign(1, *p++);
        }
        if (work.size() + piece.size() > WORK - 1) {
            work.append(piece, 0, WORK - 1 - work.size());
            marked = true;
            break;
        }
        work += piece;
    }
    std::size_t n = std::min<std::size_t>(work.size(), static_cast<std::size_t>(size - 1));
    if (n < work.size()) marked = true;
    std::memcpy(output, work.data(), n);
    output[n] = '\0';
    return marked ? 1 : 0;
}

namespace {
template <typename... Args>
int format_with(const char* text, char* output, int size, Args... args) {
    // The list lives only for the call, and its order makes argument n the one that {n} inserts.
    const char* list[] = {args...};
    return xlate_format(text, output, size, list, static_cast<int>(sizeof...(args)));
}
}  // namespace

int xlate_format1(const char* t, char* o, int n, XlateArg a1) { return format_with(t, o, n, a1); }
int xlate_format2(const char* t, char* o, int n, XlateArg a1, XlateArg a2) { return format_with(t, o, n, a1, a2); }
int xlate_format3(const char* t, char* o, int n, XlateArg a1, XlateArg a2, XlateArg a3) {
    return format_with(t, o, n, a1, a2, a3);
}
int xlate_format4(const char* t, char* o, int n, XlateArg a1, XlateArg a2, XlateArg a3, XlateArg a4) {
    return format_with(t, o, n, a1, a2, a3, a4);
}
int xlate_format5(const char* t, char* o, int n, XlateArg a1, XlateArg a2, XlateArg a3, XlateArg a4, XlateArg a5) {
    return format_with(t, o, n, a1, a2, a3, a4, a5);
}
int xlate_format6(const char* t, char* o, int n, XlateArg a1, XlateArg a2, XlateArg a3, XlateArg a4, XlateArg a5,
                  XlateArg a6) {
    return format_with(t, o, n, a1, a2, a3, a4, a5, a6);
}
int xlate_format7(const char* t, char* o, int n, XlateArg a1, XlateArg a2, XlateArg a3, XlateArg a4, XlateArg a5,
                  XlateArg a6, XlateArg a7) {
    return format_with(t, o, n, a1, a2, a3, a4, a5, a6, a7);
}
int xlate_format8(const char* t, char* o, int n, XlateArg a1, XlateArg a2, XlateArg a3, XlateArg a4, XlateArg a5,
                  XlateArg a6, XlateArg a7, XlateArg a8) {
    return format_with(t, o, n, a1, a2, a3, a4, a5, a6, a7, a8);
}
int xlate_format9(const char* t, char* o, int n, XlateArg a1, XlateArg a2, XlateArg a3, XlateArg a4, XlateArg a5,
                  XlateArg a6, XlateArg a7, XlateArg a8, XlateArg a9) {
    return format_with(t, o, n, a1, a2, a3, a4, a5, a6, a7, a8, a9);
}
int xlate_format10(const char* t, char* o, int n, XlateArg a1, XlateArg a2, XlateArg a3, XlateArg a4, XlateArg a5,
                   XlateArg a6, XlateArg a7, XlateArg a8, XlateArg a9, XlateArg a10) {
    return format_with(t, o, n, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10);
}

int xlate_init() {
    int rc = xlate_load("09", &g_fallback_catalogue, "", "c");
    if (rc != 0) std::printf("Initialization error: English: Rc=%d\tMessage=%s\n", rc, "");
    int rc2 = xlate_load("0c", &g_primary_catalogue, "", "c");
    if (rc2 != 0) std::printf("Initialization error: French: Rc=%d\tMessage=%s\n", rc2, "");
    // Both loads are tried even when the first fails, and the fallback's error code hides the
    // primary's.
    return rc != 0 ? rc : rc2;
}

void xlate_test() { std::printf("This is xlate_test\r\n"); }

// Letter case does not matter: "1f" and "1F" both give 162. The face is written only for "11" and
// "04"; a null or unlisted code gives 0.
int charset_for_language_code(const char* code, std::string* face) {
    std::string c = code ? code : "";
    for (char& ch : c) ch = upper_ascii(ch);
    if (c == "11") {
        if (face) *face = "MS Gothic";
        return 128;
    }
    if (c == "0D") return 177;
    if (c == "01") return 178;
    if (c == "1F") return 162;
    if (c == "08") return 161;
    if (c == "04") {
        if (face) *face = "Simkai";
        return 134;
    }
    if (c == "FE") return 136;
    if (c == "19" || c == "02") return 204;
    if (c == "18" || c == "0E" || c == "15" || c == "05" || c == "1A") return 238;
    return 0;
}

int command_xlate_id(unsigned command, char* output, int size) {
    // Toolbar commands in their button order, ids BA005 upwards in steps of 5.
    static const unsigned kCommands[] = {1076, 1077, 1078, 1143, 1031, 1030, 1064, 1065,
                                         1142, 1081, 1032, 1109, 1095};
    for (std::size_t i = 0; i < sizeof kCommands / sizeof kCommands[0]; ++i) {
        if (kCommands[i] != command) continue;
        char id[8];
        // The id follows from the position in kCommands: 1143 at index 3 gives BA020. Inserting or
        // moving an entry therefore changes the ids of other commands.
        std::snprintf(id, sizeof id, "BA%03d", static_cast<int>(5 + 5 * i));
        return xlate_get(id, output, size);
    }
    return -2;
}

int seat_names_from_translation() {
    int found = 0;
    for (int i = 0; i < 4; ++i) {
        char id[8], text[1000] = "";
        std::snprintf(id, sizeof id, "A%04d", 10 + i);
        // A text from the fallback (result 1) counts as found. Each name found is stored at once,
        // so some seats may have changed even when the function returns 0.
        if (xlate_get(id, text, sizeof text) < 0) continue;
        std::string name = text;
        if (name.size() > SEAT_NAME_MAX) name.resize(SEAT_NAME_MAX);
        g_language_tables.seat_names[1 + i] = name;
        ++found;
    }
    return found == 4 ? 1 : 0;
}
