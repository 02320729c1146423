#pragma once
// The file-open and folder dialogs as real modal dialogs of the window toolkit.

#include "Platform/Window/FileDialog.h"
#include "Platform/Window/FolderDialog.h"

class QFileDialog;
#include <QStringList>
class QWidget;

namespace platform {

// The toolkit's name filters of a filter in the '|' notation.
QStringList qtNameFilters(const std::string& filter);
// Builds the dialog of a request, owned by owner (may be null).
QFileDialog* makeQtFileDialog(const FileDialogRequest& request, QWidget* owner);
// Shows it modally and returns the chosen path.
FileDialogResult runQtFileDialog(const FileDialogRequest& request);
// The folder dialog of a request, shown modally; the chosen folder.
FolderDialogResult runQtFolderDialog(const FolderDialogRequest& request);

}  // namespace platform
