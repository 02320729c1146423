// Tests of the main dialog's option editor in the sample game folder: the rows
// it shows, choices reaching the file on Save, the keyboard, the range of a
// real being edited, and the live change of language.
#include "AttribEditor/AttribEditorCtrl.h"
#include "Configurator/ApplyLanguage.h"
#include "Configurator/ConfiguratorApp.h"
#include "Configurator/ConfiguratorAttribEditor.h"
#include "Configurator/ConfiguratorDlg.h"
#include "Configurator/Resource.h"
#include "Configurator/TranslationsFolder.h"
#include "Platform/Window/Qt/Application.h"
#include "Platform/System/CodePage1251.h"
#include "UserInterface/UI_GameOptions.h"
#include "Util/Serialization/Dictionary.h"

#include "tests/TestSupport.h"
#include "tests/configurator/ConfiguratorTestSupport.h"
#include "tests/editor/TreeRows.h"
#include "tests/platform/WindowTestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace configurator_testing;
using attrib_editor_testing::shownRows;
using platform::MessageAnswer;
using testing_support::readFile;
using testing_support::RecordingResponder;
using testing_support::ScratchDirectory;
using window_testing::runModalWith;
using window_testing::waitUntil;

CTreeListItem* findRow(CTreeListCtrl& tree, const std::string& name)
{
    for (CTreeListItem* row = tree.firstVisible(); row; row = tree.nextVisible(row))
        if (tree.itemText(row, 0) == name)
            return row;
    return nullptr;
}

void clickValue(CTreeListCtrl& tree, CTreeListItem* row)
{
    const platform::Rect cell = tree.itemRect(row, 1);
    QTest::mouseClick(window_testing::treeViewOf(tree)->viewport(), Qt::LeftButton, {},
                      window_testing::centreInViewport(tree, cell));
}

// Opens the value's drop-down with a click and clicks the entry shown as choice.
void choose(CConfiguratorAttribEditor& editor, const std::string& option, const std::string& choice)
{
    CTreeListItem* row = findRow(editor.tree(), option);
    ASSERT_NE(row, nullptr) << option;
    clickValue(editor.tree(), row);
    ASSERT_NE(editor.editWindow(), nullptr) << option;
    auto* combo = qobject_cast<QComboBox*>(window_testing::widgetOf(*editor.editWindow()));
    ASSERT_NE(combo, nullptr) << option;
    ASSERT_TRUE(waitUntil([&] { return combo->view()->isVisible(); }));
    const int index = combo->findText(QString::fromStdString(choice));
    ASSERT_GE(index, 0) << choice;
    QAbstractItemView* list = combo->view();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(index, 0)).center());
    ASSERT_TRUE(waitUntil([&] { return !editor.editWindow(); }));
}

// The text of one option's record in the written option file.
std::string storedRecord(const std::string& file, const std::string& type)
{
    const std::size_t at = file.find("type = " + type + ";");
    if (at == std::string::npos)
        return "";
    return file.substr(at, file.find('}', at) - at);
}

// The sample game folder, in English as the program starts in it. The
// dictionary keeps every language it has read (an empty table for one whose
// file was missing) and the option store keeps its values for the rest of the
// process, so each test runs in a fresh one: a test before it in a folder
// without translations, or one that changed an option, decides nothing here.
class OptionEditorTest : public ::testing::Test {
protected:
    static void inSampleGameFolder(const std::function<void()>& check)
    {
        inFreshProcess([&] {
            ScratchDirectory scratch;
            RecordingResponder responder{{MessageAnswer::retry}};
            copySampleGameFolder();
            Dictionary::instance().setTranslationsDir("Scripts\\Engine\\Translations");
            applyLanguage();
            check();
        });
    }
};

