// The book's files on their own: the book index, the glossary, the BK argument, the reading
// position and the answer comments.
#include <gtest/gtest.h>

#include <string>

#include "engine/book_state.h"
#include "lessons/stop_tags.h"
#include "lessons/book_files.h"

namespace {

std::string bytes(const std::string& s) { return s; }

// The book is returned even when the parse fails, because the test of a cut file looks at the
// chapters read before the end.
BookState parse_index(const std::string& s, int* result = nullptr) {
    BookState b;
    int r = parse_book_index(reinterpret_cast<const unsigned char*>(s.data()), s.size(), b);
    if (result) *result = r;
    return b;
}

Glossary glossary(const std::string& s) {
    return parse_glossary(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

// The stored end is the position of the last character, not one past it, hence the + 1 in the
// length.
std::string definition(const Glossary& g, int i) {
    return g.text.substr(static_cast<std::size_t>(g.definition_start[static_cast<std::size_t>(i)]),
                         static_cast<std::size_t>(g.definition_end[static_cast<std::size_t>(i)] -
                                                  g.definition_start[static_cast<std::size_t>(i)] + 1));
}

// A number of a book index: decimal digits biased by 30, ended by 30.
std::string number(const std::string& digits) {
    // The digit 1 (49) becomes byte 79 and a minus sign (45) becomes 75. With no digits only the
    // closing 30 is left, which reads as 0.
    std::string out;
    for (char c : digits) out += static_cast<char>(c + 30);
    return out + '\x1e';
}

}  // namespace

TEST(BookIndexTest, ReadsTitleCodeCoverAndChapters) {
    // The lengths are given because the literals hold zero bytes that would otherwise end them.
    // The byte after the three names is the number of chapters.
    std::string file = std::string("Play\0BK\0BK.bmp\0", 15) + '\x02';
    // The flag is biased by 30 too, but is a single byte with no end mark: 31 reads as 1, and 30
    // in the next chapter as 0.
    file += std::string("One\0ch1.lin\0", 12) + '\x1f' + number("12") + number("");
    file += std::string("\0ch2.lin\0", 9) + '\x1e' + number("-7") + number("305");
    int whole = 0;
    BookState b = parse_index(file, &whole);
    EXPECT_EQ(whole, 1);
    EXPECT_EQ(b.title, "Play");
    EXPECT_EQ(b.code, "BK");
    EXPECT_EQ(b.cover_file, "BK.bmp");
    ASSERT_EQ(b.chapters.size(), 2u);
    EXPECT_EQ(b.chapters[0].title, "One");
    EXPECT_EQ(b.chapters[0].file, "CH1.LIN");  // upper-cased when read
    EXPECT_EQ(b.chapters[0].flag, 1);
    EXPECT_EQ(b.chapters[0].start_a, 12);
    EXPECT_EQ(b.chapters[0].start_b, 0);  // no digits
    EXPECT_EQ(b.chapters[1].title, "");   // a placeholder
    EXPECT_EQ(b.chapters[1].flag, 0);
    EXPECT_EQ(b.chapters[1].start_a, -7);
    EXPECT_EQ(b.chapters[1].start_b, 305);
}

TEST(BookIndexTest, AFullFieldHasNoTerminator) {
    const std::string title(50, 'T'), code(20, 'C');
    // The title fills its 50 places and the code its 20, so each next field starts at once.
    // Waiting for a zero byte would run the three fields together.
    std::string file = title + code + std::string("c\0", 2) + '\x00';
    BookState b = parse_index(file);
    EXPECT_EQ(b.title, title);
    EXPECT_EQ(b.code, code);
    EXPECT_EQ(b.cover_file, "c");
    EXPECT_TRUE(b.chapters.empty());
}

TEST(BookIndexTest, ACutFileKeepsTheChaptersReadWhole) {
    // The count promises three chapters, but the data ends within the second. The result is then
    // 0, and the half-read chapter must not be added.
    std::string file = std::string("T\0C\0V\0", 6) + '\x03';
    file += std::string("A\0a\0", 4) + '\x1f' + number("1") + number("2");
    file += std::string("B\0b", 3);  // cut inside the second chapter's file name
    int whole = 1;
    BookState b = parse_index(file, &whole);
    EXPECT_EQ(whole, 0);
    ASSERT_EQ(b.chapters.size(), 1u);
    EXPECT_EQ(b.chapters[0].file, "A");
    int none = 1;
    parse_index("", &none);
    EXPECT_EQ(none, 0);
}

TEST(BookIndexTest, WritingIsTheExactInverse) {
    BookState b;
    b.title = "Defence";
    b.code = "DEF";
    b.cover_file = "DEF.bmp";
    // These chapters sit on the edges: an empty title, a negative start, a title of 59 that leaves
    // room for its zero and one of 60 that does not. The file names are in capitals because
    // reading turns them so; small letters would not come back equal.
    b.chapters = {{"Leads", "LEADS.LIN", 1, 0, 0}, {"", "PLACE.LIN", 0, -12, 99999}, {std::string(59, 'x'), "F", 5, 3, 4},
                  {std::string(60, 'y'), std::string(20, 'Z'), 1, 0, 0}};
    const std::string file = make_book_index(b);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(static_cast<unsigned char>(file[0]), 222);
    // The written file opens with the byte 222, which the parser does not expect, so it is taken
    // off first.
    BookState back = parse_index(file.substr(1));
    EXPECT_EQ(back.title, b.title);
    EXPECT_EQ(back.code, b.code);
    EXPECT_EQ(back.cover_file, b.cover_file);
    ASSERT_EQ(back.chapters.size(), b.chapters.size());
    for (std::size_t i = 0; i < b.chapters.size(); ++i) {
        EXPECT_EQ(back.chapters[i].title, b.chapters[i].title);
        EXPECT_EQ(back.chapters[i].file, b.chapters[i].file);
        EXPECT_EQ(back.chapters[i].flag, b.chapters[i].flag);
        EXPECT_EQ(back.chapters[i].start_a, b.chapters[i].start_a);
        EXPECT_EQ(back.chapters[i].start_b, b.chapters[i].start_b);
    }
}

TEST(BookIndexTest, FieldsThatFillTheirWidthComeBackWhole) {
    BookState b;
    b.title = std::string(50, 'T');
    b.code = std::string(20, 'C');
    b.cover_file = std::string(50, 'V');
    // The short second chapter shows that reading stays in step: a zero byte written after a full
    // field would shift everything behind it.
    b.chapters = {{std::string(60, 'H'), std::string(20, 'F'), 1, 0, 0}, {"Next", "N.LIN", 1, 0, 0}};
    BookState back = parse_index(make_book_index(b).substr(1));
    EXPECT_EQ(back.title, b.title);
    EXPECT_EQ(back.code, b.code);
    EXPECT_EQ(back.cover_file, b.cover_file);
    ASSERT_EQ(back.chapters.size(), 2u);
    EXPECT_EQ(back.chapters[0].title, b.chapters[0].title);
    EXPECT_EQ(back.chapters[0].file, b.chapters[0].file);
    EXPECT_EQ(back.chapters[1].title, "Next");
}

TEST(GlossaryTest, TwoKeysShareOneDefinitionUpperCased) {
    // An entry is a backslash, its keys split by commas, a backslash, the definition and a closing
    // backslash. The heading and line ends between entries are passed over.
    Glossary g = glossary("Glossary\r\n\\ruff,Ruffs\\To trump a trick.\\\r\n\\Dummy\\Declarer's partner.\\");
    ASSERT_EQ(g.keys.size(), 3u);
    EXPECT_EQ(g.keys[0], "RUFF");
    EXPECT_EQ(g.keys[1], "RUFFS");
    EXPECT_EQ(g.keys[2], "DUMMY");
    EXPECT_EQ(g.key_definition[0], 0);
    EXPECT_EQ(g.key_definition[1], 0);
    EXPECT_EQ(g.key_definition[2], 1);
    EXPECT_EQ(definition(g, 0), "To trump a trick.");
    EXPECT_EQ(definition(g, 1), "Declarer's partner.");
    // The result is the number of the definition, not of the key, so RUFFS, which is key 1, still
    // gives 0. Case does not matter, but the whole key must match.
    EXPECT_EQ(find_glossary_topic(g, "ruffs"), 0);
    EXPECT_EQ(find_glossary_topic(g, "Dummy"), 1);
    EXPECT_EQ(find_glossary_topic(g, "dumm"), -1);
}

TEST(GlossaryTest, EdgesOfTheFormat) {
    struct Case {
        const char* what;
        std::string file;
        std::size_t keys;
        int definitions;
    };
    // Keys count once the backslash after them is read. That is why B,C at the end of the file is
    // lost while "\\A\\" gives a key and a definition without text. The byte 255 closes the
    // definition before it, so B is kept and C is never reached.
    const Case cases[] = {
        {"empty", "", 0, 0},
        {"no backslash", "just words", 0, 0},
        {"a key cut by the end is dropped", "\\A\\one\\\\B,C", 1, 1},
        {"the byte 255 ends the file", std::string("\\A\\one\\\\B\\two\xff\\C\\three\\"), 2, 2},
        {"an empty definition", "\\A\\\\", 1, 1},
        {"keys without their definition's end", "\\A\\", 1, 1},
    };
    for (const Case& c : cases) {
        Glossary g = glossary(c.file);
        EXPECT_EQ(g.keys.size(), c.keys) << c.what;
        // last_definition is an index, so it must be -1 for a glossary without entries.
        EXPECT_EQ(g.last_definition() + 1, c.definitions) << c.what;
    }
    // A key keeps 49 characters; comparing cuts the topic the same way.
    Glossary g = glossary("\\" + std::string(60, 'k') + "\\long\\");
    ASSERT_EQ(g.keys.size(), 1u);
    EXPECT_EQ(g.keys[0], std::string(49, 'K'));
    // Both sides are cut to 49 characters, so a topic of 55 letters finds a key that was written
    // with 60.
    EXPECT_EQ(find_glossary_topic(g, std::string(55, 'k')), 0);
}

TEST(GlossaryTest, TheBufferAndTheKeysHaveTheirLimits) {
    // Definitions past 99,999 characters overwrite the last position.
    Glossary g = glossary("\\A\\" + std::string(99999, 'a') + "\\\\B\\xyz\\");
    // The first definition fills the text exactly. Then x, y and z each land on the last position
    // in turn, so the size stays the same and only z remains as the second definition.
    EXPECT_EQ(g.text.size(), 99999u);
    EXPECT_EQ(g.text.back(), 'z');
    EXPECT_EQ(definition(g, 1), "z");
    // At most 1500 keys.
    std::string many;
    for (int i = 0; i < 1600; ++i) many += "\\K" + std::to_string(i) + "\\d\\";
    Glossary full = glossary(many);
    // K0 to K1499 take the 1500 places; the hundred keys after them are dropped without disturbing
    // those before.
    EXPECT_EQ(full.keys.size(), 1500u);
    EXPECT_EQ(find_glossary_topic(full, "K1499"), 1499);
    EXPECT_EQ(find_glossary_topic(full, "K1500"), -1);
}

TEST(BookDeclarationTest, TitleCodeAndChapterPairs) {
    BookDeclaration d = parse_book_declaration("My Book,MB,Intro,INTRO.LIN,Leads,LEADS.LIN");
    EXPECT_FALSE(d.has_layout);
    EXPECT_EQ(d.title, "My Book");
    EXPECT_EQ(d.code, "MB");
    EXPECT_EQ(d.start_file, "");
    ASSERT_EQ(d.chapters.size(), 2u);
    EXPECT_EQ(d.chapters[0].title, "Intro");
    EXPECT_EQ(d.chapters[0].file, "INTRO.LIN");
    EXPECT_EQ(d.chapters[1].title, "Leads");
    EXPECT_EQ(d.chapters[1].file, "LEADS.LIN");

    // A slash in the code field splits off a start file. A last title without a partner still
    // makes a chapter, with an empty file name.
    BookDeclaration s = parse_book_declaration("T,CODE/START.LIN,A,A.LIN,B");
    EXPECT_EQ(s.code, "CODE");
    EXPECT_EQ(s.start_file, "START.LIN");
    ASSERT_EQ(s.chapters.size(), 2u);
    EXPECT_EQ(s.chapters[1].title, "B");
    EXPECT_EQ(s.chapters[1].file, "");

    // Long fields are cut and the rest of the field passed over.
    BookDeclaration l = parse_book_declaration(std::string(70, 't') + "," + std::string(30, 'c') + "," +
                                               std::string(80, 'h') + "," + std::string(25, 'f'));
    // Each field here holds one character less than the same field of a book index: 49, 19, 59 and
    // 19 against 50, 20, 60 and 20.
    EXPECT_EQ(l.title.size(), 49u);
    EXPECT_EQ(l.code.size(), 19u);
    ASSERT_EQ(l.chapters.size(), 1u);
    EXPECT_EQ(l.chapters[0].title.size(), 59u);
    EXPECT_EQ(l.chapters[0].file.size(), 19u);
}

TEST(BookDeclarationTest, TheLayoutPartAndTheChapterLimit) {
    // An empty first field, that is a leading comma, announces the layout. Position, line height,
    // gap, text colour, font and four more colours follow in a fixed order, and only then the
    // title and the code.
    BookDeclaration d = parse_book_declaration(
        ",30,40,22,6,1,2,3,700,-18,Arial,10,20,30,40,50,60,70,80,90,100,110,300,Book,BK,One,ONE.LIN");
    ASSERT_TRUE(d.has_layout);
    EXPECT_EQ(d.layout.left, 30);
    EXPECT_EQ(d.layout.top, 40);
    EXPECT_EQ(d.layout.line_height, 22);
    EXPECT_EQ(d.layout.gap, 6);
    EXPECT_EQ(d.layout.text, platform::rgb(1, 2, 3));
    EXPECT_EQ(d.font_weight, 700);
    EXPECT_EQ(d.font_height, -18);
    EXPECT_EQ(d.font_face, "Arial");
    EXPECT_EQ(d.layout.one_ground, platform::rgb(10, 20, 30));
    EXPECT_EQ(d.layout.one_text, platform::rgb(40, 50, 60));
    EXPECT_EQ(d.layout.both_ground, platform::rgb(70, 80, 90));
    // Colour parts keep their low byte only: 300 becomes 44.
    EXPECT_EQ(d.layout.both_text, platform::rgb(100, 110, 300 & 0xFF));
    EXPECT_EQ(d.title, "Book");
    EXPECT_EQ(d.code, "BK");
    ASSERT_EQ(d.chapters.size(), 1u);

    std::string many = "T,C";
    for (int i = 0; i < 600; ++i) many += ",t" + std::to_string(i) + ",f";
    // Of the 600 pairs the first 500 are kept.
    EXPECT_EQ(parse_book_declaration(many).chapters.size(), 500u);
    // Missing layout fields are empty: the title and code are then missing too.
    BookDeclaration short_layout = parse_book_declaration(",1,2");
    EXPECT_TRUE(short_layout.has_layout);
    EXPECT_EQ(short_layout.layout.top, 2);
    EXPECT_EQ(short_layout.title, "");
}

TEST(BookPositionTest, TheContentsAndAChapterPosition) {
    const std::string contents = make_book_position("BK", 0, -1, 9, 0);
    // After the name and its zero byte come six bytes. The third argument is stored one higher, so
    // -1 becomes 0 here and 1 becomes 2 below.
    EXPECT_EQ(contents, bytes(std::string("BK.bok\0\0\0\0\x09\0\0", 13)));
    const std::string chapter = make_book_position("BK", 4, 1, 11, 123);
    // The last number is split into hundreds and rest: 123 gives the bytes 1 and 23 (0x17). The 4
    // is followed by a zero byte of its own.
    EXPECT_EQ(chapter, bytes(std::string("BK.bok\0\x04\0\x02\x0b\x01\x17", 13)));
}

TEST(AnswerCommentsTest, TextsSeparatedByCarets) {
    std::string c[ANSWER_COMMENT_MAX];
    // The result is the index of the last text, so three texts give 2, and an empty argument gives
    // 0 just as a single text does.
    EXPECT_EQ(split_answer_comments("Well done^Right^Quite so", c), 2);
    EXPECT_EQ(c[0], "Well done");
    EXPECT_EQ(c[2], "Quite so");
    EXPECT_EQ(split_answer_comments("", c), 0);
    EXPECT_EQ(c[0], "");
    // The array still held the texts of the call before, so an empty argument must clear the later
    // places too, not only the first.
    EXPECT_EQ(c[1], "");
    // With 49 places, the characters past the 48th overwrite each other in the last one, and the
    // final z is what stays.
    EXPECT_EQ(split_answer_comments(std::string(60, 'a') + "z", c), 0);
    EXPECT_EQ(c[0], std::string(48, 'a') + "z");
    // Eleven texts are given and the ninth is the last one kept; the tenth and eleventh neither
    // replace it nor raise the result.
    EXPECT_EQ(split_answer_comments("1^2^3^4^5^6^7^8^9^10^11", c), 8);
    EXPECT_EQ(c[8], "9");
}
