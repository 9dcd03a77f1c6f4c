// Draws the card decks and badges. "card_art OUT" writes OUT/decks/*.bmp, OUT/badges/*.bmp and the
// program's built-in copies as OUT/card_art_pictures.cpp; "card_art --check DIR" tells whether the
// deck files in DIR are what this generator draws.
#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "card_art.h"

namespace fs = std::filesystem;
using namespace card_art;

namespace {

const char* deck_name(DeckStyle s) { return s == DeckStyle::Plain ? "WDECK" : "DECK2"; }

// Builds the decks in memory under their file names, so that check() compares against the same
// bytes generate() writes. Style name and language suffix are joined: Plain with EN gives
// WDECKEN.bmp.
std::map<std::string, std::vector<std::uint8_t>> deck_files() {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (DeckStyle style : {DeckStyle::Plain, DeckStyle::Fancy})
        for (const DeckLanguage& lang : deck_languages())
            files[std::string(deck_name(style)) + lang.suffix + ".bmp"] = bmp_file_bytes(draw_sheet(style, lang));
    return files;
}

// A file that cannot be opened comes back as an empty vector. check() then counts it as different,
// because a drawn BMP has at least its headers.
std::vector<std::uint8_t> read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes only when the bytes differ, so that an unchanged picture does not rebuild what uses it.
bool write_if_changed(const fs::path& p, const std::string& bytes) {
    std::error_code ec;
    // The error_code form does not throw; a failed lookup counts as "not there" and leads on to
    // the write.
    if (fs::exists(p, ec)) {
        std::vector<std::uint8_t> old = read_file(p);
        // The sizes must be compared first, since std::equal takes as many bytes from the second
        // range as the first one holds. The cast matters where char is signed: byte 200 would
        // otherwise be compared with -56.
        if (old.size() == bytes.size() && std::equal(old.begin(), old.end(), bytes.begin(),
                                                     [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }))
            return true;
    }
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string as_string(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

void append_array(std::ostringstream& src, const std::string& symbol, const std::vector<std::uint8_t>& bytes) {
    src << "const unsigned char " << symbol << "[" << bytes.size() << "] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 40 == 0) src << "\n";
        // Without the cast the stream would print the byte as a character instead of a number.
        src << static_cast<unsigned>(bytes[i]) << ',';
    }
    src << "\n};\n";
}

// Expects the folder that holds the deck files themselves, which is OUT/decks after generate(OUT).
// It goes on after a mismatch so that each differing deck is named, and leaves badges and the
// generated source uncompared.
int check(const fs::path& dir) {
    int wrong = 0;
    for (const auto& [name, bytes] : deck_files()) {
        if (read_file(dir / name) != bytes) {
            std::fprintf(stderr, "card_art: %s differs from what the generator draws\n", (dir / name).c_str());
            ++wrong;
        }
    }
    if (wrong) std::fprintf(stderr, "card_art: build the update_card_art target to refresh them\n");
    return wrong == 0 ? 0 : 1;
}

int generate(const fs::path& out) {
    fs::create_directories(out / "decks");
    fs::create_directories(out / "badges");
    bool ok = true;
    std::map<std::string, std::vector<std::uint8_t>> builtin;
    for (const auto& [name, bytes] : deck_files()) {
        // The write stands to the left of && so that it still runs after an earlier failure.
        ok = write_if_changed(out / "decks" / name, as_string(bytes)) && ok;
        // The program carries the English decks under their bare names.
        if (name == "WDECKEN.bmp") builtin["WDECK"] = bytes;
        if (name == "DECK2EN.bmp") builtin["DECK2"] = bytes;
    }
    for (const Badge& b : draw_badges()) {
        std::vector<std::uint8_t> bytes = bmp_file_bytes(b.picture);
        ok = write_if_changed(out / "badges" / (b.name + ".bmp"), as_string(bytes)) && ok;
        // The badge name becomes part of a C++ identifier below, so it may hold letters, digits
        // and underscores but no spaces or hyphens. A badge named like a deck would replace that
        // deck here.
        builtin[b.name] = bytes;
    }
    std::ostringstream src;
    src << "// Drawn by tools/card_art: the program's built-in card decks and badges.\n"
           "#include \"base/builtin_pictures.h\"\n\nnamespace {\n";
    for (const auto& [name, bytes] : builtin) append_array(src, "k_" + name, bytes);
    src << "}  // namespace\n\nconst BuiltinPicture g_card_art_pictures[] = {\n";
    // A second pass over the same map keeps the table in step with the arrays. sizeof gives the
    // byte count because the arrays are defined earlier in the same generated source.
    for (const auto& [name, bytes] : builtin)
        src << "    {\"" << name << "\", k_" << name << ", sizeof k_" << name << "},\n";
    src << "};\nconst std::size_t g_card_art_picture_count = " << builtin.size() << ";\n";
    ok = write_if_changed(out / "card_art_pictures.cpp", src.str()) && ok;
    if (!ok) std::fprintf(stderr, "card_art: could not write into %s\n", out.c_str());
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt removes the options it recognises from argc and argv, so the application object is made
    // before the arguments are counted.
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--check") return check(argv[2]);
    if (argc == 2) return generate(argv[1]);
    std::fprintf(stderr, "usage: card_art OUT | card_art --check DIR\n");
    return 2;
}
