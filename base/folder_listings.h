#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// Names of the program are matched without regard to case, which means listing a folder when the
// name is not there as written. A listing is kept for the rest of the step: a page that names many
// missing files in a large folder lists it once, not once per name. Each listed entry counts against
// the step's work budget; a listing cut short by it answers only for what it saw.

struct FolderListing {
    std::string folder;                                   // the folder's path as walked
    std::unordered_map<std::string, std::string> names;   // lower case -> the first entry of that name
};

struct FolderListings {
    std::uint64_t step = 0;              // the step the listings were made in
    std::vector<FolderListing> kept;     // oldest first
    long long made = 0;                  // folders listed since the reset
};

extern FolderListings g_folder_listings;
void reset_folder_listings();

// Folders kept at once in one step.
inline constexpr std::size_t FOLDER_LISTINGS_KEPT = 16;
// What one listed entry counts for in the step's budget, in bytes.
inline constexpr long long LISTED_ENTRY_COST = 256;

// The entry of folder dir whose name equals part without regard to case (the first one the folder
// lists), or nothing.
std::optional<std::filesystem::path> listed_entry_ignoring_case(const std::filesystem::path& dir,
                                                                const std::string& part);
// Forgets every listing (the program itself has added or removed a file).
void forget_folder_listings();
