// Tests of a value still being typed in the main dialog when the player acts
// without Enter: Save, Close and the close box take it, a click on another
// row takes it, a text that is not a number is refused and said, and Escape
// in the editor drops the edit alone.
#include "Configurator/ApplyLanguage.h"
#include "Configurator/ConfiguratorAttribEditor.h"
#include "Configurator/ConfiguratorDlg.h"
#include "Configurator/Resource.h"
#include "Util/Serialization/Dictionary.h"

#include "tests/TestSupport.h"
#include "tests/configurator/ConfiguratorTestSupport.h"
#include "tests/platform/WindowTestSupport.h"

#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace configurator_testing;
using platform::MessageAnswer;
using platform::MessageBoxRequest;
using platform::MessageButtons;
using testing_support::readFile;
using testing_support::RecordingResponder;
using testing_support::ScratchDirectory;
using window_testing::waitUntil;
using window_testing::widgetOf;

const std::string mainCaption = "Drelvane Configuration Tool";

CTreeListItem* findRow(CTreeListCtrl& tree, const std::string& name)
{
    for (CTreeListItem* row = tree.firstVisible(); row; row = tree.nextVisible(row))
        if (tree.itemText(row, 0) == name)
            return row;
    return nullptr;
}

void clickValue(CTreeListCtrl& tree, const std::string& name)
{
    CTreeListItem* row = findRow(tree, name);
    ASSERT_NE(row, nullptr) << name;
    QTest::mouseClick(window_testing::treeViewOf(tree)->viewport(), Qt::LeftButton, {},
                      window_testing::centreInViewport(tree, tree.itemRect(row, 1)));
}

// Opens the editor of option's value and types text over it, without Enter.
void typeWithoutEnter(CConfiguratorAttribEditor& editor, const std::string& option, const char* text)
{
    clickValue(editor.tree(), option);
    ASSERT_NE(editor.editWindow(), nullptr);
    QWidget* box = widgetOf(*editor.editWindow());
    ASSERT_TRUE(waitUntil([&] { return box->hasFocus(); }));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

std::string shownValue(CConfiguratorAttribEditor& editor, const std::string& option)
{
    CTreeListItem* row = findRow(editor.tree(), option);
    return row ? editor.tree().itemText(row, 1) : "(no row)";
}

std::vector<MessageBoxRequest> boxesWith(const RecordingResponder& responder, MessageButtons buttons)
{
    std::vector<MessageBoxRequest> found;
    for (const MessageBoxRequest& request : responder.requests())
        if (request.buttons == buttons)
            found.push_back(request);
    return found;
}

// The sample game folder in English, in a process of its own: the option
// store and the dictionary keep what a test did.
void inSampleGameFolder(const std::function<void()>& check)
{
    inFreshProcess([&] {
        ScratchDirectory scratch;
        copySampleGameFolder();
        Dictionary::instance().setTranslationsDir("Scripts\\Engine\\Translations");
        applyLanguage();
        check();
    });
}

struct Act {
    const char* what;
    std::function<void(CConfiguratorDlg&, QWidget*)> act;
    bool asks;    // the save question comes (and is answered Save)
    bool leaves;  // the dialog ends
};

TEST(MainDialogPendingEdit, WhatIsTypedCountsForSaveCloseTheCloseBoxAndAClickElsewhere)
{
    const std::vector<Act> acts = {
        {"Save", [](CConfiguratorDlg& d, QWidget*) { QTest::mouseClick(widgetOf(*d.control(IDC_SAVE)), Qt::LeftButton); },
         false, false},
        {"Close", [](CConfiguratorDlg& d, QWidget*) { QTest::mouseClick(widgetOf(*d.control(IDC_CLOSE)), Qt::LeftButton); },
         true, true},
        {"close box", [](CConfiguratorDlg&, QWidget* window) { window->close(); }, true, true},
        {"language row", [](CConfiguratorDlg& d, QWidget*) { clickValue(d.editor().tree(), "Language"); }, false, false},
    };
    for (const Act& act : acts) {
        SCOPED_TRACE(act.what);
        inSampleGameFolder([&] {
            RecordingResponder responder{{MessageAnswer::save}};
            CConfiguratorDlg dialog;
            bool open = false;
            bool modified = false;
            window_testing::runModalWith(dialog, [&](QWidget* window) {
                typeWithoutEnter(dialog.editor(), "Gamma", "0.9");
                act.act(dialog, window);
                open = waitUntil([&] { return !window->isVisible(); }, 300) == false;
                if (open) {
                    EXPECT_EQ(shownValue(dialog.editor(), "Gamma"), "0.9");
                    modified = dialog.modified();
                    dialog.endDialog(-1);
                }
            });
            EXPECT_EQ(boxesWith(responder, MessageButtons::saveDiscardCancel).size(), act.asks ? 1u : 0u);
            EXPECT_EQ(open, !act.leaves);
            const bool saved = act.asks || std::string(act.what) == "Save";
            ASSERT_EQ(std::filesystem::exists(optionFile), saved);
            if (saved) {
                EXPECT_NE(readFile(optionFile).find("type = OPTION_GAMMA;\r\n\t\t\tphase = 0.9;"), std::string::npos);
            }
            EXPECT_EQ(modified, open && !saved) << "the typed value is an edit until saved";
        });
    }
}

TEST(MainDialogPendingEdit, ANumberOutsideItsRangeTakesTheNearestValueOnlyWithTheRangeSaid)
{
    const struct {
        const char* typed;
        const char* shown;
        const char* said;  // null: nothing said, the value saved at once; else saved by a second Save
        const char* saved;
    } cases[] = {
        {"0,3", "0.3", nullptr, "phase = 0.3;"},
        {"5", "1", "Allowed values: 0 to 1. The nearest was taken: 1.", "phase = 1.;"},
        {"-1", "0", "Allowed values: 0 to 1. The nearest was taken: 0.", "phase = 0.;"},
        {"abc", "0.25", "Not a number: the value is unchanged.", "phase = 0.25;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        inSampleGameFolder([&] {
            RecordingResponder responder{{MessageAnswer::ok}};
            CConfiguratorDlg dialog;
            window_testing::runModalWith(dialog, [&](QWidget* window) {
                CConfiguratorAttribEditor& editor = dialog.editor();
                typeWithoutEnter(editor, "Gamma", c.typed);
                QTest::mouseClick(widgetOf(*dialog.control(IDC_SAVE)), Qt::LeftButton);
                EXPECT_EQ(shownValue(editor, "Gamma"), c.shown);
                const std::vector<MessageBoxRequest> said = boxesWith(responder, MessageButtons::ok);
                if (c.said) {
                    ASSERT_EQ(said.size(), 1u);
                    EXPECT_EQ(said.back().text, c.said);
                    EXPECT_EQ(said.back().caption, mainCaption);
                    EXPECT_TRUE(window->isVisible()) << "the player sees the value taken first";
                    EXPECT_FALSE(std::filesystem::exists(optionFile));
                    QTest::mouseClick(widgetOf(*dialog.control(IDC_SAVE)), Qt::LeftButton);
                } else {
                    EXPECT_TRUE(said.empty());
                }
                ASSERT_TRUE(std::filesystem::exists(optionFile));
                EXPECT_NE(readFile(optionFile).find(std::string("type = OPTION_GAMMA;\r\n\t\t\t") + c.saved),
                              std::string::npos);
                if (window->isVisible())
                    dialog.endDialog(-1);
            });
        });
    }
}

