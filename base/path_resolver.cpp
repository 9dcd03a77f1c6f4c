#include "base/path_resolver.h"

#include "base/folder_listings.h"
#include "base/work_budget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <system_error>
#include <vector>


namespace fs = std::filesystem;

namespace {

fs::path& folder() {
    static fs::path f = [] {
        std::error_code ec;
        fs::path p = fs::current_path(ec);
        return ec ? fs::path(".") : p;
    }();
    return f;
}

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

bool entry_there(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Finds an entry of a folder by name, exact first, then without regard to case. A link counts as
// an entry even when it leads nowhere, so that nothing is ever created through it.
std::optional<fs::path> find_entry(const fs::path& dir, const std::string& part) {
    fs::path exact = dir / part;
    if (entry_there(exact)) return exact;
    const auto name = listed_name_ignoring_case(dir.string(), part, [&dir](const auto& take) {
        std::error_code ec;
        fs::directory_iterator it(dir, ec), end;
        for (; !ec && it != end; it.increment(ec))
            if (!take(it->path().filename().string())) break;
    });
    if (!name) return std::nullopt;
    return dir / *name;
}

// The real path of the working folder, links resolved.
std::optional<fs::path> real_folder() {
    std::error_code ec;
    fs::path real = fs::canonical(folder(), ec);
    if (ec) return std::nullopt;
    return real;
}

// Whether a real path is the folder itself or lies under it.
bool lies_inside(const fs::path& real, const fs::path& root) {
    auto r = root.begin(), p = real.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty() && std::next(r) == root.end()) break;  // a root ending in a separator
        if (p == real.end() || *p != *r) return false;
    }
    return true;
}

// The real path of an entry, when it exists and its real path lies inside the working folder.
std::optional<fs::path> confined_real_path(const fs::path& entry) {
    const auto root = real_folder();
    if (!root) return std::nullopt;
    std::error_code ec;
    fs::path real = fs::canonical(entry, ec);
    if (ec || !lies_inside(real, *root)) return std::nullopt;
    return real;
}

// Walks the parts of a name through the folders as they are on disk (links not yet resolved).
std::optional<fs::path> walk(const std::vector<std::string>& parts, std::size_t count) {
    fs::path at = folder();
    for (std::size_t i = 0; i < count; ++i) {
        auto next = find_entry(at, parts[i]);
        if (!next) return std::nullopt;
        at = *next;
    }
    return at;
}

// Opens a resolved name for reading: never blocks on a pipe or device, and only a regular file is
// taken. -1 when refused; the size goes to size.
int open_regular_for_reading(const std::string& name, std::uint64_t& size) {
    auto path = resolve_existing(name);
    if (!path) return -1;
    const int fd = ::open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return -1;
    }
    size = static_cast<std::uint64_t>(st.st_size);
    return fd;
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

const fs::path& working_folder() { return folder(); }
void set_working_folder(const fs::path& f) { folder() = f; }

std::optional<fs::path> resolve_existing(const std::string& name) {
    std::vector<std::string> parts;
    if (!split_name(name, parts)) return std::nullopt;
    auto at = walk(parts, parts.size());
    if (!at) return std::nullopt;
    return confined_real_path(*at);
}

std::optional<fs::path> resolve_for_writing(const std::string& name) {
    // A file is about to be made or replaced: listings kept for the step would not show it.
    struct Forget {
        ~Forget() { forget_folder_listings(); }
    } forget;
    std::vector<std::string> parts;
    if (!split_name(name, parts)) return std::nullopt;
    auto parent = walk(parts, parts.size() - 1);
    if (!parent) return std::nullopt;
    auto real_parent = confined_real_path(*parent);
    std::error_code ec;
    if (!real_parent || !fs::is_directory(*real_parent, ec)) return std::nullopt;
    auto entry = find_entry(*real_parent, parts.back());
    if (!entry) return *real_parent / parts.back();
    // Writes go to the file itself: never through a link, never into a pipe, device or folder.
    const fs::file_status st = fs::symlink_status(*entry, ec);
    if (ec || st.type() != fs::file_type::regular) return std::nullopt;
    return *entry;
}

bool read_whole_file(const std::string& name, std::string& out, std::size_t max_bytes) {
    out.clear();
    std::uint64_t size = 0;
    const int fd = open_regular_for_reading(name, size);
    if (fd < 0) return false;
    bool ok = size <= max_bytes && charge_step_read(static_cast<long long>(size), name) &&
              read_exactly(fd, 0, static_cast<std::size_t>(size), out);
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

bool read_file_range(const std::string& name, std::uint64_t offset, std::size_t max_bytes, std::string& out,
                     std::uint64_t* file_size) {
    out.clear();
    std::uint64_t total = 0;
    const int fd = open_regular_for_reading(name, total);
    if (fd < 0) return false;
    if (file_size) *file_size = total;
    bool ok = offset <= total;
    if (ok) {
        const std::uint64_t left = total - offset;
        const auto count = static_cast<std::size_t>(left < max_bytes ? left : max_bytes);
        ok = charge_step_read(static_cast<long long>(count), name) && read_exactly(fd, offset, count, out);
    }
    ::close(fd);
    return ok;
}

bool file_exists(const std::string& name) { return resolve_regular_file(name).has_value(); }

std::optional<fs::path> resolve_regular_file(const std::string& name) {
    auto p = resolve_existing(name);
    std::error_code ec;
    if (!p || !fs::is_regular_file(*p, ec)) return std::nullopt;
    return p;
}

bool remove_file(const std::string& name) {
    std::vector<std::string> parts;
    if (!split_name(name, parts)) return false;
    auto parent = walk(parts, parts.size() - 1);
    if (!parent) return false;
    auto real_parent = confined_real_path(*parent);
    if (!real_parent) return false;
    auto entry = find_entry(*real_parent, parts.back());
    if (!entry) return false;
    forget_folder_listings();
    // A link is removed itself, never the file it leads to.
    std::error_code ec;
    if (fs::symlink_status(*entry, ec).type() == fs::file_type::directory) return false;
    return fs::remove(*entry, ec);
}
