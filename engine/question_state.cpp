/*
 * Owns the global records of the inline questions and of the author's answer comments, and resets
 * them together. Other code reaches the question being asked through current_question, which turns
 * the index in g_question_set into a pointer or null.
 */
#include "engine/question_state.h"

AnswerComments g_answer_comments;
QuestionSet g_question_set;
QuestionState g_question_state;
QuestionHitAreas g_question_hits;
platform::Window* g_question_box = nullptr;

void reset_question_state() {
    g_question_set = QuestionSet{};
    g_question_state = QuestionState{};
    g_question_hits = QuestionHitAreas{};
    reset_answer_comments();
    g_question_box = nullptr;
}

void reset_answer_comments() { g_answer_comments = AnswerComments{}; }

// "Good^Fine" fills entries 0 and 1 and sets the last index to 1; an empty argument stores one
// empty comment, index 0. Text after the ninth comment is dropped.
void store_answer_comments(bool right, const std::string& argument) {
    std::string* list = right ? g_answer_comments.right : g_answer_comments.wrong;
    int n = 0;
    std::size_t start = 0;
    while (n < ANSWER_COMMENT_MAX) {
        std::size_t end = argument.find('^', start);
        std::string text = argument.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A long comment keeps its beginning and its last character (its full stop, as a rule).
        if (text.size() > ANSWER_COMMENT_CHARS) text = text.substr(0, ANSWER_COMMENT_CHARS - 1) + text.back();
        list[n++] = text;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Clears what a longer earlier list left behind.
    for (int i = n; i < ANSWER_COMMENT_MAX; ++i) list[i].clear();
    (right ? g_answer_comments.right_last : g_answer_comments.wrong_last) = n - 1;
}

void store_wrong_answer_videos(const std::string& argument) {
    g_answer_comments.video_list = argument.substr(0, ANSWER_VIDEO_LIST_CHARS);
}

const QuestionSlot* current_question() {
    const int i = g_question_set.current;
    return i >= 0 && i < QUESTION_SLOTS ? &g_question_set.slot[i] : nullptr;
}

// The range check covers -1, so callers must test for null.
QuestionSlot* current_question_mut() {
    const int i = g_question_set.current;
    return i >= 0 && i < QUESTION_SLOTS ? &g_question_set.slot[i] : nullptr;
}

bool question_box_open() { return platform::is_window(g_question_box); }

// An active question is not enough: its slot must exist and be inline. movie_position reports
// question -1 whenever this is false.
bool question_set_open() {
    const QuestionSlot* q = current_question();
    return g_question_state.active == 1 && q && q->inline_flag == 1;
}
