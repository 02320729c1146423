// Save in the main dialog after another program changed the option file:
// the question and what each answer does to the file, the store and the dialog.
#include "Configurator/ConfiguratorDlg.h"
#include "Configurator/Resource.h"
#include "UserInterface/UI_GameOptions.h"
#include "tests/TestSupport.h"
#include "tests/configurator/ConfiguratorTestSupport.h"
#include "tests/platform/WindowTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

namespace {

using namespace platform;
using namespace configurator_testing;
using testing_support::readFile;
using testing_support::RecordingResponder;
using testing_support::ScratchDirectory;
using testing_support::writeFile;
using window_testing::runModalWith;
using window_testing::widgetOf;

int musicVolume() { return std::as_const(GameOptions::instance()).findOption(OPTION_MUSIC_VOLUME)->value; }

TEST(ChangedOptionFile, SaveAsksAndOverwritesReloadsOrGoesBackWithTheEdits)
{
    const char* const question = "The option file was changed by another program since it was opened.";
    for (const MessageAnswer answer : {MessageAnswer::save, MessageAnswer::discard, MessageAnswer::cancel}) {
        SCOPED_TRACE(static_cast<int>(answer));
        ScratchDirectory scratch;
        copySampleGameFolder();
        writeFile(optionFile, defaultStore());
        GameOptions::instance().reloadLibrary();
        RecordingResponder responder{{answer, MessageAnswer::ok}};
        CConfiguratorDlg dialog;
        std::string launchers;
        std::string edited;
        runModalWith(dialog, [&](QWidget*) {
            // The dialog's edit, then a launcher's change of another value.
            GameOptions::instance().mergeOptions({{OPTION_SOUND_VOLUME, 500}});
            dialog.retranslate();
            edited = GameOptions::instance().libraryText();
            GameOptions launcher;
            launcher.mergeOptions({{OPTION_MUSIC_VOLUME, 300}});
            launchers = launcher.libraryText();
            writeFile(optionFile, launchers);

            QTest::mouseClick(widgetOf(*dialog.control(IDC_SAVE)), Qt::LeftButton);
            ASSERT_GE(responder.requests().size(), 1u);
            EXPECT_NE(responder.requests()[0].text.find(question), std::string::npos) << responder.requests()[0].text;
            EXPECT_EQ(responder.requests()[0].buttons, MessageButtons::saveDiscardCancel);
            EXPECT_TRUE(dialog.exists());
            switch (answer) {
            case MessageAnswer::save:
                EXPECT_EQ(readFile(optionFile), edited);
                EXPECT_FALSE(dialog.modified());
                break;
            case MessageAnswer::discard:
                // Told, and the file's options in place of the edit.
                EXPECT_EQ(responder.requests().size(), 2u);
                EXPECT_EQ(readFile(optionFile), launchers);
                EXPECT_EQ(GameOptions::instance().libraryText(), launchers);
                EXPECT_EQ(musicVolume(), 300);
                EXPECT_FALSE(dialog.modified());
                break;
            default:
                EXPECT_EQ(responder.requests().size(), 1u);
                EXPECT_EQ(readFile(optionFile), launchers);
                EXPECT_EQ(GameOptions::instance().libraryText(), edited);
                EXPECT_TRUE(dialog.modified());
                break;
            }
            dialog.endDialog(1);
        });
    }
}

}  // namespace
