/*
 * Writes a line-based log whose settings come from a small key=value file. Opening reads the
 * settings, opens the log file and writes a banner; each later write expands its message, puts it
 * behind fixed columns for module, source, time and status, and flushes it. An open file handle in
 * the configuration is what turns logging on: without one, writes do nothing. Readers that refuse
 * a file describe the reason in a small record, which is logged here under the file's name.
 */
#include "base/logging.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <vector>

#include "base/path_resolver.h"
#include "base/safe_files.h"

LogConfig g_log;

namespace {

constexpr std::size_t LOG_CONFIG_READ_MAX = 8u * 1024u;

struct ErrorCodeRow {
    int code;
    const char* name;
};

// Status codes and their names; the last row answers every code not listed.
constexpr ErrorCodeRow kErrorCodes[] = {
    {0, "SUCCESS"},
    {-1, "ERROR"},
    {-3, "TRACE"},
    {10000, "WSABASEERR"},
    {10004, "WSAEINTR"},
    {10009, "WSAEBADF"},
    {10013, "WSAEACCES"},
    {10014, "WSAEFAULT"},
    {10022, "WSAEINVAL"},
    {10024, "WSAEMFILE"},
    {10035, "WSAEWOULDBLOCK"},
    {10036, "WSAEINPROGRESS"},
    {10037, "WSAEALREADY"},
    {10038, "WSAENOTSOCK"},
    {10039, "WSAEDESTADDRREQ"},
    {10040, "WSAEMSGSIZE"},
    {10041, "WSAEPROTOTYPE"},
    {10042, "WSAENOPROTOOPT"},
    {10043, "WSAEPROTONOSUPPORT"},
    {10044, "WSAESOCKTNOSUPPORT"},
    {10045, "WSAEOPNOTSUPP"},
    {10046, "WSAEPFNOSUPPORT"},
    {10047, "WSAEAFNOSUPPORT"},
    {10048, "WSAEADDRINUSE"},
    {10049, "WSAEADDRNOTAVAIL"},
    {10050, "WSAENETDOWN"},
    {10051, "WSAENETUNREACH"},
    {10052, "WSAENETRESET"},
    {10053, "WSAECONNABORTED"},
    {10054, "WSAECONNRESET"},
    {10055, "WSAENOBUFS"},
    {10056, "WSAEISCONN"},
    {10057, "WSAENOTCONN"},
    {10058, "WSAESHUTDOWN"},
    {10059, "WSAETOOMANYREFS"},
    {10060, "WSAETIMEDOUT"},
    {10061, "WSAECONNREFUSED"},
    {10062, "WSAELOOP"},
    {10063, "WSAENAMETOOLONG"},
    {10064, "WSAEHOSTDOWN"},
    {10065, "WSAEHOSTUNREACH"},
    {10066, "WSAENOTEMPTY"},
    {10067, "WSAEPROCLIM"},
    {10068, "WSAEUSERS"},
    {10069, "WSAEDQUOT"},
    {10070, "WSAESTALE"},
    {10071, "WSAEREMOTE"},
    {10091, "WSASYSNOTREADY"},
    {10092, "WSAVERNOTSUPPORTED"},
    {10093, "WSANOTINITIALISED"},
    {10102, "WSAENOMORE"},
    {10103, "WSAECANCELLED"},
    {10104, "WSAEINVALIDPROCTABLE"},
    {10105, "WSAEINVALIDPROVIDER"},
    {10106, "WSAEPROVIDERFAILEDINIT"},
    {10107, "WSASYSCALLFAILURE"},
    {10108, "WSASERVICE_NOT_FOUND"},
    {10109, "WSATYPE_NOT_FOUND"},
    {10110, "WSA_E_NO_MORE"},
    {10111, "WSA_E_CANCELLED"},
    {10112, "WSAEREFUSED"},
    {11001, "WSAHOST_NOT_FOUND"},
    {11002, "WSATRY_AGAIN"},
    {11003, "WSANO_RECOVERY"},
    {11004, "WSANO_DATA"},
    {997, "WSA_IO_PENDING"},
    {996, "WSA_IO_INCOMPLETE"},
    {6, "WSA_INVALID_HANDLE"},
    {87, "WSA_INVALID_PARAMETER"},
    {8, "WSA_NOT_ENOUGH_MEMORY"},
    {995, "WSA_OPERATION_ABORTED"},
    {-2, "UNKNOWN_ERR_CODE"},
};
// Adding or removing a row means changing this number too.
static_assert(std::size(kErrorCodes) == 72);

// Argument text is appended without being scanned again, so a percent sign inside a value stays as
// it is. "%s<>%s" with "two" and "three" gives "two<>three". A null argument counts as empty, and
// a fifth %s writes nothing.
std::string printf_string(const char* fmt, const char* a1, const char* a2, const char* a3, const char* a4) {
    // Only %s is meaningful with text arguments; anything else is written as it stands.
    const char* args[4] = {a1 ? a1 : "", a2 ? a2 : "", a3 ? a3 : "", a4 ? a4 : ""};
    std::string out;
    int next = 0;
    for (const char* p = fmt; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            if (next < 4) out += args[next++];
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// The lines carry status 0, so the banner appears only when LOG_EVERYTHING is on. The middle text
// is passed as a format, so a %s in it would be taken as a marker.
void write_banner(LogConfig& cfg, const char* middle) {
    log_write(cfg, "utils", __LINE__, 0, "NWK", "======================");
    log_write(cfg, "utils", __LINE__, 0, "NWK", middle);
    log_write(cfg, "utils", __LINE__, 0, "NWK", "======================");
}

}  // namespace

const char* error_code_name(int status) {
    for (const auto& row : kErrorCodes)
        if (row.code == status) return row.name;
    return "UNKNOWN_ERR_CODE";
}

void log_open(const std::string& config_name, LogConfig& cfg) {
    // Must come before the reset, which overwrites the handle and would leave the old file open
    // with nothing to close it.
    if (cfg.log_file) std::fclose(cfg.log_file);
    cfg = LogConfig{};
    std::string content;
    // A configuration is a few short lines: anything larger, or not a regular file, is not one.
    if (!read_whole_file(config_name, content, LOG_CONFIG_READ_MAX)) return;
    cfg.user_name = "UNKNOWN";
    size_t pos = 0;
    while (pos < content.size()) {
        size_t end = content.find('\n', pos);
        std::string line = content.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? content.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 510) line.resize(510);
        if (line.empty() || line[0] == '#') continue;
        // Split at the first '=', so a value may contain more of them. Nothing is trimmed and case
        // counts: "DEBUG = TRUE" yields the key "DEBUG " and is ignored, as is any unknown key.
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "DEBUG") {
            cfg.debug = value == "TRUE";
        } else if (key == "LOG_EVERYTHING") {
            cfg.log_everything = value == "TRUE";
        } else if (key == "LOGFILE") {
            cfg.log_path = value.substr(0, 259);
            // A second LOGFILE line replaces the first, whose file is closed here before the
            // handle is overwritten.
            if (cfg.log_file) std::fclose(cfg.log_file);
            // The log stays inside the working folder and is only ever appended to a regular file
            // of its own: a configuration that came with a folder of courseware must not be able to
            // add lines to the user's other files.
            cfg.log_file = open_file_for_appending(cfg.log_path);
            // Without a log file the rest of the settings is not read, so a USER line further down
            // has no effect and the name stays "UNKNOWN".
            if (!cfg.log_file) return;
        } else if (key == "USER") {
            cfg.user_name = log_user_name(value.substr(0, 127));
        }
    }
    write_banner(cfg, "Starting KVT Session");
}

