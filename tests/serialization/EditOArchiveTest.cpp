// Tests of writing objects into edit trees: the leaf of every kind of value,
// labels and hidden items, duplicate labels, nameless items, templates of
// containers, bit flags, pointers and their registered classes, and types that
// hold themselves.
#include "EditTreeSupport.h"

#include "Util/Serialization/ClassRegistry.h"
#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/PolymorphicPointer.h"
#include "Xbuffer/Xbcore.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using platform::MessageAnswer;
using testing_support::dump;
using testing_support::RecordingResponder;
using testing_support::reportedExpressions;

// The one node a value makes.
template <class T>
std::string written(T value)
{
    EditOArchive ar;
    ar.serialize(value, "x", "X");
    const TreeNode::Handle& root = ar.rootNode();
    EXPECT_EQ(root->children().size(), 1u);
    // EXPECT_EQ records a failure and goes on, so without this test a value that made no node
    // would lead to front() on an empty list.
    return root->empty() ? std::string() : dump(*root->children().front());
}

enum class Weather { sun, rain };

// The null label makes this field one that the archive hides unless setHideUnlabelled(false) was
// called.
struct Unlabelled {
    int b_ = 2;
    void serialize(Archive& ar) { ar.serialize(b_, "b", nullptr); }
};

struct Element {
    int a_ = 1;
    void serialize(Archive& ar) { ar.serialize(a_, "a", "A"); }
};

}  // namespace

// The tree shows these labels and not the names sun and rain. The order of registration is the
// order of the entries in the combo list.
BEGIN_ENUM_DESCRIPTOR(Weather, "Weather")
REGISTER_ENUM_ENCLOSED(Weather, sun, "Солнце"_cp1251)
REGISTER_ENUM_ENCLOSED(Weather, rain, "Дождь"_cp1251)
END_ENUM_DESCRIPTOR(Weather)

namespace {

TEST(EditOArchive, EveryKindOfValueMakesItsLeaf)
{
    const std::string rain = std::string() + "Дождь"_cp1251;
    const std::string weathers = std::string() + "Солнце"_cp1251 + "|" + rain;
    // In a dumped leaf the type stands in angle brackets, then the kind of control, the value
    // after "=", and the list of choices in square brackets. An empty text leaves out the "=",
    // which sets the empty PrmString apart from the null one, written as a backslash and a zero.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {written(std::string("text")), "X <" + std::string(typeName<std::string>()) + "> edit = text\n"},
        {written(PrmString("p")), "X <PrmString> edit = p\n"},
        {written(PrmString()), "X <PrmString> edit = \\0\n"},
        {written(PrmString("")), "X <PrmString> edit\n"},
        {written(ComboListString("a|b", "b")), "X <ComboListString> combo = b [a|b]\n"},
        {written(true), "X <bool> combo = Yes [Yes|No]\n"},
        {written(false), "X <bool> combo = No [Yes|No]\n"},
        {written('A'), "X <char> edit = 65\n"},
        {written(static_cast<signed char>(-5)), "X <signed char> edit = -5\n"},
        {written(static_cast<unsigned char>(200)), "X <unsigned char> edit = 200\n"},
        {written(static_cast<short>(-300)), "X <short> edit = -300\n"},
        {written(INT_MIN), "X <int> edit = -2147483648\n"},
        {written(-7l), "X <long> edit = -7\n"},
        {written(static_cast<unsigned short>(65535)), "X <unsigned short> edit = 65535\n"},
        {written(4000000000u), "X <unsigned int> edit = 4000000000\n"},
        {written(8ul), "X <unsigned long> edit = 8\n"},
        // Six significant digits where they give the value back, as ever;
        // the shortest text that does where they do not.
        {written(0.1f), "X <float> edit = 0.1\n"},
        {written(0.25f), "X <float> edit = 0.25\n"},
        {written(1.f), "X <float> edit = 1\n"},
        {written(1024.f), "X <float> edit = 1024\n"},
        {written(123456.f), "X <float> edit = 123456\n"},
        {written(1e6f), "X <float> edit = 1e+06\n"},
        {written(1234567.f), "X <float> edit = 1234567\n"},
        {written(0.5), "X <double> edit = 0.5\n"},
        {written(2.0), "X <double> edit = 2\n"},
        {written(100000.0), "X <double> edit = 100000\n"},
        {written(0.0001), "X <double> edit = 0.0001\n"},
        {written(0.00001), "X <double> edit = 1e-05\n"},
        {written(0.123456789), "X <double> edit = 0.123456789\n"},
        {written(1.0 / 3), "X <double> edit = 0.3333333333333333\n"},
        {written(Weather::rain), "X <ENUM> combo = " + rain + " [" + weathers + "]\n"},
    };
    // For floating values the expected text must give the value back: 1e6f fits in six digits as
    // 1e+06, while 1234567.f would become 1.23457e+06 and read back as 1234570, so it gets its
    // seventh digit.
    for (const auto& [tree, expected] : cases)
        EXPECT_EQ(tree, expected);
}

