// The option library edited in the editor dialog, and the program started
// with the library's switch: the library editor instead of the main dialog,
// and the exit codes of its end.

#include "AttribEditor/AttribEditorDlg.h"
#include "Configurator/ConfiguratorApp.h"
#include "Configurator/ProgramArguments.h"
#include "Platform/Window/Qt/Application.h"
#include "Platform/System/CodePage1251.h"
#include "UserInterface/UI_GameOptions.h"
#include "Util/Serialization/FileFailure.h"
#include "Platform/System/Process.h"

#include "tests/TestSupport.h"
#include "tests/Unprivileged.h"
#include "tests/configurator/ConfiguratorTestSupport.h"
#include "tests/platform/WindowTestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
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
                  void (*prepare)() = nullptr, MessageAnswer answer = MessageAnswer::retry)
{
    ScratchDirectory scratch;
    copySampleGameFolder();
    if (prepare)
        prepare();
    RecordingResponder responder{{answer}};
    platform::setArguments(std::move(arguments));
    // As the program reads them, so that the library sees the switches it sees.
    readProgramArguments(platform::arguments(), "GameOptions");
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

// By the button's identifier: its text is the player's language's.
void clickOk(QWidget* dialog)
{
    if (auto* editor = dynamic_cast<platform::Dialog*>(window_testing::windowOf(dialog)))
        if (platform::Window* ok = editor->control(platform::commandOk))
            QTest::mouseClick(window_testing::widgetOf(*ok), Qt::LeftButton);
}

// Runs act on the editor dialog once it shows. A failed assertion inside act
// leaves the dialog open: it is cancelled then, so the test ends instead of
// waiting in the dialog's loop.
void onShownEditor(const std::function<void(CAttribEditorDlg&)>& act)
{
    QTimer::singleShot(0, [act] {
        [&] {
            ASSERT_TRUE(window_testing::waitUntil([] { return shownDialog() != nullptr; }));
            auto* dialog = dynamic_cast<CAttribEditorDlg*>(window_testing::windowOf(shownDialog()));
            ASSERT_TRUE(dialog);
            act(*dialog);
        }();
        if (::testing::Test::HasFatalFailure())
            if (QWidget* dialog = shownDialog())
                pressEscape(dialog);
    });
}

CTreeListItem* findRow(CTreeListCtrl& tree, const std::string& text)
{
    for (CTreeListItem* row = tree.firstVisible(); row; row = tree.nextVisible(row))
        if (tree.itemText(row, 0).rfind(text, 0) == 0)
            return row;
    return nullptr;
}

std::size_t askedToSave(const RecordingResponder& responder)
{
    return static_cast<std::size_t>(std::count_if(
        responder.requests().begin(), responder.requests().end(),
        [](const platform::MessageBoxRequest& r) { return r.buttons == platform::MessageButtons::saveDiscardCancel; }));
}

// Opens the presets' first element and types name into its name, by a click
// on the value; with enter, Return ends the edit.
void renameFirstPreset(CAttribEditorDlg& dialog, const char* name, bool enter = true)
{
    CAttribEditorCtrl& editor = dialog.editor();
    CTreeListCtrl& tree = editor.tree();
    ASSERT_TRUE(findRow(tree, "Пресеты"_cp1251));
    tree.expand(findRow(tree, "Пресеты"_cp1251), platform::TLE_EXPAND);
    ASSERT_TRUE(findRow(tree, "[0]"));
    tree.expand(findRow(tree, "[0]"), platform::TLE_EXPAND);
    CTreeListItem* row = findRow(tree, "Название пресета"_cp1251);
    ASSERT_TRUE(row);
    tree.ensureVisible(row, 1);
    const platform::Rect cell = tree.itemRect(row, 1);
    QTest::mouseClick(window_testing::treeViewOf(tree)->viewport(), Qt::LeftButton, {},
                      window_testing::centreInViewport(tree, cell));
    ASSERT_TRUE(editor.editWindow());
    QWidget* edit = window_testing::widgetOf(*editor.editWindow());
    ASSERT_TRUE(window_testing::waitUntil([&] { return edit->hasFocus(); }));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, name);
    if (!enter)
        return;
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(window_testing::waitUntil([&] { return !editor.editWindow(); }));
}

