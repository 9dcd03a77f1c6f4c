#pragma once
#include <string>

#include "engine/question_state.h"
#include "platform/geometry.h"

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
