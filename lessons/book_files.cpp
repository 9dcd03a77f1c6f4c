// The book's files on their own: the book index (.BOK), the glossary, the BK record's argument and
// the reading position.
#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/book_state.h"
#include "engine/deal_types.h"
#include "engine/tag_arguments.h"
#include "lessons/book_files.h"

namespace {

constexpr unsigned char DIGIT_BIAS = FILE_BYTE_BIAS;
constexpr unsigned char GLOSSARY_END_BYTE = 255;

// A NUL-terminated field of at most field - 1 characters, or exactly field characters without
// a NUL. False when the data ends inside the field.
bool read_field(const unsigned char* data, std::size_t size, std::size_t& pos, std::size_t field, std::string& out) {
    out.clear();
    std::size_t n = 0;
    while (n < field) {
        if (pos >= size) return false;
        unsigned char c = data[pos++];
        if (c == 0) return true;
        out += static_cast<char>(c);
        ++n;
    }
    // A full field has no NUL of its own: all of its characters are the text.
    return true;
}

// A number as digit bytes biased by 30, ended by the byte 30. False when the data ends first.
bool read_biased_number(const unsigned char* data, std::size_t size, std::size_t& pos, int& value) {
    std::string digits;
    while (true) {
        if (pos >= size) return false;
        unsigned char c = data[pos++];
        if (c == DIGIT_BIAS) break;
        if (digits.size() < 11) digits += static_cast<char>(c - DIGIT_BIAS);
    }
    value = clamp_to_int(tag_number(digits));
    return true;
}

void append_field(std::string& out, const std::string& text, std::size_t field) {
    std::string t = text.substr(0, field);
    out += t;
    if (t.size() < field) out += '\0';
}

void append_biased_number(std::string& out, int value) {
    for (char c : std::to_string(value)) out += static_cast<char>(static_cast<unsigned char>(c) + DIGIT_BIAS);
    out += static_cast<char>(DIGIT_BIAS);
}

// Reads the comma-separated fields of an argument in turn: each up to its comma, at most max
// characters kept (the rest of a longer one is passed over).
struct FieldReader {
    const std::string& s;
    std::size_t pos = 0;
    bool at_end() const { return pos >= s.size(); }
    std::string next(std::size_t max) {
        if (pos >= s.size()) return std::string();
        std::size_t comma = s.find(',', pos);
        std::size_t end = comma == std::string::npos ? s.size() : comma;
        std::string field = s.substr(pos, std::min(end - pos, max));
        pos = comma == std::string::npos ? s.size() : comma + 1;
        return field;
    }
};

platform::Color colour_of(const std::string& r, const std::string& g, const std::string& b) {
    auto part = [](const std::string& t) { return static_cast<int>(tag_number(t) & 0xFF); };
    return platform::rgb(part(r), part(g), part(b));
}

}  // namespace

namespace {

// The index ends inside a field: 0, with the field named for the log.
int cut_short(FileRefusal* why, const char* field, const char* source = __builtin_FILE(),
              int line = __builtin_LINE()) {
    if (why) *why = file_refusal(field, "cut short", source, line);
    return 0;
}

}  // namespace

int parse_book_index(const unsigned char* data, std::size_t size, BookState& book, FileRefusal* why) {
    if (why) *why = FileRefusal{};
    book.chapters.clear();
    book.title.clear();
    book.code.clear();
    book.cover_file.clear();
    if (!data) return cut_short(why, "title");
    std::size_t pos = 0;
    if (!read_field(data, size, pos, BOOK_TITLE_FIELD, book.title)) return cut_short(why, "title");
    if (!read_field(data, size, pos, BOOK_CODE_FIELD, book.code)) return cut_short(why, "book code");
    if (!read_field(data, size, pos, BOOK_COVER_FIELD, book.cover_file)) return cut_short(why, "cover");
    if (pos >= size) return cut_short(why, "chapter count");
    const int count = data[pos++];
    for (int i = 0; i < count; ++i) {
        BookChapter c;
        if (!read_field(data, size, pos, CHAPTER_TITLE_FIELD, c.title)) return cut_short(why, "chapter title");
        if (!read_field(data, size, pos, CHAPTER_FILE_FIELD, c.file)) return cut_short(why, "chapter file");
        c.file = upper_ascii(c.file);
        if (pos >= size) return cut_short(why, "chapter flag");
        c.flag = static_cast<int>(data[pos++]) - DIGIT_BIAS;
        if (!read_biased_number(data, size, pos, c.start_a)) return cut_short(why, "chapter start");
        if (!read_biased_number(data, size, pos, c.start_b)) return cut_short(why, "chapter second start");
        book.chapters.push_back(std::move(c));
    }
    return 1;
}

std::string make_book_index(const BookState& book) {
    std::string out(1, static_cast<char>(222));
    append_field(out, book.title, BOOK_TITLE_FIELD);
    append_field(out, book.code, BOOK_CODE_FIELD);
    append_field(out, book.cover_file, BOOK_COVER_FIELD);
    // The count is one byte: an index holds at most 255 chapters.
    const std::size_t count = std::min<std::size_t>(book.chapters.size(), 255);
    out += static_cast<char>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const BookChapter& c = book.chapters[i];
        append_field(out, c.title, CHAPTER_TITLE_FIELD);
        append_field(out, c.file, CHAPTER_FILE_FIELD);
        out += static_cast<char>((c.flag + DIGIT_BIAS) & 0xFF);
        append_biased_number(out, c.start_a);
        append_biased_number(out, c.start_b);
    }
    return out;
}

