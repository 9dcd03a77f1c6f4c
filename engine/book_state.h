#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace platform {
struct Window;
}

inline constexpr int MAX_BOOK_CHAPTERS = 500;
// Field sizes of the book's texts, terminator included (a field holds one character less).
inline constexpr std::size_t BOOK_TITLE_FIELD = 50, BOOK_CODE_FIELD = 20, BOOK_COVER_FIELD = 50,
                             CHAPTER_TITLE_FIELD = 60, CHAPTER_FILE_FIELD = 20;

// One chapter of the open book.
struct BookChapter {
    std::string title;   // empty: a placeholder that previous and next skip
    std::string file;    // file name in the book folder
    int flag = 1;
    int start_a = 0;     // start values: carried through, no effect
    int start_b = 0;
};

// The book's own layout of its chapter list (the optional numbers of its BK record). The list
// font exists only when the book gave the layout, and its presence is what says so.
struct BookListLayout {
    int left = 0;
    int top = 0;
    int line_height = 0;
    int gap = 0;
    platform::Color text{};          // a chapter's text
    platform::Color one_ground{};    // an entry hovered or pressed (not both)
    platform::Color one_text{};
    platform::Color both_ground{};   // an entry hovered and pressed
    platform::Color both_text{};
    platform::Font font;
};

// The open book (its pictures tc, ch, sp and tp are the book slots 10000 to 10003 of g_bitmap_slots).
// The chosen and the first line seen of the "Contents window".
struct ContentsWindowLines {
    int chosen = 0;
    int first = 0;
};

struct BookState {
    bool open = false;                  // book mode
    std::string title;                  // at most 49 characters
    std::string code;                   // names the folder "hands\<code>" (at most 19 characters)
    std::string cover_file;             // the cover's file name in that folder (at most 49)
    std::string start_file;             // BK only: a document shown in place of the contents (at most 19)
    std::string help_file;              // "<code>.hlp", named by a book index
    std::vector<BookChapter> chapters;  // at most MAX_BOOK_CHAPTERS
    int current_entry = -1;             // the current chapter, -1 none
    bool start_file_allowed = false;    // the book's start file may be opened instead of the contents
    bool start_file_shown = false;      // it has been: from then on the contents are shown
    BookListLayout list_layout;
    // The cover (picture slot 0) and the contents picture (slot 10000) as the contents screen
    // draws them; invalid when the book has none.
    platform::Bitmap cover_picture;
    platform::Bitmap contents_picture;
    // The "Contents window", made only when no deal window can show the contents (so never).
    platform::Window* contents_window = nullptr;
    ContentsWindowLines contents_lines;
};

inline constexpr int GLOSSARY_MAX_KEYS = 1500;
inline constexpr std::size_t GLOSSARY_KEY_MAX = 49;
inline constexpr std::size_t GLOSSARY_BUFFER_SIZE = 100000;

// The book's glossary: upper-case keys, each naming one definition; the definitions are ranges of
// one text of at most 99,999 characters.
struct Glossary {
    std::vector<std::string> keys;
    std::vector<int> key_definition;   // per key, the index of its definition
    std::string text;                  // the definitions end to end
    std::vector<int> definition_start;
    std::vector<int> definition_end;   // the last character, inclusive (start - 1 when empty)
    int last_key() const { return static_cast<int>(keys.size()) - 1; }
    int last_definition() const { return static_cast<int>(definition_start.size()) - 1; }
};

extern BookState g_book;
extern Glossary g_glossary;
void reset_book_state();

// The BK argument: list layout (colours and numbers; the font is made by the caller from the
// weight, height and face given back), title, code, start file and chapters.
struct BookDeclaration {
    bool has_layout = false;
    BookListLayout layout;
    int font_weight = 0, font_height = 0;
    std::string font_face;
    std::string title, code, start_file;
    std::vector<BookChapter> chapters;
};