// The editor tests read the source texts: each runs in a fresh process, as
// the dictionary keeps the languages earlier tests applied.
TEST(LibraryEdit, OkWritesTheEditedLibraryCancelLeavesItAsItWas)
{
    inFreshProcess([] {
        ScratchDirectory scratch;
        copySampleGameFolder();
        RecordingResponder responder{{MessageAnswer::retry}};
        platform::application();
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(ok);
            GameOptions library;
            library.presets = {{"Quiet", {{OPTION_SHADOW, 0}}}};
            bool acted = false;
            onShownEditor([&](CAttribEditorDlg& dialog) {
                acted = true;
                renameFirstPreset(dialog, "Loud");
                QTest::mouseClick(window_testing::widgetOf(*dialog.control(ok ? platform::commandOk : platform::commandCancel)),
                                  Qt::LeftButton);
            });
            EXPECT_EQ(library.editLibrary(false), ok);
            EXPECT_TRUE(acted);
            ASSERT_EQ(library.presets.size(), 1u);
            EXPECT_EQ(library.presets[0].name, ok ? "Loud" : "Quiet");
            ASSERT_EQ(library.presets[0].preset.size(), 1u);
            EXPECT_EQ(library.presets[0].preset[0].type, OPTION_SHADOW);
            EXPECT_EQ(std::filesystem::exists(optionFile), ok);
            EXPECT_EQ(std::filesystem::exists("Scripts/TreeControlSetups/GameOptions"), ok);
        }
        EXPECT_NE(testing_support::readFile(optionFile).find("name = \"Loud\";"), std::string::npos);
        EXPECT_TRUE(responder.requests().empty());
    });
}

// A name typed without Return counts for OK, and for the question that
// Escape on the dialog and the close box ask.
TEST(LibraryEdit, ANameStillBeingTypedIsSavedByOkAndByTheQuestion)
{
    inFreshProcess([] {
        ScratchDirectory scratch;
        copySampleGameFolder();
        platform::application();
        struct WayOut {
            const char* how;
            std::function<void(CAttribEditorDlg&, QWidget*)> leave;
            bool asks;
        };
        const std::vector<WayOut> ways = {
            {"OK", [](CAttribEditorDlg& d, QWidget*) { clickOk(window_testing::widgetOf(d)); }, false},
            {"Escape on the dialog", [](CAttribEditorDlg&, QWidget* w) { pressEscape(w); }, true},
            {"close box", [](CAttribEditorDlg&, QWidget* w) { w->close(); }, true},
        };
        for (const WayOut& way : ways) {
            SCOPED_TRACE(way.how);
            std::filesystem::remove(optionFile);
            RecordingResponder responder{{MessageAnswer::save}};
            GameOptions library;
            library.presets = {{"Quiet", {{OPTION_SHADOW, 0}}}};
            onShownEditor([&](CAttribEditorDlg& dialog) {
                renameFirstPreset(dialog, "Loud", false);
                way.leave(dialog, shownDialog());
            });
            EXPECT_TRUE(library.editLibrary(false));
            EXPECT_EQ(askedToSave(responder), way.asks ? 1u : 0u);
            ASSERT_EQ(library.presets.size(), 1u);
            EXPECT_EQ(library.presets[0].name, "Loud");
            EXPECT_NE(testing_support::readFile(optionFile).find("name = \"Loud\";"), std::string::npos);
        }
    });
}

