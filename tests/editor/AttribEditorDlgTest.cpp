// Tests of the editor dialog: OK and Cancel, its state file, where it opens and
// how its controls follow its size.
#include "AttribEditor/AttribEditorDlg.h"

#include "Platform/Window/Qt/Application.h"
#include "Util/AttribEditorInterfaceImpl.h"
#include "Util/GenericFileSelector.h"
#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/FileFailure.h"
#include "Util/Serialization/TypeName.h"
#include "tests/TestSupport.h"
#include "tests/editor/AttribEditorFixture.h"
#include "tests/platform/WindowTestSupport.h"
#include "tests/serialization/EditTreeSupport.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace attrib_editor_testing;
using platform::MessageAnswer;
using platform::Rect;
using platform::Size;
using testing_support::readFile;
using testing_support::RecordingResponder;
using testing_support::reportedExpressions;
using testing_support::ScratchDirectory;
using testing_support::writeFile;
using window_testing::waitUntil;

AttribEditorInterfaceImpl& editorInterface() { return static_cast<AttribEditorInterfaceImpl&>(attribEditorInterface()); }

CAttribEditorDlg* shownDialog()
{
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = modal ? dynamic_cast<CAttribEditorDlg*>(window_testing::windowOf(modal)) : nullptr;
    return dialog && modal->isVisible() ? dialog : nullptr;
}

// Runs the editor interface's edit; act gets the dialog once it is shown.
// A dialog that act leaves open is cancelled after a while.
TreeNode* editWith(const TreeNode& root, const TreeControlSetup& setup, const std::function<void(CAttribEditorDlg&)>& act,
                   bool* acted = nullptr)
{
    platform::application();
    QTimer::singleShot(0, [&] {
        if (!waitUntil([] { return shownDialog() != nullptr; }))
            return;
        CAttribEditorDlg& dialog = *shownDialog();
        QWidget* widget = window_testing::widgetOf(dialog);
        widget->activateWindow();
        (void)QTest::qWaitForWindowActive(widget);
        if (acted)
            *acted = true;
        act(dialog);
        QTimer::singleShot(3000, widget, [&dialog] { dialog.endDialog(platform::commandCancel); });
    });
    return attribEditorInterface().edit(&root, nullptr, setup);
}

void clickButton(CAttribEditorDlg& dialog, int id)
{
    QTest::mouseClick(window_testing::widgetOf(*dialog.control(id)), Qt::LeftButton);
}

// A control's rectangle in the dialog's client coordinates.
Rect placeOf(CAttribEditorDlg& dialog, int id)
{
    const Rect screen = dialog.control(id)->windowRect();
    const platform::Point topLeft = dialog.screenToClient({screen.left, screen.top});
    return {topLeft.x, topLeft.y, topLeft.x + screen.width(), topLeft.y + screen.height()};
}

constexpr int intMin = std::numeric_limits<int>::min();
constexpr int intMax = std::numeric_limits<int>::max();

std::int32_t int32At(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return static_cast<std::int32_t>(value);
}

Rect stateRect(const std::string& bytes) { return {int32At(bytes, 0), int32At(bytes, 4), int32At(bytes, 8), int32At(bytes, 12)}; }

std::string rectBytes(Rect rect)
{
    std::string bytes;
    for (const int value : {rect.left, rect.top, rect.right, rect.bottom})
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
    return bytes;
}

class AttribEditorDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // root / object / { text, inner / leaf }
        root = node("");
        TreeNode* object = add(root.get(), node("object"));
        add(object, node("text", NODE_EDIT, "old"));
        TreeNode* inner = add(object, node("inner"));
        add(inner, node("leaf", NODE_EDIT, "1"));
    }
    void TearDown() override { EXPECT_TRUE(editorInterface().results().empty()) << "every result freed"; }

    // Types text into the value cell of the row labelled label and accepts it.
    static void typeValue(CAttribEditorDlg& dialog, const char* label, const char* text)
    {
        CAttribEditorCtrl& editor = dialog.editor();
        CTreeListItem* row = findRow(editor.tree(), label);
        ASSERT_TRUE(row);
        const Rect cell = editor.tree().itemRect(row, 1);
        QWidget* viewport = window_testing::treeViewOf(editor.tree())->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          window_testing::centreInViewport(editor.tree(), cell));
        ASSERT_TRUE(editor.editWindow());
        QWidget* edit = window_testing::widgetOf(*editor.editWindow());
        ASSERT_TRUE(waitUntil([&] { return edit->hasFocus(); }));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !editor.tree().isEditing() && !editor.editWindow(); }));
    }

    ScratchDirectory scratch;
    RecordingResponder responder{{MessageAnswer::retry}};
    TreeNode::Handle root;
    const char* stateFile = "DialogState";
};

