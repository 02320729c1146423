#pragma once
// Helpers of the program's tests: a game folder to start in, and running a
// check in a process of its own, for what the process keeps once made (the
// dictionary's languages, the option store, silenced assertions).

#include <filesystem>
#include <functional>
#include <string>

namespace configurator_testing {

inline const char* const optionFile = "Scripts/Content/GameOptions";

// The bytes Save writes for the catalogue's defaults.
std::string defaultStore();

// Copies the sample game folder's translations into the working directory
// and makes its (empty) content folder.
void copySampleGameFolder();

// Runs check in a fresh copy of the test program; the test fails when a
// check inside failed.
void inFreshProcess(const std::function<void()>& check);

// The time a file was last written.
std::filesystem::file_time_type writeTime(const char* path);

}  // namespace configurator_testing
