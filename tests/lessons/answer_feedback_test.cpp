// Which author's video a wrong answer plays, and the names of the feedback sounds.
#include <gtest/gtest.h>

#include <string>

#include "lessons/questions.h"
#include "lessons/answer_feedback.h"
#include "base/language.h"

namespace {

// Only the kind is set; the other slot fields keep their defaults, so a row's expected video can
// depend on nothing else in the slot.
QuestionSlot of_kind(int kind) {
    QuestionSlot q;
    q.kind = kind;
    return q;
}

// Rows fill this by position, so a new or moved field shifts the values in each row below. Fields
// that a question kind has no use for hold 0 or -1.
struct VideoCase {
    const char* name;
    int kind;
    std::string list;
    int chosen, card, level, strain, language;
    std::string video;
};

class WrongAnswerVideos : public ::testing::TestWithParam<VideoCase> {};

// The row's name is streamed in so that a failure shows its original wording, spaces and
// apostrophes included.
TEST_P(WrongAnswerVideos, MatchTheAnswer) {
    const VideoCase& c = GetParam();
    EXPECT_EQ(wrong_answer_video(c.list, of_kind(c.kind), c.chosen, c.card, c.level, c.strain, c.language), c.video)
        << c.name;
}

// A card is suit * 20 + rank, with spades 1, hearts 2, diamonds 3 and the ace as rank 14: the
// heart king is 2 * 20 + 13 = 53.
constexpr int H2 = 2 * 20 + 2;
constexpr int HK = 2 * 20 + 13;
constexpr int DK = 3 * 20 + 13;
constexpr int HT = 2 * 20 + 10;

// Each list entry is a key with the file name straight after it. Level 2 with strain 2 makes the
// key 2H, so "2Hhearts.mpg" gives "hearts.mpg"; a key with no entry gives an empty string. At
// level 0 the strain picks the call instead: 1 pass, 2 double, 3 redouble. Choices count from 0
// but their keys from 1, so chosen 1 finds "2second.mpg".
INSTANTIATE_TEST_SUITE_P(
    Feedback, WrongAnswerVideos,
    ::testing::Values(
        VideoCase{"two hearts", QUESTION_CALL, "2Dno.mpg,2Hhearts.mpg", -1, 0, 2, 2, LANG_ENGLISH, "hearts.mpg"},
        VideoCase{"two diamonds", QUESTION_CALL, "2Hhearts.mpg", -1, 0, 2, 3, LANG_ENGLISH, ""},
        VideoCase{"strain letters in either case", QUESTION_CALL, "3nnt.mpg", -1, 0, 3, 0, LANG_ENGLISH, "nt.mpg"},
        VideoCase{"notrump stored as 5", QUESTION_CALL, "3Nnt.mpg", -1, 0, 3, 5, LANG_ENGLISH, "nt.mpg"},
        VideoCase{"pass", QUESTION_CALL, "1Sone.mpg,Ppass.mpg", -1, 0, 0, 1, LANG_ENGLISH, "pass.mpg"},
        VideoCase{"double is D", QUESTION_CALL, "Ddouble.mpg", -1, 0, 0, 2, LANG_ENGLISH, "double.mpg"},
        VideoCase{"redouble is R", QUESTION_CALL, "Ddouble.mpg,Rre.mpg", -1, 0, 0, 3, LANG_ENGLISH, "re.mpg"},
        VideoCase{"the heart king", QUESTION_CARD, "DKd.mpg,HKh.mpg", 0, HK, -1, -1, LANG_ENGLISH, "h.mpg"},
        VideoCase{"the diamond king", QUESTION_CARD, "HKh.mpg", 0, DK, -1, -1, LANG_ENGLISH, ""},
        VideoCase{"card letters in either case", QUESTION_CARD, "h2low.mpg", 0, H2, -1, -1, LANG_ENGLISH, "low.mpg"},
        VideoCase{"the ten's letter of the language", QUESTION_CARD, "HTten.mpg", 0, HT, -1, -1, LANG_ENGLISH,
                  "ten.mpg"},
        VideoCase{"a German king is K", QUESTION_CARD, "HKkoenig.mpg", 0, HK, -1, -1, LANG_GERMAN, "koenig.mpg"},
        VideoCase{"a Danish ace is E", QUESTION_CARD, "SEes.mpg,SAace.mpg", 0, 1 * 20 + 14, -1, -1, LANG_DANISH,
                  "es.mpg"},
        VideoCase{"the second choice", QUESTION_CHOICE, "1first.mpg,2second.mpg", 1, 0, -1, -1, LANG_ENGLISH,
                  "second.mpg"},
        VideoCase{"the third choice unforeseen", QUESTION_CHOICE, "1first.mpg,2second.mpg", 2, 0, -1, -1, LANG_ENGLISH,
                  ""},
        VideoCase{"hands have no videos", QUESTION_HAND, "1first.mpg", 0, 0, -1, -1, LANG_ENGLISH, ""},
        VideoCase{"an empty list", QUESTION_CALL, "", -1, 0, 2, 2, LANG_ENGLISH, ""},
        VideoCase{"empty entries are passed over", QUESTION_CHOICE, ",,1a.mpg", 0, 0, -1, -1, LANG_ENGLISH, "a.mpg"}),
    [](const ::testing::TestParamInfo<VideoCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs unique names, so
        // two rows must differ in more than punctuation. The cast keeps isalnum defined for
        // negative chars.
        std::string n;
        for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

TEST(FeedbackSounds, AreNamedAsTheSoundFilesAre) {
    EXPECT_EQ(feedback_sound_name(true, 0), "sounds\\win0");
    EXPECT_EQ(feedback_sound_name(false, 8), "sounds\\lose8");
}

}  // namespace
