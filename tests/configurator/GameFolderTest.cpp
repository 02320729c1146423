// Tests of finding the game folder: what makes one, the remembered one, the
// folder dialog and its refusal of a folder that is none, the file that remembers the choice,
// and the installed translations for a game folder without its own.
#include "Configurator/ConfiguratorApp.h"
#include "Configurator/ConfiguratorDlg.h"
#include "Configurator/GameFolder.h"
#include "Configurator/Resource.h"
#include "Configurator/TranslationsFolder.h"
#include "Platform/Window/Qt/Application.h"
#include "Platform/Window/FolderDialog.h"
#include "Platform/System/Process.h"

#include "tests/TestSupport.h"
#include "tests/configurator/ConfiguratorTestSupport.h"
#include "tests/gameoptions/ShownTexts.h"
#include "tests/platform/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace configurator_testing;
using platform::FolderDialogRequest;
using platform::FolderDialogResult;
using platform::MessageAnswer;
using testing_support::readFile;
using testing_support::RecordingResponder;
using testing_support::ScratchDirectory;
using testing_support::writeFile;

// Answers folder dialogs with the given folders in turn (nothing: Cancel)
// and keeps the requests.
class FolderAnswers {
public:
    explicit FolderAnswers(std::vector<FolderDialogResult> answers) : answers_(std::move(answers))
    {
        platform::setFolderDialogResponder([this](const FolderDialogRequest& request) -> FolderDialogResult {
            requests_.push_back(request);
            if (requests_.size() > answers_.size())
                return std::nullopt;
            return answers_[requests_.size() - 1];
        });
    }
    ~FolderAnswers() { platform::setFolderDialogResponder({}); }
    const std::vector<FolderDialogRequest>& requests() const { return requests_; }

private:
    std::vector<FolderDialogResult> answers_;
    std::vector<FolderDialogRequest> requests_;
};

class GameFolder : public ::testing::Test {
protected:
    GameFolder()
    {
        fs::create_directories(game_ / "Scripts/Content");
        // A home with the user's own shell scripts.
        fs::create_directories(notGame_ / "Scripts");
        writeFile(notGame_ / "Scripts/backup.sh", "#!/bin/sh\n");
        setenv("XDG_CONFIG_HOME", (scratch_.path() / "config").c_str(), 1);
    }
    ~GameFolder() override { unsetenv("XDG_CONFIG_HOME"); }

    void remember(const fs::path& folder)
    {
        fs::create_directories(rememberedGameFolderFile().parent_path());
        writeFile(rememberedGameFolderFile(), folder.string() + "\n");
    }

    ScratchDirectory scratch_;
    const fs::path game_ = scratch_.path() / "game";
    const fs::path notGame_ = scratch_.path() / "home";
};

TEST_F(GameFolder, IsOneThatHoldsTheGamesContentOrEngine)
{
    const struct {
        const char* made;  // folders under the folder
        bool game;
    } cases[] = {
        {"", false},
        {"Scripts", false},
        {"Scripts/Translations", false},
        {"Scripts/Content", true},
        {"Scripts/Engine", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        const fs::path folder = scratch_.path() / "case";
        fs::remove_all(folder);
        fs::create_directories(folder / c.made);
        EXPECT_EQ(isGameFolder(folder), c.game);
    }
    EXPECT_FALSE(isGameFolder(notGame_)) << "a Scripts folder of shell scripts";
    fs::remove_all(scratch_.path() / "case/Scripts/Engine");
    writeFile(scratch_.path() / "case/Scripts/Content", "");
    EXPECT_FALSE(isGameFolder(scratch_.path() / "case")) << "a file named like the folder";
}

// Each runs in a fresh process: the folder dialog's texts come from the
// dictionary, which keeps the languages earlier tests read.
TEST_F(GameFolder, TheRememberedGameFolderIsEnteredWithoutAsking)
{
    inFreshProcess([this] {
        remember(game_);
        FolderAnswers dialog({});
        EXPECT_TRUE(findGameFolder());
        EXPECT_TRUE(dialog.requests().empty());
        EXPECT_TRUE(fs::equivalent(fs::current_path(), game_));
    });
}

// The remembered folder lost its game: the dialog opens there, in English; a
// folder that is no game folder is refused with a box and asked for again, a
// game folder is entered and remembered for the next start.
TEST_F(GameFolder, AFolderThatIsNoGameFolderIsRefusedAndAGameFolderRemembered)
{
    inFreshProcess([this] {
        fs::remove_all(game_ / "Scripts");
        remember(game_);
        const fs::path next = scratch_.path() / "next";
        fs::create_directories(next / "Scripts/Engine");
        RecordingResponder boxes;
        FolderAnswers dialog({notGame_.string(), next.string()});
        EXPECT_TRUE(findGameFolder());

        ASSERT_EQ(dialog.requests().size(), 2u);
        EXPECT_EQ(dialog.requests()[0].title, "Choose the game folder (the one holding Scripts\\Content)");
        EXPECT_EQ(dialog.requests()[0].initialDir, game_.string());
        EXPECT_EQ(dialog.requests()[1].initialDir, notGame_.string());
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].caption, "Not a game folder");
        EXPECT_EQ(boxes.requests()[0].text,
                  notGame_.string() + " holds no Scripts\\Content folder. Choose the folder the game is installed in.");
        EXPECT_TRUE(fs::equivalent(fs::current_path(), next));
        EXPECT_EQ(readFile(scratch_.path() / "config/drelvane-config/GameFolder"), fs::current_path().string() + "\n");
    });
}

