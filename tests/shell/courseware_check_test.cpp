// The bundled courseware checked as a whole, file by file, through the program's own readers: every
// deal gives each seat 13 cards and no card twice, every auction is legal, every play line follows
// suit and ends on the tricks its claim names, every match result equals the scoring of the
// contracts its rooms played, every comment and label fits its limit, and every link leads to a
// document or board record that exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_case.h"
#include "engine/double_dummy_solver.h"
#include "engine/auction.h"
#include "engine/book_state.h"
#include "engine/card_play.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/lin_tags.h"
#include "engine/lin_scan.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/movie_table.h"
#include "engine/movie_records.h"
#include "engine/play_state.h"
#include "engine/question_state.h"
#include "engine/scoring.h"
#include "lessons/book_files.h"
#include "lessons/questions.h"
#include "lessons/answer_checking.h"
#include "platform/clock.h"
#include "problems/hand_series.h"
#include "problems/problem_files.h"
#include "shell/saved_position.h"
#include "support/program_fixture.h"
#include "team_matches/match_records.h"
#include "team_matches/match_scoring.h"

namespace fs = std::filesystem;

namespace {

// The macro comes from the build. BOOK_FOLDER below is built from this path, so the two must stay
// in this order: globals of one source file are initialized from top to bottom.
const fs::path COURSEWARE = fs::path(DEALCRAFT_COURSEWARE);
const fs::path BOOK_FOLDER = COURSEWARE / "hands" / "STARTER";

// The kind picks the checker in EveryFileIsSound. MOVIE and MATCH go through the same record walk;
// MATCH adds the comparison of the rooms with the match header at its end.
enum Kind { START, MOVIE, MATCH, PROBLEM, GLOSSARY, SERIES, PICTURE };

struct CoursewareFile {
    // Written with forward slashes and in the exact case of the file on disk, because
    // EveryFileOfTheBookIsChecked compares it as plain text with names built from the directory
    // listing.
    const char* path;  // inside the courseware folder
    Kind kind;
};

// Every file of the book: a file that is not listed here fails the check of the folder.
const CoursewareFile FILES[] = {
    {"BOOKS/BOOK.LIN", START},
    {"HTYPES", SERIES},
    {"hands/STARTER/HOLDUP.LIN", MOVIE},
    {"hands/STARTER/CH1.LIN", MOVIE},
    {"hands/STARTER/CH2.LIN", MOVIE},
    {"hands/STARTER/CH3.LIN", MOVIE},
    {"hands/STARTER/QUIZ.LIN", MOVIE},
    {"hands/STARTER/PROBLEMS.LIN", MOVIE},
    {"hands/STARTER/MATCH.LIN", MOVIE},
    {"hands/STARTER/DEMOCUP.LIN", MATCH},
    {"hands/STARTER/DRAW1.P01", PROBLEM},
    {"hands/STARTER/HOLD1.P01", PROBLEM},
    {"hands/STARTER/FINES1.P01", PROBLEM},
    {"hands/STARTER/glossary.txt", GLOSSARY},
    {"hands/STARTER/STARTER.bmp", PICTURE},
    {"hands/STARTER/spSTARTER.bmp", PICTURE},
};

// A file that cannot be opened gives an empty string and no error, so callers have to notice
// emptiness themselves. Binary mode keeps line ends untranslated, so the byte positions in fault
// messages match the file.
std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Empty fields are kept and the result is never empty: "a,,b" gives three fields and "" gives one
// empty field. That is why callers may take element [0] without a test, and why they must test for
// empty text first when they want no fields at all.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// A file of the book folder, named as a link or a chapter names it (case does not matter).
bool book_file_exists(const std::string& name) {
    // The folder is listed and the names compared in upper case, instead of asking for the path
    // directly, so a link in another case is also found on a file system that tells cases apart.
    // An absent folder makes the iterator throw.
    for (const auto& e : fs::directory_iterator(BOOK_FOLDER))
        if (upper_ascii(e.path().filename().string()) == upper_ascii(name)) return true;
    return false;
}

// The cards of one hand in record syntax ("SAK5HA64..."), as card codes; -1 for a letter that is
// neither a suit nor a rank.
std::vector<int> hand_cards(const std::string& hand) {
    // A suit letter holds for the ranks after it until the next suit letter: "SA5HK" gives the ace
    // and five of spades and the king of hearts. Ranks before the first suit letter count as
    // spades. A bad letter still adds an entry, so it counts towards the size of the hand as well.
    std::vector<int> cards;
    int suit = SPADES;
    for (char c : hand) {
        if (int s = record_suit_letter(c)) suit = s;
        else if (int r = record_rank_letter(c)) cards.push_back(card_code(suit, r));
        else cards.push_back(-1);
    }
    return cards;
}

// Adds up the lengths as dealt, not the suit_length entries that the follow-suit check reads. A
// result of 0 is used below to mean that a seat has no hand on the table.
int dealt(int seat) {
    int n = 0;
    for (int suit = SPADES; suit <= CLUBS; ++suit) n += g_deal.dealt_suit_length[seat][suit];
    return n;
}

// At levels 1 to 7 the strain is the position in "NSHDC", so 0 is notrump, 1 spades, 2 hearts, 3
// diamonds and 4 clubs.
struct Call {
    int level, strain;  // strain: pass, double, redouble at level 0
};

// "P", "X" or "D", "R", or a level and a strain letter.
bool read_call_text(const std::string& text, Call& call) {
    // On a false return the call is left untouched, so callers start from a zeroed Call and can
    // still hand it to the legality check. Case does not matter: "4s" gives level 4, strain 1, and
    // "x" gives a double.
    if (text.empty()) return false;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (text.size() == 1) {
        if (c == 'P') call = {0, CALL_PASS};
        else if (c == 'X' || c == 'D') call = {0, CALL_DOUBLE};
        else if (c == 'R') call = {0, CALL_REDOUBLE};
        else return false;
        return true;
    }
    // The second character exists here, since empty and one-character texts have already returned.
    // The length is tested only on the next line, so "4SX" finds its strain and is still refused.
    const std::size_t strain = std::string("NSHDC").find(static_cast<char>(std::toupper(static_cast<unsigned char>(text[1]))));
    if (text.size() != 2 || c < '1' || c > '7' || strain == std::string::npos) return false;
    call = {c - '0', static_cast<int>(strain)};
    return true;
}

// The faults of one file, each with the place it was found.
class Faults {
public:
    // The position stays in force until the next call, so faults found after a record loop carry
    // the position of the last record visited. A checker that never calls this reports byte 0.
    void at(std::size_t pos) { pos_ = pos; }
    // Takes the condition that should hold and notes the text when it does not. Nothing is thrown
    // or stopped, so one run lists many faults of a file; code that would read out of range after
    // a failed condition needs its own early exit.
    void operator()(bool ok, const std::string& what) {
        if (!ok) list.push_back("at byte " + std::to_string(pos_) + ": " + what);
    }
    std::vector<std::string> list;

private:
    std::size_t pos_ = 0;
};

// What the play of a deal reached: the contract, declarer's tricks and the claim.
struct RoomPlay {
    // The -1 values mean "not reached": tricks_needed stays -1 without a finished auction and
    // claimed without a claim record. The strain is kept in the match header's numbering, so that
    // it compares directly with a RoomResult.
    int tricks_needed = -1, strain = 0, declarer = 0, doubled = 0, claimed = -1;
};

// The engine keeps the deal, auction, play and match in globals, so the fixture clears them around
// each file. The checkers rely on that clean start and then let the records of one file build up
// state in file order.
class CoursewareCheck : public ::testing::TestWithParam<CoursewareFile> {
protected:
    void SetUp() override {
        // The clock is in place before the reset, so whatever the reset or a later record asks of
        // the time comes from the manual clock and not from the machine.
        platform::set_clock(&clock);
        reset_all_state();
        glossary = parse_glossary_file();
    }
    void TearDown() override {
        // The reset comes first, while the clock is still attached. The clock is a member of this
        // fixture, so the global pointer has to be cleared before the fixture is destroyed or it
        // would dangle.
        reset_all_state();
        platform::set_clock(nullptr);
    }
    static Glossary parse_glossary_file() {
        const std::string g = read_bytes(BOOK_FOLDER / "glossary.txt");
        return parse_glossary(reinterpret_cast<const unsigned char*>(g.data()), g.size());
    }

