/*
 * Runs page texts through lin_next_record, one record after another, and compares the tags,
 * arguments and stopping place with a table of cases. The scan helper feeds each record's next
 * position back in as the start of the following call, until the scanner reports the end of the
 * text or a name that is no tag. A separate test checks that the tag table and lin_tag_number
 * agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lin_tags.h"
#include "engine/lin_scan.h"

namespace {

// The records a page yields, as "TAG=argument", and how the page ends: "end" (its last character) or
// "stop@n" (a name that is no tag, whose bar is at n - 1).
struct Scan {
    std::vector<std::string> records;
    std::string ending;
};

Scan scan(const std::string& text) {
    Scan s;
    std::size_t pos = 0;
    LinRecord rec;
    for (;;) {
        // One record object is reused for every call. Its next field also matters on an unknown
        // name, where it is one past the bar: in "pg|| nt|x|" that bar is at 7, giving stop@8.
        LinScanResult r = lin_next_record(text.data(), pos, text.size(), rec);
        if (r == LIN_SCAN_END) {
            s.ending = "end";
            return s;
        }
        if (r == LIN_SCAN_UNKNOWN_NAME) {
            s.ending = "stop@" + std::to_string(rec.next);
            return s;
        }
        std::string arg = text.substr(rec.arg_begin, rec.arg_length);
        // Arguments over 20 characters are recorded by their length, so a case can expect
        // "NT=11999" and a failure message stays short.
        s.records.push_back(std::string(g_lin_tags.names[rec.tag]) + "=" + (arg.size() > 20 ? std::to_string(arg.size()) : arg));
        pos = rec.next;
    }
}

struct ScanCase {
    const char* what;
    std::string text;
    std::vector<std::string> records;
    std::string ending;
};

// GoogleTest finds this overload by the parameter's type and prints the case's description in
// place of its raw bytes.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.what; }

class LinScanTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(LinScanTable, TagsAndWhereThePageEnds) {
    const ScanCase& c = GetParam();
    Scan s = scan(c.text);
    EXPECT_EQ(s.records, c.records) << c.what;
    EXPECT_EQ(s.ending, c.ending) << c.what;
}

// These sit on either side of the longest argument kept whole, 11,999 characters. With 12,000 the
// argument covers positions 3 to 12001, the last letter at 12002 is read as a name, and the bar at
// 12003 gives stop@12004.
const std::string k12000(12000, 'a');
const std::string k11999(11999, 'a');

// The text with a NUL passes its length, 8, because a string built from the bare literal would end
// at the NUL and lose the rest of the case.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinScanTable,
    ::testing::Values(
        ScanCase{"a blank before a tag makes a three-character name", "pg|| nt|x|", {"PG="}, "stop@8"},
        ScanCase{"a letter before NT makes XNT", "xnt|a|", {}, "stop@4"},
        ScanCase{"lower-case tags are the same tags", "nt|hi|pg||At|there|", {"NT=hi", "PG=", "AT=there"}, "end"},
        ScanCase{"a five-letter word before a bar is passed over", "HELLO|nt|a|", {"NT=a"}, "end"},
        ScanCase{"five letters then NT: N is dropped, T alone is no tag", "ABCDENT|x|", {}, "stop@8"},
        ScanCase{"a six-letter word before a bar ends the page", "ABCDEF|nt|a|", {}, "stop@7"},
        ScanCase{"three letters before a bar end the page", "nt|a|abc|x|", {"NT=a"}, "stop@9"},
        ScanCase{"CR LF between records", "nt|a|\r\npg||\r\nat|b|\r\n", {"NT=a", "PG=", "AT=b"}, "end"},
        ScanCase{"pg at the very end of the text", "nt|a|pg||", {"NT=a", "PG="}, "end"},
        ScanCase{"a record straight after the closing bar", "pg||nt|x|", {"PG=", "NT=x"}, "end"},
        ScanCase{"a stray bar after a record", "pg|||nt|x|", {"PG="}, "stop@5"},
        ScanCase{"an argument running to the end of the page", "nt|abc", {"NT=abc"}, "end"},
        ScanCase{"a NUL ends an argument", std::string("nt|ab\0x|", 8), {"NT=ab", }, "stop@8"},
        ScanCase{"a non-ASCII byte starts the name afresh", "\xe9nt|a|", {"NT=a"}, "end"},
        ScanCase{"a digit tag", "3d|4|", {"3D=4"}, "end"},
        ScanCase{"an argument of 11,999 characters is whole", "nt|" + k11999 + "|pg||", {"NT=11999", "PG="}, "end"},
        ScanCase{"an argument of 12,000 characters is cut; its last character is scanned as a name",
                 "nt|" + k12000 + "|pg||", {"NT=11999"}, "stop@12004"},
        ScanCase{"the cut rest of an argument may hold records", "nt|" + k11999 + "pg||at|b|",
                 {"NT=11999", "PG=", "AT=b"}, "end"}));

TEST(LinTagTable, HoldsThe99TagsInTheirOrder) {
    // The table must be filled before its names are read below.
    fill_lin_tag_table();
    EXPECT_STREQ(g_lin_tags.names[0], "NT");
    EXPECT_STREQ(g_lin_tags.names[61], "3D");
    EXPECT_STREQ(g_lin_tags.names[98], "NL");
    // A round trip through every index also shows that no name occurs twice, since a lookup gives
    // one number per name.
    for (int i = 0; i < LIN_TAG_COUNT; ++i) EXPECT_EQ(lin_tag_number(g_lin_tags.names[i], 2), i);
    // The length decides, not the text behind it: one character of "NT" is no tag.
    EXPECT_EQ(lin_tag_number("NT", 1), -1);
    EXPECT_EQ(lin_tag_number("ZZ", 2), -1);
}

}  // namespace