TEST_F(AttribEditorDlgTest, CancelAnswersNothingAndWritesNoStateFile)
{
    bool acted = false;
    std::string caption;
    TreeNode* result = editWith(*root, TreeControlSetup(10, 20, 410, 320, stateFile), [&](CAttribEditorDlg& dialog) {
        caption = dialog.text();
        typeValue(dialog, "text", "typed");
        clickButton(dialog, platform::commandCancel);
    }, &acted);
    ASSERT_TRUE(acted);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(caption, "Editing \"DialogState\"");
    EXPECT_FALSE(std::filesystem::exists(stateFile));
    EXPECT_EQ(root->children()[0]->children()[0]->value_, "old");
    EXPECT_TRUE(responder.requests().empty());
}

TEST_F(AttribEditorDlgTest, OkAnswersAnEditedCopyAndTheNextEditOpensWhereTheLastEnded)
{
    const TreeControlSetup setup(10, 20, 410, 320, stateFile);
    Rect opened;
    Rect atOk;
    TreeNode* result = editWith(*root, setup, [&](CAttribEditorDlg& dialog) {
        opened = dialog.windowRect();
        EXPECT_EQ(dialog.statusText(), "-----");
        EXPECT_EQ(dialog.editor().statusWnd_, dialog.control(CAttribEditorDlg::IDC_STATUS));
        typeValue(dialog, "text", "new");
        EXPECT_EQ(dialog.statusText(), "") << "the control's commit clears the status line";
        dialog.setStatusText("status");
        EXPECT_EQ(dialog.statusText(), "status");
        CTreeListCtrl& tree = dialog.editor().tree();
        tree.expand(findRow(tree, "inner"), platform::TLE_EXPAND);
        dialog.move({100, 120, 620, 520});
        atOk = dialog.windowRect();
        clickButton(dialog, platform::commandOk);
    });
    EXPECT_EQ(opened, (Rect{10, 20, 410, 320}));
    ASSERT_TRUE(result);
    EXPECT_NE(result, root.get());
    EXPECT_EQ(result->children()[0]->children()[0]->value_, "new");
    EXPECT_EQ(root->children()[0]->children()[0]->value_, "old") << "the caller's tree stays as it was";
    ASSERT_EQ(editorInterface().results().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(stateFile)) << "the state waits until the caller is done";
    attribEditorInterface().free(result);

    // The rectangle, then the count of rows and one byte per row: object, text, inner (open), leaf.
    const std::string state = readFile(stateFile);
    ASSERT_EQ(state.size(), 16u + 4u + 4u);
    EXPECT_EQ(stateRect(state), atOk);
    EXPECT_EQ(state.substr(16), std::string("\x04\0\0\0\x02\0\x02\0", 8));

    std::vector<std::string> rows;
    Rect reopened;
    TreeNode* second = editWith(*root, setup, [&](CAttribEditorDlg& dialog) {
        reopened = dialog.windowRect();
        rows = shownRows(dialog.editor().tree());
        clickButton(dialog, platform::commandCancel);
    });
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(reopened, atOk);
    EXPECT_EQ(rows, (std::vector<std::string>{"object", "  text = old", "  inner", "    leaf = 1"}));
    EXPECT_TRUE(responder.requests().empty());
}

TEST_F(AttribEditorDlgTest, AStateFileWithoutAWholeRectangleKeepsTheSetupsPlace)
{
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"shorter than a rectangle", std::string("\x64\0\0\0\x64\0\0\0", 8)},
        {"an empty rectangle", rectBytes({300, 300, 300, 500})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(stateFile, c.bytes);
        Rect opened;
        editWith(*root, TreeControlSetup(30, 40, 530, 440, stateFile), [&](CAttribEditorDlg& dialog) {
            opened = dialog.windowRect();
            clickButton(dialog, platform::commandCancel);
        });
        EXPECT_EQ(opened, (Rect{30, 40, 530, 440}));
    }
}