    void check_start(const std::string& text, Faults& fault);
    void check_movie(const std::string& text, bool match, Faults& fault);
    void check_problem(const std::string& bytes, const std::string& name, Faults& fault);
    void check_page_text(const std::string& text, const std::set<std::string>& board_ids, Faults& fault);
    void check_question(const std::string& arg, Faults& fault);

    platform::ManualClock clock;
    Glossary glossary;
};

void CoursewareCheck::check_start(const std::string& text, Faults& fault) {
    LinRecord rec;
    int books = 0;
    for (std::size_t pos = 0; lin_next_record(text.c_str(), pos, text.size(), rec) == LIN_SCAN_TAG; pos = rec.next) {
        fault.at(pos);
        if (rec.tag != TAG_BK) continue;
        // Only book records are counted and checked; the other records of the start document are
        // passed over.
        ++books;
        const std::string arg = text.substr(rec.arg_begin, rec.arg_length);
        const std::vector<std::string> f = split(arg, ',');
        // Title and code make two fields and each chapter adds a title and a file, so the count is
        // even and at least four. Two chapters give six fields.
        fault(f.size() >= 4 && f.size() % 2 == 0, "a book record of a title, a code and title and file pairs");
        // The checks below read f[1], which a record with a single field does not have.
        if (f.size() < 2) continue;
        fault(f[0].size() <= 49, "the book title fits its 49 characters");
        fault(f[1].size() <= 19 && f[1].find('/') == std::string::npos, "the book code fits its 19 characters");
        fault(fs::is_directory(COURSEWARE / "hands" / f[1]), "the book folder " + f[1] + " exists");
        const BookDeclaration book = parse_book_declaration(arg);
        // The program's own reader is held against the plain split: six fields must give (6 - 2) /
        // 2 = 2 chapters. A chapter the reader drops shows up here.
        fault(book.chapters.size() == (f.size() - 2) / 2, "every chapter read");
        // Asking for i + 1 inside the list keeps a title without its file from being read past the
        // end; the uneven count has been reported above.
        for (std::size_t i = 2; i + 1 < f.size(); i += 2) {
            fault(f[i].size() <= 59, "the chapter title \"" + f[i] + "\" fits its 59 characters");
            fault(f[i + 1].size() <= 19, "the chapter file " + f[i + 1] + " fits its 19 characters");
            fault(book_file_exists(f[i + 1]), "the chapter file " + f[i + 1] + " exists");
        }
    }
    fault(books == 1, "the start document declares the book once");
}

// The hotspots of a page text: files that exist, board records of the document, glossary topics.
void CoursewareCheck::check_page_text(const std::string& text, const std::set<std::string>& board_ids, Faults& fault) {
    // The same two characters open and close a hotspot. The search goes on just behind the marker,
    // so a closing marker is examined in its turn too, and is passed over unless one of the
    // letters F, G, B or H follows it.
    for (std::size_t at = text.find("^*"); at != std::string::npos; at = text.find("^*", at + 2)) {
        // A marker at the very end of the text has no kind letter behind it.
        if (at + 2 >= text.size()) break;
        const char kind = text[at + 2];
        // The body starts after the kind letter and runs to the next marker, or to the end of the
        // text when there is none.
        const std::size_t end = text.find("^*", at + 3);
        const std::string body = text.substr(at + 3, end == std::string::npos ? std::string::npos : end - at - 3);
        if (kind == 'F' || kind == 'G') {
            const std::size_t comma = body.find(',');
            fault(comma != std::string::npos && comma + 1 < body.size(), "a link with its target and its words");
            // Without a comma this takes the whole body, so the target is still looked up after
            // the malformed link has been reported.
            const std::string target = body.substr(0, comma);
            if (kind == 'F') fault(book_file_exists(target), "the linked file " + target + " exists");
            else fault(board_ids.count(upper_ascii(target)) == 1, "the linked board record " + target + " exists");
        } else if (kind == 'B') {
            // A topic in running text is written in small letters; a heading starts with a capital.
            const bool topic = !body.empty() && std::islower(static_cast<unsigned char>(body[0]));
            if (topic) fault(find_glossary_topic(glossary, body) >= 0, "the glossary explains \"" + body + "\"");
        } else if (kind == 'H') {
            fault(false, "no web link: the book works without a network");
        }
    }
}

void CoursewareCheck::check_question(const std::string& arg, Faults& fault) {
    // Layout of the record: a mark, a kind letter, then fields parted by '^' for the prompt, the
    // choices, the answer and up to two hands.
    fault(arg.size() >= 2 && (arg[0] == '*' || arg[0] == '>'), "a question, not a link");
    if (arg.size() < 2) return;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(arg[1])));
    std::vector<std::string> f = split(arg.substr(2), '^');
    // Fields left off at the end become empty ones, so the five can be read without a length test;
    // fields beyond the fifth are dropped.
    f.resize(5);
    const std::string &prompt = f[0], &choices = f[1], &answer = f[2];
    fault(!prompt.empty() && prompt.size() <= QUESTION_PROMPT_MAX, "the prompt fits its limit");
    fault(choices.size() <= QUESTION_CHOICES_MAX, "the choices fit their limit");
    fault(answer.size() <= QUESTION_ANSWER_MAX, "the answer fits its limit");
    std::vector<std::string> labels;
    // Splitting an empty text would give one empty label, and a question without choices would
    // then seem to have one. The 'M' case counts on a size of 0 here.
    if (!choices.empty()) labels = split(choices, '~');
    fault(labels.size() <= static_cast<std::size_t>(QUESTION_LABELS_MAX), "at most eight choices");
    for (const std::string& l : labels) fault(l.size() <= QUESTION_LABEL_CHARS, "the choice \"" + l + "\" fits its limit");
    std::vector<int> hands[2] = {hand_cards(f[3]), hand_cards(f[4])};
    for (const auto& h : hands) {
        fault(h.size() <= 13, "a question's hand holds at most 13 cards");
        fault(std::count(h.begin(), h.end(), -1) == 0, "a question's hand names only suits and ranks");
        // A set keeps one copy of each code, so a repeated card makes it smaller than the list.
        // Two unreadable letters, both -1, count as a repeat too.
        fault(std::set<int>(h.begin(), h.end()).size() == h.size(), "no card twice in a question's hand");
    }
    // The first hand beside a deal on the table is the hand of one of its seats.
    if (!hands[0].empty() && dealt(SOUTH) + dealt(WEST) > 0) {
        const int seat = std::abs(g_deal.card_owner[hands[0][0] / 20][hands[0][0] % 20]);
        int held = 0;
        // The test c > 0 comes first so that a -1 from hand_cards never becomes an index. A card
        // code is suit times 20 plus rank, so 68 is suit 3, rank 8. The owner is compared by its
        // absolute value, so the sign of the entry plays no part.
        for (int c : hands[0]) held += c > 0 && std::abs(g_deal.card_owner[c / 20][c % 20]) == seat;
        // Both counts are needed: 13 cards held by the seat, and no further entries beside them in
        // the question.
        fault(held == 13 && static_cast<int>(hands[0].size()) == 13, "the question's hand is a whole hand of the deal shown");
    }
    switch (kind) {
        case 'B': {
            // Several right answers may be given, parted by commas. They are judged against the
            // auction as the records before this question have left it, so a question has to be
            // checked at its place in the file. An empty answer gives one empty text, which is no
            // call.
            for (const std::string& c : split(answer, ',')) {
                Call call{};
                fault(read_call_text(c, call), "the answer " + c + " is a call");
                fault(built_call_is_legal(call.level, call.strain), "the answer " + c + " is a legal call here");
            }
            break;
        }
        case 'C':
            for (const std::string& c : split(answer, ',')) {
                // The answer uses the same syntax as a hand and must hold exactly one card; the
                // size test also guards the read of card[0]. A rank without its suit letter would
                // be taken as a spade.
                const std::vector<int> card = hand_cards(c);
                fault(card.size() == 1 && std::count(hands[0].begin(), hands[0].end(), card[0]) == 1,
                      "the answer " + c + " is a card of the question's hand");
            }
            break;
        case 'H':
            fault(answer == "1" || answer == "2", "the answer names one of the two hands");
            fault(!hands[0].empty() && !hands[1].empty(), "a hand question shows two hands");
            break;
        case 'Y':
            fault(answer == "Y" || answer == "N", "the answer is yes or no");
            break;
        case 'M':
            // With three labels the digits '1' to '3' pass. Without labels the range is empty and
            // no answer passes.
            fault(answer.size() == 1 && answer[0] >= '1' && answer[0] < '1' + static_cast<int>(labels.size()),
                  "the answer names one of the choices");
            break;
        case 'P': case 'L': case 'T': case 'S': case 'D':
            // Either the question brings its own full hand or a deal is on the table with South
            // holding 13 cards.
            fault(hands[0].size() == 13 || dealt(SOUTH) == 13, "a points question has a hand to count");
            break;
        default:
            fault(false, std::string("a question of a known kind, not ") + kind);
    }
}

