// Tests of the assertion report (its text, answers, silenced sites and log) and
// of finding a switch on the command line.
#include "Diagnostics/Assert.h"
#include "Diagnostics/CommandLine.h"

#include "Platform/System/Process.h"
#include "Xbuffer/Xbcore.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using platform::MessageAnswer;
using testing_support::RecordingResponder;

// Two check sites with the same expression text.
void firstSite(bool ok) { xassert(ok); }
void secondSite(bool ok) { xassert(ok); }

TEST(Assertion, IgnoreSilencesThatSiteOnly)
{
    RecordingResponder responder({MessageAnswer::ignore, MessageAnswer::retry});
    firstSite(false);
    firstSite(false);
    EXPECT_EQ(responder.requests().size(), 1u);
    secondSite(false);
    EXPECT_EQ(responder.requests().size(), 2u);
}

TEST(Assertion, RetryReportsTheSameSiteAgain)
{
    RecordingResponder responder({MessageAnswer::retry});
    for (int i = 0; i < 3; ++i)
        secondSite(false);
    secondSite(true);
    EXPECT_EQ(responder.requests().size(), 3u);
}

TEST(Assertion, TheReportNamesProgramFileLineAndExpression)
{
    RecordingResponder responder({MessageAnswer::retry});
    const int line = __LINE__ + 1;
    xassert(1 + 1 == 3 && "Arithmetic is broken");
    ASSERT_EQ(responder.requests().size(), 1u);
    const platform::MessageBoxRequest& box = responder.requests()[0];
    EXPECT_EQ(box.caption, "ASSERTION FAILURE...");
    EXPECT_EQ(box.text, std::string("Debug Assertion Failed!\n\nProgram : ") + platform::programPath() +
                            "\nFile : tests/base/AssertTest\nLine : " + std::to_string(line) +
                            "\nExpression : 1 + 1 == 3 && \"Arithmetic is broken\"\n\n");
    EXPECT_EQ(box.buttons, platform::MessageButtons::abortRetryIgnore);
    EXPECT_EQ(box.icon, platform::MessageIcon::error);
    EXPECT_EQ(box.owner, platform::MessageOwner::activeWindowPopup);
}

TEST(Assertion, ARunTimeMessageIsTheExpressionAndIsCutAt1023Bytes)
{
    RecordingResponder responder({MessageAnswer::retry});
    const std::string name(2000, 'x');
    xassertText(false, "0\nERROR! no such class registered: " + name);
    ASSERT_EQ(responder.requests().size(), 1u);
    const std::string& text = responder.requests()[0].text;
    EXPECT_EQ(text.size(), 1023u);
    EXPECT_NE(text.find("Expression : 0\nERROR! no such class registered: xxx"), std::string::npos);
}

TEST(Assertion, AReportDuringAReportReturnsAtOnce)
{
    int boxes = 0;
    platform::setMessageResponder([&](const platform::MessageBoxRequest&) {
        ++boxes;
        EXPECT_EQ(diagnostics::assertionReport(0, "inner", "file", 1), diagnostics::ASSERTION_RETRY);
        return MessageAnswer::ignore;
    });
    EXPECT_EQ(diagnostics::assertionReport(0, "outer", "file", 1), diagnostics::ASSERTION_IGNORE);
    platform::setMessageResponder({});
    EXPECT_EQ(boxes, 1);
}

TEST(Assertion, TheLastErrorSurvivesTheReport)
{
    platform::setMessageResponder([](const platform::MessageBoxRequest&) {
        platform::setLastError(99);
        return MessageAnswer::retry;
    });
    platform::setLastError(7);
    diagnostics::assertionReport(0, "x", "file", 1);
    platform::setMessageResponder({});
    EXPECT_EQ(platform::lastError(), 7);
}

TEST(Assertion, TheLogStartsAgainPast8000Bytes)
{
    RecordingResponder responder({MessageAnswer::retry});
    XBuffer& log = diagnostics::assertionLog();
    log.setPosition(0);
    diagnostics::assertionReport(0, "first", "file", 1);
    const int one = log.position();
    EXPECT_NE(std::string(log.c_str()).find("Expression : first\n\n\r\n"), std::string::npos);
    while (log.position() <= 8000)
        diagnostics::assertionReport(0, "filler", "file", 1);
    diagnostics::assertionReport(0, "after", "file", 1);
    EXPECT_EQ(log.capacity(), 10000);
    const std::string text = log.c_str();
    EXPECT_EQ(text.rfind("assertBuffer overflow\r\nDebug Assertion Failed!", 0), 0u);
    EXPECT_NE(text.find("Expression : after"), std::string::npos);
    // "after" makes a report as long as "first" did.
    EXPECT_EQ(log.position(), static_cast<int>(std::strlen("assertBuffer overflow\r\n")) + one);
}

struct SwitchCase {
    const char* argument;
    const char* expected;  // null: no match
};

TEST(CommandLineSwitch, FindsTheNameAfterDashesAndSlashesOnly)
{
    const SwitchCase cases[] = {
        {"-GameOptions", ""},     {"/GameOptions", ""},       {"--GameOptions=1", "=1"},
        {"GameOptions", ""},      {"GameOptionsX", "X"},      {"x-GameOptions", nullptr},
        {"-/-GameOptions", ""},   {"-gameoptions", nullptr},  {"-Game", nullptr},
    };
    const auto saved = platform::arguments();
    for (const SwitchCase& c : cases) {
        platform::setArguments({"/games/GameOptions/drelvane-config", c.argument});
        const char* found = diagnostics::checkCommandLine("GameOptions");
        if (c.expected) {
            ASSERT_NE(found, nullptr) << c.argument;
            EXPECT_STREQ(found, c.expected) << c.argument;
        } else {
            EXPECT_EQ(found, nullptr) << c.argument;
        }
    }
    platform::setArguments({"GameOptions"});
    EXPECT_EQ(diagnostics::checkCommandLine("GameOptions"), nullptr) << "the program itself is never looked at";
    platform::setArguments({"program", "x-GameOptions", "/GameOptions"});
    EXPECT_STREQ(diagnostics::checkCommandLine("GameOptions"), "") << "a later argument qualifies";
    platform::setArguments(saved);
}

}  // namespace
