// Tests of the file-name value and of value-editor plug-ins on edit trees: the
// selector's shared options, shown name and nodes, clearing, invoking and
// committing through a plug-in, and plug-ins over plain values.
#include "EditTreeSupport.h"
#include "RecordingArchive.h"

#include "Util/GenericFileSelector.h"
#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/TreeEditorImpl.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageAnswer;
using testing_support::dump;
using testing_support::RecordingArchive;
using testing_support::RecordingResponder;
using testing_support::reportedExpressions;
using Options = GenericFileSelector::Options;

// A file-name editor without windows: "invoke" picks "picked.txt" in the initial directory.
class PickingEditor : public TreeEditorImpl<PickingEditor, GenericFileSelector> {
public:
    bool invokeValue(GenericFileSelector& value, platform::Window*) override
    {
        if (!answer_)
            return false;
        value.setFileName(value.options().initialDir_ + "\\picked.txt");
        return true;
    }
    void clearValue(GenericFileSelector& value) override { value.setFileName(""); }
    void commitValue(GenericFileSelector& value) override { value.setFileName(value.fileName() + ".bak"); }
    void onValueLoaded() override { loaded_ = value().fileName(); }

    bool answer_ = true;
    std::string loaded_;
};

// The node of one selector, as the attribute editor holds it.
TreeNode::Handle selectorNode(const std::string& fileName, Options& options, const char* label = "Files")
{
    std::string name = fileName;
    GenericFileSelector selector(name, options);
    EditOArchive ar;
    ar.serialize(selector, "files", label);
    return ar.rootNode()->children().front();
}

void expectParentsConsistent(const TreeNode& parent)
{
    for (const TreeNode::Handle& child : parent.children()) {
        EXPECT_EQ(child->parent(), &parent);
        expectParentsConsistent(*child);
    }
}

// Reading an edit tree into a selector sets the options every selector shares;
// a test that does so puts them back, so that the tests run in any order.
struct SharedOptionsRestored {
    Options saved = GenericFileSelector::defaultOptions();
    ~SharedOptionsRestored() { GenericFileSelector::defaultOptions() = saved; }
};

TEST(GenericFileSelector, TheDefaultOptionsAreSharedByNewSelectors)
{
    const Options& defaults = GenericFileSelector::defaultOptions();
    EXPECT_EQ(defaults.title_, "");
    EXPECT_EQ(defaults.filter_, "Все файлы||*.*"_cp1251);
    EXPECT_EQ(defaults.initialDir_, ".");
    EXPECT_FALSE(defaults.onlyInitialDir_);
    EXPECT_EQ(&GenericFileSelector().options(), &defaults);
}

TEST(GenericFileSelector, ShowsTheFileNameWithoutDirectoryAndDrive)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Game\\Resource\\file.txt", "file.txt"},
        {"Scripts\\Content\\GameOptions", "GameOptions"},
        {"data/sound.wav", "sound.wav"},
        {"D:noPath.bin", "noPath.bin"},
        {"plain.ext", "plain.ext"},
        {"dir\\", ""},
        {"", ""},
    };
    for (const auto& [fileName, shown] : cases) {
        GenericFileSelector selector;
        selector.setFileName(fileName);
        EXPECT_EQ(selector.baseNameAndExtension(), shown) << fileName;
    }
}

TEST(GenericFileSelector, TheEditTreeCarriesTheOptionsAsHiddenNodes)
{
    Options options{"Pick", "*.wav", "Sounds", true};
    TreeNode::Handle node = selectorNode("Sounds\\a.wav", options);
    const std::string text = typeName<std::string>();
    const std::string expected = std::string("Files <GenericFileSelector> struct\n  ") + "Имя файла"_cp1251 +
                                 " <" + text + "> edit = Sounds\\a.wav\n"
                                 "  options_ <GenericFileSelector::Options> struct hidden\n"
                                 "    title_ <" + text + "> edit = Pick hidden\n"
                                 "    filter_ <" + text + "> edit = *.wav hidden\n"
                                 "    initialDir_ <" + text + "> edit = Sounds hidden\n"
                                 "    onlyInitialDir_ <bool> combo = Yes [Yes|No] hidden\n";
    EXPECT_EQ(dump(*node), expected);
}

TEST(GenericFileSelector, TextArchivesHoldTheFileNameAlone)
{
    std::string fileName = "Resource\\a.txt";
    GenericFileSelector selector(fileName);
    RecordingArchive writer({});
    EXPECT_TRUE(writer.serialize(selector, "file", "File"));
    EXPECT_EQ(writer.log(), std::vector<std::string>{"string file File = Resource\\a.txt"});

    RecordingArchive reader({.output = false});
    reader.values["file"] = "Other\\b.txt";
    EXPECT_TRUE(reader.serialize(selector, "file", "File"));
    EXPECT_EQ(fileName, "Other\\b.txt");

    // Without an external string the name is still written, after the report.
    RecordingResponder responder({MessageAnswer::retry});
    GenericFileSelector own;
    own.setFileName("own.txt");
    writer.clearLog();
    writer.serialize(own, "file", "File");
    EXPECT_EQ(reportedExpressions(responder), std::vector<std::string>{"fileNamePtr_"});
    EXPECT_EQ(writer.log(), std::vector<std::string>{"string file File = own.txt"});
}