TEST(EditOArchive, LabelsAndHiddenItems)
{
    struct Case {
        const char* name;
        const char* nameAlt;
        bool hideUnlabelled;
        std::string node;
    };
    // The label is nameAlt, or name when nameAlt is null, less one leading underscore. An item is
    // hidden when hiding is on and it has no nameAlt or its label starts with an underscore. An
    // empty nameAlt counts as a label, so that item stays visible.
    const Case cases[] = {
        {"key", "Label", true, "Label <int> edit = 0\n"},
        {"key", nullptr, true, "key <int> edit = 0 hidden\n"},
        {"key", nullptr, false, "key <int> edit = 0\n"},
        {"key", "_Label", true, "Label <int> edit = 0 hidden\n"},
        {"key", "_Label", false, "Label <int> edit = 0\n"},
        {"_key", nullptr, true, "key <int> edit = 0 hidden\n"},
        {"key", "__Label", false, "_Label <int> edit = 0\n"},  // one '_' only
        {"key", "", true, " <int> edit = 0\n"},
    };
    for (const Case& c : cases) {
        EditOArchive ar;
        // The setting has to come before the item is written, because the hidden mark goes into
        // the node as it is made.
        ar.setHideUnlabelled(c.hideUnlabelled);
        int value = 0;
        EXPECT_TRUE(ar.serialize(value, c.name, c.nameAlt));
        EXPECT_EQ(dump(*ar.rootNode()->children().front()), c.node) << c.name << " / " << (c.nameAlt ? c.nameAlt : "null");
    }
}

