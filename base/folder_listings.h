#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// Names of the program are matched without regard to case, which means listing a folder when the
// name is not there as written. A listing is kept for the rest of the step: a page that names many
// missing files in a large folder lists it once, not once per name. Each listed entry counts against
// the step's work budget; a listing cut short by it answers only for what it saw.

struct FolderListing {
    std::string folder;                                   // what tells the folder apart (its path)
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

// Lists a folder: calls take with the name of each entry ("." and ".." left out) until it answers
// false.
using FolderLister = std::function<void(const std::function<bool(const std::string& name)>& take)>;

// The name of the entry of a folder that equals part without regard to case (the first one the
// folder lists), or nothing. folder tells the folder apart from the others; list lists it when it
// has not been listed in this step.
std::optional<std::string> listed_name_ignoring_case(const std::string& folder, const std::string& part,
                                                     const FolderLister& list);
// Forgets every listing (the program itself has added or removed a file).
void forget_folder_listings();
