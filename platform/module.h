#pragma once
#include <string>

// Parts of the program that live in a library of their own, loaded on first use so that a run which
// never needs them never maps them (the web page host and the engine beneath it).
namespace platform {

// The folder of the running program.
std::string program_folder();
// Loads the library `file` from `folder` (the program's own folder when empty; never a search path)
// and gives back the address of `symbol`, or null with the reason in *error. A loaded library stays
// for the run.
void* program_module_symbol(const std::string& folder, const std::string& file, const char* symbol,
                            std::string* error);
// A library that shares GL contexts with the application (the web engine) needs this before it loads.
void prepare_gl_sharing();
// Whether a library whose file name holds `part` is mapped into the process.
bool library_mapped(const std::string& part);

}  // namespace platform
