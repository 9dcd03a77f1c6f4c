#include "base/safe_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/path_resolver.h"

namespace fs = std::filesystem;

namespace {

bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The mode a new file gets from the user's mask; an existing file keeps its own.
mode_t mode_for(const fs::path& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool still_a_regular_file_or_missing(const fs::path& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

}  // namespace

bool make_folders(const std::string& name) {
    std::string prefix;
    std::size_t from = 0;
    while (from <= name.size()) {
        std::size_t to = name.find('\\', from);
        if (to == std::string::npos) to = name.size();
        const std::string part = name.substr(from, to - from);
        from = to + 1;
        if (part.empty()) continue;
        const std::string path = prefix.empty() ? part : prefix + "\\" + part;
        std::error_code ec;
        if (const auto there = resolve_existing(path)) {
            if (!fs::is_directory(*there, ec)) return false;
        } else {
            // The parent is a confined folder; resolve_for_writing refuses a link or a file there.
            const auto target = resolve_for_writing(path);
            if (!target || (::mkdir(target->c_str(), 0777) != 0 && errno != EEXIST)) return false;
            const auto made = resolve_existing(path);
            if (!made || !fs::is_directory(*made, ec)) return false;
        }
        prefix = path;
    }
    return !prefix.empty();
}

bool write_file_safely(const std::string& name, const std::string& bytes) {
    const auto target = resolve_for_writing(name);
    if (!target) return false;
    // mkstemp creates the file itself, exclusively: no link or older file of that name is used.
    std::string pattern = (target->parent_path() / ("." + target->filename().string() + ".XXXXXX")).string();
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes);
    ok = ::fchmod(fd, mode_for(*target)) == 0 && ok;
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // The target may have been swapped for a link meanwhile; rename replaces the entry itself
    // either way, but a link put there is not the user's file to replace.
    ok = ok && still_a_regular_file_or_missing(*target);
    ok = ok && ::rename(temporary.data(), target->c_str()) == 0;
    if (!ok) ::unlink(temporary.data());
    return ok;
}

std::FILE* open_file_for_appending(const std::string& name) {
    const auto target = resolve_for_writing(name);
    if (!target) return nullptr;
    const int fd = ::open(target->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "a");
    if (!file) ::close(fd);
    return file;
}
