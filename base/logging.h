#pragma once
#include <cstdio>
#include <string>

struct LogConfig {
    bool debug = false;
    bool log_everything = false;
    std::string log_path;   // at most 259 characters
    std::FILE* log_file = nullptr;
    std::string user_name;  // at most 127 characters
};

extern LogConfig g_log;
// Closes an open log (with its closing banner) and forgets the configuration.
void reset_log_state();

// Reads the configuration file (a path under the working folder) and writes the opening banner.
void log_open(const std::string& config_name, LogConfig& cfg);
void log_write(LogConfig& cfg, const char* source, int line, int status, const char* module, const char* format,
               const char* a1 = nullptr, const char* a2 = nullptr, const char* a3 = nullptr,
               const char* a4 = nullptr);
void log_close(LogConfig& cfg);
const char* error_code_name(int status);
void log_set_user(LogConfig& cfg, const std::string& name);
// The user name as it may stand in a line: letters, digits, blanks and "._-" only.
std::string log_user_name(const std::string& text);
void log_self_test();
// Formats one line as written (without the trailing line break), for the given UTC time.
std::string format_log_line(const LogConfig& cfg, const char* source, int line, int status, const char* module,
                            const std::string& message, long long epoch_ms);


// Why a reader refused its input: the field it stopped at, the reason, and where in the reader
// this was decided. Readers that are handed bytes do not know their file's name: they give this
// back, and the caller that opened the file logs it.
struct FileRefusal {
    const char* field = nullptr;  // none: nothing was refused
    const char* reason = nullptr;
    const char* source = "";
    int line = 0;
    bool noted() const { return field != nullptr; }
};
FileRefusal file_refusal(const char* field, const char* reason,
                         const char* source = __builtin_FILE(), int line = __builtin_LINE());
// One line (status -1, module "FILE") naming the file, the field and the reason; nothing when
// nothing was refused or the log is off.
void log_file_refusal(const std::string& file, const FileRefusal& why);