// Two passes over the same records. The first only gathers board ids; the second feeds the records
// to the engine in file order and compares the engine's state with what the record says. With
// match set, the rooms' results are then compared with the match header.
void CoursewareCheck::check_movie(const std::string& text, bool match, Faults& fault) {
    g_document.mode = DOC_LIN;
    // First the board records, so that links to later boards are known.
    LinRecord rec;
    std::set<std::string> board_ids;
    for (std::size_t pos = 0; lin_next_record(text.c_str(), pos, text.size(), rec) == LIN_SCAN_TAG; pos = rec.next) {
        if (rec.tag != TAG_QX) continue;
        // Ids are stored in upper case, and links and rooms are folded the same way before they
        // are looked up. The id is the text before the first comma, or the whole argument.
        const std::string id = upper_ascii(split(text.substr(rec.arg_begin, rec.arg_length), ',')[0]);
        fault.at(pos);
        fault(!id.empty() && id.size() <= 99, "a board record's id");
        // The insert reports false when the id is already in the set.
        fault(board_ids.insert(id).second, "board record " + id + " only once");
    }
    // The match records, read as the match reads them.
    std::map<std::string, RoomPlay> played;  // by board record id
    std::string room;                          // the board record being played
    bool deal_shown = false, page_has_text = false;
    int auction_calls = 0;
    // Judges the deal on the table and files its contract under the current room. It must run
    // before a new deal overwrites g_contract and before the room changes, so the two record kinds
    // that do this call it first, and it runs once more after the last record.
    auto close_deal = [&]() {
        if (!deal_shown) return;
        // A deal shown without any call is allowed; once a call has been made the auction has to
        // be complete.
        if (auction_calls > 0) fault(auction_over(), "the auction is finished");
        // A contract at the one level needs 7 tricks, so anything lower means that no contract was
        // reached.
        if (g_play.cards_played > 0) fault(auction_calls > 0 && g_contract.tricks_needed >= 7, "cards are played to a contract");
        if (!room.empty()) {
            // The entry may already exist with its claim, because the claim record comes before
            // the deal is closed. So only the contract fields are set here, and claimed is left
            // alone.
            RoomPlay& p = played[room];
            p.tricks_needed = auction_over() ? g_contract.tricks_needed : -1;
            // The contract state and the match results number notrump differently. It is
            // translated here, or a correct notrump contract would fail the comparison at the end.
            p.strain = g_contract.trump == NOTRUMP_FILE ? NOTRUMP : g_contract.trump;
            p.declarer = g_contract.declarer;
            p.doubled = g_contract.doubled;
        }
    };
    for (std::size_t pos = 0;;) {
        const LinScanResult kind = lin_next_record(text.c_str(), pos, text.size(), rec);
        if (kind == LIN_SCAN_END) break;
        fault.at(pos);
        // Anything but a known record or the end of the text is a fault, and it stops the walk,
        // since there is then no record to continue from.
        fault(kind == LIN_SCAN_TAG, "a record the movie knows");
        if (kind != LIN_SCAN_TAG) break;
        const std::string arg = text.substr(rec.arg_begin, rec.arg_length);
        // The match readers below, such as parse_lin_vg, are called without an argument, so the
        // text of the record has to be in this global before the switch.
        g_tag_argument = arg;
        switch (rec.tag) {
            case TAG_QX:
                // Closed before the room changes, so that the finished contract goes to the board
                // that was played and not to the one starting here.
                close_deal();
                room = upper_ascii(split(arg, ',')[0]);
                // The subtitle is what follows the first comma. In "O1,Open room" the comma is at
                // 2 of 12 characters, which leaves 12 - 2 - 1 = 9.
                fault(arg.find(',') == std::string::npos || arg.size() - arg.find(',') - 1 <= 99, "the board's subtitle fits");
                break;
            case TAG_MN:
                fault(!arg.empty() && arg.size() <= 99, "the page title fits its 99 characters");
                break;
            case TAG_MD: {
                close_deal();
                // The first character is the dealer's digit and is cut off before the hands are
                // split. An empty argument is split as it is, and the next check reports it.
                const std::vector<std::string> hands = split(arg.substr(arg.empty() ? 0 : 1), ',');
                fault(!arg.empty() && arg[0] >= '1' && arg[0] <= '4', "the deal names its dealer");
                fault(hands.size() == 4, "the deal writes all four hands");
                std::set<int> cards;
                for (const std::string& h : hands) {
                    const std::vector<int> c = hand_cards(h);
                    fault(c.size() == 13, "13 cards in the hand " + h);
                    fault(std::count(c.begin(), c.end(), -1) == 0, "only suits and ranks in the hand " + h);
                    cards.insert(c.begin(), c.end());
                }
                // Four hands of 13 give 52 distinct codes only when no card is repeated, between
                // hands as well as within one.
                fault(cards.size() == 52, "no card twice in the deal");
                // The record is read by the test first and by the program second, and the count on
                // the next line shows whether the program dealt the same number of cards.
                deal_cards_from_record(arg);
                for (int seat = SOUTH; seat <= EAST; ++seat) fault(dealt(seat) == 13, "the program deals 13 cards to each seat");
                deal_shown = true;
                auction_calls = 0;
                break;
            }
            case TAG_SV: set_vulnerability_from_record(arg); break;
            case TAG_SK: request_seat_selection_from_record(arg); break;
            case TAG_MB:
                for (std::size_t i = 0; i < arg.size();) {
                    // One call after another, as the record holds them.
                    std::size_t n = std::isdigit(static_cast<unsigned char>(arg[i])) ? 2 : 1;
                    // A digit opens a call of two characters and any other character is a call by
                    // itself: "1SP2H" gives 1S, P and 2H. A digit at the very end gives a
                    // one-character text, which read_call_text refuses.
                    const std::string c = arg.substr(i, n);
                    i += n;
                    Call call{};
                    fault(deal_shown, "calls are made on a deal");
                    fault(read_call_text(c, call), "the call " + c + " is a call");
                    // This and the legality test ask about the auction as it stands before the
                    // call, so both must come ahead of make_calls_from_record.
                    fault(!auction_over(), "no call " + c + " after the auction has ended");
                    fault(built_call_is_legal(call.level, call.strain), "the call " + c + " is legal");
                    // Calls are handed over one at a time and the count of applied calls must grow
                    // by exactly one. Handing over the whole record at once would not show which
                    // call the program refused.
                    const int before = g_call_list.applied;
                    make_calls_from_record(c);
                    fault(g_call_list.applied == before + 1, "the program makes the call " + c);
                    ++auction_calls;
                }
                break;
            case TAG_PC:
                // A card takes two characters, suit and then rank: "SKS2" is the king and the two
                // of spades.
                for (std::size_t i = 0; i + 1 < arg.size(); i += 2) {
                    const std::string c = arg.substr(i, 2);
                    const int suit = record_suit_letter(c[0]), rank = record_rank_letter(c[1]);
                    const int seat = g_play.turn_seat;
                    // Beyond position 1 a card has already been led to this trick and its suit
                    // binds the other seats. 0 stands for no suit led, so the leader may play
                    // anything.
                    const int led = g_play.trick_position > 1 ? g_play.trick_suit_led[g_play.trick_number] : 0;
                    // The suit and the rank are tested before they are used as indexes, since 0
                    // means that the letter was not recognised.
                    fault(suit && rank && g_deal.card_owner[suit][rank] == seat, "the card " + c + " is held by the seat on turn");
                    // Another suit is allowed only when the seat holds no card of the led suit at
                    // this moment, which is why the current suit_length is read before the card is
                    // played.
                    fault(!led || suit == led || g_deal.suit_length[seat][led] == 0, "the card " + c + " follows suit");
                    const int before = g_play.cards_played;
                    play_cards_from_record(c);
                    fault(g_play.cards_played == before + 1, "the program plays the card " + c);
                    // Position 5 means that all four cards are down and the trick is still on
                    // show. Ending the pause lets the next card of the record start a new trick.
                    if (g_play.trick_position == 5) finish_trick_pause();
                }
                break;
            case TAG_MC: {
                const int claim = std::atoi(arg.c_str());
                // Trick counts are kept by side, so declarer's side decides which count is won and
                // which is lost.
                const bool ns = g_contract.declarer == SOUTH || g_contract.declarer == NORTH;
                const int won = ns ? g_play.ns_tricks : g_play.ew_tricks, lost = ns ? g_play.ew_tricks : g_play.ns_tricks;
                // The claim is declarer's total, with the tricks already taken included. After 5
                // won and 2 lost it may be anything from 5 to 11.
                fault(claim >= won && claim <= 13 - lost, "the claim of " + arg + " tricks is within what is left");
                // Kept under the board record now; close_deal adds the contract to the same entry
                // later. A claim outside a board record is only checked for its range.
                if (!room.empty()) played[room].claimed = claim;
                claim_from_record(arg);
                break;
            }
            case TAG_NT: case TAG_AT: case TAG_IT:
                check_page_text(arg, board_ids, fault);
                page_has_text = page_has_text || !arg.empty();
                break;
            case TAG_AC: case TAG_AI: {
                const std::vector<std::string> comments = split(arg, '^');
                fault(comments.size() >= 2 && comments.size() <= static_cast<std::size_t>(ANSWER_COMMENT_MAX),
                      "two to nine comments: a single one is never shown");
                for (const std::string& c : comments)
                    fault(c.size() <= ANSWER_COMMENT_CHARS, "the comment \"" + c + "\" fits its 49 characters");
                break;
            }
            case TAG_LB: check_question(arg, fault); break;
            case TAG_LF: fault(book_file_exists(arg), "the chapter's next file " + arg + " exists"); break;
            case TAG_VG: {
                const std::vector<std::string> f = split(arg, ',');
                fault(f.size() == 9, "the match header has its nine fields");
                // The fields at 5 and 7 are read below, so the width checks run only on a header
                // with all nine.
                if (f.size() == 9) {
                    fault(f[0].size() <= MATCH_EVENT_CHARS && f[1].size() <= MATCH_SEGMENT_CHARS, "event and segment fit");
                    fault(f[5].size() <= MATCH_TEAM_CHARS && f[7].size() <= MATCH_TEAM_CHARS, "the team names fit");
                }
                parse_lin_vg();
                break;
            }
            case TAG_PN:
                for (const std::string& n : split(arg, ',')) fault(n.size() <= MATCH_ROOM_PLAYER_CHARS, "the player " + n + " fits");
                parse_lin_pn();
                break;
            case TAG_RS: parse_lin_rs(); break;
            default: break;
        }
        if (rec.tag == TAG_PG) page_has_text = false;
        pos = rec.next;
    }
    // No record follows the last deal to close it, so it is judged and filed here.
    close_deal();
    if (!match) {
        fault(played.empty() || board_ids.size() > 0, "boards only in a match");
        return;
    }
    // Every room played the contract its result names, to the tricks it names, and the board's
    // result is the scoring of those contracts.
    fault(g_match.match_document, "the match header is read whole");
    // A copy is needed because g_match is replaced while each board is scored again, and the
    // recorded results must stay as the file gave them.
    const MatchState header = g_match;
    for (int slot = 0; slot < match_board_count(); ++slot) {
        const int board = g_match.first_board + slot;
        for (int r = 0; r < 2; ++r) {
            // Room 0 is written "O" and room 1 "C", followed by the board number. With a first
            // board of 1, slot 2 of room 1 is "C3".
            const std::string id = std::string(r == 0 ? "O" : "C") + std::to_string(board);
            const RoomResult& result = header.result[r][slot];
            fault(played.count(id) == 1, "board record " + id + " is played");
            // Without the entry there is nothing to compare, and reading played[id] would create
            // an empty one.
            if (!played.count(id)) continue;
            const RoomPlay& p = played[id];
            fault(p.tricks_needed == result.tricks_needed && p.strain == result.strain && p.declarer == result.declarer &&
                      p.doubled == result.doubling,
                  "the auction of " + id + " reaches the contract of its result");
            fault(p.claimed == result.tricks_made, "the claim of " + id + " makes the tricks of its result");
        }
        // The board scored again from the rooms' own contracts gives the same result.
        MatchState rescored = header;
        for (int r = 0; r < 2; ++r) {
            const std::string id = std::string(r == 0 ? "O" : "C") + std::to_string(board);
            const RoomPlay& p = played[id];
            // Only this slot is replaced. The values come from the auction and claim walked above
            // and not from the header, so the score below is a second source for the recorded
            // result.
            rescored.result[r][slot] = {p.tricks_needed, p.strain, p.declarer, p.doubled, p.claimed};
        }
        const int recorded = header.board_result[slot];
        // score_board_result is given only the slot and works on g_match, so the rescored state is
        // swapped in for the call and the header put back right after it, ready for the next
        // board.
        g_match = rescored;
        fault(score_board_result(slot) == recorded, "board " + std::to_string(board) + " scores as its rooms played it");
        g_match = header;
    }
}

