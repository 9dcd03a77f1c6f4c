/*
 * Reads and writes training problem files and reads plain deal files. A problem file is one run of
 * biased bytes taken strictly in order through g_reader: series, contract, deal, play tree, rules,
 * solution text, auction. The results go into the engine's global state, and the solution text is
 * also cut into text stops, snapshots of the card layout tied to offsets in the text. The first
 * failed check is noted by refuse(), and a refused problem leaves the deal, tree, rules, text and
 * auction cleared. problem_file_bytes writes the same order of sections, so a change to one side
 * needs its match on the other.
 */
#include "problems/problem_files.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "base/app_state.h"
#include "base/language.h"
#include "base/safe_files.h"
#include "base/text_format.h"
#include "engine/auction.h"
#include "engine/board_setup.h"
#include "engine/deal_types.h"
#include "engine/defender_rules.h"
#include "engine/defenders.h"
#include "engine/document_state.h"
#include "engine/file_pack.h"
#include "engine/play_state.h"

// The deal snapshot, the text-document calls and the pane rectangle are read by byte offset.
static_assert(std::endian::native == std::endian::little, "text stops are laid out little-endian");
// The offsets follow from the field sizes: owners is 4 suits of 13 single bytes, so 4 + 52 = 56 is
// where hand_display starts. A field added or resized in TextStop shifts what follows and stops
// the build here.
static_assert(offsetof(TextStop, owners) == 4);
static_assert(offsetof(TextStop, hand_display) == 56);
static_assert(offsetof(TextStop, suit_marks) == 72);
static_assert(offsetof(TextStop, card_marks) == 136);
static_assert(offsetof(TextStop, answer_flag) == 188);
static_assert(offsetof(TextStop, removed_count) == 208);
static_assert(offsetof(TextStop, restored_count) == 309);
static_assert(offsetof(TextStop, rect) == 364);
static_assert(sizeof(TextStop) == TEXT_STOP_BYTES);

TextStopTable g_text_stop_table;
void reset_text_stop_table() { g_text_stop_table = TextStopTable{}; }

// Drops what hangs on a problem besides its deal and auction; refuse_problem clears those two as
// well.
void free_problem_data() {
    g_text_stop_table = TextStopTable{};
    free_play_tree();
    reset_defender_rules();
}

// Gives null for an index outside the table. The stops are owned one by one, so a returned pointer
// survives the table growing, but not a reset of the table.
TextStop* text_stop(int index) {
    if (index < 0 || index > g_text_stop_table.last || index >= static_cast<int>(g_text_stop_table.stops.size()))
        return nullptr;
    return g_text_stop_table.stops[static_cast<std::size_t>(index)].get();
}

namespace {

constexpr int BIAS = FILE_BYTE_BIAS;
// Compared with the raw byte, before the bias is taken off, whereas VALUE_END and the text
// commands below are compared after it.
constexpr int TREE_END = 222;
constexpr int VALUE_END = 0;
// Solution-text commands (values after the bias).
constexpr int TEXT_WEST_HAND = 1, TEXT_DIAGRAM = 13, TEXT_DIAGRAM_STORED = 14, TEXT_LINE_BREAK = 16,
              TEXT_REMOVE = 18, TEXT_RESTORE = 19, TEXT_SUIT_MARK = 20;
constexpr char CR = 13, TAB = 9;
// The document buffer keeps room for the closing CR and NUL.
constexpr std::size_t TEXT_CAPACITY = DOCUMENT_TEXT_SIZE - 2;

// Must hold before a code is used as an index, as in stop_owner, which does no check of its own.
bool valid_card(int code) { return is_suit(card_code_suit(code)) && is_rank(card_code_rank(code)); }

// The bytes of the problem being read; a read past the end marks the file as cut short.
struct ByteReader {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    // Stays set once a read fails, so a caller can read a whole run of values and test it once at
    // the end.
    bool cut = false;
    // -2 means that nothing is waiting. A waiting value is 0 or more, because apply_card_list
    // turns negative ones into VALUE_END first.
    int pushed_back = -2;  // a value a command read too far, given back to the text
    FileRefusal refusal;   // the first reason the file is refused, for the log

    int raw() {
        if (at >= size) {
            cut = true;
            return -1;
        }
        return data[at++];
    }
    // The byte less the bias; -1000 past the end.
    int value() {
        // -1000 lies far below what a real byte can give, so tests such as owner < -100 can tell a
        // file cut short from a wrong value.
        int r = raw();
        return r < 0 ? -1000 : r - BIAS;
    }
};

// Shared by the functions below while one problem is read. It points into the caller's bytes
// without owning them, and read_problem_file resets it at the start and at the end, so two reads
// cannot be nested.
ByteReader g_reader;

// Notes why the file is refused (the first reason found stands); false, to be returned.
bool refuse(const char* field, const char* reason, const char* source = __builtin_FILE(),
            int line = __builtin_LINE()) {
    // The defaulted source and line are filled in where refuse() is called, so the log points to
    // the check that failed and not to this function.
    if (!g_reader.refusal.noted()) g_reader.refusal = file_refusal(field, reason, source, line);
    return false;
}
constexpr const char* CUT_SHORT = "cut short";

// What the solution text keeps between its values.
struct TextReadState {
    // Offset at which the latest value other than a space, a ')' or a code 20 was to be stored. A
    // new stop starts there. After '.' or ',' it is -1, and the stop gets its offset from the next
    // such value.
    int last_word = -1;
    bool layout_saved = false;  // a code 13 saved the stop's layout since the last code 1
    std::int8_t saved_owners[4][13] = {};
};
TextReadState g_text_read;

bool plain_text_document() { return g_document.mode == DOC_TEXT; }

// Makes the new stop a full copy of the layout: the first one starts from the deal, a later one
// from the stop before it. Commands then change only their own stop, so any stop can be shown
// without replaying the earlier ones. The marks are not carried over.
void init_text_stop(int index, TextStop& stop) {
    g_bitmap_slots.picture_path.clear();
    const TextStop* before = index > 0 ? text_stop(index - 1) : nullptr;
    for (int seat = 0; seat < 4; ++seat) stop.hand_display[seat] = before ? before->hand_display[seat] : 3;
    std::memset(stop.suit_marks, 0, sizeof stop.suit_marks);
    std::memset(stop.card_marks, 0, sizeof stop.card_marks);
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) {
            int owner = before ? before->owners[suit - 1][rank - 2] : g_deal.card_owner[suit][rank];
            // A negative owner is a removed card that still remembers its seat. In a plain text
            // document such cards start out as present again.
            if (plain_text_document() && owner < 0) owner = -owner;
            if (owner < -4 || owner > 4) owner = 0;
            stop.owners[suit - 1][rank - 2] = static_cast<std::int8_t>(owner);
        }
    stop.answer_flag = 0;
    if (index == 0 && plain_text_document()) {
        stop.answer_flag = 1;
        stop.reset_flag = 1;
        stop.changed_flag = 1;
    }
    stop.removed_count = 0;
    stop.restored_count = 0;
}

