// Tests of a damaged option file: the one question, in the catalogue's
// default language, with the file and the line; Yes sets the file aside and
// starts from the defaults without writing anything, No ends the program
// with code 1 and leaves the file as it was.
#include "AttribEditor/SaveChangesQuestion.h"
#include "Configurator/DamagedOptionFile.h"
#include "Platform/Application.h"
#include "UserInterface/UI_GameOptions.h"

#include "tests/TestSupport.h"
#include "tests/configurator/ConfiguratorTestSupport.h"
#include "tests/gameoptions/ShownTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

using namespace configurator_testing;
using platform::MessageAnswer;
using testing_support::readFile;
using testing_support::RecordingResponder;
using testing_support::ScratchDirectory;
using testing_support::writeFile;

const char* const damagedFile = "Scripts/Content/GameOptions.damaged";

struct Damage {
    const char* what;
    std::string bytes;
    int line;
};

std::vector<Damage> damages()
{
    return {
        {"truncated", defaultStore().substr(0, 1000), 57},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\xff\xd8\xff\xe0", 24), 1},
    };
}

// The box asked once, a Yes/No question naming the file and the line in English.
void expectTheQuestion(const RecordingResponder& responder, const Damage& damage)
{
    ASSERT_EQ(responder.requests().size(), 1u);
    const platform::MessageBoxRequest& asked = responder.requests()[0];
    EXPECT_EQ(asked.buttons, platform::MessageButtons::yesNo);
    EXPECT_EQ(asked.caption, "Damaged option file");
    EXPECT_NE(asked.text.find("Scripts\\Content\\GameOptions, line " + std::to_string(damage.line) + "\n"),
              std::string::npos)
        << asked.text;
    EXPECT_NE(asked.text.find("GameOptions.damaged"), std::string::npos) << asked.text;
}

TEST(DamagedOptionFile, YesSetsItAsideReplacingAnOlderOneAndStartsFromTheDefaultsWritingNothing)
{
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.what);
        inFreshProcess([&damage] {
            ScratchDirectory scratch;
            copySampleGameFolder();
            writeFile(optionFile, damage.bytes);
            writeFile(damagedFile, "an older damaged file");
            RecordingResponder responder{{MessageAnswer::yes}};
            LibraryWrapperBase::setDamagedFileHandler(askToSetDamagedFileAside);
            GameOptions& options = GameOptions::instance();
            expectTheQuestion(responder, damage);
            EXPECT_EQ(readFile(damagedFile), damage.bytes);
            EXPECT_FALSE(std::filesystem::exists(optionFile)) << "nothing written before Save";
            EXPECT_EQ(options.libraryText(), defaultStore());
        });
    }
}

TEST(DamagedOptionFile, NoEndsTheProgramWithCode1AndTheFileUntouched)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int notEnded = 7;
    constexpr int touched = 8;
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.what);
        EXPECT_EXIT(
            {
                static ScratchDirectory scratch;
                copySampleGameFolder();
                writeFile(optionFile, damage.bytes);
                static std::string written;
                written = damage.bytes;
                static RecordingResponder responder{{MessageAnswer::no}};
                LibraryWrapperBase::setDamagedFileHandler(askToSetDamagedFileAside);
                // The exit's own check: the file as it was, nothing beside it, one question.
                std::atexit([] {
                    if (readFile(optionFile) != written || std::filesystem::exists(damagedFile) ||
                        responder.requests().size() != 1)
                        std::_Exit(touched);
                });
                GameOptions::instance();
                std::_Exit(notEnded);
            },
            ::testing::ExitedWithCode(1), "");
    }
}

// Without a handler the reader's fatal exit ends the program, as before.
TEST(DamagedOptionFile, WithoutAHandlerTheReadersFatalExitEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static ScratchDirectory scratch;
            copySampleGameFolder();
            writeFile(optionFile, damages()[0].bytes);
            static RecordingResponder responder{{MessageAnswer::ignore}};
            GameOptions::instance();
            std::_Exit(7);
        },
        ::testing::ExitedWithCode(1), "Expected Token");
}

TEST(EnglishTranslation, KnowsTheQuestionsTextsAsShown)
{
    const std::set<std::string> shown(std::begin(testing_support::otherShownTexts),
                                      std::end(testing_support::otherShownTexts));
    for (const char* text : damagedFileSourceTexts())
        EXPECT_TRUE(shown.contains(text)) << "not in the shown texts: " << text;
    for (const char* text : saveChangesSourceTexts())
        EXPECT_TRUE(shown.contains(text)) << "not in the shown texts: " << text;
}

}  // namespace