// The editor's state folder is not the player's to write: the options are
// saved all the same, and the state's failure is told in words after them.
TEST(LibraryEdit, AStateFolderThatCannotBeWrittenCostsNothingButIsReported)
{
    inFreshProcess([] {
        namespace fs = std::filesystem;
        ScratchDirectory scratch;
        copySampleGameFolder();
        fs::create_directories("Scripts/TreeControlSetups");
        testing_support::handOver(scratch.path());
        fs::permissions("Scripts/TreeControlSetups", fs::perms::owner_read | fs::perms::owner_exec);
        const std::string failure = testing_support::runUnprivileged([]() -> std::string {
            std::vector<platform::MessageBoxRequest> asked;
            platform::setMessageResponder([&](const platform::MessageBoxRequest& request) {
                // The options are on disk before anything about the state is said.
                if (!fs::exists(optionFile))
                    return MessageAnswer::cancel;
                asked.push_back(request);
                return MessageAnswer::ok;
            });
            platform::application();
            GameOptions library;
            library.presets = {{"Quiet", {{OPTION_SHADOW, 0}}}};
            onShownEditor([](CAttribEditorDlg& dialog) {
                renameFirstPreset(dialog, "Loud");
                clickOk(window_testing::widgetOf(dialog));
            });
            const bool saved = library.editLibrary(false);
            platform::setMessageResponder({});
            if (!saved)
                return "the options were not saved";
            if (testing_support::readFile(optionFile).find("name = \"Loud\";") == std::string::npos)
                return "the option file lacks the edit";
            if (fs::exists("Scripts/TreeControlSetups/GameOptions"))
                return "the state was written";
            if (asked.size() != 1 || asked[0].buttons != platform::MessageButtons::ok)
                return "not one plain box: " + std::to_string(asked.size());
            const std::string& text = asked[0].text;
            if (text.find("Scripts\\TreeControlSetups\\GameOptions") == std::string::npos ||
                text.find(systemReasonText(EACCES)) == std::string::npos)
                return "the box names not the file and the reason: " + text;
            return {};
        });
        EXPECT_EQ(failure, "");
    });
}