TextStop* last_stop() { return text_stop(g_text_stop_table.last); }

std::int8_t& stop_owner(TextStop& stop, int code) {
    return stop.owners[card_code_suit(code) - 1][card_code_rank(code) - 2];
}

// Code 1 names West's thirteen cards. The defenders' cards are pooled with East first, and the
// listed ones then go back to West. Cards of the other two hands and removed cards (negative
// owners) are left alone even when listed.
void apply_west_hand(TextStop& stop) {
    int listed[13];
    for (int& code : listed) code = g_reader.value();
    g_reader.value();  // ignored
    // A diagram left only its own few cards in owners. The layout from before it must come back
    // first, or the new West hand would be dealt from the diagram's cards.
    if (g_text_read.layout_saved) {
        std::memcpy(stop.owners, g_text_read.saved_owners, sizeof stop.owners);
        g_text_read.layout_saved = false;
    }
    for (auto& suit : stop.owners)
        for (std::int8_t& owner : suit)
            if (owner == WEST) owner = EAST;
    for (int code : listed)
        if (valid_card(code) && stop_owner(stop, code) == EAST) stop_owner(stop, code) = WEST;
    stop.changed_flag = 1;
}

// Code 13 replaces the layout by a diagram of up to eight cards a seat, 4 * 8 = 32 values, in
// which an invalid code is an empty slot. The layout it replaces is kept for the next code 1.
void apply_diagram(TextStop& stop) {
    std::memcpy(g_text_read.saved_owners, stop.owners, sizeof stop.owners);
    g_text_read.layout_saved = true;
    std::memset(stop.owners, 0, sizeof stop.owners);
    for (int seat = SOUTH; seat <= EAST; ++seat)
        for (int slot = 0; slot < 8; ++slot) {
            int code = g_reader.value();
            if (valid_card(code)) stop_owner(stop, code) = static_cast<std::int8_t>(seat);
        }
    // Skips to the closing 13. The test of cut ends the loop in a file without one, since reads
    // past the end go on returning -1000.
    while (!g_reader.cut && g_reader.value() != TEXT_DIAGRAM) {
    }
    stop.changed_flag = 1;
}

// Codes 18 and 19 list cards up to their own code again; any other small value ends the list and
// goes back to the text.
int apply_card_list(TextStop& stop, int code) {
    for (;;) {
        int v = g_reader.value();
        // Card codes lie above 20, so a value up to 20 is a command or the end. The list's own
        // code is used up here; another value is given back, and a negative one, including a read
        // past the end, goes back as 0 and ends the text.
        if (v <= TEXT_SUIT_MARK) {
            if (v != code) g_reader.pushed_back = v < 0 ? VALUE_END : v;
            return v;
        }
        if (!valid_card(v)) continue;
        std::int8_t& owner = stop_owner(stop, v);
        // Only the sign changes: owner 3 becomes -3 when removed and 3 again when restored, so the
        // seat is not lost. Removing a removed card or restoring a present one does nothing, and
        // neither does a card without an owner.
        if (code == TEXT_REMOVE && owner > 0) {
            owner = static_cast<std::int8_t>(-owner);
            // When the list is full the card is still removed from the layout, but no longer
            // recorded.
            if (stop.removed_count < sizeof stop.removed) stop.removed[stop.removed_count++] = static_cast<std::uint8_t>(v);
        } else if (code == TEXT_RESTORE && owner < 0) {
            owner = static_cast<std::int8_t>(-owner);
            if (stop.restored_count < sizeof stop.restored)
                stop.restored[stop.restored_count++] = static_cast<std::uint8_t>(v);
        }
    }
}

void apply_suit_mark(TextStop& stop) {
    // These operands are offset by 90 and not by the file bias. All three bytes are read before
    // any test, so that a bad mark does not put the reader out of step. Bytes 95 and 92 give seat
    // 5 and suit 2: the suit is marked for South and South's partner.
    int seat = g_reader.raw() - 90;
    int suit = g_reader.raw() - 90;
    g_reader.raw();  // ignored
    if (!is_suit(suit)) return;
    if (is_seat(seat)) {
        stop.suit_marks[seat - 1][suit - 1] = 1;
    } else if (seat == 5 || seat == 6) {
        int first = seat == 5 ? SOUTH : WEST;
        stop.suit_marks[first - 1][suit - 1] = 1;
        stop.suit_marks[partner_of(first) - 1][suit - 1] = 1;
    }
}

