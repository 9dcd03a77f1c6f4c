#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A folder beside a test's working folder, standing for the user's other files that nothing the
// working folder holds may reach. Removed when it goes.
class OutsideFolder {
public:
    explicit OutsideFolder(const std::filesystem::path& working_folder)
        : path(working_folder.parent_path() / ("outside-" + working_folder.filename().string())) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~OutsideFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    OutsideFolder(const OutsideFolder&) = delete;
    OutsideFolder& operator=(const OutsideFolder&) = delete;

    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((path / name).parent_path());
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    const std::filesystem::path path;
};

// The number of entries of a folder.
inline std::size_t entry_count(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
}
