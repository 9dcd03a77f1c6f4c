/*
 * Turns the deal held in the engine's globals into LIN text. Each writer appends its records to
 * one string, and lin_deal_records fixes their order. The string is complete before it is written
 * out, so the two savers differ only in where the bytes go. The writers only read the globals; a
 * bad dealer is replaced, a bad count clamped, and unreadable calls or cards are skipped.
 */
#include "team_matches/lin_writer.h"

#include <system_error>

#include "base/language.h"
#include "base/safe_files.h"
#include "engine/auction.h"
#include "engine/deal_types.h"
#include "engine/match_state.h"
#include "engine/play_state.h"

namespace {

// The blank fills index 0, so a suit constant indexes its own letter.
constexpr char kSuitLetters[] = " SHDC";
// N stands at both ends because notrump may be coded 0 or 5: calls 30 and 35 both give "3N".
constexpr char kStrainLetters[] = "NSHDCN";
constexpr char kLineEnd[] = "\r\n";

// A text inside a record: a bar would end the record early and let the text add records of its own.
std::string record_text(const std::string& text, bool is_field) {
    std::string out;
    out.reserve(text.size());
    // Commas go only from list fields: the name "Lee, A" becomes "Lee A", while a call note keeps
    // its commas.
    for (char c : text)
        if (c != '|' && !(is_field && c == ',')) out += c;
    return out;
}

void write_players(std::string& out) {
    const MatchState& m = g_match;
    // Names are left out only for a match document that is neither a pairs event nor scored
    // board-a-match.
    if (!(m.pairs_event || m.scoring_type == SCORING_BOARD_A_MATCH || !m.match_document)) return;
    out += "pn|";
    for (int room = 0; room < 2; ++room)
        for (int seat = SOUTH; seat <= EAST; ++seat) {
            if (room || seat > 1) out += ',';
            out += record_text(g_player_names.room_seat[room][seat], true);
        }
    out += '|';
}

void write_deal(std::string& out) {
    const int dealer = is_seat(g_contract.dealer) ? g_contract.dealer : SOUTH;
    out += "md|";
    out += static_cast<char>('0' + dealer);
    for (int seat = SOUTH; seat <= EAST; ++seat) {
        if (seat > SOUTH) out += ',';
        for (int suit = SPADES; suit <= CLUBS; ++suit) {
            out += kSuitLetters[suit];
            for (int rank = RANK_ACE; rank >= RANK_TWO; --rank) {
                // The owner may carry a minus sign; both signs count, so the hand is written
                // whole.
                const int owner = g_deal.card_owner[suit][rank];
                if (owner == seat || owner == -seat) out += FILE_RANK_LETTERS[rank];
            }
        }
    }
    out += '|';
}

void write_vulnerability(std::string& out) {
    const bool ns = g_contract.ns_vulnerable != 0, ew = g_contract.ew_vulnerable != 0;
    out += ns && ew ? "sv|b|" : ns ? "sv|n|" : ew ? "sv|e|" : "sv|0|";
}

// The note of the k-th call (from 0): the cells run from the dealer's column of row 1 on.
const std::string* note_of_call(int k) {
    const int dealer_column =
        g_auction.dealer_column >= 1 && g_auction.dealer_column <= 4 ? g_auction.dealer_column : COLUMN_WEST;
    // With the dealer in column 3, call 2 falls in cell 4, which is row 2, column 1.
    const int cell = dealer_column - 1 + k;
    const int row = 1 + cell / 4, column = cell % 4 + 1;
    if (row > AUCTION_ROWS) return nullptr;
    return &g_auction.call_notes[row][column];
}

void write_auction(std::string& out) {
    const int count = g_call_list.count < 0 ? 0 : g_call_list.count > CALL_LIST_SIZE ? CALL_LIST_SIZE : g_call_list.count;
    int written = 0;
    for (int k = 0; k < count; ++k) {
        const int code = g_call_list.calls[k];
        // A bid is ten times its level plus the strain, so 23 is two diamonds; level 0 holds pass,
        // double and redouble.
        const int level = code / 10, kind = code % 10;
        if (level == 0 && kind >= CALL_PASS && kind <= CALL_REDOUBLE) {
            out += kind == CALL_PASS ? "mb|P|" : kind == CALL_DOUBLE ? "mb|D|" : "mb|R|";
        } else if (level >= 1 && level <= 7 && kind >= 0 && kind <= 5) {
            out += "mb|";
            out += static_cast<char>('0' + level);
            out += kStrainLetters[kind];
            out += '|';
        } else {
            continue;  // no call: nothing to write for it
        }
        ++written;
        // The index is k, not the number written, so a skipped code does not shift later notes.
        const std::string* note = note_of_call(k);
        if (note && !note->empty()) out += "an|" + record_text(*note, false) + "|";
    }
    if (written > 0) out += "pg||";
    out += kLineEnd;
}

void write_play(std::string& out) {
    int written = 0;
    for (int i = 1; i <= 52 && g_played_cards.card[i] != 0; ++i) {
        const int code = g_played_cards.card[i];
        const int suit = card_code_suit(code), rank = card_code_rank(code);
        if (!is_suit(suit) || !is_rank(rank)) continue;
        out += "pc|";
        out += kSuitLetters[suit];
        out += FILE_RANK_LETTERS[rank];
        out += '|';
        // Only written cards count: six cards give a page end after the fourth and another after
        // the sixth.
        if (++written % 4 == 0) {
            out += "pg||";
            out += kLineEnd;
        }
    }
    if (written % 4 != 0) {
        out += "pg||";
        out += kLineEnd;
    }
}

}  // namespace

std::string lin_deal_records() {
    std::string out;
    write_players(out);
    write_deal(out);
    write_vulnerability(out);
    write_auction(out);
    write_play(out);
    // Nothing resets the claim between deals, so 0 counts as none as well as -1.
    if (g_play.tricks_claimed > 0) out += "mc|" + std::to_string(g_play.tricks_claimed) + "|";
    out += "pg||";
    out += kLineEnd;
    return out;
}

int write_lin_deal(std::FILE* file) {
    if (!file) return 0;
    const std::string bytes = lin_deal_records();
    // The stream may still buffer these bytes, so the caller's fclose can yet fail.
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 1 : 0;
}

int save_lin_deal_file(const std::string& name) {
    if (name.empty()) return 0;
    return write_file_safely(name, lin_deal_records()) ? 1 : 0;
}
