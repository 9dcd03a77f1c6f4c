#pragma once
#include <string>

#include "engine/question_state.h"
#include "lessons/question_box_inputs.h"
#include "platform/geometry.h"

struct LessonPageInputs;
struct PageFonts;
struct PageDrawList;

// The box rectangle of the inline question on the page P, and its height H (the fractions of the box are
// fractions of H).
platform::Rect question_box_rect(const LessonPageInputs& in, const platform::Rect& P, int* H);

// Lays the box of the current question out into out and records its answerable areas in hits (whose hover,
// press and choice are read). Returns the box as laid out: choice buttons in several rows raise its top.
platform::Rect lay_out_question_box(const LessonPageInputs& in, const PageFonts& fonts, const platform::Rect& P,
                          QuestionHitAreas& hits, PageDrawList& out);

// The Tell-me button's text in a language (code-page bytes, '&' before its mnemonic).
std::string tell_me_text(int language);