void CoursewareCheck::check_problem(const std::string& bytes, const std::string& name, Faults& fault) {
    ProblemContract contract;
    // The reader returns 1 on success. It hands back the contract through its last argument, while
    // the deal and the calls are read from the globals below.
    fault(read_problem_file(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), contract) == 1,
          "the program reads the problem");
    std::set<int> cards;
    for (int seat = SOUTH; seat <= EAST; ++seat) fault(dealt(seat) == 13, "13 cards to each seat");
    for (int suit = SPADES; suit <= CLUBS; ++suit)
        for (int rank = RANK_TWO; rank <= RANK_ACE; ++rank) fault(is_seat(g_deal.card_owner[suit][rank]), "every card dealt");
    // The auction replayed call by call through the program's own rules.
    const CallList calls = g_call_list;
    const ContractState stated = g_contract;
    // The auction is cleared and begun again from the file's own dealer. The calls and the stated
    // contract were copied beforehand, because the replay works on those same globals.
    reset_auction_for_deal(stated.dealer);
    for (int i = 0; i < calls.count; ++i) {
        // A stored call is its level times 10 plus its strain: 41 is level 4, strain 1. Notrump
        // has another number in the file than the one built_call_is_legal expects, hence the
        // translation two lines down.
        const int code = calls.calls[i], level = code / 10, strain = code % 10;
        fault(!auction_over(), "no call after the auction has ended");
        fault(built_call_is_legal(level, strain == NOTRUMP_FILE ? NOTRUMP : strain), "call " + std::to_string(i + 1) + " is legal");
        // The list is put back before each step with exactly i calls marked as made, so
        // next_auction_call makes call number i whatever the step before did to the list.
        g_call_list = calls;
        g_call_list.applied = i;
        next_auction_call();
    }
    fault(auction_over(), "the auction is finished");
    fault(g_contract.tricks_needed == contract.tricks_needed, "the auction reaches the problem's level");
    // Strains that differ by 5 count as equal here, 0 and 5 for example, so the two sides may
    // number the same strain in either way.
    fault((g_contract.trump % 5) == (contract.strain % 5), "the auction reaches the problem's strain");
    fault(g_contract.declarer == SOUTH, "South declares");
    // The series is listed, and the book links to the problem.
    const std::string series = read_bytes(COURSEWARE / "HTYPES");
    const HandSeriesList list = parse_hand_series_list(reinterpret_cast<const unsigned char*>(series.data()), series.size());
    bool listed = false;
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // file name begins with the series code: a code DRAW covers DRAW1.P01. An empty code would
    // begin every name and is left out.
    for (const HandSeries& s : list.entries) listed |= !s.code.empty() && upper_ascii(name).rfind(upper_ascii(s.code), 0) == 0;
    fault(listed, "the hand-series list names the problem's series");
    // The name must stand in the link exactly as in the table, case included, with the comma
    // before the link's words right behind it.
    fault(read_bytes(BOOK_FOLDER / "PROBLEMS.LIN").find("^*F" + name + ",") != std::string::npos, "the problems chapter links to it");
}

