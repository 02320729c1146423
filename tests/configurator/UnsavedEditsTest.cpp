// Tests of the main dialog's question before unsaved edits are dropped: Close,
// Escape, the close box and the system menu's Close, each answer, and the
// title's mark of unsaved edits.
#include "Configurator/ConfiguratorDlg.h"
#include "Configurator/Resource.h"
#include "UserInterface/UI_GameOptions.h"

#include "tests/TestSupport.h"
#include "tests/configurator/ConfiguratorTestSupport.h"
#include "tests/platform/WindowTestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform;
using namespace configurator_testing;
using testing_support::readFile;
using testing_support::RecordingResponder;
using testing_support::ScratchDirectory;
using testing_support::writeFile;
using window_testing::runModalWith;
using window_testing::widgetOf;

const std::string mainCaption = "Drelvane Configuration Tool";

struct WayOut {
    const char* how;
    std::function<void(Dialog&, QWidget*)> leave;
    int result;
};

void click(Dialog& dialog, int id) { QTest::mouseClick(widgetOf(*dialog.control(id)), Qt::LeftButton); }

std::vector<MessageBoxRequest> questions(const RecordingResponder& responder)
{
    std::vector<MessageBoxRequest> asked;
    for (const MessageBoxRequest& request : responder.requests())
        if (request.buttons == MessageButtons::saveDiscardCancel)
            asked.push_back(request);
    return asked;
}

// An edit of one option in the store, as the editor's commit makes it, and
// the commit's call that tells the dialog; undone when the test case ends.
class OptionEdit {
public:
    explicit OptionEdit(CConfiguratorDlg& dialog) : before_(GameOptions::instance().options())
    {
        const GameOptions::Option& first = before_.front();
        GameOptions::instance().mergeOptions({{first.type, first.value == 0 ? 1 : 0}});
        dialog.retranslate();
    }
    ~OptionEdit() { GameOptions::instance().mergeOptions(before_); }

private:
    std::vector<GameOptions::Option> before_;
};

TEST(MainDialogUnsavedEdits, EachWayOutAsksOnlyWithEditsAndFollowsTheAnswer)
{
    const std::vector<WayOut> ways = {
        {"Close", [](Dialog& d, QWidget*) { click(d, IDC_CLOSE); }, 1},
        {"close box", [](Dialog&, QWidget* w) { w->close(); }, commandCancel},
        {"Escape", [](Dialog&, QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, commandCancel},
        {"system menu's Close", [](Dialog& d, QWidget*) { d.sendSystemCommand(systemCommandClose); }, commandCancel},
    };
    // No answer: no edits, and no question expected.
    const std::optional<MessageAnswer> answers[] = {std::nullopt, MessageAnswer::save, MessageAnswer::discard,
                                                    MessageAnswer::cancel};
    for (const WayOut& way : ways) {
        for (const std::optional<MessageAnswer>& answer : answers) {
            SCOPED_TRACE(std::string(way.how) + " answered " + std::to_string(answer ? static_cast<int>(*answer) : -1));
            ScratchDirectory scratch;
            std::filesystem::create_directories("Scripts/Content");
            RecordingResponder responder{{answer.value_or(MessageAnswer::ok)}};
            CConfiguratorDlg dialog;
            std::string edited;
            bool stayed = false;
            const int result = runModalWith(dialog, [&](QWidget* window) {
                EXPECT_EQ(dialog.text(), mainCaption);
                std::optional<OptionEdit> edit;
                if (answer) {
                    edit.emplace(dialog);
                    edited = GameOptions::instance().libraryText();
                    EXPECT_EQ(dialog.text(), "*" + mainCaption);
                }
                way.leave(dialog, window);
                stayed = window->isVisible();
                if (stayed) {
                    EXPECT_EQ(dialog.text(), "*" + mainCaption);
                    dialog.endDialog(-1);
                }
            });
            EXPECT_EQ(questions(responder).size(), answer ? 1u : 0u);
            EXPECT_EQ(stayed, answer == MessageAnswer::cancel);
            if (!stayed) {
                EXPECT_EQ(result, way.result);
            }
            EXPECT_EQ(std::filesystem::exists(optionFile), answer == MessageAnswer::save);
            if (answer == MessageAnswer::save) {
                EXPECT_EQ(readFile(optionFile), edited);
            }
        }
    }
}

TEST(MainDialogUnsavedEdits, SaveTakesTheMarkAwayAndAFailedSaveAtTheQuestionKeepsTheDialogOpen)
{
    ScratchDirectory scratch;
    std::filesystem::create_directories("Scripts/Content");
    RecordingResponder responder{{MessageAnswer::save}};
    CConfiguratorDlg dialog;
    runModalWith(dialog, [&](QWidget*) {
        {
            const OptionEdit edit(dialog);
            click(dialog, IDC_SAVE);
            EXPECT_EQ(dialog.text(), mainCaption);
            EXPECT_FALSE(dialog.modified());
        }
        // Back to what the file holds no more: an edit again.
        dialog.retranslate();
        EXPECT_EQ(dialog.text(), "*" + mainCaption);

        // The option file's folder is a file now: the save at the question fails.
        std::filesystem::remove_all("Scripts/Content");
        writeFile("Scripts/Content", "");
        click(dialog, IDC_CLOSE);
        ASSERT_EQ(questions(responder).size(), 1u);
        EXPECT_EQ(responder.requests().size(), 2u) << "the failure is reported";
        EXPECT_TRUE(dialog.exists());
        EXPECT_EQ(dialog.text(), "*" + mainCaption);
        dialog.endDialog(-1);
    });
}

}  // namespace
