#pragma once
#include <string>

// Opens a document by its name under the working folder and shows it. 1 done, 0 not opened.
int open_document(const std::string& name);