TEST_P(CoursewareCheck, EveryFileIsSound) {
    const CoursewareFile f = GetParam();
    const std::string bytes = read_bytes(COURSEWARE / f.path);
    // read_bytes gives an empty text for a file it cannot open, so this also catches a table entry
    // without its file. ASSERT ends the test here, before a checker runs on nothing.
    ASSERT_FALSE(bytes.empty()) << f.path;
    Faults fault;
    switch (f.kind) {
        case START: check_start(bytes, fault); break;
        case MOVIE: check_movie(bytes, false, fault); break;
        case MATCH: check_movie(bytes, true, fault); break;
        case PROBLEM: check_problem(bytes, fs::path(f.path).filename().string(), fault); break;
        case GLOSSARY:
            // The glossary was already read by SetUp, which needs it for the topics in the movies,
            // so its keys are checked without another parse.
            for (const std::string& k : glossary.keys) fault(!k.empty() && k.size() <= GLOSSARY_KEY_MAX, "glossary key " + k);
            fault(glossary.keys.size() >= 1, "the glossary has topics");
            break;
        case SERIES: {
            const HandSeriesList list = parse_hand_series_list(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
            fault(!list.entries.empty(), "the series list has series");
            for (const HandSeries& s : list.entries) fault(s.description.size() <= 49, "series " + s.code);
            break;
        }
        case PICTURE: fault(bytes.compare(0, 2, "BM") == 0, "a BMP picture"); break;
    }
    // The faults become test failures only here, so each is shown with its file and byte position
    // and none hides another.
    for (const std::string& s : fault.list) ADD_FAILURE() << f.path << " " << s;
}

INSTANTIATE_TEST_SUITE_P(Courseware, CoursewareCheck, ::testing::ValuesIn(FILES), [](const auto& info) {
    std::string n = fs::path(info.param.path).filename().string();
    // GoogleTest accepts only letters, digits and underscores in a parameter name and wants each
    // name once, so CH1.LIN runs as CH1_LIN. Two paths with the same file name in different
    // folders would clash.
    std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return n;
});

// The table above holds every file of the book: none escapes the check.
TEST(CoursewareFolder, EveryFileOfTheBookIsChecked) {
    // This goes from the folder to the table; the other direction, a listed path that cannot be
    // read, fails in EveryFileIsSound. The listing does not descend, so a subfolder would itself
    // count as an unlisted entry.
    std::set<std::string> listed;
    for (const CoursewareFile& f : FILES) listed.insert(f.path);
    for (const char* folder : {"BOOKS", "hands/STARTER"})
        for (const auto& e : fs::directory_iterator(COURSEWARE / folder))
            EXPECT_EQ(listed.count(std::string(folder) + "/" + e.path().filename().string()), 1u) << e.path();
}

// ---- The bridge: the lines the book teaches, searched to the end ----

// Whether North-South can take `goal` more tricks from the position, against any defence: a search
// over every legal card, cards that touch in a hand tried once, with the bounds found at the start
// of each trick remembered.
class TrickGoalSearch {
public:
    // A yes or no search: North-South need one card that works, East-West need one card that stops
    // them. The trump suit is not part of the remembered key, so one search object may serve only
    // positions with the same trumps.
    bool can_take(const dd::Position& p, int goal) {
        if (goal <= 0) return true;
        // The trick on the table counts as one still to be won, so the question can also be asked
        // in the middle of a trick.
        if (goal > tricks_left(p)) return false;
        // Bounds are looked up and stored only between tricks, because the key holds the hands and
        // the leader but not the cards on the table.
        const bool start = p.played == 0;
        Key key{};
        if (start) {
            key = {p.hand[1], p.hand[2], p.hand[3], p.hand[4], static_cast<std::uint64_t>(p.leader)};
            if (auto it = known_.find(key); it != known_.end()) {
                // The first number is what North-South are known to make, the second what they
                // cannot exceed. With 3 and 5 stored, a goal of 3 is answered yes and a goal of 6
                // no, and only 4 and 5 need a search.
                if (goal <= it->second.first) return true;
                if (goal > it->second.second) return false;
            }
        }
        const bool declarer_side = dd::ns(p.to_play());
        const std::uint64_t unplayed = p.hand[1] | p.hand[2] | p.hand[3] | p.hand[4];
        const std::uint64_t legal = dd::legal_mask(p);
        // The answer if no card changes it: false when North-South are to play and find nothing,
        // true when East-West are to play and find no defence.
        bool result = !declarer_side;
        int higher = -1;  // the card tried before, of this hand
        // Cards run from the highest bit to the lowest, so the cards of a suit come up in falling
        // order and each can be compared with the one before it.
        for (int b = 51; b >= 0; --b) {
            if (!(legal >> b & 1)) continue;
            if (higher >= 0 && dd::bit_suit(higher) == dd::bit_suit(b) && touching(p, unplayed, b, higher)) {
                // The skipped card becomes the new neighbour, so a whole run falls away: from K,
                // Q, J only the king is tried, the queen touching the king and the jack touching
                // the queen.
                higher = b;
                continue;
            }
            higher = b;
            dd::Position next = p;
            // The result is the seat that won when this card completes a trick, and 0 otherwise. A
            // trick for North-South lowers the goal by one; in the other cases the goal is carried
            // on unchanged.
            const int winner = dd::play(next, b);
            const bool v = can_take(next, winner && dd::ns(winner) ? goal - 1 : goal);
            // The side to play has found a card that gives it what it wants, so the remaining
            // cards cannot alter the result.
            if (v == declarer_side) {
                result = v;
                break;
            }
        }
        if (start) {
            // The entry is looked up afresh, since the recursion above adds to the map and a
            // rehash would invalidate an older iterator. A new entry starts at 0 and 13, the
            // widest bounds possible.
            auto& bounds = known_.try_emplace(key, 0, 13).first->second;
            // A goal reached raises the lower bound to it. A goal missed lowers the upper one to
            // the number below, so a failed 5 leaves at most 4.
            if (result) bounds.first = std::max(bounds.first, goal);
            else bounds.second = std::min(bounds.second, goal - 1);
        }
        return result;
    }
    // Raises the goal until it fails, which is sound because a side that can take n + 1 tricks can
    // also take n. The remembered bounds are reused from one step to the next.
    int tricks(const dd::Position& p) {
        int n = 0;
        while (n < tricks_left(p) && can_take(p, n + 1)) ++n;
        return n;
    }

private:
    using Key = std::array<std::uint64_t, 5>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            // Hashes the raw bytes of the key. The five 64-bit words have no padding between them,
            // so equal keys have equal bytes.
            return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(k.data()), sizeof k));
        }
    };
    static int tricks_left(const dd::Position& p) {
        // Cards on the table are counted with those in hand so that the sum stays a multiple of
        // four: 3 on the table and 49 in the hands make 52, which is 13 tricks.
        int cards = p.played;
        for (int seat = 1; seat <= 4; ++seat) cards += std::popcount(p.hand[seat]);
        return cards / 4;
    }
    // No unplayed card, and none on the table, lies between the two.
    static bool touching(const dd::Position& p, std::uint64_t unplayed, int low, int high) {
        // Two cards of a hand with only played cards between them win and lose against the same
        // cards, so trying one of them is enough.
        for (int c = low + 1; c < high; ++c)
            if (unplayed >> c & 1) return false;
        // A card of the current trick has left its hand and is no longer in the unplayed mask, yet
        // it still matters which of the two cards beats it.
        for (int i = 0; i < p.played; ++i)
            if (p.trick[i] > low && p.trick[i] < high) return false;
        return true;
    }
    std::unordered_map<Key, std::pair<int, int>, KeyHash> known_;
};