TEST(EditOArchive, DuplicateLabelsAreReportedOncePerOccurrenceAndKept)
{
    RecordingResponder responder({MessageAnswer::retry});
    EditOArchive ar;
    int value = 0;
    ar.openBlock("block", "Block", "Block");
    ar.serialize(value, "a", "Same");
    ar.serialize(value, "b", "Same");
    ar.serialize(value, "c", "Same");
    // Elements of a container share one label by design, and these three must add nothing to the
    // reports counted below.
    std::vector<int> elements{1, 2, 3};
    ar.serialize(elements, "list", "List");
    ar.closeBlock("block");

    // A report holds the failed expression, here "0", then a line break and the message with the
    // label in it.
    const std::string expected = std::string("0\n") + "Элемент с именем \""_cp1251 + "Same" +
                                 "\" повторяется дважды на одном уровне дерева редактора."_cp1251;
    // Three items named "Same" give two reports, one for the second and one for the third, since
    // the first repeats nothing.
    EXPECT_EQ(reportedExpressions(responder), (std::vector<std::string>{expected, expected}));
    const TreeNode& block = *ar.rootNode()->children().front();
    ASSERT_EQ(block.children().size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(block.children()[static_cast<std::size_t>(i)]->name_, "Same");
    EXPECT_EQ(block.find("List")->children().size(), 3u);
}

TEST(EditOArchive, NamelessItemsLandInTheEnclosingNode)
{
    EditOArchive ar;
    int number = 5;
    Element element;
    ar.openBlock("block", "Block", "Block");
    // A null name decides alone, so the label "ignored" shows up nowhere. The value goes into the
    // open block's node, which becomes an edit control with the text 5 but keeps its type name
    // "Block".
    ar.serialize(number, nullptr, "ignored");
    // A nameless struct makes no node of its own, so its field A becomes a direct child of
    // "Block".
    ar.serialize(element, nullptr, nullptr);
    ar.closeBlock("block");
    // In the tree a group is a struct node like a block, but without a type name. closeGroup has
    // to lead back to the root, or "After" would end up inside "Group".
    ar.openGroup("group", "Group");
    ar.serialize(number, "n", "N");
    ar.closeGroup();
    ar.serialize(number, "after", "After");
    EXPECT_EQ(dump(*ar.rootNode()), " struct\n"
                                    "  Block <Block> edit = 5\n"
                                    "    A <int> edit = 1\n"
                                    "  Group struct\n"
                                    "    N <int> edit = 5\n"
                                    "  After <int> edit = 5\n");
}

TEST(EditOArchive, ContainersGetTheirTemplateEvenWhenEmpty)
{
    // The vector stays empty on purpose: the template has to come from a default Element, whose a_
    // is 1, and not from an existing element.
    std::vector<Element> blocks;
    std::vector<int> numbers{3, 4};
    EditOArchive ar;
    ar.serialize(blocks, "blocks", "Blocks");
    ar.serialize(numbers, "numbers", "Numbers");
    const TreeNode& root = *ar.rootNode();
    const TreeNode& blockList = *root.find("Blocks");
    EXPECT_EQ(blockList.editType_, NODE_CONTAINER);
    EXPECT_STREQ(blockList.typeName_, typeName<std::vector<Element>>());
    EXPECT_TRUE(blockList.empty());
    ASSERT_TRUE(blockList.defaultNode_);
    EXPECT_EQ(dump(*blockList.defaultNode_), "[+] <(anonymous namespace)::Element> struct\n  A <int> edit = 1\n");
    // The template hangs on the container apart from its children, so it has no parent and does
    // not count as an element: the list above is still empty.
    EXPECT_EQ(blockList.defaultNode_->parent(), nullptr);

    // The template hides what the elements hide.
    std::vector<Unlabelled> unlabelled(1);
    EditOArchive shown;
    // The setting has to reach the template as well. If it did not, an element added from the
    // template would hide "b" while its neighbours show it.
    shown.setHideUnlabelled(false);
    shown.serialize(unlabelled, "unlabelled", "Unlabelled");
    const TreeNode& unlabelledList = *shown.rootNode()->children().front();
    EXPECT_FALSE(unlabelledList.children().front()->find("b")->hidden_);
    EXPECT_FALSE(unlabelledList.defaultNode_->find("b")->hidden_);

    const TreeNode& numberList = *root.find("Numbers");
    // The template of a plain number holds 0, not a copy of the first element, 3. Templates are
    // labelled "[+]" and real elements "@".
    EXPECT_EQ(dump(*numberList.defaultNode_), "[+] <int> edit = 0\n");
    EXPECT_EQ(dump(numberList), "Numbers <" + std::string(typeName<std::vector<int>>()) +
                                    "> container\n  @ <int> edit = 3\n  @ <int> edit = 4\n");
}

TEST(EditOArchive, BitFlagsShowTheLabelsOfTheSetIndices)
{
    EditOArchive ar;
    const std::vector<std::string> names{"A", "B", "C"};
    const std::vector<std::string> labels{"a", "b", "c"};
    // The text keeps the order of the given indices: 2 gives c and 0 gives a. 7 and -1 lie outside
    // the three labels and are dropped. When writing, the returned vector is empty, since there is
    // nothing to read.
    EXPECT_TRUE(ar.processBitFlags({2, 0, 7, -1}, names, labels, "flags", "Flags").empty());
    ar.processBitFlags({}, names, labels, "none", "None");
    // The lower-case labels are shown, not the names "A", "B" and "C". With no index set the node
    // has no value but still offers the whole list.
    EXPECT_EQ(dump(*ar.rootNode()), " struct\n  Flags check = c|a [a|b|c]\n  None check [a|b|c]\n");
}

TEST(EditOArchive, RootNodeOfAnUnclosedTreeIsReportedAndStillReturned)
{
    RecordingResponder responder({MessageAnswer::retry});
    EditOArchive ar;
    ar.openBlock("open", "Open", nullptr);
    // The report does not stop the call: the tree comes back with the open block in it.
    EXPECT_EQ(dump(*ar.rootNode()), " struct\n  Open struct\n");
    EXPECT_EQ(reportedExpressions(responder), std::vector<std::string>{"!nesting_"});
    ar.closeBlock("open");
    ar.rootNode();
    // Once the block is closed, asking for the root again adds no report, so the count stays at
    // one.
    EXPECT_EQ(responder.requests().size(), 1u);
}

TEST(EditOArchive, QueriesOfTheProtocol)
{
    EditOArchive ar;
    EXPECT_TRUE(ar.isOutput());
    EXPECT_TRUE(ar.isEdit());
    EXPECT_FALSE(ar.isText());
    EXPECT_TRUE(ar.useEnumLabels());
    EXPECT_TRUE(ar.needDefaultArchive());
    EXPECT_TRUE(ar.close());
    XBuffer bytes(16);
    bytes.write("abc", 3);
    // A raw buffer has no form in an edit tree: the archive refuses it with false, leaves its
    // position at 3 and makes no node.
    EXPECT_FALSE(ar.serialize(bytes, "bytes", "Bytes"));
    EXPECT_EQ(bytes.position(), 3);
    EXPECT_TRUE(ar.rootNode()->empty());
}

struct EditShape {
    virtual ~EditShape() = default;
    virtual void serialize(Archive& ar) { ar.serialize(size_, "size", "Size"); }
    int size_ = 1;
};
struct EditCircle : EditShape {};
struct EditSquare : EditShape {
    void serialize(Archive& ar) override
    {
        // The base part goes first, so "Size" stands before "Side" in the written node and in the
        // template.
        EditShape::serialize(ar);
        ar.serialize(side_, "side", "Side");
    }
    int side_ = 2;
};

}  // namespace