TEST(LibraryEdit, ARecordGivenAnotherTypeGetsThatTypesValueEditorAndDefault)
{
    inFreshProcess([] {
        ScratchDirectory scratch;
        copySampleGameFolder();
        RecordingResponder responder{{MessageAnswer::retry}};
        platform::application();
        GameOptions library;
        library.presets = {{"Quiet", {{OPTION_BLOOM, 0}}}};
        const EnumDescriptor& types = getEnumDescriptor<UI_GameOptionTypes>();
        bool acted = false;
        onShownEditor([&](CAttribEditorDlg& dialog) {
            acted = true;
            CAttribEditorCtrl& editor = dialog.editor();
            CTreeListCtrl& tree = editor.tree();
            for (const char* branch : {"Пресеты"_cp1251, "[0]", "значения"_cp1251}) {
                ASSERT_TRUE(findRow(tree, branch)) << branch;
                tree.expand(findRow(tree, branch), platform::TLE_EXPAND);
            }
            CTreeListItem* record = tree.firstChild(findRow(tree, "значения"_cp1251));
            ASSERT_TRUE(record);
            tree.expand(record, platform::TLE_EXPAND);
            CTreeListItem* typeRow = tree.firstChild(record);
            ASSERT_EQ(tree.itemText(typeRow, 0), "Параметр"_cp1251);
            ASSERT_EQ(editor.itemNode(tree.nextSibling(typeRow))->comboList_, "Yes|No");

            tree.ensureVisible(typeRow, 1);
            const platform::Rect cell = tree.itemRect(typeRow, 1);
            QTest::mouseClick(window_testing::treeViewOf(tree)->viewport(), Qt::LeftButton, {},
                              window_testing::centreInViewport(tree, cell));
            ASSERT_TRUE(editor.editWindow());
            auto* combo = qobject_cast<QComboBox*>(window_testing::widgetOf(*editor.editWindow()));
            ASSERT_TRUE(combo);
            ASSERT_TRUE(window_testing::waitUntil([&] { return combo->view()->isVisible(); }));
            const int texture =
                comboListIndex(editor.itemNode(typeRow)->comboList_.c_str(), types.label(OPTION_TEXTURE_DETAIL_LEVEL));
            ASSERT_GE(texture, 0);
            QAbstractItemView* list = combo->view();
            list->scrollTo(list->model()->index(texture, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(texture, 0)).center());
            ASSERT_TRUE(window_testing::waitUntil([&] { return !editor.editWindow() && !tree.isEditing(); }));

            // The record is shown anew: a choice of the new type at its default.
            ASSERT_EQ(tree.firstChild(record) ? tree.itemText(tree.firstChild(record), 1) : "",
                      types.label(OPTION_TEXTURE_DETAIL_LEVEL));
            const TreeNode* value = editor.itemNode(tree.nextSibling(tree.firstChild(record)));
            ASSERT_TRUE(value);
            EXPECT_EQ(value->editType_, NODE_COMBO);
            EXPECT_EQ(value->comboList_, "Good|Medium|Low");
            EXPECT_EQ(value->value_, "Medium");
            EXPECT_EQ(tree.itemText(tree.nextSibling(tree.firstChild(record)), 1), "Medium");
            clickOk(shownDialog());
        });
        EXPECT_TRUE(library.editLibrary(false));
        EXPECT_TRUE(acted);
        ASSERT_EQ(library.presets.size(), 1u);
        ASSERT_EQ(library.presets[0].preset.size(), 1u);
        EXPECT_EQ(library.presets[0].preset[0].type, OPTION_TEXTURE_DETAIL_LEVEL);
        EXPECT_EQ(library.presets[0].preset[0].value, 1);
        std::string file = testing_support::readFile(optionFile);
        std::erase_if(file, [](char c) { return c == '\r' || c == '\n' || c == '\t'; });
        EXPECT_NE(file.find("preset = {1;{type = OPTION_TEXTURE_DETAIL_LEVEL;number = 1;"), std::string::npos) << file;
    });
}

