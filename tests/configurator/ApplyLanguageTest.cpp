// Tests of applying the stored language to the dictionary and the main dialog.
#include "Configurator/ApplyLanguage.h"
#include "Configurator/ConfiguratorDlg.h"
#include "Configurator/Resource.h"
#include "Util/Serialization/Dictionary.h"

#include "tests/TestSupport.h"
#include "tests/configurator/ConfiguratorTestSupport.h"
#include "tests/platform/WindowTestSupport.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace configurator_testing;
using testing_support::RecordingResponder;
using testing_support::ScratchDirectory;
using testing_support::writeFile;

// The option file's language block with the given stored value.
std::string storeWithLanguage(int value)
{
    return "Version = 0;\r\nGameOptions = {\r\n\toptions_ = {\r\n\t\t1;\r\n\t\t{\r\n\t\t\ttype = OPTION_LANGUAGE;\r\n"
           "\t\t\tnumber = " +
           std::to_string(value) + ";\r\n\t\t}\r\n\t};\r\n};\r\n";
}

// Whatever value the file holds, the one language of the catalogue is
// chosen, and the dialog's buttons show its texts.
TEST(ApplyLanguage, AnyStoredValueSelectsTheOnlyLanguageAndTheButtonsShowIt)
{
    for (const int stored : {0, 1, 500, 1000}) {
        SCOPED_TRACE(stored);
        inFreshProcess([stored] {
            ScratchDirectory scratch;
            copySampleGameFolder();
            writeFile(optionFile, storeWithLanguage(stored));
            RecordingResponder responder;
            Dictionary::instance().setTranslationsDir("Scripts\\Engine\\Translations");
            applyLanguage();
            EXPECT_TRUE(responder.requests().empty()) << responder.requests().front().text;

            CConfiguratorDlg dialog;
            ASSERT_TRUE(dialog.createWindow());
            EXPECT_EQ(dialog.control(IDC_SAVE)->text(), "&Save");
            EXPECT_EQ(dialog.control(IDC_CLOSE)->text(), "&Close");
            EXPECT_EQ(static_cast<QPushButton*>(window_testing::widgetOf(*dialog.control(IDC_SAVE)))->text(), "&Save");
        });
    }
}

}  // namespace