// Takes the time as an argument instead of reading the clock, so the same input gives the same
// line. An epoch_ms of 1500 is written as "1970-01-01 00:00:01.500".
std::string format_log_line(const LogConfig& cfg, const char* source, int line, int status, const char* module,
                            const std::string& message, long long epoch_ms) {
    std::string module_part = std::string(module ? module : "") + "[" + cfg.user_name + "]";
    std::string source_part = std::string(source ? source : "") + "(" + std::to_string(line) + ")";
    const char* prefix = "   ";
    // Keeps the end of a long source, where the line number stands, and marks the cut with "...".
    // The blank prefix has the same width, so the columns stay aligned.
    if (source_part.size() > 28) {
        source_part = source_part.substr(source_part.size() - 28);
        prefix = "...";
    }
    std::string status_part = std::string(error_code_name(status)) + "(" + std::to_string(status) + ")";
    std::time_t secs = static_cast<std::time_t>(epoch_ms / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char when[64];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S.", &tm);
    char millis[8];
    std::snprintf(millis, sizeof millis, "%03d", static_cast<int>(epoch_ms % 1000));
    std::string time_part = std::string(when) + millis;
    // The 200 spare bytes cover the padding, the time and the separators, which do not show in the
    // lengths of the three parts.
    std::vector<char> buf(module_part.size() + source_part.size() + status_part.size() + 200);
    // The module column is cut or padded to 12, which "NWK[UNKNOWN]" fills exactly. The status
    // column is padded to 25 but never cut, so a longer one such as
    // "WSAEPROVIDERFAILEDINIT(10106)", with 29, pushes the message to the right.
    std::snprintf(buf.data(), buf.size(), "%-12.12s %s%*.*s  %s | %-*s  ", module_part.c_str(), prefix, 28, 28,
                  source_part.c_str(), time_part.c_str(), 25, status_part.c_str());
    // The message is added outside the buffer, so its length is not limited by it.
    return std::string(buf.data()) + message;
}

void log_write(LogConfig& cfg, const char* source, int line, int status, const char* module, const char* format,
               const char* a1, const char* a2, const char* a3, const char* a4) {
    if (!cfg.log_file) return;
    // Status 0 means success and is logged only on request; other codes are written whenever the
    // log is open.
    if (status == 0 && !cfg.log_everything) return;
    const char* fmt = (format && *format) ? format : "Empty Format String";
    std::string message = printf_string(fmt, a1, a2, a3, a4);
    using namespace std::chrono;
    long long now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    std::string text = format_log_line(cfg, source, line, status, module, message, now);
    text += "\n";
    std::fwrite(text.data(), 1, text.size(), cfg.log_file);
    // Flushed after each line, so lines already written are not lost in the stream's buffer if the
    // program stops abruptly.
    std::fflush(cfg.log_file);
}

// The banner needs the file still open, so it comes first. Clearing the handle makes a second call
// do nothing and turns later writes off, while the other settings are kept.
void log_close(LogConfig& cfg) {
    if (!cfg.log_file) return;
    write_banner(cfg, "Ending KVT Session");
    std::fclose(cfg.log_file);
    cfg.log_file = nullptr;
}

void reset_log_state() {
    log_close(g_log);
    g_log = LogConfig{};
}

// An empty name leaves the current one in place.
void log_set_user(LogConfig& cfg, const std::string& name) {
    if (!name.empty()) cfg.user_name = log_user_name(name.substr(0, 128));
}

// Other characters are dropped, not replaced, so "user[1]" becomes "user1". Letters outside ASCII
// are dropped as well.
std::string log_user_name(const std::string& text) {
    // The name goes into every line: nothing in it may start a new line or read as a command.
    std::string out;
    for (unsigned char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '.' || c == '_' || c == '-') out += static_cast<char>(c);
    return out;
}

// Checks nothing itself: the lines are there to be read in the log. It writes twelve lines, or ten
// when status 0 is not logged. Codes 123 and 234 show the unknown name, 87 a listed one, and the
// last call has one more %s than arguments, which comes out empty.
void log_self_test() {
    for (const char* module : {"GEN", "NWK"}) {
        log_write(g_log, "utils", __LINE__, 123, module, "not in the table");
        log_write(g_log, "utils", __LINE__, 87, module, "in the table - error code");
        log_write(g_log, "utils", __LINE__, 0, module, "success");
        log_write(g_log, "utils", __LINE__, 234, module, "%s<>%s", "two", "three");
        log_write(g_log, "utils", __LINE__, 234, module, "%s<>%s<>%s", "two", "three", "four");
        log_write(g_log, "utils", __LINE__, 234, module, "%s<>%s<>%s<>%s", "two", "three", "four");
    }
}


// The defaults for source and line are evaluated where the call stands, so they name the reader's
// own place, not this function. Only the pointers are kept: field, reason and source must outlive
// the record, as string literals do.
FileRefusal file_refusal(const char* field, const char* reason, const char* source, int line) {
    return FileRefusal{field, reason, source, line};
}

void log_file_refusal(const std::string& file, const FileRefusal& why) {
    if (!why.noted() || !g_log.log_file) return;
    // The reader's own name, as the other lines give theirs: no folder, no extension.
    std::string source = why.source ? why.source : "";
    // The folder goes first, so that a dot in a folder name is not taken for the extension:
    // "base/reader.cpp" becomes "reader", and "a.b/reader" does too.
    if (const auto slash = source.find_last_of("/\\"); slash != std::string::npos) source.erase(0, slash + 1);
    if (const auto dot = source.rfind('.'); dot != std::string::npos) source.erase(dot);
    // A name is the user's: a control character in it would break the line in two.
    std::string name = file;
    // The cast matters where char is signed: bytes from 128 up would be negative, count as below
    // 32 and turn accented letters into '?'.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    // Status -1 gets the line written even when LOG_EVERYTHING is off. The file name goes in as an
    // argument, so a percent sign in it is not read as a marker.
    log_write(g_log, source.c_str(), why.line, -1, "FILE", "refused \"%s\": %s: %s", name.c_str(), why.field,
              why.reason ? why.reason : "");
}
