// The program started with the option library's switch: the library editor
// instead of the main dialog, and the exit codes of its end.

#include "Configurator/ConfiguratorApp.h"
#include "Platform/Application.h"
#include "Platform/Process.h"
#include "Platform/QtBridge.h"

#include "tests/TestSupport.h"
#include "tests/configurator/ConfiguratorTestSupport.h"
#include "tests/platform/WindowTestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace configurator_testing;
using platform::MessageAnswer;
using testing_support::RecordingResponder;
using testing_support::ScratchDirectory;

const QString editorCaption = R"(Editing "Scripts\TreeControlSetups\GameOptions")";
const QString mainCaption = "Drelvane Configuration Tool";

// Exit codes of the child beyond the program's own.
constexpr int mainDialogEnded = 3;
constexpr int unexpectedDialog = 4;
constexpr int endedUnanswered = 5;

bool answered = false;

QWidget* shownDialog()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

// Starts the program with arguments in a sample game folder; once a dialog
// shows whose caption is expected, act answers it. Another dialog ends the
// process with unexpectedDialog; the main dialog's end with mainDialogEnded.
void startProgram(std::vector<std::string> arguments, const QString& expected, void (*act)(QWidget*),
                  void (*prepare)() = nullptr)
{
    ScratchDirectory scratch;
    copySampleGameFolder();
    if (prepare)
        prepare();
    RecordingResponder responder{{MessageAnswer::retry}};
    platform::setArguments(std::move(arguments));
    platform::application();
    // The program's own exit counts only once the dialog was answered.
    std::atexit([] {
        if (!answered)
            std::_Exit(endedUnanswered);
    });
    QTimer::singleShot(0, [&expected, act] {
        if (!window_testing::waitUntil([] { return shownDialog() != nullptr; }, 10000))
            std::_Exit(unexpectedDialog);
        QWidget* dialog = shownDialog();
        if (dialog->windowTitle() != expected)
            std::_Exit(unexpectedDialog);
        answered = true;
        act(dialog);
    });
    theApp.initInstance();
    std::_Exit(mainDialogEnded);
}

void pressEscape(QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }

void clickOk(QWidget* dialog)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == "OK")
            QTest::mouseClick(button, Qt::LeftButton);
}

TEST(LibraryEditStartUp, TheLibrarysSwitchOpensItsEditorInsteadOfTheMainDialog)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        std::vector<std::string> arguments;
        bool edits;
    } cases[] = {
        {{"drelvane-config", "-GameOptions"}, true},
        {{"drelvane-config", "/GameOptions"}, true},
        {{"drelvane-config", "--GameOptions"}, true},
        {{"drelvane-config", "GameOptions"}, true},
        {{"drelvane-config", "x-GameOptions"}, false},
        {{"-GameOptions"}, false},  // the program's own path
        {{"/games/GameOptions/drelvane-config"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        // Cancel in the editor ends the program with 0 at once; Escape in the main dialog closes it.
        EXPECT_EXIT(startProgram(c.arguments, c.edits ? editorCaption : mainCaption, pressEscape),
                    ::testing::ExitedWithCode(c.edits ? 0 : mainDialogEnded), "");
    }
}

TEST(LibraryEditStartUp, OkEndsWithOneWhenTheLibraryCouldNotBeSaved)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startProgram({"drelvane-config", "-GameOptions"}, editorCaption, clickOk), ::testing::ExitedWithCode(0),
                "");
    // The option file's folder is a file: nothing can be written there.
    const auto blockContentFolder = [] {
        std::filesystem::remove_all("Scripts/Content");
        testing_support::writeFile("Scripts/Content", "");
    };
    EXPECT_EXIT(startProgram({"drelvane-config", "-GameOptions"}, editorCaption, clickOk, blockContentFolder),
                ::testing::ExitedWithCode(1), "");
}

}  // namespace
