#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/play_hooks.h"
#include "engine/question_answers.h"
#include "engine/question_state.h"
#include "platform/window.h"

// Inline questions: posing them from the LB record, answering them with the mouse and the keys, checking
// the answers, counting points, telling the answer and the feedback that follows.

// ---- Posing ----

// What an LB argument asks for.
struct ParsedQuestion {
    enum Form { NOTHING, LINK, QUESTION } form = NOTHING;
    int explain = 0;      // the argument began with '>'
    char letter = 0;      // the kind letter, upper-cased
    QuestionSlot slot;    // kind, texts and hands; the point type and method of a points question
};
// Reads an LB argument (no state is touched).
ParsedQuestion parse_question_argument(std::string_view argument);
// The answer of the question names something its box offers: a question whose answer the reader
// could never give (no answer, a choice past the last label, a call or card that is not readable or
// not in the hand, a hand other than the two given) is not posed.
bool question_can_be_answered(const QuestionSlot& q);
// Reads a hand field of an LB argument from pos: suit letters and file rank letters, anything else skipped,
// at most 13 cards. The suit carries on from *suit. Returns where the field ended (behind its '^', or behind
// the character after the 13th card of the first hand).
std::size_t read_question_hand(std::string_view argument, std::size_t pos, bool first_hand, int* suit,
                               int cards[QUESTION_HAND_CARDS], int* present);

// Poses the inline question of the LB stop the movie halted at (its argument is g_tag_argument), or follows
// the argument as a file link.
void movie_pose_question();
// A question set shows a question after the current one / the current one is not its first.
bool question_set_has_next();
bool question_set_past_first();
// Sends a command to the question box (101 next question, 103 previous question).
void question_box_command(unsigned command);
// Gives the keyboard focus to the question box while one is open.
void set_question_box_focus();
// Destroys the question box window while one is open.
void destroy_question_box();
// A question that is answered with a card waits for its answer.
bool card_question_pending();
// A question-box link (".BOX") gives the current question of the set posed by the page a window.
void pose_question_box_link();
// The question-box link (a ".BOX" file link): the current question gets its hidden "Question box" window.
void question_box_link();

// What the bidding box asks of the current question.
bool question_answered_right();
void reset_question_choice();
void clear_question_feedback();

// ---- Input ----

// 100 Tell me; 500 + i choice i (500 Yes, 501 No); 101 and 103 the next and previous question of the set.
inline constexpr int QUESTION_CMD_TELL_ME = 100;
inline constexpr int QUESTION_CMD_NEXT = 101;
inline constexpr int QUESTION_CMD_PREVIOUS = 103;
inline constexpr int QUESTION_CMD_CHOICE = 500;

// ---- Checking ----



// ---- Hand evaluation and Tell me ----


// ---- Feedback ----


// Gives the folders below their answers to the requests of engine/play_hooks.h.
void install_question_hooks();
// The answers it installs.
void reset_question_set_in_lessons();
void close_question_in_lessons();
void close_question_box_in_lessons();

