/*
 * Passes requests to open a document on to hooks, so engine code need not know the opener; with no
 * hook installed a request returns 0, the same answer as nothing loaded. It also gives documents
 * one identity, by which a link back into the chain is recognised.
 */
#include "engine/document_requests.h"

#include <algorithm>

#include "base/path_resolver.h"
#include "base/text_case.h"
#include "engine/document_state.h"

DocumentHooks g_document_hooks;

int open_document() { return g_document_hooks.open_document ? g_document_hooks.open_document() : 0; }

int open_document_path(const std::string& path) {
    return g_document_hooks.open_document_path ? g_document_hooks.open_document_path(path) : 0;
}

int reopen_document_for_board_restart() {
    return g_document_hooks.reopen_document_for_board_restart ? g_document_hooks.reopen_document_for_board_restart() : 0;
}

std::string document_identity(const std::string& path) {
    // A file on disk is known by its real path; a packed one by its name, spelt one way.
    if (auto real = resolve_existing(path)) return real->string();
    std::string key;
    for (char c : path) key += c == '/' ? '\\' : upper_ascii(c);
    return key;
}

// Entries of the chain must come from document_identity, or the comparison misses them.
bool document_link_refused(const std::string& path) {
    const auto& opening = g_document.opening;
    if (opening.size() >= DOCUMENT_NESTING_MAX) return true;
    const std::string key = document_identity(path);
    return std::find(opening.begin(), opening.end(), key) != opening.end();
}
