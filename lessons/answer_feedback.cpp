// What follows a checked answer: the movie moves on, the author's video for a foreseen wrong answer or a
// short sound, and an author's comment in place of the verdict.
#include "lessons/answer_feedback.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/language.h"
#include "base/path_resolver.h"
#include "base/random.h"
#include "base/text_case.h"
#include "base/user_profile.h"
#include "engine/auction.h"
#include "engine/deal_types.h"
#include "engine/document_state.h"
#include "lessons/links.h"
#include "lessons/navigation.h"
#include "platform/sound.h"

namespace {

// Answers a checked question with a page move, a video or a sound, and picks the author's comment
// to show. play_result_feedback takes one path: a right answer with st.explain set moves on, a
// wrong one is looked up in the author's video list, and what is left gets a random win or lose
// sound. The lookup splits the list at commas and compares entry by entry with the reader's answer
// until one matches. pick_random_comment works apart from this, on the verdict in
// g_question_state, which play_result_feedback clears when it moves on.
bool sound_on() { return g_display_options.sound == 1; }

// A feedback sound is a second or two: anything far larger is not one.
constexpr std::uint64_t WAVE_FILE_MAX = 16u * 1024u * 1024u;
constexpr std::size_t WAVE_HEADER_SIZE = 36;

unsigned little16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8;
}

// The player only ever gets what it plays: a RIFF wave of PCM or float samples that starts with its
// format chunk, of a sound's size. A script, a playlist or a program named ".wav" never reaches it.
bool plausible_wave(const std::string& name) {
    std::string head;
    std::uint64_t size = 0;
    if (!read_file_range(name, 0, WAVE_HEADER_SIZE, head, &size)) return false;
    if (size > WAVE_FILE_MAX || head.size() < WAVE_HEADER_SIZE) return false;
    if (head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0 || head.compare(12, 4, "fmt ") != 0)
        return false;
    const unsigned format = little16(head, 20), channels = little16(head, 22), bits = little16(head, 34);
    const bool known_format = format == 1 || format == 3 || format == 0xFFFE;
    return known_format && channels >= 1 && channels <= 8 && bits >= 8 && bits <= 32 && bits % 8 == 0;
}

// Plays a wave file by its name, with or without its ".wav"; a missing file, or one that is no sound,
// plays nothing.
void play_wave_named(const std::string& name) {
    for (const std::string& candidate : {name, name + ".wav"}) {
        if (!file_exists(candidate)) continue;
        if (!plausible_wave(candidate)) return;
        if (auto p = resolve_regular_file(candidate)) platform::play_wave(p->string());
        return;
    }
}

// The length of the wrong answer an AS entry starts with when it is the reader's answer, 0 otherwise.
std::size_t matching_answer_length(const std::string& entry, const QuestionSlot& q, int chosen, int card_code,
                                   int level, int strain, int language) {
    if (entry.empty()) return 0;
    switch (q.kind) {
        case QUESTION_CHOICE:
            // Choices count from 0 and the list from '1', so chosen 2 matches an entry such as
            // "3clip". One digit can name nine choices at most.
            return chosen >= 0 && chosen < 9 && entry[0] == '1' + chosen ? 1 : 0;
        case QUESTION_CARD: {
            const int suit = card_code_suit(card_code), rank = card_code_rank(card_code);
            if (!is_suit(suit) || !is_rank(rank) || entry.size() < 2) return 0;
            const char rank_letter = rank_letters_of(language)[rank];
            return upper_ascii(entry[0]) == " SHDC"[suit] && upper_ascii(entry[1]) == upper_ascii(rank_letter) ? 2 : 0;
        }
        case QUESTION_CALL: {
            const char c = upper_ascii(entry[0]);
            if (level == 0) {
                // At level 0 the strain holds the pass, double or redouble, and one letter names
                // it.
                if ((strain == CALL_PASS && c == 'P') || (strain == CALL_DOUBLE && c == 'D') ||
                    (strain == CALL_REDOUBLE && c == 'R'))
                    return 1;
                return 0;
            }
            if (level < 1 || level > 7 || entry.size() < 2 || c != '0' + level) return 0;
            const int s = strain == NOTRUMP_FILE ? NOTRUMP : strain;
            // Index 0 is the N of notrump. Level 2 with strain 2 matches "2H" and gives 2, the
            // number of characters to cut off.
            return s >= 0 && s <= 4 && upper_ascii(entry[1]) == "NSHDC"[s] ? 2 : 0;
        }
        default:
            return 0;
    }
}

// An author's comment may name suits as "@S" and the like.
int has_suit_code(const std::string& t) {
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const char c = upper_ascii(t[i + 1]);
        if (t[i] == '@' && (c == 'S' || c == 'H' || c == 'D' || c == 'C')) return 1;
    }
    return 0;
}

}  // namespace

std::string feedback_sound_name(bool right, int n) {
    return std::string(right ? "sounds\\win" : "sounds\\lose") + std::to_string(n);
}

std::string wrong_answer_video(const std::string& list, const QuestionSlot& q, int chosen, int card_code, int level,
                               int strain, int language) {
    std::size_t pos = 0;
    while (pos < list.size()) {
        std::size_t end = list.find(',', pos);
        if (end == std::string::npos) end = list.size();
        const std::string entry = list.substr(pos, end - pos);
        const std::size_t n = matching_answer_length(entry, q, chosen, card_code, level, strain, language);
        // The first match wins. An entry with nothing after the answer gives an empty string,
        // which play_result_feedback treats like no match.
        if (n > 0) return entry.substr(n);
        pos = end + 1;
    }
    return std::string();
}

void play_result_feedback(int right) {
    QuestionState& st = g_question_state;
    const bool problem = g_document.mode == DOC_PROBLEM;
    if (right && st.explain && !problem) {
        nav_next();
        st.verdict = 0;
        return;
    }
    if (!right && !problem) {
        if (const QuestionSlot* q = current_question()) {
            const int chosen = g_question_hits.chosen;
            const int card = chosen >= 0 && chosen < QUESTION_HAND_CARDS ? q->cards[0][chosen] : 0;
            const std::string video = wrong_answer_video(g_answer_comments.video_list, *q, chosen, card,
                                                         g_auction.entry_level, g_auction.entry_strain, g_language);
            if (!video.empty()) {
                // With the sound off, a foreseen wrong answer plays neither its video nor the
                // losing sound.
                if (sound_on()) follow_link(video, LINK_FILE_COMMAND, LINK_VIDEO);
                return;
            }
        }
    }
    if (!sound_on()) return;
    play_wave_named(feedback_sound_name(right != 0, random_value() % 9));
}

void pick_random_comment() {
    QuestionState& st = g_question_state;
    const AnswerComments& c = g_answer_comments;
    if (st.verdict != 1 && c.wrong_last >= 1) {
        // wrong_last is an index, not a count: 4 gives a remainder by 5, so 0 to 4. The min holds
        // the index to ANSWER_COMMENT_MAX - 1, and a last index below 1 leaves the feedback as it
        // was.
        st.feedback = c.wrong[random_value() % (std::min(c.wrong_last, ANSWER_COMMENT_MAX - 1) + 1)];
        st.feedback_suit_codes = has_suit_code(st.feedback);
    } else if (st.verdict == 1 && c.right_last >= 1) {
        st.feedback = c.right[random_value() % (std::min(c.right_last, ANSWER_COMMENT_MAX - 1) + 1)];
        st.feedback_suit_codes = has_suit_code(st.feedback);
    }
}