void apply_card_token(TextStop& stop, int token) {
    // The token packs the suit symbol and the character after it: 3 followed by 'K' (75) is 375,
    // the king of hearts where K is the language's letter for the king. Symbol 6 falls through to
    // spades.
    int symbol = token / 100, ch = token % 100;
    int suit = symbol == 3 ? HEARTS : symbol == 4 ? DIAMONDS : symbol == 5 ? CLUBS : SPADES;
    int rank = 0;
    // A ten is written with two characters, and its '1' is enough to know it by.
    if (ch == '1') {
        rank = RANK_TEN;
    } else {
        const char* letters = rank_letters_of(g_language);
        for (int r = RANK_TWO; r <= RANK_ACE; ++r)
            if (static_cast<unsigned char>(letters[r]) == ch) rank = r;
    }
    if (is_rank(rank)) stop.card_marks[suit - 1][rank - 2] = 1;
}

bool is_text_command(int v) {
    // A suit symbol followed by one of these is not the start of a card, so read_solution_text
    // builds no token from the pair.
    return v == VALUE_END || v == TEXT_WEST_HAND || v == TEXT_DIAGRAM || v == TEXT_LINE_BREAK || v == TEXT_REMOVE ||
           v == TEXT_RESTORE || v == TEXT_SUIT_MARK;
}

// The next value of the text: a value given back first; the end of the file or a value below 0 is 0.
int next_text_value() {
    if (g_reader.pushed_back != -2) {
        int v = g_reader.pushed_back;
        g_reader.pushed_back = -2;
        return v;
    }
    int v = g_reader.value();
    return v < 0 ? VALUE_END : v;
}

// Appends with the buffer's bound: what does not fit is dropped.
void put(std::string& t, char c) {
    if (t.size() < TEXT_CAPACITY) t.push_back(c);
}

bool is_printable(unsigned char c) { return c >= 32 && c != 127; }

// Stores a value of the text and tidies what it leaves next to it.
void store_text_value(std::string& t, int value) {
    const std::size_t before = t.size();
    put(t, static_cast<char>(value));
    if (t.size() == before) return;  // the buffer is full
    // Looks back from the last byte: at(1) is the one before it. It gives 0 rather than the CR and
    // TAB that open the text, so the rules below cannot change those two. It reads t afresh at
    // each call, which matters because the steps change t between calls.
    auto at = [&](std::size_t back) -> unsigned char {
        return t.size() >= back + 2 + 1 ? static_cast<unsigned char>(t[t.size() - 1 - back]) : 0;
    };
    const unsigned char s = static_cast<unsigned char>(value);
    // A ')' after a space and a 20 goes before the 20, and the space goes.
    if (s == ')' && at(1) == TEXT_SUIT_MARK && at(2) == ' ') {
        // Space, 20, ')' becomes ')', 20: the last byte is dropped and the two before it are
        // overwritten.
        t.pop_back();
        t[t.size() - 2] = ')';
        t[t.size() - 1] = TEXT_SUIT_MARK;
    }
    // Fills in the offset of a stop that was opened after a '.' or ',' as soon as something
    // visible is stored.
    if (TextStop* stop = last_stop(); stop && stop->text_offset == -1 && s != ' ' && s != TEXT_SUIT_MARK)
        stop->text_offset = static_cast<std::int32_t>(t.size() - 1);
    // A 20 before a word is doubled.
    if (at(1) == TEXT_SUIT_MARK && s != TEXT_SUIT_MARK && !std::strchr("\r .,!?:;", s)) {
        t.back() = static_cast<char>(TEXT_SUIT_MARK);
        put(t, static_cast<char>(s));
    }
    // Removed and restored cards are set off from the word after them.
    if ((at(1) == TEXT_REMOVE || at(1) == TEXT_RESTORE) && !std::strchr(" .,)", s) && s != TEXT_WEST_HAND && s != 0) {
        t.back() = ' ';
        put(t, static_cast<char>(s));
    }
    // A line break is stored as CR and TAB, the same pair that opens the text, and a space just
    // before it is replaced by the CR.
    if (s == static_cast<unsigned char>(CR)) {
        if (at(1) == ' ') {
            t.pop_back();
            t.back() = CR;
        }
        put(t, TAB);
        return;
    }
    // Runs of spaces shrink to one, and a line does not begin with a space after its TAB.
    if (s == ' ' && (at(1) == ' ' || at(1) == static_cast<unsigned char>(TAB))) {
        t.pop_back();
        return;
    }
    // A space before highlight codes that lead into a printable character goes.
    if (is_printable(s) && t.size() >= 4) {
        // Walks back over the 20s before the new character. With 'a', space, 20, 'K' stored, the
        // rule above has doubled the 20; the walk passes both, finds the space and erases it,
        // which leaves 'a', 20, 20, 'K'. The second test requires that at least one 20 was passed,
        // so ordinary spaces between words stay.
        std::size_t k = t.size() - 2;
        while (k > 2 && static_cast<unsigned char>(t[k]) == TEXT_SUIT_MARK) --k;
        if (k < t.size() - 2 && k >= 2 && t[k] == ' ') t.erase(k, 1);
    }
}

