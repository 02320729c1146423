// Tests of the file-name value editor: its in-place list of the initial
// directory, the file dialog's answer, and clearing.
#include "AttribEditor/TreeFileSelector.h"

#include "Platform/Window/ComboBox.h"
#include "Platform/Window/FileDialog.h"
#include "Platform/Window/WindowClass.h"
#include "Platform/Window/WindowStyles.h"
#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/Factory.h"
#include "tests/TestSupport.h"
#include "tests/serialization/EditTreeSupport.h"
#include "tests/platform/WindowTestSupport.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Options = GenericFileSelector::Options;
using namespace std::string_literals;
using testing_support::dump;

// Answers every file dialog with the given path (nothing: Cancel) and keeps the requests.
class AnsweringFileDialog {
public:
    explicit AnsweringFileDialog(std::optional<std::string> answer) : answer_(std::move(answer))
    {
        platform::setFileDialogResponder([this](const platform::FileDialogRequest& request) {
            requests.push_back(request);
            return answer_;
        });
    }
    ~AnsweringFileDialog() { platform::setFileDialogResponder({}); }

    std::vector<platform::FileDialogRequest> requests;

private:
    std::optional<std::string> answer_;
};

// The node of one selector, as the attribute editor holds it.
TreeNode::Handle selectorNode(const std::string& fileName, Options options)
{
    std::string name = fileName;
    GenericFileSelector selector(name, options);
    EditOArchive ar;
    ar.serialize(selector, "file", "Файл"_cp1251);
    return ar.rootNode()->children().front();
}

std::string fileNameOf(const TreeNode& node)
{
    const TreeNode* fileName = node.find("Имя файла"_cp1251);
    return fileName ? fileName->value_ : "<none>";
}

std::string optionsOf(const TreeNode& node)
{
    const TreeNode* options = node.find("options_");
    return options ? dump(*options) : "<none>";
}

TEST(TreeFileSelector, IsTheFactorysEditorOfGenericFileSelectorValues)
{
    std::unique_ptr<TreeEditor, TreeEditorRelease> editor(
        TreeEditorFactory::instance().create(typeName<GenericFileSelector>(), true));
    ASSERT_NE(dynamic_cast<TreeFileSelector*>(editor.get()), nullptr);
    EXPECT_TRUE(editor->hideContent());
    EXPECT_EQ(editor->iconIndex(), 10);
    EXPECT_TRUE(editor->canBeCleared());

    // The value column shows the base name and extension of what the node holds.
    TreeNode::Handle node = selectorNode("C:\\Game\\Maps\\desert.map", {"", "*.map", "Maps", false});
    editor->load(node.get());
    EXPECT_EQ(editor->valueText(), "desert.map");
}

// A folder of files beside folders, one folder named like a file in another case.
class InitialDirectory : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory("Maps");
        for (const std::string& file : {"alpha.txt"s, "Beta.TXT"s, "gamma.dds"s, desert})
            testing_support::writeFile(fs::path("Maps") / file, "x");
        for (const char* folder : {"aaa", "beta.txt", "caves.dds"})
            fs::create_directory(fs::path("Maps") / folder);
        platform::registerWindowClass({"FileSelectorTestOwner", platform::WindowBackground::dialog});
        ASSERT_TRUE(owner.create("FileSelectorTestOwner", "Owner", platform::style::popup | platform::style::visible,
                                 platform::Rect{40, 40, 440, 340}, nullptr, 0));
    }

    std::vector<std::string> entries(const platform::ComboBox& list) const
    {
        std::vector<std::string> names;
        for (int i = 0; i < list.count(); ++i)
            names.push_back(list.itemText(i));
        return names;
    }

    const std::string desert = "Пустыня.dds"_cp1251;
    testing_support::ScratchDirectory scratch;
    platform::Window owner;
    const platform::Rect cell{100, 30, 300, 48};
};

