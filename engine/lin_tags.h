#pragma once
#include <cstddef>
#include <cstdint>

// The tags of a LIN record, numbered by their place in the tag table.
enum LinTag : int {
    TAG_NT = 0, TAG_AT, TAG_PC, TAG_SK, TAG_SV, TAG_PG, TAG_MN, TAG_AQ, TAG_SA, TAG_LF,
    TAG_LB = 10, TAG_BT, TAG_ST, TAG_BM, TAG_HF, TAG_CP, TAG_UP, TAG_HC, TAG_LC, TAG_HS,
    TAG_LS = 20, TAG_MB, TAG_MD, TAG_CR, TAG_CB, TAG_CG, TAG_HT, TAG_HB, TAG_HQ, TAG_NE,
    TAG_PA = 30, TAG_FD, TAG_CD, TAG_CS, TAG_SD, TAG_FH, TAG_FF, TAG_FB, TAG_FI, TAG_FU,
    TAG_WB = 40, TAG_SE, TAG_BG, TAG_IH, TAG_IA, TAG_SC, TAG_DB, TAG_HA, TAG_KT, TAG_FM,
    TAG_FP = 50, TAG_UB, TAG_AH, TAG_RH, TAG_MC, TAG_YW, TAG_AN, TAG_SB, TAG_WT, TAG_CM,
    TAG_TC = 60, TAG_3D, TAG_TU, TAG_DO, TAG_LM, TAG_CQ, TAG_QX, TAG_VA, TAG_VG, TAG_PN,
    TAG_RS = 70, TAG_BK, TAG_RF, TAG_FA, TAG_MP, TAG_PW, TAG_PV, TAG_EM, TAG_PF, TAG_AG,
    TAG_AR = 80, TAG_OB, TAG_SL, TAG_BF, TAG_AC, TAG_AI, TAG_CC, TAG_BN, TAG_SR, TAG_IT,
    TAG_BO = 90, TAG_BC, TAG_TW, TAG_EP, TAG_AS, TAG_BS, TAG_P1, TAG_TB, TAG_NL,
    LIN_TAG_COUNT = 99
};

// The tag names, two characters and a terminator each; the index is the tag number.
struct LinTagTable {
    char names[LIN_TAG_COUNT][3] = {};
    // Tag number by the two upper-case characters of a name (32..127 each), -1 for none.
    std::int8_t by_name[96][96] = {};
};

extern LinTagTable g_lin_tags;

// The tag of a name of 0 to 4 upper-case characters, compared exactly; -1 when none has it.
inline int lin_tag_number(const char* name, int length) {
    if (length != 2) return -1;
    unsigned a = static_cast<unsigned char>(name[0]), b = static_cast<unsigned char>(name[1]);
    if (a < 32 || a > 127 || b < 32 || b > 127) return -1;
    return g_lin_tags.by_name[a - 32][b - 32];
}

// The longest argument a record gives a tag; the rest of a longer one is scanned as further text.
inline constexpr std::size_t LIN_ARGUMENT_MAX = 11999;

// One record found by the scan: the tag and where its argument lies in the text.
struct LinRecord {
    int tag = -1;
    std::size_t arg_begin = 0;
    std::size_t arg_length = 0;
    std::size_t next = 0;  // where the scan goes on
};

enum LinScanResult { LIN_SCAN_TAG, LIN_SCAN_END, LIN_SCAN_UNKNOWN_NAME };


// True for the stop-like tags (PG, AQ, LB, PA and LF); the first four are counted as stops.
inline bool is_stop_like_tag(int tag) {
    return tag == TAG_PG || tag == TAG_AQ || tag == TAG_LB || tag == TAG_PA || tag == TAG_LF;
}
inline bool is_counted_stop_tag(int tag) { return tag == TAG_PG || tag == TAG_AQ || tag == TAG_LB || tag == TAG_PA; }