TEST_F(OptionEditorTest, ShowsTheOptionsInTheirGroupsWithEnglishLabelsAndOpenBranches)
{
    inSampleGameFolder([] {
        CConfiguratorDlg dialog;
        runModalWith(dialog, [&](QWidget*) {
            CConfiguratorAttribEditor& editor = dialog.editor();
            EXPECT_EQ(editor.style_, CAttribEditorCtrl::EXPAND_ALL | CAttribEditorCtrl::HIDE_ROOT_NODE |
                                         CAttribEditorCtrl::FIT_NAME_COLUMN);
            EXPECT_EQ(editor.tree().columnHeading(0), "Parameter");
            EXPECT_EQ(editor.tree().columnHeading(1), "Value");
            const std::vector<std::string> expected = {
                "Language = English",
                "Graphics settings",
                "  Full screen = No",
                "  Screen size = 1024*768",
                "  Gamma = 0.25",
                "  Map level of detail = 0.5",
                "  Shadows = Small 2x",
                "  Use fine detail texture = Yes",
                "  Texture detail = Medium",
                "  Lighting quality = Yes",
                "  Reflections = Yes",
                "  Particle intensity = 0.8",
                "  Enable bump mapping = Yes",
                "  Anti-aliasing quality = 0",
                "  Anisotropic filtering = 0",
                "  Enable silhouettes = Yes",
                "  Effect smoothing = Disable",
                "  Enable glow effect = No",
                "  Grass density = 1",
                "Sound settings",
                "  Enable sounds = Yes",
                "  Sound volume = 1",
                "  Enable music = Yes",
                "  Music volume = 1",
                "  Enable voice messages = Yes",
                "  Voice message volume = 1",
            };
            EXPECT_EQ(shownRows(editor.tree()), expected);
            dialog.endDialog(1);
        });
    });
}

TEST_F(OptionEditorTest, AChoiceInTheTreeReachesTheFileOnSaveOnly)
{
    inSampleGameFolder([] {
        CConfiguratorDlg dialog;
        runModalWith(dialog, [&](QWidget*) {
            choose(dialog.editor(), "Shadows", "Big 2x");
            EXPECT_EQ(dialog.editor().tree().itemText(findRow(dialog.editor().tree(), "Shadows"), 1), "Big 2x");
            EXPECT_FALSE(std::filesystem::exists(optionFile)) << "an edit alone writes nothing";
            QTest::mouseClick(window_testing::widgetOf(*dialog.control(IDC_SAVE)), Qt::LeftButton);
            EXPECT_EQ(storedRecord(readFile(optionFile), "OPTION_SHADOW"),
                      "type = OPTION_SHADOW;\r\n\t\t\tnumber = 4;\r\n\t\t\tcomment = \"Disable|Circle|Small 2x|Small 4x|Big "
                      "2x|Big 4x\";\r\n\t\t");
            QTest::mouseClick(window_testing::widgetOf(*dialog.control(IDC_CLOSE)), Qt::LeftButton);
        });

        // Close after an edit leaves the saved file as it was.
        const std::string saved = readFile(optionFile);
        CConfiguratorDlg again;
        runModalWith(again, [&](QWidget*) {
            choose(again.editor(), "Full screen", "Yes");
            QTest::mouseClick(window_testing::widgetOf(*again.control(IDC_CLOSE)), Qt::LeftButton);
        });
        EXPECT_EQ(readFile(optionFile), saved);
    });
}

TEST_F(OptionEditorTest, TheKeyboardStaysWithTheTreeAfterAnEdit)
{
    inSampleGameFolder([] {
        CConfiguratorDlg dialog;
        runModalWith(dialog, [&](QWidget*) {
            CConfiguratorAttribEditor& editor = dialog.editor();
            CTreeListCtrl& tree = editor.tree();
            clickValue(tree, findRow(tree, "Gamma"));
            ASSERT_NE(editor.editWindow(), nullptr);
            QWidget* box = window_testing::widgetOf(*editor.editWindow());
            ASSERT_TRUE(waitUntil([&] { return box->hasFocus(); }));
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, "0.75");
            QTest::keyClick(box, Qt::Key_Return);
            ASSERT_TRUE(waitUntil([&] { return !editor.editWindow(); }));
            EXPECT_EQ(tree.itemText(findRow(tree, "Gamma"), 1), "0.75");

            // The next row, and its editor, by keys alone.
            ASSERT_TRUE(window_testing::treeViewOf(tree)->hasFocus());
            QTest::keyClick(window_testing::treeViewOf(tree), Qt::Key_Down);
            EXPECT_EQ(tree.itemText(tree.firstSelected(), 0), "Map level of detail");
            QTest::keyClick(window_testing::treeViewOf(tree), Qt::Key_Space);
            EXPECT_NE(editor.editWindow(), nullptr);
            dialog.endDialog(1);
        });
    });
}

