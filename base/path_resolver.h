#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The folder every name of the program is relative to (the current folder at start-up).
const std::filesystem::path& working_folder();
void set_working_folder(const std::filesystem::path& folder);
// Tests walk names part by part with O_NOFOLLOW, as on a kernel without openat2 (false); true lets
// the resolver use openat2 again where the kernel has it.
void set_openat2_allowed(bool allowed);

// Turns a program name ("BOOKS\BOOK.LIN", "hands\x\y", "HTYPES.") into a path under the working
// folder: backslashes separate folders, each part is matched without regard to case, a trailing dot
// names the file without it. Absolute names and names that climb out with ".." are refused. Every
// name is resolved from one open handle on the working folder, part by part, and no link is ever
// followed: a folder of courseware from elsewhere cannot reach the user's other files through its
// links, nor by swapping a folder for a link while the program opens or saves a file.
// resolve_existing finds an existing file or folder and answers its real path; resolve_for_writing
// returns the path a new file gets (an existing one of any case is reused; the folders must exist)
// and refuses an existing entry that is not a regular file, a link above all.
std::optional<std::filesystem::path> resolve_existing(const std::string& name);
std::optional<std::filesystem::path> resolve_for_writing(const std::string& name);

// Reads a whole file named as above. Returns false when it is missing, refused or unreadable, not a
// regular file (a pipe never blocks the reader) or larger than max_bytes.
bool read_whole_file(const std::string& name, std::string& out, std::size_t max_bytes = 64u * 1024u * 1024u);
// Reads at most max_bytes from offset on (a slice of a pack's DATA, or the first part of a large
// file). False when the file is missing, refused or unreadable, or offset lies past its end; the
// file's whole size goes to file_size when asked for.
bool read_file_range(const std::string& name, std::uint64_t offset, std::size_t max_bytes, std::string& out,
                     std::uint64_t* file_size = nullptr);
bool file_exists(const std::string& name);
// The real path of an existing regular file (never a folder, pipe or device), as resolve_existing.
std::optional<std::filesystem::path> resolve_regular_file(const std::string& name);
// Removes the entry itself: a link goes, never the file it leads to.
bool remove_file(const std::string& name);

// The names of the regular files of a folder (links, pipes and folders left out), read through the
// same handle as every other name; empty when the folder is missing or refused.
std::vector<std::string> regular_files_of_folder(const std::string& name);

// The folder of a program name, held open, and the entry's name as it is found there (of any case;
// the name as given when there is none yet). Writers create, rename and remove inside this handle,
// so that nothing on the path can be swapped between the check and the change. The handle is closed
// with the record.
struct EntryInFolder {
    int folder = -1;
    std::string name;
    EntryInFolder() = default;
    EntryInFolder(EntryInFolder&& o) noexcept : folder(o.folder), name(std::move(o.name)) { o.folder = -1; }
    EntryInFolder& operator=(EntryInFolder&& o) noexcept;
    EntryInFolder(const EntryInFolder&) = delete;
    EntryInFolder& operator=(const EntryInFolder&) = delete;
    ~EntryInFolder();
};
std::optional<EntryInFolder> locate_entry(const std::string& name);

// Opens an existing regular file of a program name for reading, without blocking on a pipe or device;
// -1 when refused. Its size goes to size.
int open_regular_for_reading(const std::string& name, std::uint64_t& size);

