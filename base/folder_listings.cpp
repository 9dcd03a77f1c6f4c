/*
 * Answers case-blind name lookups from folder listings kept for one work step. A lookup drops the
 * listings of an earlier step, then reuses the folder's listing or makes one, charging the work
 * budget as entries arrive.
 */
#include "base/folder_listings.h"

#include <cctype>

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

FolderListing list_folder(const std::string& folder, const FolderLister& list) {
    FolderListing listing;
    listing.folder = folder;
    const std::string what = "the listing of " + folder;
    // A refused charge yields an empty listing that is kept like any other, so later lookups in it
    // find nothing.
    if (!charge_step_read(0, what)) return listing;
    long long uncharged = 0;
    bool cut = false;
    list([&](const std::string& name) {
        // 2500 entries are charged as 1024, 1024 and a final 452; cut stops a refused batch from
        // being charged again below.
        if (++uncharged == ENTRIES_PER_CHARGE) {
            if (!charge_step_decode(uncharged * LISTED_ENTRY_COST, what)) {
                cut = true;
                return false;
            }
            uncharged = 0;
        }
        // Of names differing only in case, the first one listed wins.
        listing.names.try_emplace(lower(name), name);
        return true;
    });
    if (uncharged && !cut) charge_step_decode(uncharged * LISTED_ENTRY_COST, what);
    return listing;
}

}  // namespace

std::optional<std::string> listed_name_ignoring_case(const std::string& folder, const std::string& part,
                                                     const FolderLister& list) {
    FolderListings& l = g_folder_listings;
    if (l.step != g_work_budget.step) {
        l.kept.clear();
        l.step = g_work_budget.step;
    }
    const FolderListing* listing = nullptr;
    for (const FolderListing& f : l.kept)
        if (f.folder == folder) listing = &f;
    if (!listing) {
        // The listing made earliest goes first, however recently it was used.
        if (l.kept.size() >= FOLDER_LISTINGS_KEPT) l.kept.erase(l.kept.begin());
        l.kept.push_back(list_folder(folder, list));
        ++l.made;
        listing = &l.kept.back();
    }
    const auto found = listing->names.find(lower(part));
    if (found == listing->names.end()) return std::nullopt;
    return found->second;
}

void forget_folder_listings() { g_folder_listings.kept.clear(); }
