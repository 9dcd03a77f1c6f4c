#pragma once
#include <string>
#include <string_view>

// Texts of the program are written in UTF-8 in the source and used as document bytes: code page
// 1252, or 1250 for Polish.
std::string to_code_page(std::string_view utf8, int code_page);
// The code page of a language id (10 is Polish).
int code_page_of_language(int language);
// A byte's letter upper-cased in the code page: accented letters too, so that "\xE4" and "\xC4" are one
// letter in 1252.
char upper_in_code_page(char c, int code_page);
