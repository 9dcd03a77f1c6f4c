// The logging configuration "DebugConfig.txt" as start-up reads it: open the log, write start-up's
// version line, close it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz_support.h"
#include "base/logging.h"

namespace {

// "LOGFILE" names any file the user can write, by design; a fuzz run must only ever write inside its own
// folder, so inputs naming a log file elsewhere (or anything but a plain name) are left out.
bool names_only_local_log_files(std::string_view bytes) {
    constexpr std::string_view key = "LOGFILE=";
    size_t pos = 0;
    while (pos <= bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        if (line.substr(0, key.size()) == key) {
            std::string_view value = line.substr(key.size());
            if (value.find('/') != std::string_view::npos || value.find("..") != std::string_view::npos)
                return false;
        }
        pos = end + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::WorkingFolder folder;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!names_only_local_log_files(bytes)) return -1;

    folder.clear();
    folder.write("DebugConfig.txt", bytes);
    LogConfig cfg;
    log_open("DebugConfig.txt", cfg);
    if (cfg.log_path.size() > 259 || cfg.user_name.size() > 127) {
        std::fprintf(stderr, "fuzz: configuration values longer than their fields\n");
        std::abort();
    }
    log_write(cfg, "app_main", __LINE__, -3, "GEN", "%s", "Linux 6.1 ");
    log_write(cfg, "app_main", __LINE__, 0, "GEN", "");
    log_close(cfg);
    if (cfg.log_file) {
        std::fprintf(stderr, "fuzz: log still open after log_close\n");
        std::abort();
    }
    return 0;
}
