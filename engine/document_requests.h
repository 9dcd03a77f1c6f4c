#pragma once
#include <cstddef>
#include <string>

// Opening a document is the application's (shell/document_opener.cpp), which installs the hooks at
// start-up; the folders below open documents their records name through these.
struct DocumentHooks {
    int (*open_document)() = nullptr;
    int (*open_document_path)(const std::string& path) = nullptr;
    int (*reopen_document_for_board_restart)() = nullptr;
};
extern DocumentHooks g_document_hooks;

// Opens the document of g_document.name and hands it to what runs it. The bytes come from the slice
// the pack lookup holds, or else from the folder's pack when its INDEX lists the file, or else from
// the plain file. Returns 1 when a declarer-play problem was loaded, 0 otherwise; g_document.mode
// tells what was opened (DOC_NONE: nothing).
int open_document();
// The same after storing path as the document path.
int open_document_path(const std::string& path);
// Opens the document of g_document.name again for a restart of its board: nothing is read, and the
// dealt cards stay where the table holds them.
int reopen_document_for_board_restart();

// Documents that open documents (a movie's LF and LM, the DB, BM and LB links) nest no deeper than
// this.
inline constexpr std::size_t DOCUMENT_NESTING_MAX = 8;
// Whether a document that the open document names must not be opened now: it is already being
// opened further up (a document that links to itself, two that link to each other), or the chain is
// DOCUMENT_NESTING_MAX deep. The caller then behaves as for a missing file.
bool document_link_refused(const std::string& path);
// How a document is known while it is being opened: a file on disk by its real path, a packed one by
// its name, spelt one way.
std::string document_identity(const std::string& path);