TEST_F(InitialDirectory, TheInPlaceListOffersItsFilesAndSelectsTheHeldOneIgnoringCase)
{
    struct Case {
        std::string initialDir;
        std::string filter;
        std::string held;
        std::vector<std::string> files;  // sorted byte-wise
        std::optional<std::string> selected;  // nothing: the first entry
    };
    const std::vector<std::string> all{"Beta.TXT", "alpha.txt", "gamma.dds", desert};
    const Case cases[] = {
        {"Maps", "*.*", "C:\\Old\\BETA.txt", all, "Beta.TXT"},
        // The folder "beta.txt" is not listed and does not take the selection.
        {"Maps\\", "*.txt", "beta.txt", {"alpha.txt"}, "alpha.txt"},
        {"Maps", "*.dds", "gamma.DDS", {"gamma.dds", desert}, "gamma.dds"},
        {"Maps", "*.dds", "ПУСТЫНЯ.DDS"_cp1251, {"gamma.dds", desert}, desert},
        // Nothing matches: the first entry.
        {"Maps", "*.*", "missing.txt", all, std::nullopt},
        // A filter given with its description lists by its pattern.
        {"Maps", "Карты||*.txt"_cp1251, "", {"alpha.txt"}, "alpha.txt"},
        // Several patterns, as the file dialog takes them; a file both match is listed once.
        {"Maps", "*.txt;*.dds", "gamma.dds", {"alpha.txt", "gamma.dds", desert}, "gamma.dds"},
        {"Maps", "Карты||*.dds;alpha.*;*.txt"_cp1251, "", {"alpha.txt", "gamma.dds", desert}, std::nullopt},
        {"Maps", "*.none", "a.none", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initialDir + " " + c.filter + " " + c.held);
        TreeNode::Handle node = selectorNode(c.held, {"", c.filter, c.initialDir, true});
        TreeFileSelector editor;
        editor.load(node.get());
        std::unique_ptr<platform::Window> control(editor.createControl(&owner, cell));
        auto* list = dynamic_cast<platform::ComboBox*>(control.get());
        ASSERT_NE(list, nullptr);
        std::vector<std::string> names = entries(*list);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.files);
        if (c.files.empty())
            EXPECT_EQ(list->curSel(), -1);
        else if (c.selected)
            EXPECT_EQ(list->itemText(list->curSel()), *c.selected);
        else
            EXPECT_EQ(list->curSel(), 0);
        EXPECT_EQ(list->id(), 0);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->parent(), &owner);
    }
}

TEST_F(InitialDirectory, ChoosingFromTheListStoresTheInitialDirectoryABackslashAndTheName)
{
    // The backslash goes in even after one the directory ends with.
    for (const std::string initialDir : {"Maps", "Maps\\"}) {
        SCOPED_TRACE(initialDir);
        TreeNode::Handle node = selectorNode("Maps\\alpha.txt", {"Pick", "*.*", initialDir, true});
        const std::string options = optionsOf(*node);
        TreeFileSelector editor;
        editor.load(node.get());
        std::unique_ptr<platform::Window> control(editor.createControl(&owner, cell));
        auto* list = dynamic_cast<platform::ComboBox*>(control.get());
        ASSERT_NE(list, nullptr);
        QTest::keyClick(window_testing::widgetOf(*list), Qt::Key_End);
        ASSERT_EQ(list->curSel(), list->count() - 1);
        const std::string chosen = list->itemText(list->count() - 1);

        editor.applyControl(node.get(), list);
        EXPECT_EQ(fileNameOf(*node), initialDir + "\\" + chosen);
        EXPECT_EQ(editor.valueText(), chosen);
        EXPECT_EQ(optionsOf(*node), options);
    }
}

TEST_F(InitialDirectory, TheListLiesOnTheCellAndDropsBelowIt)
{
    TreeNode::Handle node = selectorNode("", {"", "*.*", "Maps", true});
    TreeFileSelector editor;
    editor.load(node.get());
    std::unique_ptr<platform::Window> control(editor.createControl(&owner, cell));
    auto* list = dynamic_cast<platform::ComboBox*>(control.get());
    ASSERT_NE(list, nullptr);
    const platform::Rect shown = list->windowRect();
    const platform::Point topLeft = owner.screenToClient({shown.left, shown.top});
    EXPECT_EQ(topLeft, (platform::Point{cell.left, cell.top}));
    EXPECT_EQ(shown.width(), cell.width());
    EXPECT_LT(shown.height(), TreeFileSelector::droppedListHeight);
    EXPECT_GT(list->visibleItems(), 3);
}

TEST_F(InitialDirectory, AnEmptyListChoosesNothing)
{
    TreeNode::Handle node = selectorNode("Maps\\kept.txt", {"", "*.none", "Maps", true});
    TreeFileSelector editor;
    editor.load(node.get());
    std::unique_ptr<platform::Window> control(editor.createControl(&owner, cell));
    ASSERT_NE(control, nullptr);
    editor.applyControl(node.get(), control.get());
    EXPECT_EQ(fileNameOf(*node), "Maps\\kept.txt");
}