TEST_F(AttribEditorDlgTest, TheDialogOpensOnTheScreenAndLargeEnoughForItsControls)
{
    const Rect setupRect{30, 40, 530, 440};
    const struct {
        const char* what;
        Rect setup;
        std::optional<Rect> saved;
        std::optional<Rect> expected;  // none: anywhere on the screen
    } cases[] = {
        {"a saved rectangle on the screen", setupRect, Rect{50, 60, 450, 360}, Rect{50, 60, 450, 360}},
        {"a saved rectangle spanning the whole 32-bit range", setupRect, Rect{intMin, intMin, intMax, intMax}, {}},
        {"a saved rectangle far off the screen", setupRect, Rect{100000, 100000, 100500, 100400}, {}},
        {"a saved rectangle whose width wraps in 32 bits", setupRect, Rect{intMax - 10, 5, intMin + 10, 50}, setupRect},
        {"a saved rectangle too small for the controls", setupRect, Rect{300, 300, 310, 310}, setupRect},
        {"a setup rectangle too small for the controls", Rect{0, 0, 20, 20}, {}, {}},
    };
    platform::application();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const int ids[] = {CAttribEditorDlg::IDC_TREE_CONTROL, CAttribEditorDlg::IDC_SEPARATOR, CAttribEditorDlg::IDC_STATUS,
                       platform::commandOk, platform::commandCancel};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(stateFile);
        if (c.saved)
            writeFile(stateFile, rectBytes(*c.saved));
        Rect opened;
        Size minimum;
        Rect client;
        std::vector<Rect> controls;
        editWith(*root, TreeControlSetup(c.setup.left, c.setup.top, c.setup.right, c.setup.bottom, stateFile),
                 [&](CAttribEditorDlg& dialog) {
                     opened = dialog.windowRect();
                     minimum = dialog.minimumClientSize();
                     client = dialog.clientRect();
                     for (const int id : ids)
                         controls.push_back(placeOf(dialog, id));
                     clickButton(dialog, platform::commandCancel);
                 });
        EXPECT_GE(opened.left, available.left());
        EXPECT_GE(opened.top, available.top());
        EXPECT_LE(opened.right, available.left() + available.width());
        EXPECT_LE(opened.bottom, available.top() + available.height());
        EXPECT_GE(client.width(), minimum.width);
        EXPECT_GE(client.height(), minimum.height);
        if (c.expected) {
            EXPECT_EQ(opened, *c.expected);
        }
        for (const Rect& control : controls) {
            EXPECT_TRUE(control.left >= 0 && control.top >= 0 && control.right <= client.right &&
                        control.bottom <= client.bottom && control.width() >= 0 && control.height() >= 0)
                << "a control at " << control.left << ", " << control.top << ", " << control.right << ", "
                << control.bottom << " in a client area of " << client.width() << " x " << client.height();
        }
    }
    EXPECT_TRUE(responder.requests().empty());
}

TEST_F(AttribEditorDlgTest, WithoutTheRootNodeTheTopRowsAreTheRootsGrandchildren)
{
    for (const bool showRoot : {true, false}) {
        SCOPED_TRACE(showRoot);
        std::vector<std::string> top;
        unsigned style = 0;
        editWith(*root, TreeControlSetup(0, 0, 400, 300, stateFile, showRoot), [&](CAttribEditorDlg& dialog) {
            top = childTexts(dialog.editor().tree());
            style = dialog.editor().style_;
            clickButton(dialog, platform::commandCancel);
        });
        const std::vector<std::string> expected =
            showRoot ? std::vector<std::string>{"object"} : std::vector<std::string>{"text = old", "inner"};
        EXPECT_EQ(top, expected);
        EXPECT_EQ(style, showRoot ? 0x10u : 0x12u);
    }
}