// Section 8: the solution text into the document buffer, divided into text stops.
void read_solution_text() {
    std::string t;
    t.reserve(4096);
    t.push_back(CR);
    t.push_back(TAB);
    g_text_read = TextReadState{};
    g_text_stop_table = TextStopTable{};
    // The first stop covers the opening layout. It copies g_deal, so the deal must have been read
    // by now.
    add_text_stop(0);

    // prev_value is the value as read and prev_stored the one put into the text. A nonzero pending
    // means that the next command joins the current stop and does not open one.
    int prev_value = -1, prev_stored = -1, pending_symbol = 0, pending = 0;
    for (;;) {
        const int v = next_text_value();
        if (v == VALUE_END || g_reader.cut) break;
        const std::size_t n = t.size();
        if (v != TEXT_SUIT_MARK && v != ' ' && v != ')') {
            g_text_read.last_word = static_cast<int>(n);
            if (TextStop* stop = last_stop(); stop && stop->text_offset == -1) stop->text_offset = static_cast<std::int32_t>(n);
        }
        if (v == '.' || v == ',') g_text_read.last_word = -1;

        int token = 0;
        if (v >= 3 && v <= 6) {
            // The symbol itself is stored as text like any character. It is only remembered here,
            // so that the value after it can be recognised as the rank.
            pending_symbol = v;
        } else {
            if (pending_symbol && !is_text_command(v)) token = 100 * pending_symbol + v;
            pending_symbol = 0;
        }

        const bool stop_command = v == TEXT_WEST_HAND || v == TEXT_REMOVE || v == TEXT_RESTORE || v == TEXT_DIAGRAM;
        if (stop_command) {
            pending = 0;
            const bool last_is = t.size() > 2;
            // A restore followed at once by a West hand, or a West hand followed at once by a
            // remove, is one change of layout. The second command goes to the stop of the first,
            // and the text keeps a single code 1 for both.
            if (v == TEXT_WEST_HAND && prev_value == TEXT_RESTORE && last_is && t.back() == TEXT_RESTORE) {
                pending = 1;
                t.pop_back();
            } else if (v == TEXT_REMOVE && prev_stored == TEXT_WEST_HAND && last_is && t.back() == TEXT_WEST_HAND) {
                pending = 2;
                t.pop_back();
            }
        }
        if (stop_command || v == TEXT_SUIT_MARK || token) {
            bool opens = false;
            if (!pending) {
                if (stop_command) {
                    opens = true;
                } else {
                    // Where the highlight code or the card token's symbol stands.
                    const std::size_t where = token ? t.size() - 1 : t.size();
                    auto byte_at = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
                    // A highlight or card directly after a 20, or after a 20 and a space, belongs
                    // to the stop that the 20 opened. So 20, heart symbol, 'K' makes one stop: the
                    // 20 opens it, and the king finds the 20 in front of its symbol.
                    bool after_mark = (where >= 3 && byte_at(where - 1) == TEXT_SUIT_MARK) ||
                                      (where >= 4 && byte_at(where - 1) == ' ' && byte_at(where - 2) == TEXT_SUIT_MARK);
                    opens = !after_mark;
                }
            }
            if (v == TEXT_SUIT_MARK && t.size() > 2 && static_cast<unsigned char>(t.back()) == TEXT_SUIT_MARK) t.pop_back();
            // Must run before the value is stored: the command takes its operands from the reader
            // here, so they do not end up in the text.
            apply_text_command(token ? token : v, opens ? 1 : 0);
            if (g_reader.cut) break;
        }

        // The 1 taken off the text above is put back in place of the 18, so the merged pair still
        // shows as a West hand.
        int stored = pending == 2 ? TEXT_WEST_HAND : v;
        // In the text 13 is the carriage return, so a diagram has to be stored as 14, while the
        // file's line break 16 becomes the real 13.
        if (stored == TEXT_DIAGRAM)
            stored = TEXT_DIAGRAM_STORED;
        else if (stored == TEXT_LINE_BREAK)
            stored = CR;
        // A highlight or card that comes straight after a West hand joins its stop; any other
        // stored value clears this again.
        pending = stored == TEXT_WEST_HAND ? 1 : 0;
        store_text_value(t, stored);
        prev_value = v;
        prev_stored = stored;
    }
    t.push_back(CR);
    // Tidying removes bytes and a full buffer drops them, so an offset noted earlier can lie past
    // the final end.
    for (auto& stop : g_text_stop_table.stops)
        if (stop->text_offset > static_cast<std::int32_t>(t.size())) stop->text_offset = static_cast<std::int32_t>(t.size());
    if (char* buffer = g_document_text()) {
        std::memcpy(buffer, t.data(), t.size());
        buffer[t.size()] = '\0';
    }
    g_document.length = t.size();
}

// Strain kinds in bidding order: clubs 1, diamonds 2, hearts 3, spades 4, notrump 5.
int bidding_order(int kind) { return is_notrump(kind) ? 5 : 5 - kind; }

// Section 9.
bool read_problem_auction() {
    for (int row = 1; row <= AUCTION_ROWS; ++row)
        for (int column = 1; column <= 4; ++column) g_auction.grid.cell[row][column] = AuctionCell{};
    g_contract.dealer = 0;
    g_contract.ns_vulnerable = g_contract.ew_vulnerable = 0;
    g_auction.rows_in_use = 0;
    g_auction.dealer_column = -1;
    g_contract.doubled = UNDOUBLED;
    g_call_list.count = 0;
    g_auction.last_bid_level = g_auction.last_bid_strain = g_auction.last_bidder = 0;
    bool ended = false;
    int last_bid = 0;
    for (int round = 1; round <= 5; ++round)
        for (int column = 1; column <= 4; ++column) {
            int level = g_reader.value(), kind = g_reader.value();
            if (g_reader.cut) return refuse("auction", CUT_SHORT);
            // The remaining cells are still read, which keeps the reader in step and lets a file
            // cut short be noticed.
            if (ended) continue;
            if (!(level == 0 && kind == 0) && !is_valid_call(level, kind)) return refuse("auction", "not a call");
            if (level > 0) {
                // Level times ten plus the rank of the strain makes bids comparable: two hearts
                // are 23 and two clubs 21, so two clubs after two hearts end the auction, with a
                // pass put in their cell.
                int bid = level * 10 + bidding_order(kind);
                if (bid < last_bid) {
                    g_auction.grid.cell[round][column] = AuctionCell{0, CALL_PASS};
                    g_auction.rows_in_use = round;
                    ended = true;
                    continue;
                }
                last_bid = bid;
                g_auction.last_bid_level = level;
                g_auction.last_bid_strain = kind;
            }
            g_auction.grid.cell[round][column] = AuctionCell{level, kind};
            if (level == 0 && kind == 0) continue;
            // A new bid cancels an earlier double or redouble; a pass leaves it standing.
            if (level > 0) g_contract.doubled = UNDOUBLED;
            else if (kind == CALL_DOUBLE) g_contract.doubled = DOUBLED;
            else if (kind == CALL_REDOUBLE) g_contract.doubled = REDOUBLED;
            g_auction.rows_in_use = round;
            if (g_auction.dealer_column < 0) {
                g_auction.dealer_column = column;
                g_contract.dealer = seat_of_column(column);
            }
            if (g_call_list.count < CALL_LIST_SIZE) g_call_list.calls[g_call_list.count++] = call_code(level, kind);
        }
    // The auction of a problem is complete as read: nothing is stepped into it.
    g_auction.row = -1;
    g_call_list.applied = g_call_list.count;
    return true;
}

