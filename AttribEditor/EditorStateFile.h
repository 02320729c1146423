#pragma once
// The editor dialog's state file, named by a setup's configuration name (a
// game path): its window's place and open branches for the next edit.

#include "Util/Serialization/FileFailure.h"

#include <optional>
#include <string>

// Puts bytes in place of the file as a whole, in a folder made for it when
// missing; why not, when it could not.
std::optional<FileFailure> writeEditorStateFile(const std::string& configName, const std::string& bytes);