// The dialog has no status line: a line beside the buttons says a real's
// range while it is edited, in full in either language, and nothing for a
// choice.
TEST_F(OptionEditorTest, ALineUnderTheTreeSaysTheRangeWhileARealIsEdited)
{
    inSampleGameFolder([] {
        CConfiguratorDlg dialog;
        runModalWith(dialog, [&](QWidget* window) {
            CConfiguratorAttribEditor& editor = dialog.editor();
            CTreeListCtrl& tree = editor.tree();
            ASSERT_TRUE(dialog.control(IDC_RANGE));
            platform::Window& line = *dialog.control(IDC_RANGE);
            const QWidget* label = window_testing::widgetOf(line);
            const QRect editorArea = window_testing::widgetOf(editor)->geometry();
            const QRect save = window_testing::widgetOf(*dialog.control(IDC_SAVE))->geometry();
            EXPECT_TRUE(window->rect().contains(label->geometry()));
            EXPECT_GT(label->geometry().top(), editorArea.bottom());
            EXPECT_LT(label->geometry().right(), save.left());
            for (const QString& text : {QString("Allowed values: 0 to 1."), QString::fromUtf8("Допустимые значения: от 0 до 1.")})
                EXPECT_LE(label->fontMetrics().horizontalAdvance(text), label->width()) << text.toStdString();
            EXPECT_EQ(line.text(), "");

            clickValue(tree, findRow(tree, "Gamma"));
            ASSERT_NE(editor.editWindow(), nullptr);
            QWidget* box = window_testing::widgetOf(*editor.editWindow());
            EXPECT_EQ(line.text(), "Allowed values: 0 to 1.");
            EXPECT_TRUE(label->isVisible());
            ASSERT_TRUE(waitUntil([&] { return box->hasFocus(); }));
            QTest::keyClick(box, Qt::Key_Return);
            ASSERT_TRUE(waitUntil([&] { return !editor.editWindow(); }));
            EXPECT_EQ(line.text(), "");

            clickValue(tree, findRow(tree, "Shadows"));
            ASSERT_NE(editor.editWindow(), nullptr);
            EXPECT_EQ(line.text(), "");
            dialog.endDialog(1);
        });
    });
}

TEST(OptionEditor, WithoutTranslationsTheColumnsKeepTheirSourceCaptions)
{
    // The dictionary keeps every language it read for the run: a fresh one.
    inFreshProcess([] {
        ScratchDirectory scratch;
        setInstalledTranslationsFolder("");
        RecordingResponder responder{{MessageAnswer::ignore}};
        CConfiguratorDlg dialog;
        runModalWith(dialog, [&](QWidget*) {
            EXPECT_EQ(dialog.editor().tree().columnHeading(0), "Параметр"_cp1251);
            EXPECT_EQ(dialog.editor().tree().columnHeading(1), "Значение"_cp1251);
            dialog.endDialog(1);
        });
    });
}

// A text with one record changed: before becomes after.
std::string replaced(std::string text, const std::string& before, const std::string& after)
{
    const std::size_t at = text.find(before);
    EXPECT_NE(at, std::string::npos) << before;
    if (at != std::string::npos)
        text.replace(at, before.size(), after);
    return text;
}

// A store whose option of type holds the number to where it held from.
std::string withNumber(const std::string& stored, const std::string& type, int from, int to)
{
    const std::string record = type + ";\r\n\t\t\tnumber = ";
    return replaced(stored, record + std::to_string(from) + ";", record + std::to_string(to) + ";");
}

// Choices the game may store beyond the tool's lists stay as they are while
// other options are edited and saved.
TEST(OptionEditor, ChoicesTheListsDoNotHoldSurviveOtherEditsAndSave)
{
    inFreshProcess([] {
        ScratchDirectory scratch;
        copySampleGameFolder();
        RecordingResponder responder{{MessageAnswer::retry}};
        platform::application();
        const std::string record = "\r\n\t\t\t";
        const std::string stored =
            withNumber(withNumber(defaultStore(), "OPTION_TEXTURE_DETAIL_LEVEL", 1, 7), "OPTION_SHADOW", 2, 9);
        testing_support::writeFile(optionFile, stored);
        std::vector<std::string> shown;
        onShownMainDialog([&](CConfiguratorDlg& dialog) {
            CTreeListCtrl& tree = dialog.editor().tree();
            choose(dialog.editor(), "Full screen", "Yes");
            shown = {tree.itemText(findRow(tree, "Texture detail"), 1), tree.itemText(findRow(tree, "Shadows"), 1)};
            QTest::mouseClick(window_testing::widgetOf(*dialog.control(IDC_SAVE)), Qt::LeftButton);
            QTest::mouseClick(window_testing::widgetOf(*dialog.control(IDC_CLOSE)), Qt::LeftButton);
        });
        theApp.initInstance();
        EXPECT_EQ(shown, (std::vector<std::string>{"", ""})) << "no entry of the lists";
        EXPECT_EQ(readFile(optionFile), replaced(stored, "OPTION_FULL_SCREEN;" + record + "flag = false;",
                                                 "OPTION_FULL_SCREEN;" + record + "flag = true;"));
    });
}