TEST_F(InitialDirectory, OnlyTheInitialDirectoryMeansNoDialogAndAnyFileMeansNoList)
{
    AnsweringFileDialog dialog("/elsewhere/other.txt");
    TreeNode::Handle only = selectorNode("Maps\\alpha.txt", {"", "*.*", "Maps", true});
    TreeFileSelector editor;
    EXPECT_FALSE(editor.invoke(only.get(), &owner));
    EXPECT_TRUE(dialog.requests.empty());
    EXPECT_EQ(fileNameOf(*only), "Maps\\alpha.txt");

    TreeNode::Handle any = selectorNode("Maps\\alpha.txt", {"", "*.*", "Maps", false});
    editor.load(any.get());
    EXPECT_EQ(editor.createControl(&owner, cell), nullptr);
}

TEST(TreeFileSelector, TheDialogsChoiceIsStoredAsTheAbsolutePathItAnswers)
{
    struct Case {
        std::string filter;
        std::string dialogFilter;
    };
    const Case cases[] = {
        {"*.map", "(*.map)|*.map||"},
        // The default filter names its description itself.
        {"Все файлы||*.*"_cp1251, "Все файлы|*.*||"_cp1251},
    };
    platform::Window owner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        TreeNode::Handle node = selectorNode("Maps\\old.map", {"Выбор карты"_cp1251, c.filter, "Maps", false});
        const std::string options = optionsOf(*node);
        AnsweringFileDialog dialog("/games/drelvane/Maps/new.map");
        TreeFileSelector editor;
        EXPECT_TRUE(editor.invoke(node.get(), &owner));
        ASSERT_EQ(dialog.requests.size(), 1u);
        const platform::FileDialogRequest& request = dialog.requests.front();
        EXPECT_EQ(request.filter, c.dialogFilter);
        EXPECT_EQ(request.initialDir, "Maps");
        EXPECT_EQ(request.title, "Выбор карты"_cp1251);
        EXPECT_EQ(request.owner, &owner);
        EXPECT_EQ(fileNameOf(*node), "/games/drelvane/Maps/new.map");
        EXPECT_EQ(editor.valueText(), "new.map");
        EXPECT_EQ(optionsOf(*node), options);
    }

    // Cancel rewrites the node as it was and reports no change.
    TreeNode::Handle node = selectorNode("Maps\\old.map", {"", "*.map", "Maps", false});
    const std::string before = dump(*node);
    AnsweringFileDialog cancel(std::nullopt);
    TreeFileSelector editor;
    EXPECT_FALSE(editor.invoke(node.get(), &owner));
    EXPECT_EQ(cancel.requests.size(), 1u);
    EXPECT_EQ(dump(*node), before);
}

TEST(TreeFileSelector, ClearingEmptiesTheFileNameAndKeepsTheOptions)
{
    TreeNode::Handle node = selectorNode("Sounds\\a.wav", {"Pick", "*.wav", "Sounds", true});
    const std::string options = optionsOf(*node);
    TreeFileSelector editor;
    editor.clear(node.get());
    EXPECT_EQ(fileNameOf(*node), "");
    EXPECT_EQ(editor.valueText(), "");
    EXPECT_EQ(optionsOf(*node), options);
}

TEST(TreeFileSelector, EachNodeIsEditedWithItsOwnOptions)
{
    TreeNode::Handle sounds = selectorNode("", {"Sound", "*.wav", "Sounds", false});
    TreeNode::Handle maps = selectorNode("", {"Map", "*.map", "Maps", false});
    AnsweringFileDialog dialog(std::nullopt);
    // One editor after the other, and one editor for both, as the control may bind them.
    TreeFileSelector soundEditor;
    TreeFileSelector mapEditor;
    TreeFileSelector both;
    soundEditor.invoke(sounds.get(), nullptr);
    mapEditor.invoke(maps.get(), nullptr);
    both.invoke(sounds.get(), nullptr);
    both.invoke(maps.get(), nullptr);
    ASSERT_EQ(dialog.requests.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const bool sound = i % 2 == 0;
        EXPECT_EQ(dialog.requests[i].title, sound ? "Sound" : "Map") << i;
        EXPECT_EQ(dialog.requests[i].initialDir, sound ? "Sounds" : "Maps") << i;
        EXPECT_EQ(dialog.requests[i].filter, sound ? "(*.wav)|*.wav||" : "(*.map)|*.map||") << i;
    }
    // The record new selectors start from is not the last node's.
    const Options& defaults = GenericFileSelector::defaultOptions();
    EXPECT_EQ(defaults.title_, "");
    EXPECT_EQ(defaults.filter_, "Все файлы||*.*"_cp1251);
    EXPECT_EQ(defaults.initialDir_, ".");
    EXPECT_FALSE(defaults.onlyInitialDir_);
}

}  // namespace