TEST_F(AttribEditorDlgTest, GrowingTheDialogKeepsEveryControlOnItsEdges)
{
    constexpr int dx = 120, dy = 80;
    const int ids[] = {CAttribEditorDlg::IDC_TREE_CONTROL, CAttribEditorDlg::IDC_SEPARATOR, CAttribEditorDlg::IDC_STATUS,
                       platform::commandOk, platform::commandCancel};
    std::vector<Rect> before, after;
    int columns[2] = {};
    editWith(*root, TreeControlSetup(0, 0, 500, 400, stateFile), [&](CAttribEditorDlg& dialog) {
        for (const int id : ids)
            before.push_back(placeOf(dialog, id));
        const Rect window = dialog.windowRect();
        dialog.move({window.left, window.top, window.right + dx, window.bottom + dy});
        (void)waitUntil([&] { return placeOf(dialog, platform::commandOk).left != before[3].left; });
        for (const int id : ids)
            after.push_back(placeOf(dialog, id));
        columns[0] = dialog.editor().tree().columnWidth(0);
        columns[1] = dialog.editor().tree().columnWidth(1);
        clickButton(dialog, platform::commandCancel);
    });
    ASSERT_EQ(after.size(), 5u);
    auto moved = [](Rect r, int x, int y, int w, int h) { return Rect{r.left + x, r.top + y, r.right + x + w, r.bottom + y + h}; };
    EXPECT_EQ(after[0], moved(before[0], 0, 0, dx, dy)) << "the tree stretches both ways";
    EXPECT_EQ(after[1], moved(before[1], 0, dy, dx, 0)) << "the separator stays at the bottom, stretched";
    EXPECT_EQ(after[2], moved(before[2], 0, dy, dx, 0)) << "the status stays at the bottom, stretched";
    EXPECT_EQ(after[3], moved(before[3], dx, dy, 0, 0)) << "OK keeps to the corner";
    EXPECT_EQ(after[4], moved(before[4], dx, dy, 0, 0)) << "Cancel keeps to the corner";
    EXPECT_LE(std::abs(columns[0] - columns[1]), 1) << "the columns share the width";
}

TEST_F(AttribEditorDlgTest, OkMakesTheMissingFolderOfTheStateFile)
{
    // Either separator names a folder.
    const std::pair<const char*, const char*> cases[] = {
        {"Scripts\\TreeControlSetups\\Sample", "Scripts/TreeControlSetups/Sample"},
        {"Setups/Nested/Sample", "Setups/Nested/Sample"},
        {"Mixed\\Nested/Sample", "Mixed/Nested/Sample"},
    };
    for (const auto& [configName, path] : cases) {
        const TreeControlSetup setup(0, 0, 400, 300, configName);
        TreeNode* result = editWith(*root, setup, [&](CAttribEditorDlg& dialog) { clickButton(dialog, platform::commandOk); });
        ASSERT_TRUE(result) << configName;
        attribEditorInterface().free(result);
        EXPECT_TRUE(responder.requests().empty()) << configName;
        EXPECT_GE(readFile(path).size(), 16u) << configName;
    }
}

TEST_F(AttribEditorDlgTest, AStateFileThatCannotBeWrittenIsReportedAndTheEditIsKept)
{
    writeFile("Blocked", "a file where the folder would be");
    const TreeControlSetup setup(0, 0, 400, 300, "Blocked\\Sample");
    TreeNode* result = editWith(*root, setup, [&](CAttribEditorDlg& dialog) {
        typeValue(dialog, "text", "kept");
        clickButton(dialog, platform::commandOk);
    });
    ASSERT_TRUE(result) << "OK still answers the edited tree";
    EXPECT_EQ(result->children()[0]->children()[0]->value_, "kept");
    EXPECT_TRUE(responder.requests().empty()) << "nothing is written before the caller is done";
    attribEditorInterface().writeDialogState(result);
    attribEditorInterface().free(result);
    ASSERT_EQ(responder.requests().size(), 1u) << "reported once";
    const platform::MessageBoxRequest& report = responder.requests()[0];
    EXPECT_EQ(report.buttons, platform::MessageButtons::ok);
    EXPECT_NE(report.text.find("Blocked\\Sample"), std::string::npos) << report.text;
    EXPECT_NE(report.text.find(systemReasonText(ENOTDIR)), std::string::npos) << report.text;
    EXPECT_EQ(readFile("Blocked"), "a file where the folder would be");
}