Glossary parse_glossary(const unsigned char* data, std::size_t size) {
    Glossary g;
    if (!data) return g;
    std::size_t pos = 0;
    auto at_end = [&] { return pos >= size || data[pos] == GLOSSARY_END_BYTE; };
    while (!at_end()) {
        // Anything up to a backslash is passed over.
        while (!at_end() && data[pos] != '\\') ++pos;
        if (at_end()) break;
        ++pos;
        // The keys, up to the next backslash. Keys whose section the end cuts off are dropped: they
        // would name no definition.
        const int definition = g.last_definition() + 1;
        std::vector<std::string> keys;
        std::string key;
        bool keys_ended = false, full = false;
        while (!at_end()) {
            unsigned char c = data[pos++];
            if (c == ',' || c == '\\') {
                if (g.keys.size() + keys.size() >= static_cast<std::size_t>(GLOSSARY_MAX_KEYS)) {
                    full = true;
                    break;
                }
                keys.push_back(key);
                key.clear();
                if (c == '\\') {
                    keys_ended = true;
                    break;
                }
                continue;
            }
            if (key.size() < GLOSSARY_KEY_MAX) key += static_cast<char>(upper_ascii(c));
        }
        if (full || !keys_ended) break;
        for (std::string& k : keys) {
            g.keys.push_back(std::move(k));
            g.key_definition.push_back(definition);
        }
        // The definition, up to the next backslash.
        const int start = static_cast<int>(std::min(g.text.size(), GLOSSARY_BUFFER_SIZE - 2));
        int end = start - 1;
        while (!at_end() && data[pos] != '\\') {
            char c = static_cast<char>(data[pos++]);
            // The buffer keeps its last byte for the terminator: further characters overwrite the
            // last position.
            if (g.text.size() < GLOSSARY_BUFFER_SIZE - 1) {
                g.text += c;
            } else {
                g.text.back() = c;
            }
            end = static_cast<int>(g.text.size()) - 1;
        }
        g.definition_start.push_back(start);
        g.definition_end.push_back(end);
        if (!at_end()) ++pos;  // its closing backslash
    }
    return g;
}

BookDeclaration parse_book_declaration(const std::string& argument) {
    BookDeclaration d;
    FieldReader r{argument};
    if (!argument.empty() && argument[0] == ',') {
        d.has_layout = true;
        r.pos = 1;
        std::string f[23];
        for (int i = 1; i <= 22; ++i) f[i] = r.next(99);
        auto n = [&](int i) { return clamp_to_int(tag_number(f[i])); };
        BookListLayout& L = d.layout;
        L.left = n(1);
        L.top = n(2);
        L.line_height = n(3);
        L.gap = n(4);
        L.text = colour_of(f[5], f[6], f[7]);
        d.font_weight = n(8);
        d.font_height = n(9);
        d.font_face = f[10];
        L.one_ground = colour_of(f[11], f[12], f[13]);
        L.one_text = colour_of(f[14], f[15], f[16]);
        L.both_ground = colour_of(f[17], f[18], f[19]);
        L.both_text = colour_of(f[20], f[21], f[22]);
    }
    d.title = r.next(BOOK_TITLE_FIELD - 1);
    // The code may name the start file after a slash.
    std::size_t code_start = r.pos;
    std::string code_field = r.next(std::string::npos);
    (void)code_start;
    std::size_t slash = code_field.find('/');
    d.code = code_field.substr(0, std::min(slash, BOOK_CODE_FIELD - 1));
    if (slash != std::string::npos) d.start_file = code_field.substr(slash + 1, CHAPTER_FILE_FIELD - 1);
    while (!r.at_end() && static_cast<int>(d.chapters.size()) < MAX_BOOK_CHAPTERS) {
        BookChapter c;
        c.title = r.next(CHAPTER_TITLE_FIELD - 1);
        c.file = r.next(CHAPTER_FILE_FIELD - 1);
        d.chapters.push_back(std::move(c));
    }
    return d;
}

int find_glossary_topic(const Glossary& glossary, const std::string& topic) {
    std::string wanted = upper_ascii(topic.substr(0, GLOSSARY_KEY_MAX));
    for (std::size_t i = 0; i < glossary.keys.size(); ++i) {
        if (glossary.keys[i] != wanted) continue;
        const int definition = glossary.key_definition[i];
        // A key whose definition the file never gave names nothing.
        return definition <= glossary.last_definition() ? definition : -1;
    }
    return -1;
}

std::string make_book_position(const std::string& code, int chapter, int page, int question, int step) {
    std::string out = code + ".bok";
    out += '\0';
    auto byte = [](int v) { return static_cast<char>(std::clamp(v, 0, 255)); };
    const int stored_page = std::clamp(page + 1, 0, 255 * 100 + 99);
    const int stored_step = std::clamp(step, 0, 255 * 100 + 99);
    out += byte(chapter);
    out += byte(stored_page / 100);
    out += byte(stored_page % 100);
    out += byte(question);
    out += byte(stored_step / 100);
    out += byte(stored_step % 100);
    return out;
}
