#pragma once
#include <string>

#include "engine/deal_types.h"
#include "platform/geometry.h"
#include "platform/window.h"

// The inline questions of a movie page: what the LB record asked, how far the answering has come, where the
// painter put the answerable parts, and the author's comments and videos for the answers.

enum QuestionKind : int {
    QUESTION_NONE = 0,
    QUESTION_CALL = 1,
    QUESTION_CARD = 3,
    QUESTION_POINTS = 5,
    QUESTION_HAND = 6,
    QUESTION_YES_NO = 9,
    QUESTION_CHOICE = 13,
    QUESTION_CARD_ENTRY = 99,  // the user-entry mode's card question; nothing asks it
};

enum PointType : int { POINTS_TOTAL = 0, POINTS_HIGH_CARD = 1, POINTS_DISTRIBUTION = 2 };
enum DistributionMethod : int { DIST_LONG = 1, DIST_SHORT_531 = 2 };

inline constexpr int QUESTION_SLOTS = 5;
inline constexpr int QUESTION_HAND_CARDS = 13;
// Slot 0's texts may run on into the room of the empty slots behind it.
inline constexpr std::size_t QUESTION_PROMPT_MAX = 249;
inline constexpr std::size_t QUESTION_CHOICES_MAX = 249;
inline constexpr std::size_t QUESTION_ANSWER_MAX = 99;
inline constexpr std::size_t QUESTION_FEEDBACK_MAX = 207;
inline constexpr int QUESTION_LABELS_MAX = 8;
inline constexpr std::size_t QUESTION_LABEL_CHARS = 49;

inline constexpr int ANSWER_COMMENT_MAX = 9;
inline constexpr std::size_t ANSWER_COMMENT_CHARS = 49;
inline constexpr std::size_t ANSWER_VIDEO_LIST_CHARS = 999;

// The author's comments on right and wrong answers and the videos of foreseen wrong answers.
struct AnswerComments {
    std::string right[ANSWER_COMMENT_MAX];
    int right_last = -1;  // index of the last right-answer comment, -1 none
    std::string wrong[ANSWER_COMMENT_MAX];
    int wrong_last = -1;
    std::string video_list;  // AS: each wrong answer followed directly by its video file's name
};
extern AnswerComments g_answer_comments;

struct QuestionSlot {
    int kind = QUESTION_NONE;
    std::string prompt;
    std::string choices;  // labels separated by '|'
    std::string answer;
    int cards[2][QUESTION_HAND_CARDS] = {};  // CardCode suit x 20 + rank, 0 none
    int hand_present[2] = {};
    int point_type = POINTS_TOTAL;
    int distribution_method = DIST_LONG;
    int inline_flag = 1;
};

struct QuestionSet {
    QuestionSlot slot[QUESTION_SLOTS];
    int current = -1;  // the question being asked, -1 none
    int last = -1;     // the last question of the set, -1 none
    // Of the current question's hand, per suit 1..4 with the totals at 0 (hand evaluation).
    int high_card_points[5] = {};
    int distribution_points[5] = {};
};

struct QuestionState {
    int active = 0;        // a question is painted and can be answered
    int verdict = 0;       // -1 wrong, 0 open, 1 right or revealed
    int explain = 0;       // posed with '>': a right answer continues the movie
    std::string feedback;  // verdict, comment or revealed answer, at most 207 bytes
    int feedback_suit_codes = 0;  // the feedback holds "@S" and the like, drawn as suit symbols
    int card_answered = 0;        // a card question was answered right
    int number_base = 0;          // the points question's right value
    int random_offset = 0;        // how many buttons lie below the right one
    int evaluated_seat = SOUTH;       // the seat whose hand a points question counts (0 also South)
    // Moves on with every question posed, so that the answer's follow-up can tell that the movie has posed
    // another one meanwhile.
    unsigned generation = 0;
};

// Where the painter put the answerable parts of the box, and where the mouse is over them.
inline constexpr int QUESTION_CHOICE_AREAS = 16;
struct QuestionHitAreas {
    platform::Rect choice[QUESTION_CHOICE_AREAS] = {};  // cards of a card question, hands, or buttons
    int last_choice = -1;                              // index of the last area recorded, -1 none
    char accelerator[QUESTION_CHOICE_AREAS] = {};       // upper-cased mnemonic letter of a button, 0 none
    platform::Rect tell_me{0, 0, 0, -1};               // top 0 and bottom -1 while not shown
    int hovered = -1;
    int pressed = -1;
    int chosen = -1;
    int tell_me_hover = -1;  // 1 or -1
    int tell_me_press = -1;
    int chosen_hand = -1;    // -2 once the box window has gone
    int capture = 0;         // a press on the box waits for its release
};

// The author's words for the answers of the page (AC, AI) and the videos of foreseen wrong answers (AS).

extern QuestionSet g_question_set;
extern QuestionState g_question_state;
extern QuestionHitAreas g_question_hits;
// The hidden "Question box" window that a question-box link keeps, null while there is none.
extern platform::Window* g_question_box;
// Whether the question box window stands.
bool question_box_open();

// Every question record back to its start (no window is destroyed).
void reset_question_state();
// Both comment lists to a single empty comment and no videos (page runs, resets, new deals).
void reset_answer_comments();
// An AC or AI argument: texts separated by '^', at most nine, each kept to 49 characters (a longer one its
// first 48 and its last).
void store_answer_comments(bool right, const std::string& argument);
// An AS argument, kept to 999 characters.
void store_wrong_answer_videos(const std::string& argument);

// The current question slot, or null when none is being asked.
const QuestionSlot* current_question();
// An inline question of the current question set is open.
bool question_set_open();
QuestionSlot* current_question_mut();
