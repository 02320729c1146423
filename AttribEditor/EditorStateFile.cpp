// Writing the editor dialog's state file as the option file is written: the
// old one stays until the new one is whole.
#include "AttribEditor/EditorStateFile.h"

#include "Platform/System/FileReplace.h"
#include "Platform/System/FileSystem.h"

#include <cerrno>

namespace {

// The folder part of a game path: everything before the last '\' or '/'.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::optional<FileFailure> writeEditorStateFile(const std::string& configName, const std::string& bytes)
{
    // A folder that cannot be made fails the write below, which names the reason.
    if (const std::string folder = folderOf(configName); !folder.empty())
        platform::createFolders(folder.c_str());
    const platform::FileContent content{configName.c_str(), bytes.data(), bytes.size()};
    const platform::ReplaceOutcome outcome = platform::replaceFiles({&content, 1});
    if (outcome.result == platform::ReplaceResult::replaced)
        return std::nullopt;
    return FileFailure{outcome.result == platform::ReplaceResult::cannotOpen ? FileFailure::OPENING_FOR_WRITING
                                                                              : FileFailure::WRITING,
                       configName, outcome.error};
}
