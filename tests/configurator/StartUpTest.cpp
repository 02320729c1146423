// Tests of the program's start in a game folder without translations and
// options.
#include "Configurator/ConfiguratorApp.h"
#include "Configurator/ConfiguratorDlg.h"
#include "Configurator/Resource.h"
#include "Configurator/TranslationsFolder.h"
#include "Platform/Window/Qt/Application.h"
#include "Platform/System/CodePage1251.h"
#include "UserInterface/UI_GameOptions.h"

#include "tests/TestSupport.h"
#include "tests/configurator/ConfiguratorTestSupport.h"
#include "tests/platform/WindowTestSupport.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace configurator_testing;
using platform::MessageAnswer;
using testing_support::RecordingResponder;
using testing_support::ScratchDirectory;

// An empty game folder: no translations, no option file, none installed.
TEST(StartUp, WithoutTranslationsAndOptionsReportsTheLanguageFileOnceThenShowsTheDefaults)
{
    inFreshProcess([] {
        setInstalledTranslationsFolder("");
        ScratchDirectory scratch;
        RecordingResponder responder{{MessageAnswer::ok}};
        platform::application();

        std::string saveText;
        std::string closeText;
        std::size_t reportsBeforeDialog = 0;
        bool shown = false;
        onShownMainDialog([&](CConfiguratorDlg& dialog) {
            shown = true;
            reportsBeforeDialog = responder.requests().size();
            saveText = dialog.control(IDC_SAVE)->text();
            closeText = dialog.control(IDC_CLOSE)->text();
            QTest::mouseClick(window_testing::widgetOf(*dialog.control(IDC_CLOSE)), Qt::LeftButton);
        });
        // The start-up hook returns false: the process ends after the dialog.
        EXPECT_FALSE(theApp.initInstance());

        ASSERT_TRUE(shown);
        EXPECT_EQ(theApp.mainDialog(), nullptr);
        ASSERT_EQ(responder.requests().size(), 1u);
        EXPECT_EQ(reportsBeforeDialog, 1u) << "reported before the dialog shows";
        // A player's box, not a developer's assertion: OK, the file, and that the texts stay Russian.
        const platform::MessageBoxRequest& report = responder.requests()[0];
        EXPECT_EQ(report.buttons, platform::MessageButtons::ok);
        EXPECT_EQ(report.caption, "Перевод недоступен"_cp1251);
        EXPECT_NE(report.text.find("Scripts\\Engine\\Translations\\English\n"), std::string::npos) << report.text;
        EXPECT_NE(report.text.find("Диалог продолжит работу на русском языке."_cp1251), std::string::npos) << report.text;
        EXPECT_EQ(report.text.find("Dictionary"), std::string::npos) << report.text;
        EXPECT_EQ(saveText, "&Сохранить"_cp1251);
        EXPECT_EQ(closeText, "&Закрыть"_cp1251);

        const GameOptions defaults;
        ASSERT_EQ(GameOptions::instance().options().size(), defaults.options().size());
        for (std::size_t i = 0; i < defaults.options().size(); ++i)
            EXPECT_EQ(GameOptions::instance().options()[i].value, defaults.options()[i].value) << i;
        EXPECT_FALSE(std::filesystem::exists("Scripts")) << "closing writes nothing";
    });
}

}  // namespace