// Undo of a pick over a choice the list does not hold brings that choice
// back: the history steps back to the loaded state, and Save writes it.
TEST(OptionEditor, UndoBringsBackAChoiceTheListDoesNotHold)
{
    inFreshProcess([] {
        ScratchDirectory scratch;
        copySampleGameFolder();
        RecordingResponder responder{{MessageAnswer::retry}};
        platform::application();
        const std::string stored = withNumber(defaultStore(), "OPTION_SHADOW", 2, 9);
        testing_support::writeFile(optionFile, stored);
        std::vector<std::string> shown;
        bool undoLeft = true;
        bool modified = true;
        onShownMainDialog([&](CConfiguratorDlg& dialog) {
            CConfiguratorAttribEditor& editor = dialog.editor();
            choose(editor, "Shadows", "Circle");
            shown.push_back(editor.tree().itemText(findRow(editor.tree(), "Shadows"), 1));
            editor.undo();
            shown.push_back(editor.tree().itemText(findRow(editor.tree(), "Shadows"), 1));
            undoLeft = editor.canUndo();
            modified = editor.modified();
            GameOptions::instance().saveLibrary();
            QTest::mouseClick(window_testing::widgetOf(*dialog.control(IDC_CLOSE)), Qt::LeftButton);
        });
        theApp.initInstance();
        EXPECT_EQ(shown, (std::vector<std::string>{"Circle", ""}));
        EXPECT_FALSE(undoLeft);
        EXPECT_FALSE(modified);
        EXPECT_EQ(readFile(optionFile), stored);
    });
}

// Every edit applies the stored language again and re-translates the running
// main dialog at once, before Save. (The sample folder has one language, so
// the test stands in another language before the edit.)
TEST(OptionEditor, AnEditSwitchesTheLanguageLive)
{
    inFreshProcess([] {
        ScratchDirectory scratch;
        copySampleGameFolder();
        // Close after the edit asks whether to save it: the answer drops it.
        RecordingResponder responder{{MessageAnswer::discard}};
        platform::application();
        std::vector<std::string> before;
        std::vector<std::string> after;
        onShownMainDialog([&](CConfiguratorDlg& dialog) {
            CTreeListCtrl& tree = dialog.editor().tree();
            // As if the language in force were another one.
            Dictionary::instance().setLanguage("");
            dialog.retranslate();
            before = {tree.columnHeading(0), tree.columnHeading(1), dialog.control(IDC_SAVE)->text()};
            choose(dialog.editor(), "Shadows", "Big 2x");
            after = {tree.columnHeading(0), tree.columnHeading(1), dialog.control(IDC_SAVE)->text()};
            QTest::mouseClick(window_testing::widgetOf(*dialog.control(IDC_CLOSE)), Qt::LeftButton);
        });
        theApp.initInstance();
        EXPECT_EQ(before, (std::vector<std::string>{"Параметр"_cp1251, "Значение"_cp1251, "&Сохранить"_cp1251}));
        EXPECT_EQ(after, (std::vector<std::string>{"Parameter", "Value", "&Save"}));
        EXPECT_EQ(responder.requests().size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(optionFile));
    });
}

TEST_F(OptionEditorTest, AnOptionResetsToTheCataloguesDefault)
{
    inSampleGameFolder([] {
        struct Case {
            const char* option;
            const char* choice;
            const char* byDefault;
        };
        for (const Case& c : {Case{"Shadows", "Big 2x", "Small 2x"}, Case{"Full screen", "Yes", "No"}}) {
            SCOPED_TRACE(c.option);
            CConfiguratorDlg dialog;
            runModalWith(dialog, [&](QWidget*) {
                CConfiguratorAttribEditor& editor = dialog.editor();
                CTreeListCtrl& tree = editor.tree();
                const auto differs = [&](const char* option) {
                    return editor.differsFromDefault(editor.itemNode(findRow(tree, option)));
                };
                EXPECT_FALSE(differs(c.option));
                EXPECT_FALSE(differs("Gamma"));
                choose(editor, c.option, c.choice);
                EXPECT_TRUE(differs(c.option));
                tree.selectItem(findRow(tree, c.option));
                editor.resetToDefault();
                EXPECT_EQ(tree.itemText(findRow(tree, c.option), 1), c.byDefault);
                EXPECT_FALSE(differs(c.option));
                dialog.endDialog(1);
            });
        }
    });
}

}  // namespace
