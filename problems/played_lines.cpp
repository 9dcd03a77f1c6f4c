/*
 * Keeps a user's saved line of play for a training problem and follows it during the play.
 * load_played_line fills g_played_cards from the file and sets the flags in g_played_line; the
 * hook functions then compare the play with that list, and the forward buttons are enabled only
 * while the two agree and a saved card is left. Play numbers run from 1 to 52, and slot 0 of
 * g_played_cards.card holds the number of cards. The deal must be in g_deal before a line is
 * loaded, since the cards are checked against it.
 */
#include "problems/played_lines.h"

#include "base/app_state.h"
#include "base/path_resolver.h"
#include "base/safe_files.h"
#include "engine/book_state.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "engine/navigation_state.h"
#include "engine/play_state.h"
#include "engine/toolbar_requests.h"
#include "problems/training.h"

PlayedLineState g_played_line;

void reset_played_line_state() { g_played_line = PlayedLineState{}; }

namespace {

// One result byte and the five of HEADER_REST come before the 52 card bytes: 6 + 52 = 58, the file
// size.
constexpr int LINE_HEADER = 6;
constexpr unsigned char RESULT_DEFEATED = 30, RESULT_MADE = 31, RESULT_UNDECIDED = 32;
constexpr unsigned char HEADER_REST[5] = {30, 30, 20, 30, 30};
constexpr int NO_CARD_BYTE = FILE_BYTE_BIAS;  // a card code of 0


// The saved line governs the play: a training problem whose line was read and not left.
bool line_followed() {
    return g_document.mode == DOC_PROBLEM && g_contents_level > 0 && g_played_line.saved_line_found &&
           !g_played_line.line_diverged;
}

// Cards on the table or quitted, from the play record's position.
int cards_played() {
    // Trick 3 at position 2 gives 2 * 4 + 1 = 9 cards. Position 5 or more is a full trick whose
    // number has not moved on yet, so it counts 4.
    int t = g_play.trick_number, p = g_play.trick_position;
    if (t > 13) return 52;
    if (t < 1) return 0;
    return (t - 1) * 4 + (p >= 5 ? 4 : p - 1);
}

int saved_card(int play_number) {
    // Numbers out of range give 0, so callers may ask for cards_played() + 1 even when all 52
    // cards are down.
    return play_number >= 1 && play_number <= 52 ? g_played_cards.card[play_number] : 0;
}

void clear_line() {
    g_played_line.saved_line_found = false;
    for (int i = 1; i <= 52; ++i) g_played_cards.card[i] = 0;
    g_played_cards.card[0] = 0;
}

// A line file fits the open deal: every card byte is "none" or a card some hand was dealt, no card
// twice, and no card after the first gap.
bool line_fits_deal(const std::string& bytes) {
    if (bytes.size() != PLAYED_LINE_FILE_SIZE) return false;
    bool seen[5][15] = {};
    bool ended = false;
    for (int i = 0; i < 52; ++i) {
        const int value = static_cast<unsigned char>(bytes[LINE_HEADER + i]) - FILE_BYTE_BIAS;
        if (value == 0) {
            ended = true;
            continue;
        }
        const int suit = card_code_suit(value), rank = card_code_rank(value);
        // The suit and rank tests must come first: they keep the lookup in seen, and the one in
        // card_owner below, within bounds.
        if (ended || !is_suit(suit) || !is_rank(rank) || seen[suit][rank]) return false;
        if (g_deal.card_owner[suit][rank] == 0) return false;
        seen[suit][rank] = true;
    }
    return true;
}

}  // namespace

std::string played_line_path() {
    if (g_contents_level <= 0 || g_app.user_id.empty() || g_training.problem_file_name.empty()) return {};
    const std::string& name = g_training.problem_file_name;
    // Level 3, problem file P07.DAT and user id ab give LINES\3\P07.ab. A name without a dot is
    // taken whole.
    return "LINES\\" + std::to_string(g_contents_level) + "\\" + name.substr(0, name.find('.')) + "." +
           g_app.user_id;
}

std::string played_line_bytes() {
    std::string out(PLAYED_LINE_FILE_SIZE, static_cast<char>(NO_CARD_BYTE));
    out[0] = static_cast<char>(g_play.contract_defeated ? RESULT_DEFEATED
                               : g_play.contract_made   ? RESULT_MADE
                                                        : RESULT_UNDECIDED);
    for (int i = 0; i < 5; ++i) out[1 + i] = static_cast<char>(HEADER_REST[i]);
    const int played = cards_played();
    for (int n = 1; n <= played; ++n) {
        // Play number 6 is found at trick (6 - 1) / 4 + 1 = 2, position (6 - 1) % 4 + 1 = 2.
        const PlayRecordEntry& e = g_play_record.entry[(n - 1) / 4 + 1][(n - 1) % 4 + 1];
        if (is_suit(e.suit) && is_rank(e.rank))
            out[LINE_HEADER + n - 1] = static_cast<char>(card_code(e.suit, e.rank) + FILE_BYTE_BIAS);
    }
    return out;
}

