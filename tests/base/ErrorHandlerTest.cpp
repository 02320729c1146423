// The fatal and normal exits, as real process exits.

#include "Diagnostics/ErrorHandler.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Reports what the box was asked to show on standard error, where the death
// test reads it.
void answerAndDescribe()
{
    // EXPECT_EXIT runs its statement in a child process, so each death test installs this
    // responder inside that statement, and the setting ends with the child.
    platform::setMessageResponder([](const platform::MessageBoxRequest& box) {
        std::fprintf(stderr, "[icon=%s modality=%s owner=%s topmost=%d]\n",
                     box.icon == platform::MessageIcon::error ? "error" : "none",
                     box.modality == platform::MessageModality::system ? "system" : "task",
                     box.owner == platform::MessageOwner::none ? "none" : "active", box.topmost);
        return platform::MessageAnswer::ok;
    });
}

TEST(FatalExitDeathTest, ShowsMessageSubjectAndCodeThenExitsWithTheCode)
{
    // The process exit code is the second argument, 1, while the system code 2 appears only in the
    // text, in hexadecimal. Four backslashes in the pattern match one in the subject, and the
    // closing $ fails the test if anything follows the box description.
    EXPECT_EXIT(
        {
            answerAndDescribe();
            diagnostics::fatalExit("CREATE/OPEN FAILURE", 1, 2, "Scripts\\Content\\GameOptions");
        },
        testing::ExitedWithCode(1),
        "^XHANDLER  INFORM\nCREATE/OPEN FAILURE\rScripts\\\\Content\\\\GameOptions\rCODE: 0x2\n"
        "\\[icon=error modality=system owner=none topmost=1\\]\n$");
}

TEST(FatalExitDeathTest, SystemCodeZeroShowsNoIconAndNoCode)
{
    EXPECT_EXIT(
        {
            answerAndDescribe();
            diagnostics::fatalExit("File not found: ", 3, 0, "missing");
        },
        testing::ExitedWithCode(3), "^XHANDLER  INFORM\nFile not found: \rmissing\n\\[icon=none ");
}

TEST(FatalExitDeathTest, SystemCodeMinusOneShowsTheIconButNoCode)
{
    // No subject is passed, so the text ends right after the message, without the \r that would
    // set a subject off.
    EXPECT_EXIT(
        {
            answerAndDescribe();
            diagnostics::fatalExit("Out of XBuffer", 1, -1);
        },
        testing::ExitedWithCode(1), "^XHANDLER  INFORM\nOut of XBuffer\n\\[icon=error ");
}

TEST(FatalExitDeathTest, TheTextIsCutToTheMessageBuffer)
{
    EXPECT_EXIT(
        {
            platform::setMessageResponder([](const platform::MessageBoxRequest& box) {
                // The message, the \r and the subject come to 4 + 1 + 20000 = 20005 characters, of
                // which the box gets the first 9999.
                std::fprintf(stderr, "[length=%zu]\n", box.text.size());
                return platform::MessageAnswer::ok;
            });
            const std::string subject(20000, 's');
            diagnostics::fatalExit("long", 1, -1, subject.c_str());
        },
        testing::ExitedWithCode(1), "\\[length=9999\\]");
}

TEST(NormalExitDeathTest, EndsWithCodeZeroAndRunsStaticDestructors)
{
    struct SaysGoodbye {
        ~SaysGoodbye() { std::fprintf(stderr, "static destructor ran\n"); }
    };
    // The static object is built only when the child reaches its declaration, so its destructor
    // runs only there. An exit that skips static destructors, such as _exit or abort, would print
    // nothing and fail the match.
    EXPECT_EXIT(
        {
            static SaysGoodbye goodbye;
            diagnostics::normalExit();
        },
        testing::ExitedWithCode(0), "static destructor ran");
}

}  // namespace