// The order of these two lines sets the index of each class: the circle is 0 and the square is 1,
// both in the combo list and in templateNode.
REGISTER_POLYMORPHIC_CLASS(EditShape, EditCircle, "Circle label");
REGISTER_POLYMORPHIC_CLASS(EditShape, EditSquare, "Square label");

namespace {

TEST(EditOArchive, PointersRegisterTheirClassesOnceWhateverTheNumberOfWrites)
{
    std::unique_ptr<EditShape> shape = std::make_unique<EditSquare>();
    const char* base = typeName<EditShape>();
    // The second pass uses a new archive but the same registry. If each write added the classes
    // again, its combo list would show the labels twice.
    for (int write = 0; write < 2; ++write) {
        EditOArchive ar;
        ar.serialize(shape, "shape", "Shape");
        EXPECT_EQ(dump(*ar.rootNode()->children().front()),
                  "Shape <" + std::string(base) + "> pointer = Square label [Circle label|Square label]\n"
                                                  "  Size <int> edit = 1\n"
                                                  "  Side <int> edit = 2\n");
    }
    ASSERT_TRUE(classRegistry().isRegistered(base));
    EXPECT_EQ(classRegistry().comboList(base), "Circle label|Square label");
    // These are fresh archives that have written nothing, so their answers come from the shared
    // registry that the loop above has filled.
    EXPECT_TRUE(EditOArchive().hasBaseClass(base));
    EXPECT_TRUE(EditOArchive().lacksBaseClass("NotABase"));

    // Index 1 is the square. Its template holds the defaults of the class under an empty name,
    // ready to be shown when that class is picked.
    const TreeNode* square = classRegistry().templateNode(base, 1);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(dump(*square), " <" + std::string(base) +
                                 "> pointer = Square label [Circle label|Square label]\n"
                                 "  Size <int> edit = 1\n  Side <int> edit = 2\n");

    // A null pointer still gets its node and the full list of classes, only without a value.
    // Lacking a label, the node is called "[?]" and not "shape", unlike a plain value, which falls
    // back to its name.
    shape.reset();
    EditOArchive ar;
    ar.serialize(shape, "shape", nullptr);
    EXPECT_EQ(dump(*ar.rootNode()->children().front()),
              "[?] <" + std::string(base) + "> pointer [Circle label|Square label]\n");
}

TEST(EditOArchive, RegistryQueriesOfUnknownBasesAreReported)
{
    RecordingResponder responder({MessageAnswer::retry});
    // An unknown base is reported and gives an empty result, "" here and a null pointer in the
    // next line, so callers have to check for null.
    EXPECT_EQ(classRegistry().comboList("Unknown"), "");
    EXPECT_EQ(classRegistry().templateNode("Unknown", 0), nullptr);
    EXPECT_EQ(reportedExpressions(responder),
              (std::vector<std::string>{"0\nUnregistered base class: Unknown", "0 && \"No such base registered!\""}));

    // A registry of its own keeps the made-up classes out of the shared one that the archives use.
    ClassRegistry registry;
    TreeNode source("source");
    // addClass makes an entry for a base that was not registered before, so no earlier
    // registerBase is needed.
    registry.addClass("Base", "A", "a", source);
    registry.addClass("Base", "B", "b", source);
    EXPECT_EQ(registry.comboList("Base"), "a|b");
    // Registering a base that is already known starts it afresh: its classes are gone, yet it
    // stays registered. It must therefore come before the classes are added, never after.
    registry.registerBase("Base");
    EXPECT_EQ(registry.comboList("Base"), "");
    EXPECT_TRUE(registry.isRegistered("Base"));
}

}  // namespace

