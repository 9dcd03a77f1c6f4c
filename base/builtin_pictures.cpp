/*
 * Looks a picture up by name in two built-in tables, card art before toolbar art, and decodes the
 * match anew on each load.
 */
#include "base/builtin_pictures.h"

#include "base/text_case.h"
#include "platform/bmp_reader.h"

namespace {

bool same_name(const char* a, const std::string& b) {
    std::size_t i = 0;
    for (; a[i] && i < b.size(); ++i) {
        if (upper_ascii(a[i]) != upper_ascii(b[i])) return false;
    }
    // Both names must end together: "DECK" against "DECK2" stops at i = 4 with one unfinished, so
    // a prefix is no match.
    return a[i] == 0 && i == b.size();
}

}  // namespace

const BuiltinPicture* find_builtin_picture(const std::string& name) {
    for (std::size_t i = 0; i < g_card_art_picture_count; ++i)
        if (same_name(g_card_art_pictures[i].name, name)) return &g_card_art_pictures[i];
    for (std::size_t i = 0; i < g_toolbar_art_picture_count; ++i)
        if (same_name(g_toolbar_art_pictures[i].name, name)) return &g_toolbar_art_pictures[i];
    return nullptr;
}

platform::Bitmap load_builtin_picture(const std::string& name) {
    const BuiltinPicture* p = find_builtin_picture(name);
    if (!p) return platform::Bitmap();
    return platform::load_bmp_bytes(p->bytes, p->size);
}