// The most recently read node whose play number is one less, walking up from the last node read.
PlayTreeNode* parent_for(PlayTreeNode* last_read, int play_number) {
    // Nodes are stored with each parent before its children. After a node at play number 7, one at
    // play number 5 belongs to another branch, and the walk goes up past 7, 6 and 5 to the node at
    // 4.
    for (PlayTreeNode* p = last_read; p; p = p->parent)
        if (p->play_number == play_number - 1) return p;
    return nullptr;
}

// One node record: 222 at the end marker, 0 read and linked, -1 damaged.
int read_play_tree_node(PlayTreeNode*& last_read) {
    // The byte is either the end marker or the rank of a node, so it is read raw and tested before
    // the bias is removed.
    int first = g_reader.raw();
    if (first == TREE_END) return TREE_END;
    if (first < 0) {
        refuse("play tree", "cut short before its end marker");
        return -1;
    }
    auto node = std::make_unique<PlayTreeNode>();
    node->rank = first - BIAS;
    node->suit = g_reader.value();
    g_reader.value();  // the last child is the count of children that follow
    node->seat = g_reader.value();
    node->sibling_index = g_reader.value();
    node->play_number = g_reader.value();
    node->kind = g_reader.value();
    // Tested before the range checks, so that a short file is reported as cut short and not as
    // holding a wrong card. The comma expression notes the reason and returns -1.
    if (g_reader.cut) return refuse("play tree node", CUT_SHORT), -1;
    const bool no_card = node->rank == 0 && node->suit == 0;
    if (!no_card && !valid_card(card_code(node->suit, node->rank))) return refuse("play tree node card", "no such card"), -1;
    if (!is_seat(node->seat)) return refuse("play tree node seat", "out of range (1 to 4)"), -1;
    if (node->play_number < 1 || node->play_number > 52)
        return refuse("play tree node play number", "out of range (1 to 52)"), -1;
    if (node->kind < NODE_BOUND || node->kind > NODE_FREE) return refuse("play tree node kind", "out of range (0 to 2)"), -1;
    const bool root = node->play_number == 1;
    PlayTreeNode* parent = nullptr;
    if (root) {
        // Play number 1 is the opening lead, and the tree has just one root.
        if (g_defenders.root) return refuse("play tree node play number", "a second opening lead"), -1;
    } else {
        parent = parent_for(last_read, node->play_number);
        // An orphan: no node of the current path to hang it under.
        if (!parent) return refuse("play tree node play number", "follows no node of the line read"), -1;
        // Children come in order, at most six.
        if (node->sibling_index != parent->last_child + 1 || node->sibling_index >= MAX_NODE_CHILDREN)
            return refuse("play tree node child index", "out of order or past the sixth child"), -1;
    }
    for (int i = 0; i < 13; ++i) {
        int code = g_reader.value();
        // A card repeating the first makes the first the parent's first card.
        if (!root && i > 0 && code == node->west_hand[0]) node->west_hand[0] = parent->west_hand[0];
        node->west_hand[i] = code;
    }
    if (node->kind == NODE_FREE && !root)
        for (auto& list : node->pitch_lists)
            for (int& slot : list) slot = g_reader.value();
    if (g_reader.cut) return refuse("play tree node cards", CUT_SHORT), -1;
    // Taken before the move below, which empties node; last_read needs the address afterwards.
    PlayTreeNode* raw_node = node.get();
    if (root) {
        g_defenders.root = std::move(node);
    } else {
        node->parent = parent;
        // Counts the children actually linked, since the count in the file was ignored. The order
        // check above relies on it for the next sibling.
        parent->last_child = node->sibling_index;
        parent->children[node->sibling_index] = std::move(node);
    }
    last_read = raw_node;
    return 0;
}

// Section 5.
bool read_play_tree() {
    free_play_tree();
    PlayTreeNode* last_read = nullptr;
    for (;;) {
        int r = read_play_tree_node(last_read);
        if (r == TREE_END) return true;
        if (r < 0) return false;
    }
}

// Sections 6 and 7.
bool read_rules() {
    reset_defender_rules();
    int last = g_reader.value();
    if (g_reader.cut) return refuse("last rule", CUT_SHORT);
    // A negative index means that there are no rules, and nothing more belongs to the section.
    if (last < 0) return true;
    if (last >= MAX_DEFENDER_RULES) return refuse("last rule", "more rules than the table holds (30)");
    for (int n = 0; n <= last; ++n)
        for (int& v : g_defender_rules.rule[n].value) v = g_reader.value();
    if (g_reader.cut) return refuse("rules", CUT_SHORT);
    // Set only after all the rules have been read, so a short section does not leave a count that
    // covers unread rules.
    g_defender_rules.last = last;
    return true;
}

