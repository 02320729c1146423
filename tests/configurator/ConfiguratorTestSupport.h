#pragma once
// Helpers of the program's tests: a game folder to start in, and running a
// check in a process of its own, for what the process keeps once made (the
// dictionary's languages, the option store, silenced assertions), and acting
// on the main dialog the started program shows.

#include <filesystem>
#include <functional>
#include <string>

class CConfiguratorDlg;

namespace configurator_testing {

inline const char* const optionFile = "Scripts/Content/GameOptions";

// The bytes Save writes for the catalogue's defaults.
std::string defaultStore();

// Copies the sample game folder's translations into folder (the working
// directory by default) and makes its (empty) content folder.
void copySampleGameFolder(const std::filesystem::path& folder = ".");

// Runs check in a fresh copy of the test program; the test fails when a
// check inside failed.
void inFreshProcess(const std::function<void()>& check);

// Runs act on the program's main dialog once it shows, from within
// theApp.initInstance(). A failed assertion inside act, or an act that leaves
// the dialog open, would keep initInstance() waiting in the dialog's loop: the
// dialog is ended (with -99) a while after act returns, so the test fails
// instead of hanging.
void onShownMainDialog(const std::function<void(CConfiguratorDlg&)>& act);

// The time a file was last written.
std::filesystem::file_time_type writeTime(const char* path);

}  // namespace configurator_testing
