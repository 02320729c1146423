// Tests of finding the window system and of the line the program prints without
// one.
#include "Platform/Window/WindowSystem.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for the test's life.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            previous_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(WindowSystem, IsThereOnlyWhenADisplayIsReachable)
{
    testing_support::ScratchDirectory scratch;
    const std::string socket = (scratch.path() / "wayland-test").string();
    testing_support::writeFile(socket, "");
    struct Case {
        const char* qpa;
        const char* display;
        const char* wayland;
        bool available;
    };
    for (const Case& c : {
             Case{"offscreen", ":0", nullptr, false},
             Case{nullptr, nullptr, nullptr, false},
             Case{nullptr, ":4711", nullptr, false},  // no server behind it
             Case{nullptr, ":4711.0", nullptr, false},
             Case{nullptr, "otherhost:0", nullptr, true},
             Case{nullptr, nullptr, "wayland-test", true},
             Case{nullptr, nullptr, "wayland-none", false},
             Case{"xcb", nullptr, socket.c_str(), true},
         }) {
        ScopedEnvironment qpa("QT_QPA_PLATFORM", c.qpa);
        ScopedEnvironment display("DISPLAY", c.display);
        ScopedEnvironment wayland("WAYLAND_DISPLAY", c.wayland);
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", scratch.path().c_str());
        EXPECT_EQ(platform::windowSystemAvailable(), c.available)
            << (c.qpa ? c.qpa : "-") << " " << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
    }
}

TEST(WindowSystem, WithoutOneTheProgramSaysSoInOneLine)
{
    ScopedEnvironment display("DISPLAY", ":4711");
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::requireWindowSystem());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "platform_tests: no window system to show the dialog on; set DISPLAY to a running X server or WAYLAND_DISPLAY to a Wayland compositor\n");
    EXPECT_NE(platform::exitCodeNoWindowSystem, 0);
}

}  // namespace