// The status line says a real's range while its editor is open; afterwards
// the value taken in place of one outside it, or after Escape what it said
// before.
TEST(LibraryEdit, TheStatusLineSaysTheRangeWhileARealIsEdited)
{
    inFreshProcess([] {
        ScratchDirectory scratch;
        copySampleGameFolder();
        RecordingResponder responder{{MessageAnswer::retry}};
        platform::application();
        GameOptions library;
        library.presets = {{"Quiet", {{OPTION_GAMMA, 250}}}};
        bool acted = false;
        onShownEditor([&](CAttribEditorDlg& dialog) {
            acted = true;
            CAttribEditorCtrl& editor = dialog.editor();
            CTreeListCtrl& tree = editor.tree();
            platform::Window* status = dialog.control(CAttribEditorDlg::IDC_STATUS);
            ASSERT_TRUE(status);
            for (const char* branch : {"Пресеты"_cp1251, "[0]", "значения"_cp1251}) {
                ASSERT_TRUE(findRow(tree, branch)) << branch;
                tree.expand(findRow(tree, branch), platform::TLE_EXPAND);
            }
            CTreeListItem* record = tree.firstChild(findRow(tree, "значения"_cp1251));
            ASSERT_TRUE(record);
            tree.expand(record, platform::TLE_EXPAND);
            const auto openValue = [&] {
                CTreeListItem* value = tree.nextSibling(tree.firstChild(record));
                ASSERT_TRUE(value);
                tree.ensureVisible(value, 1);
                QTest::mouseClick(window_testing::treeViewOf(tree)->viewport(), Qt::LeftButton, {},
                                  window_testing::centreInViewport(tree, tree.itemRect(value, 1)));
                ASSERT_TRUE(editor.editWindow());
                ASSERT_TRUE(window_testing::waitUntil(
                    [&] { return window_testing::widgetOf(*editor.editWindow())->hasFocus(); }));
            };
            const auto endEdit = [&](Qt::Key key) {
                QTest::keyClick(window_testing::widgetOf(*editor.editWindow()), key);
                ASSERT_TRUE(window_testing::waitUntil([&] { return !editor.editWindow() && !tree.isEditing(); }));
            };
            const std::string before = status->text();
            openValue();
            EXPECT_EQ(status->text(), "Допустимые значения: от 0 до 1."_cp1251);
            endEdit(Qt::Key_Escape);
            EXPECT_EQ(status->text(), before);
            openValue();
            QTest::keyClicks(window_testing::widgetOf(*editor.editWindow()), "5");
            endEdit(Qt::Key_Return);
            EXPECT_EQ(status->text(), "Допустимые значения: от 0 до 1. Взято ближайшее: 1."_cp1251);
            clickOk(shownDialog());
        });
        EXPECT_TRUE(library.editLibrary(false));
        EXPECT_TRUE(acted);
        ASSERT_EQ(library.presets.size(), 1u);
        ASSERT_EQ(library.presets[0].preset.size(), 1u);
        EXPECT_EQ(library.presets[0].preset[0].value, 1000);
    });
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
        // The library's name as a value or a folder.
        {{"drelvane-config", "--get", "gamma", "GameOptions"}, false},
        {{"drelvane-config", "--set", "GameOptions=1"}, false},
        {{"drelvane-config", "-C", "GameOptions-copy"}, false},
        {{"drelvane-config", "--game=GameOptions"}, false},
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

// A damaged option file (truncated, or with zeros where a crash left them)
// gets the main dialog's question, with its line, before the editor: Yes
// opens the editor on the defaults, and OK ends the program with 0.
TEST(LibraryEditStartUp, ADamagedOptionFileIsAskedAboutBeforeTheEditorOpens)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* what;
        void (*damage)();
        const char* question;  // on the error stream
    } cases[] = {
        {"truncated", [] { testing_support::writeFile(optionFile, defaultStore().substr(0, 1000)); },
         "Damaged option file\nThe option file is damaged:\nScripts.Content.GameOptions, line 57\n"},
        {"a zero first", [] { testing_support::writeFile(optionFile, std::string(1, '\0') + defaultStore()); },
         "Damaged option file\nThe option file is damaged:\nScripts.Content.GameOptions, line 1\n"},
        {"zeros only", [] { testing_support::writeFile(optionFile, std::string(4096, '\0')); },
         "Damaged option file\nThe option file is damaged:\nScripts.Content.GameOptions, line 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(startProgram({"drelvane-config", "-GameOptions"}, editorCaption, clickOk, c.damage, MessageAnswer::yes),
                    ::testing::ExitedWithCode(0), c.question);
    }
}

// The option file's folder is a file: nothing can be written there.
void blockContentFolder()
{
    std::filesystem::remove_all("Scripts/Content");
    testing_support::writeFile("Scripts/Content", "");
}

void unblockContentFolder()
{
    std::filesystem::remove("Scripts/Content");
    std::filesystem::create_directory("Scripts/Content");
}