// The file that remembers the choice cannot be written (here a folder has its
// name): one box names it and the reason, and the chosen folder is entered.
TEST_F(GameFolder, AChoiceThatCannotBeRememberedIsSaidWithTheReason)
{
    inFreshProcess([this] {
        fs::create_directories(rememberedGameFolderFile());
        RecordingResponder boxes;
        FolderAnswers dialog({game_.string()});
        EXPECT_TRUE(findGameFolder());
        EXPECT_TRUE(fs::equivalent(fs::current_path(), game_));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].caption, "Game folder not remembered");
        EXPECT_EQ(boxes.requests()[0].text, "The game folder could not be remembered in the file:\n" +
                                                rememberedGameFolderFile().string() +
                                                "\nIt is a folder, not a file.\n\nThe next start will ask for the game "
                                                "folder again.");
    });
}

TEST_F(GameFolder, CancelEntersNothingAndRemembersNothing)
{
    inFreshProcess([this] {
        FolderAnswers dialog({std::nullopt});
        EXPECT_FALSE(findGameFolder());
        EXPECT_EQ(dialog.requests().size(), 1u);
        EXPECT_EQ(dialog.requests()[0].initialDir, fs::current_path().string()) << "the folder it was started in";
        EXPECT_TRUE(fs::equivalent(fs::current_path(), scratch_.path()));
        EXPECT_FALSE(fs::exists(rememberedGameFolderFile()));
    });
}

TEST(RememberedGameFolderFile, FollowsTheUsersConfigurationFolder)
{
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    struct Case {
        const char* xdgConfigHome;  // null: not set
        std::string file;
    };
    const Case cases[] = {
        {"/somewhere/config", "/somewhere/config/drelvane-config/GameFolder"},
        {nullptr, home + "/.config/drelvane-config/GameFolder"},
        {"", home + "/.config/drelvane-config/GameFolder"},
        {"relative/config", home + "/.config/drelvane-config/GameFolder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgConfigHome ? c.xdgConfigHome : "unset");
        if (c.xdgConfigHome)
            setenv("XDG_CONFIG_HOME", c.xdgConfigHome, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(rememberedGameFolderFile().string(), c.file);
    }
    unsetenv("XDG_CONFIG_HOME");
}

// The translation's own test checks every text of the shown list.
TEST(EnglishTranslation, KnowsTheGameFolderTextsAsShown)
{
    const std::set<std::string> shown(std::begin(testing_support::otherShownTexts),
                                      std::end(testing_support::otherShownTexts));
    for (const char* text : gameFolderSourceTexts())
        EXPECT_TRUE(shown.contains(text)) << "not in the shown texts: " << text;
}

TEST(TranslationsFolder, IsTheGamesWhenItHoldsTheLanguageElseTheInstalledOne)
{
    ScratchDirectory scratch;
    const std::string installed = (scratch.path() / "installed").string();
    fs::create_directories(installed);
    writeFile(fs::path(installed) / "English", "");
    EXPECT_EQ(translationsFolderFor("English", installed), installed) << "no game translations";
    EXPECT_EQ(translationsFolderFor("Deutsch", installed), gameTranslationsFolder) << "installed nowhere";
    EXPECT_EQ(translationsFolderFor("English", ""), gameTranslationsFolder) << "none installed";
    copySampleGameFolder();
    EXPECT_EQ(translationsFolderFor("English", installed), gameTranslationsFolder) << "the game's own";
}

// A game folder without translations shows the installed English, and
// nothing is reported.
TEST(StartUp, WithoutTheGamesTranslationsTheInstalledEnglishIsShown)
{
    inFreshProcess([] {
        ScratchDirectory scratch;
        setInstalledTranslationsFolder(DRELVANE_DATA_DIR "/Scripts/Engine/Translations");
        RecordingResponder responder{{MessageAnswer::ignore}};
        platform::application();
        std::string saveText;
        onShownMainDialog([&](CConfiguratorDlg& dialog) {
            saveText = dialog.control(IDC_SAVE)->text();
            dialog.endDialog(1);
        });
        theApp.initInstance();
        EXPECT_EQ(saveText, "&Save");
        EXPECT_TRUE(responder.requests().empty()) << responder.requests().front().text;
    });
}

}  // namespace