namespace {

// Types that hold themselves: a folder of folders, a shape that holds a shape.
struct Folder {
    std::string name_;
    // Since C++17 a std::vector may be declared with an element type that is still incomplete, as
    // Folder is at this point.
    std::vector<Folder> folders_;
    void serialize(Archive& ar)
    {
        ar.serialize(name_, "name", "Name");
        ar.serialize(folders_, "folders", "Folders");
    }
};

// inner_ is null by default, which ends the chain when a template is made from a default object.
struct NestingShape {
    virtual ~NestingShape() = default;
    virtual void serialize(Archive& ar) { ar.serialize(inner_, "inner", "Inner"); }
    std::unique_ptr<NestingShape> inner_;
};
struct Frame : NestingShape {};

}  // namespace

REGISTER_POLYMORPHIC_CLASS(NestingShape, Frame, "Frame label");

namespace {

// A template is made once per type on the way down: a template inside the
// template of its own type would never end.
TEST(EditOArchive, TypesThatHoldThemselvesGetOneLevelOfTemplate)
{
    // Three levels, root, a and a1, so that both a folder with subfolders and one without are
    // checked for their templates.
    Folder root{"root", {Folder{"a", {Folder{"a1", {}}}}}};
    EditOArchive ar;
    ar.serialize(root, "root", "Root");
    const TreeNode& folders = *ar.rootNode()->find("Root")->find("Folders");
    ASSERT_TRUE(folders.defaultNode_);
    const TreeNode* templateFolders = folders.defaultNode_->find("Folders");
    ASSERT_NE(templateFolders, nullptr);
    // The template of a folder has an empty "Folders" container that carries no template in turn;
    // this is where the recursion stops.
    EXPECT_FALSE(templateFolders->defaultNode_);
    // Real folders at every depth keep a template of their own.
    const TreeNode& nested = *folders.children().front()->find("Folders");
    ASSERT_TRUE(nested.defaultNode_);
    // "a1" has no subfolders, yet its container has a template: the limit holds only inside a
    // template, not for real elements, however deep they are.
    EXPECT_TRUE(nested.children().front()->find("Folders")->defaultNode_);

    // The tree reads back into the object it came from.
    Folder readBack;
    EditIArchive in(ar.rootNode().get());
    in.serialize(readBack, "root", "Root");
    ASSERT_EQ(readBack.folders_.size(), 1u);
    EXPECT_EQ(readBack.folders_[0].name_, "a");
    ASSERT_EQ(readBack.folders_[0].folders_.size(), 1u);
    EXPECT_EQ(readBack.folders_[0].folders_[0].name_, "a1");

    // A Frame in a Frame: while the outer one is written, its own class comes up again for the
    // inner one, and both must still get their class label.
    std::unique_ptr<NestingShape> shape = std::make_unique<Frame>();
    shape->inner_ = std::make_unique<Frame>();
    EditOArchive shapes;
    shapes.serialize(shape, "shape", "Shape");
    const TreeNode& outer = *shapes.rootNode()->children().front();
    EXPECT_EQ(outer.value_, "Frame label");
    EXPECT_EQ(outer.find("Inner")->value_, "Frame label");
    const TreeNode* frame = classRegistry().templateNode(typeName<NestingShape>(), 0);
    ASSERT_NE(frame, nullptr);
    // The registered template comes from a default Frame and not from the object written above, so
    // its "Inner" is a null pointer with an empty text.
    EXPECT_EQ(frame->find("Inner")->value_, "");
}

}  // namespace
