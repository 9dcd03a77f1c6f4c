#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// Hands things to the desktop's own programs, the way the shell's "open" verb does. Nothing is ever
// run: a web address goes to the browser, a document to the program the desktop keeps for its kind.

// A web address written as "http:" or "https:" followed by two slashes or backslashes and the rest of
// the address (bytes in the document code page). Anything else, or an address without a host, is
// refused. 1 handed over, 0 refused.
int shell_open_web_address(const std::string& address);
// An existing local document by its absolute path, judged on the real file that links lead to: only
// the document types a viewer shows (pdf, html, htm, txt, rtf, doc, docx, odt, png, jpg, gif, mp4,
// avi, wav), never a file marked executable, a folder or a name with control characters or a
// trailing blank or dot. 1 handed over, 0 refused.
int shell_open_document(const std::filesystem::path& path);

// Tests see the address that would be opened ("http://..." or "file://...") instead of the desktop;
// the hook's answer is the result. An empty function restores the desktop.
void set_shell_open_hook(std::function<int(const std::string& url)> hook);

}  // namespace platform