void save_played_line() {
    if (cards_played() <= 1) return;
    const std::string name = played_line_path();
    if (name.empty()) return;
    // The level's folder is made with the first line saved from it.
    if (!make_folders(name.substr(0, name.rfind('\\')))) return;
    write_file_safely(name, played_line_bytes());
}

void load_played_line() {
    clear_line();
    g_played_line.line_divergence = 0;
    std::string bytes;
    const std::string name = played_line_path();
    // Anything but a whole file that fits the deal counts as no line: the play is never compared with
    // cards the hands cannot play.
    if (name.empty() || !read_whole_file(name, bytes, PLAYED_LINE_FILE_SIZE + 1) || !line_fits_deal(bytes)) {
        g_played_line.line_diverged = true;
        return;
    }
    g_played_line.line_diverged = false;
    g_played_line.saved_line_found = true;
    // line_fits_deal has refused gaps, so the last play number with a card is also the number of
    // cards.
    int count = 0;
    for (int n = 1; n <= 52; ++n) {
        g_played_cards.card[n] = static_cast<unsigned char>(bytes[LINE_HEADER + n - 1]) - FILE_BYTE_BIAS;
        if (g_played_cards.card[n] != 0) count = n;
    }
    g_played_cards.card[0] = count;
}

bool saved_line_next_card(int& suit, int& rank) {
    if (!line_followed()) return false;
    const int code = saved_card(cards_played() + 1);
    if (code == 0) return false;
    suit = card_code_suit(code);
    rank = card_code_rank(code);
    return is_suit(suit) && is_rank(rank);
}


void played_line_play_reset_in_problems() {
    g_played_line.line_diverged = false;
    g_played_line.line_divergence = 0;
    // A line needs at least two cards to be followed, the same minimum that save_played_line
    // writes.
    if (!g_played_line.saved_line_found || saved_card(1) == 0 || saved_card(2) == 0) g_played_line.line_diverged = true;
}

void played_line_card_committed_in_problems(int play_number, int code) {
    if (!line_followed()) return;
    // Only the first departure is noted, because line_followed() is false from then on. Playing
    // the saved card again later does not rejoin the line; taking back does.
    if (saved_card(play_number) != code) {
        g_played_line.line_diverged = true;
        g_played_line.line_divergence = play_number;
    }
}

void played_line_taken_back_in_problems(int next_play_number) {
    // line_followed() will not do as the test here, since a line that was left must still get
    // through to be rejoined.
    if (g_document.mode != DOC_PROBLEM || g_contents_level <= 0 || !g_played_line.saved_line_found) return;
    PlayedLineState& s = g_played_line;
    // With the line left at card 9, taking back until card 9 is next removes the odd card and
    // rejoins the line; stopping with card 10 next does not.
    if (s.line_diverged && s.line_divergence > 0 && next_play_number <= s.line_divergence) {
        s.line_diverged = false;
        s.line_divergence = 0;
    }
    // The play stands at the end of the saved cards. With 20 saved and card 21 next, the
    // divergence becomes 20, so taking back one more card rejoins the line by the test above.
    if (!s.line_diverged && saved_card(next_play_number) == 0) {
        s.line_diverged = true;
        s.line_divergence = next_play_number - 1;
    }
    played_line_update_forward_buttons_in_problems();
}

void played_line_update_forward_buttons_in_problems() {
    if (g_document.mode != DOC_PROBLEM || g_book.open) return;
    const bool decided = g_play.contract_made || g_play.contract_defeated;
    const bool on = line_followed() && g_play.trick_number <= 13 && !decided && saved_card(cards_played() + 1) != 0;
    enable_nav_button(NAV_FORWARD, on);
    enable_nav_button(NAV_END, on);
}


void install_played_line_hooks() {
    g_played_line_hooks.played_line_card_committed = played_line_card_committed_in_problems;
    g_played_line_hooks.played_line_play_reset = played_line_play_reset_in_problems;
    g_played_line_hooks.played_line_taken_back = played_line_taken_back_in_problems;
    g_played_line_hooks.played_line_update_forward_buttons = played_line_update_forward_buttons_in_problems;
}
