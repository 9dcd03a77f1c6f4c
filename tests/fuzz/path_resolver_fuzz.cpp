// The path resolver on arbitrary names: whatever it answers stays inside the working folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "base/path_resolver.h"

namespace fs = std::filesystem;

namespace {

// Hands each input as a name to the resolver's lookup, write and read calls, and aborts when an
// answer escapes the working folder. The folder tree is built once, on the first input, and kept
// for later ones. Returned paths are tested with is_inside; the path for writing is only checked,
// and nothing is written to it.
constexpr const char* kOutsideMarker = "outside the working folder";

// A working folder shaped like the courseware's, with a file beside it that no name may reach.
struct Folders {
    fuzz::WorkingFolder root;
    fs::path work;
    Folders() {
        root.write("secret.txt", kOutsideMarker);
        root.write("work/BOOKS/BOOK.LIN", "pn|South,West,North,East|");
        root.write("work/BOOKS/Chapter1.lin", "pg||");
        root.write("work/hands/Basic/deal01.dlr", "deal");
        root.write("work/HTYPES", "types");
        root.write("work/lastfile", "1");
        root.write("work/decks/deck1/cards.bmp", "BM");
        fs::create_directories(root.path() / "work" / "profiles");
        work = root.path() / "work";
        // Replaces the root that WorkingFolder's constructor set, which puts secret.txt one level
        // up, where "../secret.txt" would find it.
        set_working_folder(work);
    }
};

void fail(const char* what, const std::string& name, const fs::path& p) {
    std::fprintf(stderr, "fuzz: %s: name \"%s\" gave %s\n", what, name.c_str(), p.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Folders folders;
    std::string name(reinterpret_cast<const char*>(data), size);

    if (auto p = resolve_existing(name)) {
        if (!fuzz::is_inside(folders.work, *p)) fail("resolve_existing left the working folder", name, *p);
        std::error_code ec;
        if (!fs::exists(*p, ec)) fail("resolve_existing answered a missing file", name, *p);
    }
    if (auto p = resolve_for_writing(name)) {
        if (!fuzz::is_inside(folders.work, *p)) fail("resolve_for_writing left the working folder", name, *p);
    }
    std::string content;
    // No path comes back from this call, so the content is the evidence: only secret.txt was given
    // the marker text.
    if (read_whole_file(name, content, 1u << 20) && content == kOutsideMarker)
        fail("read_whole_file read outside the working folder", name, fs::path());
    (void)file_exists(name);
    return 0;
}
