#pragma once
// Helpers shared by the fuzz programs (header only: each fuzz program is one source file).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "base/path_resolver.h"

namespace fuzz {

// A working folder of the fuzz program's own under the temporary folder, made the program's working
// folder; emptied between inputs so that one input never sees another's files, removed at exit.
class WorkingFolder {
public:
    WorkingFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/dealcraft-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("fuzz: mkdtemp");
            std::abort();
        }
        root_ = std::filesystem::canonical(pattern);
        set_working_folder(root_);
    }
    ~WorkingFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::filesystem::path& path() const { return root_; }

    // Writes a file of the folder, making its folders.
    void write(const std::string& relative, std::string_view bytes) const {
        std::filesystem::path p = root_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "fuzz: could not write %s\n", p.c_str());
            std::abort();
        }
    }

    // Removes everything in the folder and makes it the working folder again.
    void clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(root_, ec))
            std::filesystem::remove_all(entry.path(), ec);
        set_working_folder(root_);
    }

private:
    std::filesystem::path root_;
};

// True when p names something strictly inside folder (both absolute), after resolving "." and "..".
inline bool is_inside(const std::filesystem::path& folder, const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::weakly_canonical(p, ec);
    if (ec) full = p.lexically_normal();
    std::filesystem::path rel = full.lexically_relative(folder);
    return !rel.empty() && rel != "." && *rel.begin() != "..";
}

}  // namespace fuzz
