#pragma once
#include <string>

#include "platform/shell_open.h"

// The user's say before a document of the working folder goes to a program of the desktop: asked
// once for the folder, in a box naming the file and its kind, and saying so when that kind can carry
// scripts or macros. True when the user agreed (now or earlier in this folder).
bool desktop_consent_given(const std::string& file_name, const platform::DocumentJudgement& judged);

// The question's caption and text in a language (English where the program has no table of its own),
// UTF-8.
std::string desktop_consent_caption(int language);
std::string desktop_consent_text(int language, const std::string& file_name, const platform::DocumentJudgement& judged);
