// The file-open dialog service: the responder tests install, the real dialog,
// and cancelling at once without a window system.
#include "Platform/Window/FileDialog.h"

#include "Platform/Window/Qt/QtFileDialog.h"
#include "Platform/Window/WindowSystem.h"

namespace platform {
namespace {

FileDialogResponder& responderStore()
{
    static FileDialogResponder responder;
    return responder;
}

std::vector<std::string> splitPatterns(const std::string& patterns)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start <= patterns.size()) {
        const std::size_t end = std::min(patterns.find(';', start), patterns.size());
        if (end > start)
            result.push_back(patterns.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

}  // namespace

void setFileDialogResponder(FileDialogResponder responder) { responderStore() = std::move(responder); }

bool hasFileDialogResponder() { return static_cast<bool>(responderStore()); }

FileDialogResult showOpenFileDialog(const FileDialogRequest& request)
{
    if (hasFileDialogResponder())
        return responderStore()(request);
    if (!windowSystemAvailable())
        return std::nullopt;
    return runQtFileDialog(request);
}

std::vector<FileFilterEntry> parseFileFilter(const std::string& filter)
{
    // Items alternate description, pattern; an empty item ends the list.
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < filter.size()) {
        const std::size_t end = std::min(filter.find('|', start), filter.size());
        if (end == start)
            break;
        items.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    std::vector<FileFilterEntry> entries;
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        std::vector<std::string> patterns = splitPatterns(items[i + 1]);
        if (!patterns.empty())
            entries.push_back({items[i], std::move(patterns)});
    }
    return entries;
}

}  // namespace platform
