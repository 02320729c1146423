// Tests of a damaged option file: the one question, in the catalogue's
// default language, with the file and the line; Yes sets the file aside and
// starts from the defaults without writing anything, No ends the program
// with code 1 and leaves the file as it was.
#include "AttribEditor/AttribEditorDlg.h"
#include "AttribEditor/SaveChangesQuestion.h"
#include "Configurator/ConfiguratorApp.h"
#include "Configurator/ConfiguratorDlg.h"
#include "Configurator/DamagedOptionFile.h"
#include "Platform/Window/Qt/Application.h"
#include "Platform/System/CodePage1251.h"
#include "UserInterface/UI_GameOptions.h"

#include "tests/TestSupport.h"
#include "tests/Unprivileged.h"
#include "tests/configurator/ConfiguratorTestSupport.h"
#include "tests/gameoptions/ShownTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

const char* const gammaRecord = "\t\t\ttype = OPTION_GAMMA";

std::string zeroBefore(std::string text, const std::string& what)
{
    text.insert(text.find(what), 1, '\0');
    return text;
}

// The line of text that holds what.
int lineOf(const std::string& text, const std::string& what)
{
    const std::size_t at = text.find(what);
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::vector<Damage> damages()
{
    return {
        {"truncated", defaultStore().substr(0, 1000), 57},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\xff\xd8\xff\xe0", 24), 1},
        // What a crash while the game wrote the file often leaves.
        {"a zero first", std::string(1, '\0') + defaultStore(), 1},
        {"zeros only", std::string(4096, '\0'), 1},
        {"a zero in a record", zeroBefore(defaultStore(), gammaRecord), lineOf(defaultStore(), gammaRecord)},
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

// Runs check in a fresh process, in a copy of the sample game folder whose
// option file holds each damage in turn.
void forEachDamage(const std::function<void(const Damage&)>& check)
{
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.what);
        inFreshProcess([&damage, &check] {
            ScratchDirectory scratch;
            copySampleGameFolder();
            writeFile(optionFile, damage.bytes);
            check(damage);
        });
    }
}

TEST(DamagedOptionFile, YesSetsItAsideReplacingAnOlderOneAndStartsFromTheDefaultsWritingNothing)
{
    forEachDamage([](const Damage& damage) {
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

// The program's start: the question comes before the main dialog, which
// opens on the defaults once the file is set aside.
TEST(DamagedOptionFile, TheMainDialogAsksBeforeItOpens)
{
    forEachDamage([](const Damage& damage) {
        RecordingResponder responder{{MessageAnswer::yes}};
        platform::application();
        std::size_t asked = 0;
        bool shown = false;
        onShownMainDialog([&](CConfiguratorDlg& dialog) {
            shown = true;
            asked = responder.requests().size();
            dialog.endDialog(1);
        });
        theApp.initInstance();
        ASSERT_TRUE(shown);
        EXPECT_EQ(asked, 1u) << "asked before the dialog shows";
        expectTheQuestion(responder, damage);
        EXPECT_EQ(readFile(damagedFile), damage.bytes);
        EXPECT_FALSE(std::filesystem::exists(optionFile)) << "nothing written before Save";
        EXPECT_EQ(GameOptions::instance().libraryText(), defaultStore());
    });
}

// An unreadable translation file beside a damaged option file, for a player
// who is not root: the question's own dictionary meets the file first, and
// the file is reported once in the whole run.
TEST(DamagedOptionFile, AnUnreadableTranslationBesideItIsReportedOnce)
{
    inFreshProcess([] {
        ScratchDirectory scratch;
        copySampleGameFolder();
        writeFile(optionFile, std::string(1, '\0') + defaultStore());
        const char* const english = "Scripts/Engine/Translations/English";
        std::filesystem::permissions(english, std::filesystem::perms::none);
        testing_support::handOver(".");
        EXPECT_EQ(testing_support::runUnprivileged([]() -> std::string {
                      RecordingResponder responder{{MessageAnswer::ok, MessageAnswer::yes, MessageAnswer::ok}};
                      platform::application();
                      onShownMainDialog([](CConfiguratorDlg& dialog) { dialog.endDialog(1); });
                      theApp.initInstance();
                      std::vector<std::string> captions;
                      for (const platform::MessageBoxRequest& request : responder.requests())
                          captions.push_back(request.caption);
                      // Assigned, not initialised: Clang 14 crashes on a declaration that builds strings from such literals.
                      std::vector<std::string> expected;
                      expected.push_back("Перевод недоступен"_cp1251);
                      expected.push_back("Повреждённый файл настроек"_cp1251);
                      if (captions != expected)
                          return std::to_string(captions.size()) + " boxes, the first: " +
                                 (captions.empty() ? "" : captions[0]);
                      if (responder.requests()[0].text.find("Scripts\\Engine\\Translations\\English\n") ==
                          std::string::npos)
                          return "the report names another file: " + responder.requests()[0].text;
                      if (!std::filesystem::exists(damagedFile))
                          return "the damaged file was not set aside";
                      return {};
                  }),
                  "");
    });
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
    for (const char* text : attribEditorDlgSourceTexts())
        EXPECT_TRUE(shown.contains(text)) << "not in the shown texts: " << text;
}

}  // namespace
