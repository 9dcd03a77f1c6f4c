#pragma once
#include <cstdio>
#include <string>

// Every file the program writes goes through here. The working folder may come from a stranger, so
// nothing is written through a link, into a pipe, a device or a folder: new content goes to a fresh
// file of a short unique name in the target's own folder and is renamed over it, so that a failed write also
// leaves the old file whole.

// Writes bytes as the file of a program name (see path_resolver.h). False when the name is refused,
// the target is not a regular file or the write fails; the old file then stays as it was.
bool write_file_safely(const std::string& name, const std::string& bytes);

// Creates the folders of a program name ("LINES\3") that are missing, one part at a time, each inside
// the working folder and never through a link. True when the whole name is then a folder.
bool make_folders(const std::string& name);

// Opens a program name for appending (the log): created when missing, refused when it is a link, not
// a regular file, or a file with further names elsewhere (a hard link). Null when refused.
std::FILE* open_file_for_appending(const std::string& name);
