#include "base/path_resolver.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "base/folder_listings.h"
#include "base/work_budget.h"

namespace fs = std::filesystem;

namespace {

// The working folder and the handle every name is resolved from, opened when first needed.
struct WorkingFolder {
    fs::path path;
    int handle = -1;
    bool no_openat2 = false;  // found once: the kernel has no openat2, or it is not allowed here
};

WorkingFolder& folder() {
    static WorkingFolder f = [] {
        std::error_code ec;
        fs::path p = fs::current_path(ec);
        return WorkingFolder{ec ? fs::path(".") : p, -1, false};
    }();
    return f;
}

int root_handle() {
    WorkingFolder& f = folder();
    if (f.handle < 0) f.handle = ::open(f.path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return f.handle;
}

// Closes a descriptor when it goes out of scope, unless released.
struct Fd {
    int fd = -1;
    explicit Fd(int d = -1) : fd(d) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    int release() {
        const int d = fd;
        fd = -1;
        return d;
    }
};

// Splits a name into its parts, or fails for a name that must not be used.
bool split_name(const std::string& name, std::vector<std::string>& parts) {
    parts.clear();
    if (name.empty()) return false;
    if (name[0] == '\\' || name[0] == '/') return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
    std::string part;
    auto flush = [&]() -> bool {
        if (part.empty() || part == ".") {
            part.clear();
            return true;
        }
        if (part == "..") return false;
        // A trailing dot names the file without it ("HTYPES." is "HTYPES").
        while (part.size() > 1 && part.back() == '.') part.pop_back();
        if (part == "." || part == "..") return false;
        parts.push_back(part);
        part.clear();
        return true;
    };
    for (char c : name) {
        if (c == '\0') return false;
        if (c == '\\' || c == '/') {
            if (!flush()) return false;
        } else {
            part += c;
        }
    }
    if (!flush()) return false;
    return !parts.empty();
}

// openat2 where the kernel has it: the kernel then refuses every link and every step out of the
// folder on the whole relative path. Without it (older kernels, or a filter that forbids the call),
// the caller goes part by part with O_NOFOLLOW.

int open_no_links(int dir, const char* relative, int flags) {
    if (!folder().no_openat2) {
        struct open_how how {};
        how.flags = static_cast<__u64>(flags | O_NOFOLLOW | O_CLOEXEC);
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const long fd = ::syscall(SYS_openat2, dir, relative, &how, sizeof how);
        if (fd >= 0) return static_cast<int>(fd);
        if (errno != ENOSYS && errno != EPERM) return -1;
        folder().no_openat2 = true;
    }
    // Only ever one part here: the name holds no separator, so O_NOFOLLOW covers the whole of it.
    if (std::strchr(relative, '/')) {
        errno = EINVAL;
        return -1;
    }
    return ::openat(dir, relative, flags | O_NOFOLLOW | O_CLOEXEC);
}

bool entry_there(int dir, const std::string& part) {
    struct stat st {};
    return ::fstatat(dir, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The name of a folder's entry that matches a part, exact first, then without regard to case. A link
// counts as an entry even when it leads nowhere, so that nothing is ever created beside it under a
// name of other case. The folder is listed through its own handle, and a listing is kept for the
// step under the folder's identity (device and inode), so that a folder swapped for another is never
// answered from the first one's listing.
std::optional<std::string> find_entry_name(int dir, const std::string& part) {
    if (entry_there(dir, part)) return part;
    struct stat st {};
    if (::fstat(dir, &st) != 0) return std::nullopt;
    const std::string identity = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    return listed_name_ignoring_case(identity, part, [dir](const auto& take) {
        const int list = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (list < 0) return;
        DIR* d = ::fdopendir(list);
        if (!d) {
            ::close(list);
            return;
        }
        while (const dirent* e = ::readdir(d)) {
            const std::string entry = e->d_name;
            if (entry == "." || entry == "..") continue;
            if (!take(entry)) break;
        }
        ::closedir(d);
    });
}

bool is_folder(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

// Opens the folder that the first count parts name, part by part, each matched without regard to
// case and none a link. A new handle, or -1.
int open_folder(const std::vector<std::string>& parts, std::size_t count) {
    const int root = root_handle();
    if (root < 0) return -1;
    if (count == 0) return ::fcntl(root, F_DUPFD_CLOEXEC, 0);
    if (!folder().no_openat2) {
        // The names as written first: one call for the usual case.
        std::string joined;
        for (std::size_t i = 0; i < count; ++i) joined += (i ? "/" : "") + parts[i];
        const int fd = open_no_links(root, joined.c_str(), O_PATH | O_DIRECTORY);
        if (fd >= 0) return fd;
    }
    Fd at(::fcntl(root, F_DUPFD_CLOEXEC, 0));
    if (at.fd < 0) return -1;
    for (std::size_t i = 0; i < count; ++i) {
        const auto name = find_entry_name(at.fd, parts[i]);
        if (!name) return -1;
        Fd next(open_no_links(at.fd, name->c_str(), O_PATH | O_DIRECTORY));
        // O_PATH with O_NOFOLLOW would hand back a link itself: only a folder goes on.
        if (next.fd < 0 || !is_folder(next.fd)) return -1;
        std::swap(at.fd, next.fd);
    }
    return at.release();
}

// Opens the entry a name gives with the flags, none of its parts a link. -1 when refused.
int open_entry(const std::string& name, int flags) {
    std::vector<std::string> parts;
    if (!split_name(name, parts)) return -1;
    const int root = root_handle();
    if (root < 0) return -1;
    if (!folder().no_openat2) {
        std::string joined;
        for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? "/" : "") + parts[i];
        const int fd = open_no_links(root, joined.c_str(), flags);
        // Otherwise a part of other case, or a link on the path as written: part by part decides.
        if (fd >= 0) return fd;
    }
    Fd dir(open_folder(parts, parts.size() - 1));
    if (dir.fd < 0) return -1;
    const auto entry = find_entry_name(dir.fd, parts.back());
    if (!entry) return -1;
    return open_no_links(dir.fd, entry->c_str(), flags);
}

// The real path of an open entry: where the kernel found it. Without /proc, the working folder's
// real path and the name's parts (as written) stand for it.
std::optional<fs::path> real_path_of(int fd, const std::string& name) {
    char buffer[PATH_MAX + 1];
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(proc.c_str(), buffer, PATH_MAX);
    if (n > 0) return fs::path(std::string(buffer, static_cast<std::size_t>(n)));
    std::vector<std::string> parts;
    std::error_code ec;
    fs::path p = fs::canonical(folder().path, ec);
    if (ec || (!name.empty() && !split_name(name, parts))) return std::nullopt;
    for (const std::string& part : parts) p /= part;
    return p;
}

// An entry opened as a handle of its own (O_PATH): a link is refused, anything else taken.
int open_existing_entry(const std::string& name) {
    Fd fd(open_entry(name, O_PATH));
    if (fd.fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0 || S_ISLNK(st.st_mode)) return -1;
    return fd.release();
}

// Reads count bytes from offset; false on a read error or a file that ends early.
bool read_exactly(int fd, std::uint64_t offset, std::size_t count, std::string& out) {
    out.resize(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, out.data() + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            out.clear();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

EntryInFolder& EntryInFolder::operator=(EntryInFolder&& o) noexcept {
    if (this != &o) {
        if (folder >= 0) ::close(folder);
        folder = o.folder;
        name = std::move(o.name);
        o.folder = -1;
    }
    return *this;
}

EntryInFolder::~EntryInFolder() {
    if (folder >= 0) ::close(folder);
}

const fs::path& working_folder() { return folder().path; }

void set_openat2_allowed(bool allowed) { folder().no_openat2 = !allowed; }

void set_working_folder(const fs::path& f) {
    WorkingFolder& w = folder();
    if (w.handle >= 0) ::close(w.handle);
    w.handle = -1;
    w.path = f;
}

std::optional<EntryInFolder> locate_entry(const std::string& name) {
    // The entry is about to be made, replaced or removed: listings kept for the step would not show it.
    struct Forget {
        ~Forget() { forget_folder_listings(); }
    } forget;
    std::vector<std::string> parts;
    if (!split_name(name, parts)) return std::nullopt;
    EntryInFolder at;
    at.folder = open_folder(parts, parts.size() - 1);
    if (at.folder < 0) return std::nullopt;
    const auto found = find_entry_name(at.folder, parts.back());
    at.name = found ? *found : parts.back();
    return at;
}

std::optional<fs::path> resolve_existing(const std::string& name) {
    Fd fd(open_existing_entry(name));
    if (fd.fd < 0) return std::nullopt;
    return real_path_of(fd.fd, name);
}

std::optional<fs::path> resolve_for_writing(const std::string& name) {
    auto at = locate_entry(name);
    if (!at) return std::nullopt;
    // Writes go to the file itself: never through a link, never into a pipe, device or folder.
    struct stat st {};
    if (::fstatat(at->folder, at->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode))
        return std::nullopt;
    std::vector<std::string> parts;
    split_name(name, parts);
    std::string folder_name;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) folder_name += (i ? "\\" : "") + parts[i];
    auto folder_path = real_path_of(at->folder, folder_name);
    if (!folder_path) return std::nullopt;
    return *folder_path / at->name;
}

int open_regular_for_reading(const std::string& name, std::uint64_t& size) {
    Fd fd(open_entry(name, O_RDONLY | O_NONBLOCK));
    if (fd.fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return -1;
    size = static_cast<std::uint64_t>(st.st_size);
    return fd.release();
}

bool read_whole_file(const std::string& name, std::string& out, std::size_t max_bytes) {
    out.clear();
    std::uint64_t size = 0;
    Fd fd(open_regular_for_reading(name, size));
    if (fd.fd < 0) return false;
    const bool ok = size <= max_bytes && charge_step_read(static_cast<long long>(size), name) &&
                    read_exactly(fd.fd, 0, static_cast<std::size_t>(size), out);
    if (!ok) out.clear();
    return ok;
}

bool read_file_range(const std::string& name, std::uint64_t offset, std::size_t max_bytes, std::string& out,
                     std::uint64_t* file_size) {
    out.clear();
    std::uint64_t total = 0;
    Fd fd(open_regular_for_reading(name, total));
    if (fd.fd < 0) return false;
    if (file_size) *file_size = total;
    if (offset > total) return false;
    const std::uint64_t left = total - offset;
    const auto count = static_cast<std::size_t>(left < max_bytes ? left : max_bytes);
    return charge_step_read(static_cast<long long>(count), name) && read_exactly(fd.fd, offset, count, out);
}

namespace {

// An existing regular file of a name, as a handle of its own (O_PATH); -1 otherwise.
int open_regular_entry(const std::string& name) {
    Fd fd(open_existing_entry(name));
    struct stat st {};
    if (fd.fd < 0 || ::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return fd.release();
}

}  // namespace

bool file_exists(const std::string& name) { return Fd(open_regular_entry(name)).fd >= 0; }

std::optional<fs::path> resolve_regular_file(const std::string& name) {
    Fd fd(open_regular_entry(name));
    if (fd.fd < 0) return std::nullopt;
    return real_path_of(fd.fd, name);
}

std::vector<std::string> regular_files_of_folder(const std::string& name) {
    std::vector<std::string> names, parts;
    if (!split_name(name, parts)) return names;
    Fd dir(open_folder(parts, parts.size()));
    if (dir.fd < 0) return names;
    const int list = ::openat(dir.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (list < 0) return names;
    DIR* d = ::fdopendir(list);
    if (!d) {
        ::close(list);
        return names;
    }
    while (const dirent* e = ::readdir(d)) {
        struct stat st {};
        if (::fstatat(dir.fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) names.push_back(e->d_name);
    }
    ::closedir(d);
    return names;
}

bool remove_file(const std::string& name) {
    auto at = locate_entry(name);
    if (!at) return false;
    // A link is removed itself, never the file it leads to.
    struct stat st {};
    if (::fstatat(at->folder, at->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)) return false;
    // Listings kept for the step would still show it.
    forget_folder_listings();
    return ::unlinkat(at->folder, at->name.c_str(), 0) == 0;
}
