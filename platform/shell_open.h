#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// Hands things to the desktop's own programs, the way the shell's "open" verb does. Nothing is ever
// run: a web address goes to the browser, a document to the program the desktop keeps for its kind.
// At most one thing a step of the user is handed over (take_step_handover, event_loop.h); the rest of
// that step's requests are refused.

// A web address written as "http:" or "https:" followed by two slashes or backslashes and the rest of
// the address (bytes in the document code page). Anything else, or an address without a host, is
// refused. 1 handed over, 0 refused.
int shell_open_web_address(const std::string& address);
// An existing local document by its absolute path, judged on the real file that links lead to: only
// the document types a viewer shows (pdf, html, htm, txt, rtf, doc, docx, odt, png, jpg, gif, mp4,
// avi, wav) whose content is of that type too (judge_document), never a file marked executable, a
// folder or a name with control characters or a trailing blank or dot. 1 handed over, 0 refused.
int shell_open_document(const std::filesystem::path& path);

// What a document is, judged by its name and its first bytes together.
enum DocumentKind {
    DOCUMENT_REFUSED = 0,  // not a viewer's document, or its content is not what its name says
    DOCUMENT_PDF,
    DOCUMENT_WEB_PAGE,
    DOCUMENT_TEXT,
    DOCUMENT_RTF,
    DOCUMENT_WORD,
    DOCUMENT_OPEN_TEXT,
    DOCUMENT_PICTURE,
    DOCUMENT_VIDEO,
    DOCUMENT_SOUND,
};
struct DocumentJudgement {
    DocumentKind kind = DOCUMENT_REFUSED;
    bool scripts = false;  // the viewer may run scripts the document carries (web pages, PDF)
    bool macros = false;   // the program may run macros the document carries (word processors)
};
// How many first bytes the judgement reads.
constexpr std::size_t DOCUMENT_HEAD_BYTES = 4096;
// Judges a file by its name and its first bytes (DOCUMENT_HEAD_BYTES, or the whole file when it is
// shorter). A desktop entry, a script, a playlist or a program is refused under any name, and a
// binary type must begin as that type begins.
DocumentJudgement judge_document(const std::string& file_name, const std::string& head);

// Tests see the address that would be opened ("http://..." or "file://...") instead of the desktop;
// the hook's answer is the result. An empty function restores the desktop.
void set_shell_open_hook(std::function<int(const std::string& url)> hook);

}  // namespace platform
