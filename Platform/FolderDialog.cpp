// The folder dialog service: the responder tests install, the toolkit's own
// folder dialog, and cancelling at once without a window system.
#include "Platform/FolderDialog.h"

#include "Platform/Application.h"
#include "Platform/QtBridge.h"
#include "Platform/WindowSystem.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace platform {
namespace {

FolderDialogResponder& responderStore()
{
    static FolderDialogResponder responder;
    return responder;
}

FolderDialogResult runQtFolderDialog(const FolderDialogRequest& request)
{
    application();
    // The toolkit's own dialog on every desktop, as the file dialog, so that
    // it behaves the same with or without a desktop's helper.
    const QString start = request.initialDir.empty() ? QDir::currentPath() : QFile::decodeName(request.initialDir.c_str());
    const QString chosen = QFileDialog::getExistingDirectory(
        nullptr, shownText(request.title), start, QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty())
        return std::nullopt;
    return QFile::encodeName(QDir(chosen).absolutePath()).toStdString();
}

}  // namespace

void setFolderDialogResponder(FolderDialogResponder responder) { responderStore() = std::move(responder); }

FolderDialogResult showFolderDialog(const FolderDialogRequest& request)
{
    if (responderStore())
        return responderStore()(request);
    if (!windowSystemAvailable())
        return std::nullopt;
    return runQtFolderDialog(request);
}

}  // namespace platform
