/*
 * Checks how message texts are loaded from catalogue files, looked up by id, filled with arguments
 * and used for seat names, and which character set a language code gets. The tests write small
 * catalogue files into the fixture's working folder, load them into the global primary and
 * fallback catalogues and compare return codes as well as texts. A lookup gives 0 for a text from
 * the primary catalogue, 1 for one from the fallback and a negative code when no text is
 * delivered.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "program_fixture.h"
#include "base/language.h"
#include "base/message_catalogue.h"

#include <functional>
#include <string>

namespace {

class CatalogueTest : public ProgramTest {
protected:
    // The catalogues are global, so lines left loaded would answer lookups in the next test,
    // several of which rely on an empty primary catalogue.
    void TearDown() override {
        xlate_free(&g_primary_catalogue);
        xlate_free(&g_fallback_catalogue);
        ProgramTest::TearDown();
    }
};

// The codes tell the causes apart: -2 for an id that is not found, -5 for one of four characters
// instead of five, -4 for a missing primary catalogue and -6 for a missing output. A failed lookup
// must leave the caller's buffer as it was.
TEST_F(CatalogueTest, NothingLoadedMeansNotFoundAndOutputUntouched) {
    char out[32] = "kept";
    EXPECT_EQ(xlate_get("AE053", out, sizeof out), -2);
    EXPECT_STREQ(out, "kept");
    EXPECT_EQ(xlate_get("AE05", out, sizeof out), -5);
    EXPECT_EQ(xlate_lookup(nullptr, nullptr, "AE053", out, 10), -4);
    EXPECT_EQ(xlate_lookup(&g_primary_catalogue, nullptr, "AE053", nullptr, 10), -6);
}

TEST_F(CatalogueTest, AnOutputOfNoSizeIsRefused) {
    write_file("09c", "AE053\tCannot draw\n");
    ASSERT_EQ(xlate_load("09", &g_fallback_catalogue, "", "c"), 0);
    char out[8] = "kept";
    EXPECT_EQ(xlate_get("AE053", out, 0), -6);
    EXPECT_EQ(xlate_get("AE053", out, -3), -6);
    EXPECT_EQ(xlate_get("AE053", nullptr, 8), -6);
    EXPECT_STREQ(out, "kept");
    EXPECT_EQ(xlate_get("AE053", out, 1), -6);  // room for the end only
    // "Cannot draw" has 11 characters and the buffer takes 7 and the end, so the text is refused
    // whole rather than cut.
    EXPECT_EQ(xlate_get("AE053", out, sizeof out), -1);  // longer than 7
}

TEST_F(CatalogueTest, LoadsMessageLinesAndLooksUpPrimaryThenFallback) {
    write_file("09c", "# comment\r\nAE053\tCannot draw\r\nshort\r\nBA005\tContents\nAE099\tEnglish only\n");
    write_file("0cc", "AE053\tImpossible de dessiner\n");
    EXPECT_EQ(xlate_load("09", &g_fallback_catalogue, "", "c"), 0);
    EXPECT_EQ(xlate_load("0c", &g_primary_catalogue, "", "c"), 0);
    // Three of the five lines count: the comment and the line without an id and a tab are dropped,
    // and both kinds of line end are accepted.
    EXPECT_EQ(g_fallback_catalogue.lines.size(), 3u);
    char out[64];
    EXPECT_EQ(xlate_get("AE053", out, sizeof out), 0);
    EXPECT_STREQ(out, "Impossible de dessiner");
    // The id stands only in the fallback file, which the result 1 reports; AE053 above is in both
    // and comes from the primary.
    EXPECT_EQ(xlate_get("AE099", out, sizeof out), 1);
    EXPECT_STREQ(out, "English only");
    EXPECT_EQ(xlate_lookup(&g_primary_catalogue, &g_fallback_catalogue, "AE099", out, 5), -1);
    // The command number leads to the id BA005, which only the fallback holds, hence 1 again.
    EXPECT_EQ(command_xlate_id(1076, out, sizeof out), 1);
    EXPECT_STREQ(out, "Contents");
    // Each bad argument has its own code: an empty language code, one of three characters, no
    // catalogue to fill, and last a well-formed code whose file does not exist.
    EXPECT_EQ(xlate_load("", &g_primary_catalogue, "", "c"), -101);
    EXPECT_EQ(xlate_load("abc", &g_primary_catalogue, "", "c"), -102);
    EXPECT_EQ(xlate_load("07", nullptr, "", "c"), -103);
    EXPECT_EQ(xlate_load("07", &g_primary_catalogue, "", "c"), -104);
}

TEST_F(CatalogueTest, FullTableStopsAt4999Lines) {
    std::string text;
    // The remainder keeps the number between 100 and 999, so each id has its five characters. Only
    // 900 ids differ, which also shows that repeated ids take up lines of their own.
    for (int i = 0; i < 5100; ++i) text += "AB" + std::to_string(100 + i % 900) + "\tx\n";
    write_file("09c", text);
    EXPECT_EQ(xlate_load("09", &g_fallback_catalogue, "", "c"), -106);
    EXPECT_EQ(g_fallback_catalogue.lines.size(), CATALOGUE_MAX_LINES);
}

// A placeholder without an argument vanishes from the text and turns the result to 1. "{0}" is no
// placeholder, since numbering starts at 1, so it stays as plain text and the result stays 0.
TEST_F(CatalogueTest, PlaceholdersAreFilledOrDropped) {
    struct Case {
        const char* text;
        int count;
        const char* expected;
        int result;
    } cases[] = {
        {"{1} and {2}", 2, "one and two", 0},
        {"{1} and {2}", 1, "one and ", 1},
        {"a{r}b", 2, "ab", 1},
        {"{0}x", 2, "{0}x", 0},
        {"plain", 0, "plain", 0},
    };
    const char* args[] = {"one", "two"};
    for (const auto& c : cases) {
        char out[64];
        EXPECT_EQ(xlate_format(c.text, out, sizeof out, args, c.count), c.result) << c.text;
        EXPECT_STREQ(out, c.expected) << c.text;
    }
    char small[4];
    // Unlike a lookup, formatting cuts a text that does not fit and reports it with 1: four bytes
    // hold "abc" and the end.
    EXPECT_EQ(xlate_format("abcdef", small, sizeof small, args, 0), 1);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(xlate_format(nullptr, small, sizeof small, args, 0), -1);
    std::string huge(20000, 'x');
    std::vector<char> big(30000);
    // The buffer has room for all 20000 characters, so the cut at 9999 comes from the formatter's
    // own limit.
    EXPECT_EQ(xlate_format(huge.c_str(), big.data(), static_cast<int>(big.size()), args, 0), 1);
    EXPECT_EQ(std::strlen(big.data()), 9999u);
}

TEST_F(CatalogueTest, EachShortcutFillsItsOwnNumberOfArguments) {
    using A = XlateArg;
    const A a = "a", b = "b", c = "c", d = "d", e = "e", f = "f", g = "g", h = "h", i = "i", j = "j";
    using Shortcut = std::function<int(const char*, char*, int)>;
    const Shortcut shortcuts[] = {
        [&](const char* t, char* o, int n) { return xlate_format1(t, o, n, a); },
        [&](const char* t, char* o, int n) { return xlate_format2(t, o, n, a, b); },
        [&](const char* t, char* o, int n) { return xlate_format3(t, o, n, a, b, c); },
        [&](const char* t, char* o, int n) { return xlate_format4(t, o, n, a, b, c, d); },
        [&](const char* t, char* o, int n) { return xlate_format5(t, o, n, a, b, c, d, e); },
        [&](const char* t, char* o, int n) { return xlate_format6(t, o, n, a, b, c, d, e, f); },
        [&](const char* t, char* o, int n) { return xlate_format7(t, o, n, a, b, c, d, e, f, g); },
        [&](const char* t, char* o, int n) { return xlate_format8(t, o, n, a, b, c, d, e, f, g, h); },
        [&](const char* t, char* o, int n) { return xlate_format9(t, o, n, a, b, c, d, e, f, g, h, i); },
        [&](const char* t, char* o, int n) { return xlate_format10(t, o, n, a, b, c, d, e, f, g, h, i, j); },
    };
    // "{10}" must be read as one number; taken as "{1}" it would give "a" again instead of "j".
    const char* all = "{1}{2}{3}{4}{5}{6}{7}{8}{9}{10}";
    for (int n = 1; n <= 10; ++n) {
        char out[64];
        // The first n placeholders are filled; the rest have no argument, are dropped and mark it.
        EXPECT_EQ(shortcuts[n - 1](all, out, sizeof out), n == 10 ? 0 : 1) << n;
        // For n = 3 the expected text is "abc"; a shortcut that passed its arguments in the wrong
        // order or left one out would show here.
        EXPECT_EQ(std::string(out), std::string("abcdefghij").substr(0, static_cast<std::size_t>(n))) << n;
        EXPECT_EQ(shortcuts[n - 1]("[{1}]", out, sizeof out), 0) << n;
        EXPECT_STREQ(out, "[a]") << n;
    }
}

// The ids A0010 to A0013 fill seats 1 to 4, South, West, North and East. The result is 1 only when
// all four names are found, yet the ones found are stored even when another is missing.
TEST_F(CatalogueTest, SeatNamesComeFromTheCatalogueCutToTenCharacters) {
    write_file("09c", "A0010\tSyd\nA0011\tVest\nA0012\tNordnordvestlig\n");
    ASSERT_EQ(xlate_load("09", &g_fallback_catalogue, "", "c"), 0);
    EXPECT_EQ(seat_names_from_translation(), 0) << "East is missing";
    EXPECT_EQ(g_language_tables.seat_names[1], "Syd");
    EXPECT_EQ(g_language_tables.seat_names[2], "Vest");
    EXPECT_EQ(g_language_tables.seat_names[3], "Nordnordve");
    EXPECT_EQ(g_language_tables.seat_names[4], "East") << "a name not found stays";
    write_file("0cc", "A0013\tEst\nA0010\tSud\n");
    ASSERT_EQ(xlate_load("0c", &g_primary_catalogue, "", "c"), 0);
    // The primary file has only South and East; West and North still come from the fallback, and
    // together they make the set complete.
    EXPECT_EQ(seat_names_from_translation(), 1);
    EXPECT_EQ(g_language_tables.seat_names[1], "Sud") << "the primary catalogue first";
    EXPECT_EQ(g_language_tables.seat_names[4], "Est");
    // Without a catalogue nothing changes.
    xlate_free(&g_primary_catalogue);
    xlate_free(&g_fallback_catalogue);
    // The names set above would hide the effect, so the tables go back to their start values
    // before the lookup without catalogues.
    reset_language_tables();
    EXPECT_EQ(seat_names_from_translation(), 0);
    EXPECT_EQ(g_language_tables.seat_names[1], "South");
}

TEST_F(CatalogueTest, CharacterSetsOfLanguageCodes) {
    std::string face;
    EXPECT_EQ(charset_for_language_code("11", &face), 128);
    EXPECT_EQ(charset_for_language_code("04", &face), 134);
    EXPECT_EQ(face, "Simkai");
    // The font name is optional: a caller that wants only the character set passes null.
    EXPECT_EQ(charset_for_language_code("15", nullptr), 238);
    EXPECT_EQ(charset_for_language_code("19", nullptr), 204);
    EXPECT_EQ(charset_for_language_code("09", nullptr), 0);
}

}  // namespace
