// The folder dialog service: the responder tests install, the toolkit's own
// folder dialog (Platform/Window/Qt/QtFileDialog.cpp), and cancelling at once without
// a window system.
#include "Platform/Window/FolderDialog.h"

#include "Platform/Window/Qt/QtFileDialog.h"
#include "Platform/Window/WindowSystem.h"

namespace platform {
namespace {

FolderDialogResponder& responderStore()
{
    static FolderDialogResponder responder;
    return responder;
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