TEST(LibraryEdit, AFailedSaveAfterOkAsksRetryOrCancelAndRetrySavesAgain)
{
    inFreshProcess([] {
        ScratchDirectory scratch;
        copySampleGameFolder();
        platform::application();
        for (const bool retry : {true, false}) {
            SCOPED_TRACE(retry);
            blockContentFolder();
            std::vector<platform::MessageBoxRequest> asked;
            // Retry after the cause was mended; Cancel with the cause still there.
            platform::setMessageResponder([&](const platform::MessageBoxRequest& request) {
                asked.push_back(request);
                if (!retry)
                    return MessageAnswer::cancel;
                unblockContentFolder();
                return MessageAnswer::retry;
            });
            GameOptions library;
            library.presets = {{"Quiet", {{OPTION_SHADOW, 0}}}};
            onShownEditor([](CAttribEditorDlg&) { clickOk(shownDialog()); });
            library.editLibrary(false);
            platform::setMessageResponder({});
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].buttons, platform::MessageButtons::retryCancel);
            EXPECT_NE(asked[0].text.find("Scripts\\Content\\GameOptions"), std::string::npos) << asked[0].text;
            EXPECT_EQ(std::filesystem::is_regular_file(optionFile), retry);
            std::filesystem::remove_all("Scripts/Content");
        }
    });
}

// The child's exit code when every check of a dialog held.
constexpr int checksHeld = 7;

// The library editor as started by the switch in the sample game folder,
// whose language is English: what it shows, where it opens, and its keys.
void checkTheLibraryEditor(QWidget* shown)
{
    std::string failures;
    const auto check = [&failures](bool held, const std::string& what) {
        if (!held)
            failures += what + "\n";
    };
    auto* dialog = dynamic_cast<CAttribEditorDlg*>(window_testing::windowOf(shown));
    if (!dialog)
        std::_Exit(unexpectedDialog);
    CTreeListCtrl& tree = dialog->editor().tree();
    check(tree.columnHeading(0) == "Parameter" && tree.columnHeading(1) == "Value", "the column heads");
    check(tree.firstVisible() && tree.itemText(tree.firstVisible(), 0) == "Library", "the top row's label");
    // A record's type shows in the language; its summary in the name stays the source text.
    for (const char* branch : {"Presets", "[0]", "values", "[0]: {"})
        if (CTreeListItem* row = findRow(tree, branch))
            tree.expand(row, platform::TLE_EXPAND);
    CTreeListItem* type = findRow(tree, "Parameter");
    check(type && tree.itemText(type, 1) == "Shadows", "the record's type is not in English");

    // Centred on the screen at a useful size the first time, and never
    // smaller than its controls need.
    const QRect area = shown->screen()->availableGeometry();
    const QRect frame = shown->frameGeometry();
    check(area.contains(frame), "the dialog is not inside the screen's available area");
    check(std::abs(frame.center().x() - area.center().x()) <= 2 && std::abs(frame.center().y() - area.center().y()) <= 2,
          "the dialog is not centred");
    check(shown->width() >= 400 && shown->height() >= 400, "the dialog is too small to show its tree");
    const platform::Size least = dialog->minimumClientSize();
    check(shown->minimumWidth() == least.width && shown->minimumHeight() == least.height, "no minimum size");

    // Tab goes OK, Cancel, tree, and round; Enter in the tree does not press OK.
    QWidget* ok = window_testing::widgetOf(*dialog->control(platform::commandOk));
    QWidget* cancel = window_testing::widgetOf(*dialog->control(platform::commandCancel));
    QWidget* rows = window_testing::treeViewOf(tree);
    window_testing::waitUntil([&] { return QApplication::focusWidget() == ok; });
    check(QApplication::focusWidget() == ok, "OK has not the focus at first");
    for (QWidget* next : {cancel, rows, ok}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        check(QApplication::focusWidget() == next, "Tab went elsewhere");
    }
    for (QWidget* next : {rows, cancel, ok, rows}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        check(QApplication::focusWidget() == next, "Shift+Tab went elsewhere");
    }
    tree.selectItem(nullptr);
    QTest::keyClick(rows, Qt::Key_Return);
    check(shown->isVisible(), "Enter in the tree ended the dialog");
    if (!failures.empty()) {
        std::fputs(failures.c_str(), stderr);
        std::_Exit(checksHeld + 1);
    }
    std::_Exit(checksHeld);
}

