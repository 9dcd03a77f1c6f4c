#include "base/folder_listings.h"

#include <cctype>
#include <system_error>

#include "base/work_budget.h"

FolderListings g_folder_listings;

void reset_folder_listings() { g_folder_listings = FolderListings{}; }

namespace {

std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Entries are charged to the budget in batches, so that a folder of millions is cut short early.
constexpr long long ENTRIES_PER_CHARGE = 1024;

FolderListing list_folder(const std::filesystem::path& dir) {
    FolderListing listing;
    listing.folder = dir.string();
    std::error_code ec;
    if (!charge_step_read(0, "the listing of " + listing.folder)) return listing;
    std::filesystem::directory_iterator it(dir, ec), end;
    if (ec) return listing;
    long long uncharged = 0;
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        if (++uncharged == ENTRIES_PER_CHARGE) {
            if (!charge_step_decode(uncharged * LISTED_ENTRY_COST, "the listing of " + listing.folder)) break;
            uncharged = 0;
        }
        const std::string name = it->path().filename().string();
        listing.names.try_emplace(lower(name), name);
    }
    if (uncharged) charge_step_decode(uncharged * LISTED_ENTRY_COST, "the listing of " + listing.folder);
    return listing;
}

}  // namespace

std::optional<std::filesystem::path> listed_entry_ignoring_case(const std::filesystem::path& dir,
                                                                const std::string& part) {
    FolderListings& l = g_folder_listings;
    if (l.step != g_work_budget.step) {
        l.kept.clear();
        l.step = g_work_budget.step;
    }
    const std::string folder = dir.string();
    const FolderListing* listing = nullptr;
    for (const FolderListing& f : l.kept)
        if (f.folder == folder) listing = &f;
    if (!listing) {
        if (l.kept.size() >= FOLDER_LISTINGS_KEPT) l.kept.erase(l.kept.begin());
        l.kept.push_back(list_folder(dir));
        ++l.made;
        listing = &l.kept.back();
    }
    const auto found = listing->names.find(lower(part));
    if (found == listing->names.end()) return std::nullopt;
    return dir / found->second;
}

void forget_folder_listings() { g_folder_listings.kept.clear(); }