// A deal that plays out: every card dealt, thirteen to each seat.
bool deal_is_complete(const int owners[5][15]) {
    int held[5] = {};
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) {
            const int owner = owners[suit][rank];
            // An owner must be a seat before it indexes held.
            if (!is_seat(owner)) return refuse("deal", "a card is dealt to no one");
            ++held[owner];
        }
    for (int seat = SOUTH; seat <= EAST; ++seat)
        if (held[seat] != 13) return refuse("deal", "a hand does not hold 13 cards");
    return true;
}

// A West hand of the author's tree is given to West as the line reaches its node, the rest of the
// defenders' cards to East: it names thirteen different cards of the defenders, or none (then the
// hands stay as they are).
bool west_hand_fits_deal(const PlayTreeNode& node) {
    bool seen[5][15] = {};
    int listed = 0;
    for (int code : node.west_hand) {
        if (!valid_card(code)) continue;
        const int suit = card_code_suit(code), rank = card_code_rank(code);
        const int owner = g_deal.card_owner[suit][rank];
        if (seen[suit][rank] || (owner != WEST && owner != EAST))
            return refuse("play tree node West hand", "a card twice or not a defender's");
        seen[suit][rank] = true;
        ++listed;
    }
    // refuse() returns false, so the last term both notes the reason and makes the result false.
    return listed == 0 || listed == 13 || refuse("play tree node West hand", "neither 13 cards nor none");
}

// Checks the West hand of every node against g_deal, so the deal has to be read first. The
// recursion is at most 52 deep, because a child's play number is one more than its parent's and
// may not pass 52.
bool play_tree_fits_deal(const PlayTreeNode* node) {
    if (!node) return true;
    if (!west_hand_fits_deal(*node)) return false;
    for (int i = 0; i <= node->last_child && i < MAX_NODE_CHILDREN; ++i)
        if (!play_tree_fits_deal(node->child(i))) return false;
    return true;
}

// Wipes what the sections read so far have left in the global state, so that a half-read problem
// is not shown or played.
void refuse_problem() {
    free_problem_data();
    clear_deal_and_auction();
    g_contract.tricks_needed = 0;
    g_contract.trump = NOTRUMP;
    g_contract.doubled = UNDOUBLED;
    g_call_list.count = g_call_list.applied = 0;
    g_document.length = 0;
    if (char* text = g_document_text()) text[0] = '\0';
}

}  // namespace

int add_text_stop(int text_offset) {
    // The caller may ignore the -1: the table is unchanged, and last_stop() still gives the last
    // stop that fitted.
    if (g_text_stop_table.last + 1 >= MAX_TEXT_STOPS) return -1;
    auto stop = std::make_unique<TextStop>();
    stop->text_offset = text_offset;
    int index = g_text_stop_table.last + 1;
    g_text_stop_table.stops.resize(static_cast<std::size_t>(index));
    g_text_stop_table.stops.push_back(std::move(stop));
    g_text_stop_table.last = index;
    init_text_stop(index, *g_text_stop_table.stops.back());
    return index;
}

// Runs one command against the last stop, opening a new one first if asked, and returns the last
// value that it read, or -1 when it read none.
int apply_text_command(int code, int new_stop) {
    // Past the last stop that fits, commands go to the last stop.
    if (new_stop) add_text_stop(g_text_read.last_word);
    TextStop* stop = last_stop();
    // Without a stop the command works on a throwaway one, because its operands must be consumed
    // all the same.
    TextStop scratch;
    if (!stop) stop = &scratch;
    const std::size_t at_before = g_reader.at;
    int last = -1;
    switch (code) {
        case TEXT_WEST_HAND: apply_west_hand(*stop); break;
        case TEXT_DIAGRAM: apply_diagram(*stop); break;
        case TEXT_REMOVE:
        case TEXT_RESTORE: last = apply_card_list(*stop, code); break;
        case TEXT_SUIT_MARK: apply_suit_mark(*stop); break;
        default:
            if (code >= 300) apply_card_token(*stop, code);
            break;
    }
    if (last == -1 && g_reader.at > at_before && g_reader.at <= g_reader.size)
        last = g_reader.data[g_reader.at - 1] - BIAS;
    return last;
}

