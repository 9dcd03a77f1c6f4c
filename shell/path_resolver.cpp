/*
 * Turns the program's relative file names into paths below one working folder and does the
 * reading, testing and removing on them. A name is first split into vetted parts, then walked
 * folder by folder, each part matched exactly or else without regard to case. The working folder
 * is the one shared state, so changing it redirects later lookups. Failures come back as false or
 * an empty optional.
 */
#include "shell/path_resolver.h"

#include <cctype>
#include <fstream>
#include <system_error>
#include <vector>


namespace fs = std::filesystem;

namespace {

// Read from the process once, at first use; a later change of the current directory does not move
// it.
fs::path& folder() {
    static fs::path f = [] {
        std::error_code ec;
        fs::path p = fs::current_path(ec);
        return ec ? fs::path(".") : p;
    }();
    return f;
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for a negative char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Splits a name into its parts, or fails for a name that must not be used.
bool split_name(const std::string& name, std::vector<std::string>& parts) {
    parts.clear();
    if (name.empty()) return false;
    // Without this test the empty first part would be dropped and "/x" would pass as the relative
    // name "x".
    if (name[0] == '\\' || name[0] == '/') return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
    std::string part;
    auto flush = [&]() -> bool {
        // Empty and "." parts vanish, so "A//B" and "A/./B" both give A, B.
        if (part.empty() || part == ".") {
            part.clear();
            return true;
        }
        if (part == "..") return false;
        // A trailing dot names the file without it ("HTYPES." is "HTYPES").
        while (part.size() > 1 && part.back() == '.') part.pop_back();
        // A part of three or more dots has shrunk to "." by now and is refused, while a plain "."
        // was merely skipped above.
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
    // The last part has no separator after it, so it is flushed here.
    if (!flush()) return false;
    // A name such as "./" leaves no parts and fails, so the working folder itself is never a
    // result.
    return !parts.empty();
}

// Finds an entry of a folder by name, exact first, then without regard to case.
std::optional<fs::path> find_entry(const fs::path& dir, const std::string& part) {
    std::error_code ec;
    fs::path exact = dir / part;
    if (fs::exists(exact, ec)) return exact;
    fs::directory_iterator it(dir, ec), end;
    if (ec) return std::nullopt;
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::string entry = it->path().filename().string();
        // Where several entries differ only in case, the first one listed wins, and that order is
        // unspecified.
        if (same_ignoring_case(entry, part)) return it->path();
    }
    return std::nullopt;
}

}  // namespace

const fs::path& working_folder() { return folder(); }
void set_working_folder(const fs::path& f) { folder() = f; }

std::optional<fs::path> resolve_existing(const std::string& name) {
    std::vector<std::string> parts;
    if (!split_name(name, parts)) return std::nullopt;
    fs::path at = folder();
    for (const auto& part : parts) {
        auto next = find_entry(at, part);
        if (!next) return std::nullopt;
        at = *next;
    }
    return at;
}

// Only the last part may be missing, and it then keeps the caller's spelling. A missing folder
// before it fails; none is created.
std::optional<fs::path> resolve_for_writing(const std::string& name) {
    std::vector<std::string> parts;
    if (!split_name(name, parts)) return std::nullopt;
    fs::path at = folder();
    for (size_t i = 0; i < parts.size(); ++i) {
        auto next = find_entry(at, parts[i]);
        if (next) {
            at = *next;
        } else if (i + 1 == parts.size()) {
            at /= parts[i];
        } else {
            return std::nullopt;
        }
    }
    return at;
}

bool read_whole_file(const std::string& name, std::string& out, std::size_t max_bytes) {
    out.clear();
    auto path = resolve_existing(name);
    if (!path) return false;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return false;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // A file over the limit fails as a whole, before memory is taken for it.
    if (size < 0 || static_cast<std::uint64_t>(size) > max_bytes) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(out.data(), size)) {
        out.clear();
        return false;
    }
    return true;
}

bool read_file_range(const std::string& name, std::uint64_t offset, std::size_t max_bytes, std::string& out,
                     std::uint64_t* file_size) {
    out.clear();
    auto path = resolve_existing(name);
    if (!path) return false;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return false;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    const auto total = static_cast<std::uint64_t>(size);
    if (file_size) *file_size = total;
    if (offset > total) return false;
    const std::uint64_t left = total - offset;
    // With 100 bytes in the file, offset 90 and a limit of 4096, this gives 10. An offset equal to
    // the size succeeds with no bytes.
    const auto count = static_cast<std::size_t>(left < max_bytes ? left : max_bytes);
    in.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
    out.resize(count);
    if (count > 0 && !in.read(out.data(), static_cast<std::streamsize>(count))) {
        out.clear();
        return false;
    }
    return true;
}

bool file_exists(const std::string& name) {
    auto p = resolve_existing(name);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

// There is no test for a regular file here, so an empty folder of that name is removed too.
bool remove_file(const std::string& name) {
    auto p = resolve_existing(name);
    if (!p) return false;
    std::error_code ec;
    return fs::remove(*p, ec);
}

