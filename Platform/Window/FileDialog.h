#pragma once
// The file-open dialog service. A test installs a responder to answer
// dialogs; without one the dialog is a real modal dialog when a window system
// is there, and otherwise is cancelled at once, so nothing waits on a dialog
// that nobody can see.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Window;

struct FileDialogRequest {
    // Entries in the '|' notation: description, pattern, ..., ending in "||";
    // several patterns of one entry are separated by ';'. Bytes of the current code page.
    std::string filter;
    std::string initialDir;  // the game's relative paths allowed
    std::string title;       // empty: the dialog's own title
    Window* owner = nullptr;
};

// The chosen file's absolute path, or nothing when the dialog was cancelled.
using FileDialogResult = std::optional<std::string>;
using FileDialogResponder = std::function<FileDialogResult(const FileDialogRequest&)>;

// Installs the answerer of every later dialog; an empty responder removes it.
void setFileDialogResponder(FileDialogResponder responder);
bool hasFileDialogResponder();

FileDialogResult showOpenFileDialog(const FileDialogRequest& request);

struct FileFilterEntry {
    std::string description;
    std::vector<std::string> patterns;
};
// The entries of a filter in the '|' notation; an entry without a pattern is dropped.
std::vector<FileFilterEntry> parseFileFilter(const std::string& filter);

}  // namespace platform