int read_problem_file(const unsigned char* data, std::size_t size, ProblemContract& contract, FileRefusal* why) {
    FileRefusal unused;
    FileRefusal& refusal = why ? *why : unused;
    // Emptied first, so a successful read does not leave an old reason in the caller's variable.
    refusal = FileRefusal{};
    if (!data || size < 4) {
        refusal = file_refusal("series", CUT_SHORT);
        return 0;
    }
    for (std::size_t i = 1; i <= 3; ++i)
        if (data[i] == 'B' || data[i] == 'D' || data[i] == '[') {
            refusal = file_refusal("series", "holds 'B', 'D' or '['");
            return 0;
        }
    g_reader = ByteReader{};
    g_reader.data = data;
    g_reader.size = size;
    // The four bytes of the series are skipped; they are not kept here.
    g_reader.at = 4;
    const int tricks = g_reader.value(), strain = g_reader.value();
    bool ok = false;
    // Both values were read before this test. If tricks itself is the -1000 of a failed read, the
    // file ended there, otherwise at the strain.
    if (g_reader.cut) refuse(tricks < -100 ? "tricks needed" : "strain", CUT_SHORT);
    else if (tricks < 7 || tricks > 13) refuse("tricks needed", "out of range (7 to 13)");
    else if (strain < 0 || strain > 5) refuse("strain", "out of range (0 to 5)");
    else ok = true;
    if (ok) {
        g_contract.tricks_needed = tricks;
        g_contract.trump = strain;
        // The counts are built up card by card below, so the lengths of the previous deal have to
        // go first.
        for (int seat = SOUTH; seat <= EAST; ++seat)
            for (int suit = SPADES; suit <= CLUBS; ++suit)
                g_deal.suit_length[seat][suit] = g_deal.dealt_suit_length[seat][suit] = 0;
        for (int suit = SPADES; suit <= CLUBS && ok; ++suit)
            for (int rank = 2; rank <= 15; ++rank) {
                // A suit takes 14 bytes: 13 owners from the two up to the ace and one more that is
                // ignored, for which problem_file_bytes writes 0.
                int owner = g_reader.value();
                if (rank == 15) continue;
                if (owner < 0 || owner > 4) {
                    ok = refuse("deal", owner < -100 ? CUT_SHORT : "owner out of range (0 to 4)");
                    break;
                }
                g_deal.card_owner[suit][rank] = owner;
                if (owner > 0) {
                    ++g_deal.suit_length[owner][suit];
                    ++g_deal.dealt_suit_length[owner][suit];
                }
            }
        // The ignored byte of the last suit can be the one that is missing, and the range test
        // above does not see it.
        if (ok && g_reader.cut) ok = refuse("deal", CUT_SHORT);
        ok = ok && deal_is_complete(g_deal.card_owner);
    }
    // The sections follow one another in the file without lengths or offsets, so these calls
    // cannot be reordered. The first failure stops the chain, and the check of the tree needs the
    // deal read above.
    ok = ok && read_play_tree() && play_tree_fits_deal(g_defenders.root.get()) && read_rules();
    if (ok) {
        read_solution_text();
        ok = (!g_reader.cut || refuse("solution text", "cut short before its end")) && read_problem_auction();
    }
    // Copied out before the reader, which holds it, is reset. On success it is empty.
    refusal = g_reader.refusal;
    g_reader = ByteReader{};
    if (!ok) {
        refuse_problem();
        return 0;
    }
    // The caller's contract is written only on success; after a refusal it keeps what it held.
    contract.tricks_needed = g_contract.tricks_needed;
    contract.strain = g_contract.trump;
    contract.doubled = g_contract.doubled;
    return 1;
}

int read_deal_file(const unsigned char* data, std::size_t size, DealFileReport* out) {
    // Cleared before any check, so a file that cannot be read leaves no cards of the earlier deal
    // behind.
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) g_deal.card_owner[suit][rank] = 0;
    DealFileReport local;
    DealFileReport& report = out ? *out : local;
    report = DealFileReport{};
    std::size_t at = 0;
    while (data && at < size && data[at] != 128) ++at;
    if (!data || at >= size) {
        report.fault = DEAL_FILE_NO_MARKER;
        return 0;
    }
    at += 1 + 2;  // the byte 128 and the two after it
    // The skip can go past the end, and the unsigned subtraction would then wrap to a huge number.
    // With the 128 as the last of 10 bytes, at is 12 and left must be 0.
    const std::size_t left = at > size ? 0 : size - at;
    if (left < 52) {
        report.fault = DEAL_FILE_CUT_SHORT;
        report.cards_read = static_cast<int>(left);
        return 0;
    }
    // Collected here first, so a bad owner halfway through does not leave part of a deal in
    // g_deal.
    int owners[5][15] = {};
    int index = 0;
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_ACE; rank >= RANK_TWO; --rank, ++index) {
            // The owners run from the ace down to the two, the reverse of a problem file, and are
            // plain seat numbers without the bias.
            const int owner = data[at++];
            if (!is_seat(owner)) {
                report.fault = DEAL_FILE_NO_SEAT;
                report.cards_read = index;
                return 0;
            }
            owners[suit][rank] = owner;
        }
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) g_deal.card_owner[suit][rank] = owners[suit][rank];
    // Runs after the owners are in place, since the suit lengths are counted from them.
    recount_suit_lengths(1, 4, 1, 4);
    return 1;
}

FileRefusal deal_file_refusal(const DealFileReport& report) {
    switch (report.fault) {
        case DEAL_FILE_NO_MARKER: return file_refusal("marker", "no byte 128 before the cards");
        case DEAL_FILE_CUT_SHORT: return file_refusal("owners", "cut short before the 52nd card");
        case DEAL_FILE_NO_SEAT: return file_refusal("owners", "owner out of range (1 to 4)");
        case DEAL_FILE_READ: break;
    }
    return FileRefusal{};
}

