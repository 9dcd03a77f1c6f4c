#pragma once
#include <string>

#include "engine/question_state.h"
#include "platform/geometry.h"

struct LessonPageInputs;
struct PageFonts;
struct PageDrawList;

// What the question box of a lesson page reads, gathered with the page's other inputs.
struct QuestionBoxInputs {
    QuestionSlot slot;
    int verdict = 0;
    std::string feedback;
    int feedback_suit_codes = 0;
    int number_base = 0;
    int random_offset = 0;
    int high_card_points[5] = {};
    int distribution_points[5] = {};
    int language = 3;
    char rank_letters[16] = " 123456789TJQKA";
    platform::Color deal_colour{0, 128, 0};     // "Deal"
    platform::Color auction_colour{255, 255, 0};  // "Auction"
    platform::Color names_colour{192, 192, 192};  // "Names"
    int card_width = 71;
    int card_height = 96;
    int deck = 1;
};
// Reads them from the program's state.
void gather_question_box_inputs(QuestionBoxInputs& q);

// The box rectangle of the inline question on the page P, and its height H (the fractions of the box are
// fractions of H).
platform::Rect question_box_rect(const LessonPageInputs& in, const platform::Rect& P, int* H);

// Lays the box of the current question out into out and records its answerable areas in hits (whose hover,
// press and choice are read). Returns the box as laid out: choice buttons in several rows raise its top.
platform::Rect lay_out_question_box(const LessonPageInputs& in, const PageFonts& fonts, const platform::Rect& P,
                          QuestionHitAreas& hits, PageDrawList& out);

// The Tell-me button's text in a language (code-page bytes, '&' before its mnemonic).
std::string tell_me_text(int language);