TEST(TreeEditorImpl, ClearingEmptiesTheFileNameAndKeepsTheNodeAndItsOptions)
{
    const SharedOptionsRestored restored;
    Options options{"Pick", "*.wav", "Sounds", true};
    TreeNode::Handle holder(new TreeNode("holder"));
    TreeNode::Handle node = selectorNode("Sounds\\a.wav", options);
    holder->addChild(node);
    node->value_ = "shown";
    const std::string before = dump(*node);

    PickingEditor editor;
    editor.load(node.get());
    EXPECT_EQ(editor.loaded_, "Sounds\\a.wav");
    editor.clear(node.get());
    EXPECT_EQ(editor.value().fileName(), "");
    std::string expected = before;
    expected.replace(expected.find("Sounds\\a.wav"), 12, "");
    expected.replace(expected.find(" = \n"), 4, "\n");
    EXPECT_EQ(dump(*node), expected);
    EXPECT_EQ(node->parent(), holder.get());
    expectParentsConsistent(*holder);

    editor.commit(node.get());
    EditIArchive check(holder);
    std::string fileName = "x";
    GenericFileSelector read(fileName);
    check.serialize(read, "files", "Files");
    EXPECT_EQ(fileName, ".bak");
}

TEST(TreeEditorImpl, EveryOperationUsesTheOptionsOfTheNodeItIsGiven)
{
    const SharedOptionsRestored restored;
    Options soundOptions{"", "*.wav", "Sounds", false};
    Options modelOptions{"", "*.m3d", "Models\\", false};
    TreeNode::Handle sounds = selectorNode("", soundOptions, "_Sounds");  // label "Sounds"
    TreeNode::Handle models = selectorNode("", modelOptions, "@");
    sounds->name_ = "_Sounds";  // a label that itself starts with '_'

    PickingEditor editor;
    EXPECT_TRUE(editor.invoke(sounds.get(), nullptr));
    EXPECT_EQ(editor.value().fileName(), "Sounds\\picked.txt");
    EXPECT_TRUE(editor.invoke(models.get(), nullptr));
    EXPECT_EQ(editor.value().fileName(), "Models\\\\picked.txt");
    EXPECT_EQ(editor.value().options().initialDir_, "Models\\");
    EXPECT_EQ(GenericFileSelector::defaultOptions().filter_, "*.m3d");
    EXPECT_EQ(models->children().front()->value_, "Models\\\\picked.txt");
    EXPECT_EQ(sounds->children().front()->value_, "Sounds\\picked.txt");

    // Cancelled: the children are rewritten unchanged and the result says so.
    editor.answer_ = false;
    const std::string before = dump(*sounds);
    EXPECT_FALSE(editor.invoke(sounds.get(), nullptr));
    EXPECT_EQ(dump(*sounds), before);
}

// Plug-ins over plain values: a colour picker on an unsigned, a path picker on a string.
class ColourPicker : public TreeEditorImpl<ColourPicker, unsigned> {
public:
    bool invokeValue(unsigned& value, platform::Window*) override
    {
        value = 0xFF8000;
        return true;
    }
};
class PathPicker : public TreeEditorImpl<PathPicker, std::string> {
public:
    void clearValue(std::string& value) override { value.clear(); }
    void commitValue(std::string& value) override { value += ".bak"; }
};

// The node of one plain value, under a holder, as the attribute editor holds it.
template <class Value>
TreeNode::Handle plainNode(TreeNode::Handle& holder, Value value)
{
    EditOArchive ar;
    ar.serialize(value, "value", "Value");
    holder = ar.rootNode();
    return holder->children().front();
}

template <class Value>
Value readPlain(const TreeNode::Handle& holder, Value value)
{
    EditIArchive ar(holder);
    EXPECT_TRUE(ar.serialize(value, "value", "Value"));
    return value;
}

TEST(TreeEditorImpl, APlugInOverAPlainValueChangesTheNodesText)
{
    TreeNode::Handle holder;
    TreeNode::Handle colour = plainNode(holder, 0x102030u);
    ColourPicker colourPicker;
    EXPECT_TRUE(colourPicker.invoke(colour.get(), nullptr));
    EXPECT_EQ(readPlain(holder, 0u), 0xFF8000u);
    EXPECT_EQ(colour->editType_, NODE_EDIT);

    TreeNode::Handle path = plainNode(holder, std::string("Sounds\\a.wav"));
    PathPicker pathPicker;
    pathPicker.commit(path.get());
    EXPECT_EQ(readPlain(holder, std::string()), "Sounds\\a.wav.bak");
    pathPicker.clear(path.get());
    EXPECT_EQ(readPlain(holder, std::string("x")), "");
    EXPECT_EQ(path->name_, "Value");
}

TEST(TreeEditor, TheBaseOffersNothing)
{
    TreeEditor editor;
    TreeNode node("n");
    EXPECT_FALSE(editor.hideContent());
    EXPECT_EQ(editor.iconIndex(), -1);
    EXPECT_EQ(editor.valueText(), "");
    EXPECT_FALSE(editor.canBeCleared());
    EXPECT_FALSE(editor.invoke(&node, nullptr));
}

}  // namespace
