#include "engine/lin_scan.h"

#include <cstring>

#include "base/text_case.h"
#include "engine/lin_tags.h"

namespace {

constexpr char kTagNames[LIN_TAG_COUNT][3] = {
    "NT", "AT", "PC", "SK", "SV", "PG", "MN", "AQ", "SA", "LF", "LB", "BT", "ST", "BM", "HF", "CP", "UP",
    "HC", "LC", "HS", "LS", "MB", "MD", "CR", "CB", "CG", "HT", "HB", "HQ", "NE", "PA", "FD", "CD", "CS",
    "SD", "FH", "FF", "FB", "FI", "FU", "WB", "SE", "BG", "IH", "IA", "SC", "DB", "HA", "KT", "FM", "FP",
    "UB", "AH", "RH", "MC", "YW", "AN", "SB", "WT", "CM", "TC", "3D", "TU", "DO", "LM", "CQ", "QX", "VA",
    "VG", "PN", "RS", "BK", "RF", "FA", "MP", "PW", "PV", "EM", "PF", "AG", "AR", "OB", "SL", "BF", "AC",
    "AI", "CC", "BN", "SR", "IT", "BO", "BC", "TW", "EP", "AS", "BS", "P1", "TB", "NL"};

LinTagTable make_filled_table() {
    LinTagTable t;
    std::memset(t.by_name, -1, sizeof t.by_name);
    // Table order decides: the first equal name is the tag.
    for (int i = LIN_TAG_COUNT - 1; i >= 0; --i) {
        std::memcpy(t.names[i], kTagNames[i], 3);
        t.by_name[kTagNames[i][0] - 32][kTagNames[i][1] - 32] = static_cast<std::int8_t>(i);
    }
    return t;
}

}  // namespace

// Filled from the start, so that a scan before the first movie reset still knows its tags.
LinTagTable g_lin_tags = make_filled_table();

void fill_lin_tag_table() { g_lin_tags = make_filled_table(); }

LinScanResult lin_next_record(const char* text, std::size_t pos, std::size_t end, LinRecord& rec) {
    char name[5];
    int held = 0;
    while (pos < end) {
        unsigned char c = static_cast<unsigned char>(text[pos++]);
        if (held == 5) {
            // A sixth character is dropped with the five before it, whatever it is.
            held = 0;
            continue;
        }
        c = upper_ascii(c);
        if (c < 32 || c >= 128) {
            held = 0;
            continue;
        }
        if (c != '|') {
            name[held++] = static_cast<char>(c);
            continue;
        }
        int tag = lin_tag_number(name, held);
        if (tag < 0) {
            rec.tag = -1;
            rec.next = pos;
            return LIN_SCAN_UNKNOWN_NAME;
        }
        rec.tag = tag;
        rec.arg_begin = pos;
        std::size_t room = end - pos;
        std::size_t limit = room < LIN_ARGUMENT_MAX ? room : LIN_ARGUMENT_MAX;
        const char* start = text + pos;
        const void* bar = std::memchr(start, '|', limit);
        std::size_t span = bar ? static_cast<std::size_t>(static_cast<const char*>(bar) - start) : limit;
        const void* nul = std::memchr(start, '\0', span);
        if (nul) span = static_cast<std::size_t>(static_cast<const char*>(nul) - start);
        rec.arg_length = span;
        std::size_t after = pos + span;
        if (after < end && (text[after] == '|' || text[after] == '\0')) {
            rec.next = after + 1;  // the closing bar (or NUL) is consumed
        } else {
            // The end of the page, or an argument cut at its longest: scanning goes on with what follows.
            rec.next = after;
        }
        return LIN_SCAN_TAG;
    }
    rec.tag = -1;
    rec.next = end;
    return LIN_SCAN_END;
}
