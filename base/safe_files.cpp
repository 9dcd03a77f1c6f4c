#include "base/safe_files.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/path_resolver.h"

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

// A short name of its own for the new content: a target name of up to 255 bytes still leaves room.
std::string temporary_name() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[8] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        for (unsigned char& r : random) r = static_cast<unsigned char>(std::rand());
    }
    std::string name = ".dc";
    for (unsigned char r : random) name += letters[r % (sizeof letters - 1)];
    return name;
}

// The entry of the target in its folder: missing (false in exists), or a regular file (its mode).
// False when it is anything else: a link, a pipe, a device or a folder.
bool target_state(const EntryInFolder& at, bool& exists, mode_t& mode) {
    struct stat st {};
    if (::fstatat(at.folder, at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        exists = false;
        return errno == ENOENT;
    }
    exists = true;
    mode = st.st_mode;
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
        // Made inside the handle of its parent, which is a confined folder: never through a link.
        const auto at = locate_entry(path);
        if (!at) return false;
        struct stat st {};
        if (::fstatat(at->folder, at->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return false;
            if (::mkdirat(at->folder, at->name.c_str(), 0777) != 0 && errno != EEXIST) return false;
            if (::fstatat(at->folder, at->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
        }
        if (!S_ISDIR(st.st_mode)) return false;
        prefix = path;
    }
    return !prefix.empty();
}

bool write_file_safely(const std::string& name, const std::string& bytes) {
    const auto at = locate_entry(name);
    if (!at) return false;
    bool exists = false;
    mode_t old_mode = 0;
    if (!target_state(*at, exists, old_mode)) return false;
    // The new content is created exclusively in the target's own folder handle: no link or older file
    // of that name is used, and nothing on the path can be swapped under it.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporary_name();
        fd = ::openat(at->folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes);
    // A replaced file keeps its permissions, never a set-id or sticky bit a stranger's file came with;
    // a new one is 0644 less the user's mask, as created.
    if (exists) ok = ::fchmod(fd, old_mode & 0777) == 0 && ok;
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // The target may have been swapped for a link meanwhile; rename replaces the entry itself either
    // way, but a link put there is not the user's file to replace. A file with further names (a hard
    // link) is replaced by a new file of its own: the other names keep the old content.
    bool still_exists = false;
    mode_t mode_now = 0;
    ok = ok && target_state(*at, still_exists, mode_now);
    ok = ok && ::renameat(at->folder, temporary.c_str(), at->folder, at->name.c_str()) == 0;
    if (!ok) ::unlinkat(at->folder, temporary.c_str(), 0);
    return ok;
}

std::FILE* open_file_for_appending(const std::string& name) {
    const auto at = locate_entry(name);
    if (!at) return nullptr;
    const int fd = ::openat(at->folder, at->name.c_str(),
                            O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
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
