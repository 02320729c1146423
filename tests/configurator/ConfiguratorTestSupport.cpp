// The program tests' helpers: the sample game folder, the default store,
// checks run in a fresh process, and acting on the shown main dialog.
#include "tests/configurator/ConfiguratorTestSupport.h"

#include "Configurator/ConfiguratorApp.h"
#include "Configurator/ConfiguratorDlg.h"

#include "tests/TestSupport.h"
#include "tests/platform/WindowTestSupport.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace configurator_testing {

std::string defaultStore() { return testing_support::readFile(DRELVANE_DEFAULT_STORE); }

void copySampleGameFolder(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    fs::create_directories(folder / "Scripts/Content");
    fs::create_directories(folder / "Scripts/Engine");
    fs::copy(fs::path(DRELVANE_DATA_DIR) / "Scripts/Engine/Translations", folder / "Scripts/Engine/Translations",
             fs::copy_options::recursive);
}

void inFreshProcess(const std::function<void()>& check)
{
    // Re-running the program for the one test gives it fresh statics.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            check();
            // _Exit flushes nothing: the child's failures would go unread.
            std::fflush(stdout);
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

void onShownMainDialog(const std::function<void(CConfiguratorDlg&)>& act)
{
    QTimer::singleShot(0, [act] {
        [&] {
            ASSERT_TRUE(window_testing::waitUntil([] { return theApp.mainDialog() && theApp.mainDialog()->isVisible(); }));
            act(*theApp.mainDialog());
        }();
        QTimer::singleShot(3000, [] {
            if (theApp.mainDialog())
                theApp.mainDialog()->endDialog(-99);
        });
    });
}

std::filesystem::file_time_type writeTime(const char* path) { return std::filesystem::last_write_time(path); }

}  // namespace configurator_testing
