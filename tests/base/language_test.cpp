/*
 * Checks that choosing a language switches the rank letters, the seat names and the text code page
 * together. A test either sets g_language and then calls apply_language_strings, or calls
 * set_language_by_name, which does both for a name it knows. The choice and its tables are global,
 * so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "base/language.h"
#include "base/text_encoding.h"

namespace {

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { reset_language_tables(); }
    void TearDown() override { reset_language_tables(); }
};

// Seat names come back in a single-byte code page while the table below is written in UTF-8, so
// the expected text is converted first. The Polish names are plain ASCII and compare equal under
// 1252 as well.
std::string cp1252(const char* utf8) { return to_code_page(utf8, 1252); }

TEST_F(LanguageTest, EachLanguageHasItsRankLettersAndSeatNames) {
    struct Case {
        int language;
        // The position in the string is the rank: a blank at 0, digits at 1 to 9, the ten at 10
        // and the ace at 14.
        const char* ranks;
        const char* south;
        const char* west;
        const char* north;
        const char* east;
    } cases[] = {
        {LANG_DANISH, " 123456789TBDKE", "Syd", "Vest", "Nord", "Øst"},
        {LANG_DUTCH, " 123456789TBVHA", "Zuid", "West", "Noord", "Oost"},
        {LANG_ENGLISH, " 123456789TJQKA", "South", "West", "North", "East"},
        {LANG_FRENCH, " 123456789TVDRA", "Sud", "Ouest", "Nord", "Est"},
        {LANG_GERMAN, " 123456789ZBDKA", "Süd", "West", "Nord", "Ost"},
        {LANG_ITALIAN, " 123456789TFDRA", "Sud", "Ovest", "Nord", "Est"},
        {LANG_SPANISH, " 123456789TJQKA", "Sur", "Oeste", "Norte", "Este"},
        {LANG_NORWEGIAN, " 123456789TJQKA", "Syd", "Vest", "Nord", "Øst"},
        {LANG_SWEDISH, " 123456789TkDKE", "Syd", "Väst", "Nord", "Öst"},
        {LANG_POLISH, " 123456789TWDKA", "S", "W", "N", "E"},
        {11, " 123456789TJQKA", "South", "West", "North", "East"},  // no such language: English
    };
    // Nothing is reset between cases, so each call must replace all that the last one set: case 11
    // has to bring the code page back from 1250 to 1252.
    for (const Case& c : cases) {
        g_language = c.language;
        apply_language_strings();
        SCOPED_TRACE(c.language);
        EXPECT_EQ(std::string(g_language_tables.rank_letters), c.ranks);
        EXPECT_EQ(seat_name(1), cp1252(c.south));
        EXPECT_EQ(seat_name(2), cp1252(c.west));
        EXPECT_EQ(seat_name(3), cp1252(c.north));
        EXPECT_EQ(seat_name(4), cp1252(c.east));
        EXPECT_EQ(seat_name(0), "");
        EXPECT_EQ(platform::text_code_page(), c.language == LANG_POLISH ? 1250 : 1252);
        EXPECT_EQ(std::string(FILE_RANK_LETTERS), " 123456789TJQKA");  // files keep the English letters
    }
}

TEST_F(LanguageTest, GermanTenIsZAndSouthIsSued) {
    g_language = LANG_GERMAN;
    apply_language_strings();
    EXPECT_EQ(rank_letter(10), 'Z');
    // The literal is split because a hex escape takes in every hex digit after it, and d is one.
    EXPECT_EQ(seat_name(1), "S\xFC" "d");
    g_language = LANG_SWEDISH;
    apply_language_strings();
    EXPECT_EQ(rank_letter(11), 'k');
    // A rank beyond the table gives a blank.
    EXPECT_EQ(rank_letter(99), ' ');
}

TEST_F(LanguageTest, LanguageByName) {
    EXPECT_EQ(set_language_by_name("deutsch"), 1);
    EXPECT_EQ(g_language, LANG_GERMAN);
    EXPECT_EQ(rank_letter(10), 'Z');
    EXPECT_EQ(set_language_by_name("Deutch"), 0);  // misspelt: nothing changes
    EXPECT_EQ(g_language, LANG_GERMAN);
    EXPECT_EQ(set_language_by_name(""), 0);
    EXPECT_EQ(set_language_by_name("POLSKI"), 1);
    EXPECT_EQ(g_language, LANG_POLISH);
    // Only a to z are upper-cased, so the French name matches with its lower-case cedilla only.
    EXPECT_EQ(set_language_by_name("FRAN\xE7" "AIS"), 1);
    EXPECT_EQ(g_language, LANG_FRENCH);
    EXPECT_EQ(set_language_by_name("Dansk"), 1);
    EXPECT_EQ(set_language_by_name("FRAN\xC7" "AIS"), 0);
    // The refused spelling leaves Danish from the call before it in force.
    EXPECT_EQ(g_language, LANG_DANISH);
}

TEST_F(LanguageTest, LanguageNames) {
    EXPECT_EQ(std::string(language_name(1)), "Dansk");
    EXPECT_EQ(std::string(language_name(4)), "Fran\xE7" "ais");
    EXPECT_EQ(std::string(language_name(7)), "Espanol");
    EXPECT_EQ(std::string(language_name(10)), "Polski");
    // Numbers outside 1 to 10 give an empty string and not null, from which std::string could not
    // be built.
    EXPECT_EQ(std::string(language_name(0)), "");
    EXPECT_EQ(std::string(language_name(11)), "");
}

}  // namespace
