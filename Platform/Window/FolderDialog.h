#pragma once
// The folder dialog service: asks for an existing folder. A test installs a
// responder to answer dialogs; without one the dialog is a real modal dialog
// when a window system is there, and otherwise is cancelled at once, so
// nothing waits on a dialog that nobody can see.

#include <functional>
#include <optional>
#include <string>

namespace platform {

struct FolderDialogRequest {
    std::string title;       // bytes of the current code page; empty: the dialog's own title
    std::string initialDir;  // a path of the system; empty: the working directory
};

// The chosen folder's absolute path in the system's own encoding (a path,
// not a text of the code page), or nothing when the dialog was cancelled.
using FolderDialogResult = std::optional<std::string>;
using FolderDialogResponder = std::function<FolderDialogResult(const FolderDialogRequest&)>;

// Installs the answerer of every later dialog; an empty responder removes it.
void setFolderDialogResponder(FolderDialogResponder responder);

FolderDialogResult showFolderDialog(const FolderDialogRequest& request);

}  // namespace platform