TEST(MainDialogPendingEdit, ATextThatIsNoNumberIsRefusedAndSaidAndEscapeDropsTheEditAlone)
{
    inSampleGameFolder([] {
        RecordingResponder responder{{MessageAnswer::ok}};
        CConfiguratorDlg dialog;
        window_testing::runModalWith(dialog, [&](QWidget* window) {
            CConfiguratorAttribEditor& editor = dialog.editor();
            for (const int button : {IDC_SAVE, IDC_CLOSE}) {
                SCOPED_TRACE(button);
                typeWithoutEnter(editor, "Gamma", "abc");
                QTest::mouseClick(widgetOf(*dialog.control(button)), Qt::LeftButton);
                EXPECT_TRUE(window->isVisible()) << "the player sees what happened first";
                EXPECT_EQ(shownValue(editor, "Gamma"), "0.25");
                EXPECT_FALSE(dialog.modified());
                const std::vector<MessageBoxRequest> said = boxesWith(responder, MessageButtons::ok);
                ASSERT_EQ(said.size(), button == IDC_SAVE ? 1u : 2u) << "said once each time";
                EXPECT_EQ(said.back().text, "Not a number: the value is unchanged.");
                EXPECT_EQ(said.back().caption, mainCaption);
            }
            const std::size_t boxes = responder.requests().size();
            EXPECT_FALSE(std::filesystem::exists(optionFile));

            typeWithoutEnter(editor, "Gamma", "0.9");
            QTest::keyClick(widgetOf(*editor.editWindow()), Qt::Key_Escape);
            ASSERT_TRUE(waitUntil([&] { return !editor.editWindow(); }));
            EXPECT_TRUE(window->isVisible()) << "Escape ends the edit, not the dialog";
            EXPECT_EQ(shownValue(editor, "Gamma"), "0.25");
            QTest::mouseClick(widgetOf(*dialog.control(IDC_CLOSE)), Qt::LeftButton);
            EXPECT_EQ(responder.requests().size(), boxes) << "nothing to ask about";
            EXPECT_FALSE(window->isVisible());
        });
    });
}

}  // namespace