TEST(LibraryEditStartUp, TheEditorShowsTheLoadedLanguageCentredAndTabGoesAroundItsControls)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto writeAPreset = [] {
        GameOptions library;
        library.presets = {{"Night", {{OPTION_SHADOW, 1}}}};
        ASSERT_TRUE(library.saveLibrary());
    };
    EXPECT_EXIT(startProgram({"drelvane-config", "-GameOptions"}, editorCaption, checkTheLibraryEditor, writeAPreset),
                ::testing::ExitedWithCode(checksHeld), "");
}

TEST(LibraryEditStartUp, OkEndsWithOneWhenTheLibraryCouldNotBeSavedAndThePlayerCancels)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startProgram({"drelvane-config", "-GameOptions"}, editorCaption, clickOk), ::testing::ExitedWithCode(0),
                "");
    EXPECT_EXIT(startProgram({"drelvane-config", "-GameOptions"}, editorCaption, clickOk, blockContentFolder,
                             MessageAnswer::cancel),
                ::testing::ExitedWithCode(1), "");
}


// The editor's question before the edits are dropped: Escape and the close
// box ask when there are edits, Cancel drops them unasked.
TEST(LibraryEditorUnsavedEdits, EscapeAndTheCloseBoxAskCancelDropsUnasked)
{
    inFreshProcess([] {
        ScratchDirectory scratch;
        copySampleGameFolder();
        platform::application();
        struct WayOut {
            const char* how;
            std::function<void(CAttribEditorDlg&, QWidget*)> leave;
        };
        const auto clickCancel = [](CAttribEditorDlg& d) {
            QTest::mouseClick(window_testing::widgetOf(*d.control(platform::commandCancel)), Qt::LeftButton);
        };
        const std::vector<WayOut> ways = {
            {"Escape", [](CAttribEditorDlg&, QWidget* w) { pressEscape(w); }},
            {"close box", [](CAttribEditorDlg&, QWidget* w) { w->close(); }},
            {"Cancel", [&](CAttribEditorDlg& d, QWidget*) { clickCancel(d); }},
        };
        const std::optional<MessageAnswer> answers[] = {std::nullopt, MessageAnswer::save, MessageAnswer::discard,
                                                        MessageAnswer::cancel};
        for (const WayOut& way : ways) {
            for (const std::optional<MessageAnswer>& answer : answers) {
                SCOPED_TRACE(std::string(way.how) + " answered " +
                             std::to_string(answer ? static_cast<int>(*answer) : -1));
                std::filesystem::remove(optionFile);
                RecordingResponder responder{{answer.value_or(MessageAnswer::ok)}};
                GameOptions library;
                library.presets = {{"Quiet", {{OPTION_SHADOW, 0}}}};
                bool stayed = false;
                onShownEditor([&, clickCancel](CAttribEditorDlg& dialog) {
                    QWidget* window = shownDialog();
                    const std::string caption = dialog.text();
                    EXPECT_FALSE(dialog.modified());
                    if (answer) {
                        renameFirstPreset(dialog, "Loud");
                        EXPECT_TRUE(dialog.modified());
                        EXPECT_EQ(dialog.text(), "*" + caption);
                    }
                    way.leave(dialog, window);
                    stayed = window->isVisible();
                    if (stayed)
                        clickCancel(dialog);
                });
                const bool saved = library.editLibrary(false);
                const bool asks = answer && std::string(way.how) != "Cancel";
                EXPECT_EQ(askedToSave(responder), asks ? 1u : 0u);
                EXPECT_EQ(stayed, asks && answer == MessageAnswer::cancel);
                const bool kept = asks && answer == MessageAnswer::save;
                EXPECT_EQ(saved, kept);
                ASSERT_EQ(library.presets.size(), 1u);
                EXPECT_EQ(library.presets[0].name, kept ? "Loud" : "Quiet");
                EXPECT_EQ(std::filesystem::exists(optionFile), kept);
            }
        }
    });
}

}  // namespace