// One line from the book with the result the solver has to confirm. Lines marked false are there
// on purpose: the search must show that the contract can no longer be made after them.
struct PlayedLine {
    const char* what;
    const char* deal;   // South, West, North, East in record syntax
    int trump;          // 0 notrump
    // In order of play, clockwise from West, with each later trick led by the winner of the one
    // before. The line may stop in the middle of a trick, as the one holding only the opening lead
    // does.
    const char* cards;  // from the opening lead, West's
    // Counted over the whole deal, so tricks already won in the cards above are part of it; the
    // test subtracts them before it asks the search.
    int tricks;         // the tricks the book says South can take from here on: the contract, or
                        // what the page claims
    bool reaches;       // whether it can
};

// The hands start with South, and each has 13 cards. South here holds five spades, three hearts,
// two diamonds and three clubs: 5 + 3 + 2 + 3 = 13.
const char* const DRAW1 = "SAKQJTHA63D53CA54,S97HKQJT9D94CKQT9,S864H75DAKQJC8762,S532H842DT8762CJ3";
const char* const HOLD1 = "SA54HAK3DKQJTC742,SKQJT7HJT9D52CJT9,S832HQ52D9876CAK3,S96H8764DA43CQ865";
const char* const FINES1 = "SAKQJ4H43DA32CA52,S98HKJ97DQJT9CKQJ,S765HAQ5DK654C864,ST32HT862D87CT973";
const char* const HOLDUP = "SA73HKQ5DK42CAJ94,SKQJ95HJT98D76C73,S84HA73DQJT95CK62,ST62H642DA83CQT85";
const char* const CH1 = "SAK5HA64DA872CJ93,SJ97HQJT95DJT4CA6,SQ83HK72D653CKQT4,ST642H83DKQ9C8752";
const char* const CH2 = "SKQJT8HAK4D762CA3,S74HQJT9DKT84CK75,SA953H762DAQ5C964,S62H853DJ93CQJT82";
const char* const CH3 = "SA64HAKQJ5DK7C852,SJT987HT4DQJT9CQJ,SKQ5H873DA8642C96,S32H962D53CAKT743";