TEST_F(AttribEditorDlgTest, AnEditArchiveReadsTheEditedTreeBackAndLetsItGo)
{
    struct Sample {
        int number = 5;
        std::string text = "five";
        void serialize(Archive& ar)
        {
            ar.serialize(number, "number", "Number");
            ar.serialize(text, "text", "Text");
        }
    };
    const TreeControlSetup setup(0, 0, 400, 300, stateFile);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        Sample sample;
        {
            EditArchive archive(nullptr, setup);
            static_cast<EditOArchive&>(archive).serialize(sample, "sample", "Sample");
            bool edited = false;
            platform::application();
            QTimer::singleShot(0, [&] {
                ASSERT_TRUE(waitUntil([] { return shownDialog() != nullptr; }));
                CAttribEditorDlg& dialog = *shownDialog();
                typeValue(dialog, "Number", "42");
                clickButton(dialog, ok ? platform::commandOk : platform::commandCancel);
            });
            edited = archive.edit();
            EXPECT_EQ(edited, ok);
            if (edited) {
                EXPECT_EQ(editorInterface().results().size(), 1u);
                static_cast<EditIArchive&>(archive).serialize(sample, "sample", "Sample");
            }
        }
        EXPECT_EQ(sample.number, ok ? 42 : 5);
        EXPECT_EQ(sample.text, "five");
        EXPECT_TRUE(editorInterface().results().empty()) << "the archive hands its result back";
    }
}

// The dialog shares the caller's tree instead of copying it, and that tree
// is its history's first state: an undo back to the start is the tree as it
// was given. A node that no handle holds is copied, and edits the same way.
TEST_F(AttribEditorDlgTest, TheCallersTreeIsSharedAndAnUndoBringsItBack)
{
    TreeNode unheld;
    unheld.assign(*root);
    const std::string given = testing_support::dump(*root);
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held);
        const TreeNode& edited = held ? *root : unheld;
        int holdersWhileShown = 0;
        bool undone = false;
        TreeNode* result = editWith(edited, TreeControlSetup(0, 0, 400, 300, stateFile), [&](CAttribEditorDlg& dialog) {
            holdersWhileShown = root->references();
            typeValue(dialog, "text", "new");
            ASSERT_TRUE(dialog.modified());
            QTest::keyClick(window_testing::treeViewOf(dialog.editor().tree()), Qt::Key_Z, Qt::ControlModifier);
            undone = !dialog.modified() && dialog.text() == "Editing \"DialogState\"";
            clickButton(dialog, platform::commandOk);
        });
        if (held)
            EXPECT_GT(holdersWhileShown, 1) << "the dialog holds the caller's tree";
        EXPECT_TRUE(undone);
        ASSERT_TRUE(result);
        EXPECT_NE(result, &edited);
        EXPECT_TRUE(result->sameTree(edited));
        EXPECT_EQ(testing_support::dump(edited), given) << "the caller's tree stays as it was";
        attribEditorInterface().free(result);
    }
    EXPECT_EQ(root->references(), 1) << "only the test holds it once the dialog is gone";
    EXPECT_EQ(unheld.references(), 0);
}

TEST(AttribEditorInterfaceTest, PluginsRegistryAndFreeingWhatWasNotHandedOut)
{
    RecordingResponder responder{{MessageAnswer::retry}};
    AttribEditorInterface& editor = attribEditorInterface();
    const char* selector = typeName<GenericFileSelector>();
    EXPECT_TRUE(editor.isTreeEditorRegistered(selector));
    EXPECT_FALSE(editor.isTreeEditorRegistered("NoSuchType"));
    std::unique_ptr<TreeEditor, TreeEditorRelease> plugin(editor.createTreeEditor(selector));
    EXPECT_TRUE(plugin);
    EXPECT_EQ(editor.createTreeEditor("NoSuchType"), nullptr);
    EXPECT_TRUE(responder.requests().empty()) << "asking for a missing plug-in is silent";

    EXPECT_EQ(&editor.classRegistry(), &classRegistry());

    TreeNode stranger;
    editor.free(&stranger);
    EXPECT_EQ(reportedExpressions(responder), (std::vector<std::string>{"0"}));
}

}  // namespace