std::string deal_file_fault_text(int language, const DealFileReport& report, const std::string& path) {
    // Per language: the opening ("The deal file %s cannot be opened: "), then the three faults.
    struct Texts {
        const char* opening;
        const char* no_marker;
        const char* cut_short;  // %i: the owner bytes it has
        const char* no_seat;
    };
    // Some literals are split in two because a hexadecimal escape takes in every hex digit that
    // follows: without the break, \xE5 before "bnes" would swallow the b. Row 0 is only a filler
    // and must not be chosen, as its texts are null.
    static const Texts texts[LANGUAGE_COUNT + 1] = {
        {},
        {"Spilfilen \"%s\" kan ikke \xE5" "bnes: ", "den mangler byte 128 foran kortene.",
         "den er afkortet (%i af de 52 kort).", "Et kort er ikke givet til nogen plads, s\xE5 h\xE6nderne har ikke 13 kort hver."},
        {"Het spelbestand \"%s\" kan niet worden geopend: ", "de byte 128 v\xF3\xF3r de kaarten ontbreekt.",
         "het is afgebroken (%i van de 52 kaarten).", "Een kaart is aan geen plaats gegeven, dus de handen hebben niet elk 13 kaarten."},
        {"The deal file \"%s\" cannot be opened: ", "it has no byte 128 before its cards.",
         "it is cut short (%i of its 52 cards).", "A card is given to no seat, so the hands do not hold 13 cards each."},
        {"Le fichier de donne \"%s\" ne peut pas \xEAtre ouvert : ", "l'octet 128 manque avant les cartes.",
         "il est tronqu\xE9 (%i des 52 cartes).", "Une carte n'est donn\xE9" "e \xE0 aucune place : les mains n'ont pas 13 cartes chacune."},
        {"Die Blattdatei \"%s\" kann nicht ge\xF6" "ffnet werden: ", "das Byte 128 vor den Karten fehlt.",
         "sie ist abgeschnitten (%i von 52 Karten).", "Eine Karte ist keinem Platz gegeben, die H\xE4nde haben nicht je 13 Karten."},
        {"Il file della mano \"%s\" non pu\xF2 essere aperto: ", "manca il byte 128 prima delle carte.",
         "\xE8 troncato (%i delle 52 carte).", "Una carta non \xE8 data a nessun posto: le mani non hanno 13 carte ciascuna."},
        {"El archivo de mano \"%s\" no se puede abrir: ", "falta el byte 128 antes de las cartas.",
         "est\xE1 cortado (%i de las 52 cartas).", "Una carta no se da a ning\xFAn puesto: las manos no tienen 13 cartas cada una."},
        {"Givfilen \"%s\" kan ikke \xE5pnes: ", "den mangler byte 128 foran kortene.",
         "den er avkortet (%i av de 52 kortene).", "Et kort er ikke gitt til noen plass, s\xE5 h\xE5ndene har ikke 13 kort hver."},
        {"Givfilen \"%s\" kan inte \xF6ppnas: ", "byte 128 saknas f\xF6re korten.",
         "den \xE4r avkortad (%i av de 52 korten).", "Ett kort \xE4r inte givet till n\xE5gon plats, s\xE5 h\xE4nderna har inte 13 kort var."},
        {"Nie mozna otworzyc pliku rozdania \"%s\": ", "brak bajtu 128 przed kartami.",
         "plik jest uciety (%i z 52 kart).", "Jedna karta nie jest dana zadnemu graczowi, wiec rece nie maja po 13 kart."},
    };
    const Texts& t = texts[language_row(language)];
    std::string out = t.opening;
    // The path is put in by replacement and not by formatting, so a percent sign in it does no
    // harm. Each opening must hold a %s, or find() gives a position that replace() rejects.
    out.replace(out.find("%s"), 2, path);
    switch (report.fault) {
    case DEAL_FILE_NO_MARKER: out += t.no_marker; break;
    case DEAL_FILE_CUT_SHORT: out += format_int(t.cut_short, report.cards_read); break;
    case DEAL_FILE_NO_SEAT: out += t.no_seat; break;
    case DEAL_FILE_READ: break;
    }
    return out;
}

namespace {

// Writes a node before its children, the order in which parent_for can find each parent again. The
// fields must stay in the order in which read_play_tree_node takes them.
void write_play_tree_node(std::string& out, const PlayTreeNode& node) {
    auto put_value = [&](int v) { out.push_back(static_cast<char>(v + BIAS)); };
    put_value(node.rank);
    put_value(node.suit);
    put_value(node.last_child);
    put_value(node.seat);
    put_value(node.sibling_index);
    put_value(node.play_number);
    put_value(node.kind);
    for (int code : node.west_hand) put_value(code);
    // The reader takes discard lists from every Free node but the root.
    if (node.kind == NODE_FREE && node.parent)
        for (const auto& list : node.pitch_lists)
            for (int slot : list) put_value(slot);
    for (int i = 0; i <= node.last_child && i < MAX_NODE_CHILDREN; ++i)
        if (const PlayTreeNode* c = node.child(i)) write_play_tree_node(out, *c);
}

}  // namespace

std::string problem_file_bytes(const std::string& series_code) {
    std::string out;
    auto put_value = [&](int v) { out.push_back(static_cast<char>(v + BIAS)); };
    // The series always takes four bytes: "A1" is written as 'A', '1', 0, 0, each with the bias
    // added, and a longer code is cut after the fourth character.
    for (std::size_t i = 0; i < 4; ++i) put_value(i < series_code.size() ? static_cast<unsigned char>(series_code[i]) : 0);
    put_value(g_contract.tricks_needed);
    put_value(g_contract.trump);
    for (int suit = SPADES; suit <= CLUBS; ++suit) {
        // A removed card has a negative owner; the file gets the seat it was dealt to.
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) put_value(std::abs(g_deal.card_owner[suit][rank]));
        put_value(0);
    }
    if (g_defenders.root) write_play_tree_node(out, *g_defenders.root);
    // Written without the bias, as the reader compares it raw. It is needed even when there is no
    // tree.
    out.push_back(static_cast<char>(TREE_END));
    put_value(g_defender_rules.last < 0 ? -1 : g_defender_rules.last);
    for (int n = 0; n <= g_defender_rules.last; ++n)
        for (int v : g_defender_rules.rule[n].value) put_value(v);
    // The solution text is written as empty, just its end value; the text in the document buffer
    // does not go into the file.
    put_value(VALUE_END);
    for (int round = 1; round <= 5; ++round)
        for (int column = 1; column <= 4; ++column) {
            const AuctionCell& c = g_auction.grid.cell[round][column];
            put_value(c.level);
            // A notrump bid has its own number in the file. At level 0 the kind is a call or an
            // empty cell and goes out unchanged.
            put_value(c.level > 0 && c.kind == NOTRUMP ? NOTRUMP_FILE : c.kind);
        }
    return out;
}

int write_problem_file(const std::string& name, const std::string& series_code) {
    return write_file_safely(name, problem_file_bytes(series_code)) ? 1 : 0;
}