// In the HOLD1 line "SK S2 S6 S4" West leads, North, East and South follow and the king wins, so
// the longer line continues with West's SQ. Both tests below walk this whole table, so a new entry
// is checked by both.
const PlayedLine LINES[] = {
    // The problems: the solution's line keeps the contract safe at each step, the wrong lines lose it.
    {"DRAW1 after the lead", DRAW1, SPADES, "HK", 10, true},
    {"DRAW1 trumps drawn", DRAW1, SPADES, "HK H5 H2 HA SA S7 S4 S2 SK S9 S6 S3 SQ C9 S8 S5", 10, true},
    {"DRAW1 then the diamonds", DRAW1, SPADES,
     "HK H5 H2 HA SA S7 S4 S2 SK S9 S6 S3 SQ C9 S8 S5 D5 D4 DA D2 DK D6 D3 D9 DQ D7 H3 HT DJ D8 H6 HJ", 10, true},
    {"DRAW1 a heart thrown on the third diamond", DRAW1, SPADES, "HK H5 H2 HA D5 D4 DA D2 DK D6 D3 D9 DQ D7 H6 S7", 10,
     false},
    {"HOLD1 the first spade ducked", HOLD1, NOTRUMP, "SK S2 S6 S4", 9, true},
    {"HOLD1 the second won, the diamond ace out", HOLD1, NOTRUMP, "SK S2 S6 S4 SQ S3 S9 SA DK D2 D6 DA", 9, true},
    {"HOLD1 the first spade won", HOLD1, NOTRUMP, "SK S2 S6 SA", 9, false},
    {"FINES1 after trick one", FINES1, SPADES, "CK C4 C3 CA", 10, true},
    {"FINES1 three rounds of trumps", FINES1, SPADES, "CK C4 C3 CA SA S8 S5 S2 SK S9 S6 S3 SQ D9 S7 ST", 10, true},
    {"FINES1 the queen finessed", FINES1, SPADES,
     "CK C4 C3 CA SA S8 S5 S2 SK S9 S6 S3 SQ D9 S7 ST H4 H7 HQ H2", 10, true},
    {"FINES1 dummy's hearts from the top", FINES1, SPADES,
     "CK C4 C3 CA SA S8 S5 S2 SK S9 S6 S3 SQ D9 S7 ST H4 H7 HA H2 HQ", 10, false},
    // The lessons: the tricks each one's last page claims, and the hold-up's warning.
    {"HOLDUP ten tricks", HOLDUP, NOTRUMP, "SK S4 S6 S3 SQ S8 S2 S7 SJ C2 ST SA DK D7 D5 DA", 10, true},
    {"HOLDUP the first spade won", HOLDUP, NOTRUMP, "SK S4 S6 SA", 9, false},
    {"CH1 nine tricks", CH1, NOTRUMP, "HQ H2 H3 HA CJ CA C4 C2 HJ HK H8 H4", 9, true},
    {"CH2 ten tricks", CH2, SPADES, "HQ H2 H3 HA SK S4 S3 S2 SQ S7 S5 S6 D2 D4 DQ D3", 10, true},
    {"CH3 ten tricks", CH3, HEARTS, "SJ SQ S2 S4 H3 H2 HA H4 HK HT H7 H6 HQ S7 H8 H9", 10, true},
};

dd::Position position_of(const char* deal, int trump) {
    dd::Position p;
    p.trump = trump;
    // South declares all these deals, so West, on South's left, leads.
    p.leader = WEST;
    const std::vector<std::string> hands = split(deal, ',');
    // Seats run from 1 to 4 and the split hands from 0 to 3, hence the shift by one. Each card
    // code is taken apart into suit and rank and becomes one bit of the seat's mask.
    for (int seat = SOUTH; seat <= EAST; ++seat)
        for (int code : hand_cards(hands[static_cast<std::size_t>(seat - 1)]))
            p.hand[seat] |= std::uint64_t{1} << dd::card_bit(code / 20, code % 20);
    return p;
}

TEST(CoursewareBridge, TheBooksLinesTakeTheTricksItSaysAndItsWrongLinesFail) {
    for (const PlayedLine& l : LINES) {
        SCOPED_TRACE(l.what);
        dd::Position p = position_of(l.deal, l.trump);
        int won = 0;
        std::istringstream cards(l.cards);
        for (std::string c; cards >> c;) {
            const std::vector<int> code = hand_cards(c);
            const int bit = dd::card_bit(code[0] / 20, code[0] % 20);
            // Legality is tested before the card is played, since the position afterwards no
            // longer shows it. ASSERT ends the whole test here, because the rest of the line would
            // make no sense after a wrong card.
            ASSERT_TRUE(dd::legal_mask(p) >> bit & 1) << c << " may be played";
            const int winner = dd::play(p, bit);
            // Adds one only when the card completes a trick and North or South won it; a winner of
            // 0 means that the trick is still open.
            won += winner && dd::ns(winner);
        }
        // A new search for each line, as bounds remembered under one trump suit would be wrong
        // under another.
        TrickGoalSearch search;
        // The goal is what is still to be won. In the line that throws a heart on the third
        // diamond, HA, DA and DK have won 3 tricks and West trumps the fourth, so the search is
        // asked for 10 - 3 = 7 and must say no. The count in the message is worked out only on a
        // failure.
        EXPECT_EQ(search.can_take(p, l.tricks - won), l.reaches) << won << " tricks won, " << search.tricks(p) << " more to take";
    }
}

// The search agrees with the plain solver where that one can go: endings of the lines above.
TEST(CoursewareBridge, TheSearchAgreesWithThePlainSolverOnTheEndings) {
    int endings = 0;
    for (const PlayedLine& l : LINES) {
        dd::Position p = position_of(l.deal, l.trump);
        std::istringstream cards(l.cards);
        // Legality is not asked again here, since the test above does that for the same table.
        for (std::string c; cards >> c;) {
            const std::vector<int> code = hand_cards(c);
            dd::play(p, dd::card_bit(code[0] / 20, code[0] % 20));
        }
        // Played on, lowest legal card first, to an ending of five tricks; from there every card
        // the seat on play may choose.
        auto left = [&p] {
            // Counts only cards still in the hands. 20 of them with an empty table make the
            // five-trick ending; the longest line above plays 32 cards and arrives there without
            // further play.
            int n = 0;
            for (int seat = 1; seat <= 4; ++seat) n += std::popcount(p.hand[seat]);
            return n;
        };
        while (left() > 20 || p.played != 0) dd::play(p, dd::legal_cards(p).front());
        // Each choice leaves one card on the table, so the comparison also covers positions in the
        // middle of a trick, where the search keeps no bounds for the position itself.
        for (int b : dd::legal_cards(p)) {
            dd::Position next = p;
            const int winner = dd::play(next, b);
            // Both solvers are new for each position, so a wrong bound left over from an earlier
            // one can neither cause nor hide a difference.
            TrickGoalSearch search;
            dd::Solver oracle;
            EXPECT_EQ(search.tricks(next), oracle.ns_tricks(next)) << l.what << " card " << b << " winner " << winner;
            ++endings;
        }
    }
    // Guards against a loop that compares nothing and passes. The table has sixteen lines and each
    // gives at least one legal card, so the count is above 10 while the table keeps its size.
    EXPECT_GT(endings, 10);
}

}  // namespace
