// Tests of reading edit trees back into objects: number texts and texts
// without a number, numbers exactly as written, flags and null strings,
// enumerations and flag sets by their labels, deleted and moved nodes,
// nameless items, and pointers by the class the tree names.
#include "EditTreeSupport.h"

#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/EditNumberText.h"
#include "Util/Serialization/TypeName.h"
#include "Util/Serialization/PolymorphicPointer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

using platform::MessageAnswer;
using testing_support::RecordingResponder;
using testing_support::reportedExpressions;

// A tree that holds one node "X" with the given text.
TreeNode::Handle treeWithValue(const char* text)
{
    TreeNode::Handle root(new TreeNode);
    TreeNode::Handle leaf(new TreeNode("X"));
    leaf->value_ = text;
    root->addChild(leaf);
    return root;
}

// The starting value comes back unchanged when the text holds nothing readable, so callers can
// pass one to tell "kept" from "read". The result of serialize is expected to be true even then:
// it tells that the node was found, not that its text made sense.
template <class T>
T readBack(const char* text, T initial = T{})
{
    TreeNode::Handle root = treeWithValue(text);
    EditIArchive ar(root);
    EXPECT_TRUE(ar.serialize(initial, "x", "X"));
    return initial;
}

TEST(EditIArchive, NumberTextsTakeTheirBaseAndTheirWidth)
{
    // A leading 0 means octal, so "010" is 1 * 8 + 0 = 8, and 0x or 0X means hexadecimal. Reading
    // stops at the first character that cannot belong to the number, so "12abc" gives 12.
    EXPECT_EQ(readBack<int>("010"), 8);
    EXPECT_EQ(readBack<int>("0x10"), 16);
    EXPECT_EQ(readBack<int>("0X1f"), 31);
    EXPECT_EQ(readBack<int>("12abc"), 12);
    EXPECT_EQ(readBack<int>(" -42"), -42);
    EXPECT_EQ(readBack<long>("-7"), -7);
    EXPECT_EQ(readBack<short>("-300"), -300);
    // A number too wide for its type keeps its low bits: 300 - 256 = 44, and further down 200 -
    // 256 = -56 for signed char and 65537 - 65536 = 1 for unsigned short.
    EXPECT_EQ(readBack<unsigned char>("300"), 44);
    // Character types hold numbers in the tree, not letters: the text "65" is the code of 'A'.
    EXPECT_EQ(readBack<char>("65"), 'A');
    EXPECT_EQ(readBack<signed char>("-1"), -1);
    EXPECT_EQ(readBack<signed char>("200"), -56);
    EXPECT_EQ(readBack<unsigned short>("65537"), 1);
    EXPECT_EQ(readBack<unsigned int>("4000000000"), 4000000000u);
    EXPECT_EQ(readBack<unsigned long>("0x10"), 16ul);
    EXPECT_FLOAT_EQ(readBack<float>("0.1"), 0.1f);
    EXPECT_FLOAT_EQ(readBack<float>("1.23457e+06"), 1234570.f);
    EXPECT_DOUBLE_EQ(readBack<double>("-2.5"), -2.5);
    // D works as an exponent letter like e, so this is 1 * 10^2. In the next line -0.5 * 10^1
    // gives -5 and the trailing x is ignored.
    EXPECT_EQ(readBack<double>(" 1D2"), 100.0);
    EXPECT_EQ(readBack<float>("-.5e1x"), -5.f);
}

TEST(EditIArchive, ADecimalCommaReadsAsAPoint)
{
    // Only the first separator, point or comma, is the decimal one; a second ends the number. So
    // "1.5,7" stops after 1.5 and "3,5,7" after 3.5.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"0,3", 0.3}, {" -1,25", -1.25}, {",5", 0.5}, {"1,5e2", 150.0}, {"2,", 2.0},
                 {"1.5,7", 1.5}, {"3,5,7", 3.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readBack<double>(c.text), c.value);
        EXPECT_EQ(readBack<float>(c.text), static_cast<float>(c.value));
        // The check for a number goes by type name and has to agree with the reader: a text that
        // reads as a value must also be reported as holding one.
        EXPECT_TRUE(editTextHoldsNumber(typeName<float>(), c.text));
    }
    EXPECT_EQ(readBack<int>("7,5"), 7) << "an integer stops at the comma";
}

TEST(EditIArchive, ATextWithoutANumberKeepsTheValue)
{
    // The starting values below are all nonzero, so a reader that stored 0 for an unreadable text
    // would fail. "nan" and "inf" count as no number here, although strtod would take them, and
    // ".e5" has an exponent but no digits before it.
    for (const char* text : {"abc", "", " ", "-", "nan", "inf", "-nan", ".e5", "x12"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readBack<int>(text, 5), 5);
        EXPECT_EQ(readBack<unsigned char>(text, 7), 7);
        EXPECT_EQ(readBack<float>(text, 0.25f), 0.25f);
        EXPECT_EQ(readBack<double>(text, -2.5), -2.5);
    }
}

// Written into a tree and read back: the very same value.
template <class Number>
bool comesBack(Number value)
{
    EditOArchive out;
    // The archive gets a copy, so the final comparison is against an argument that no serialize
    // call has touched.
    Number written = value;
    out.serialize(written, "x", "X");
    // Anything else to start with, so that the value must come from the text.
    Number read = value == Number{} ? Number(1) : Number{};
    EditIArchive in(out.rootNode());
    in.serialize(read, "x", "X");
    // Comparing bytes tells -0 from 0, which == treats as equal. For -0.f the test above for zero
    // holds, so reading starts from 1 and the sign must come from the text.
    return std::memcmp(&read, &value, sizeof value) == 0;
}

TEST(EditIArchive, NumbersComeBackFromTheirTextsExactly)
{
    // Several of these need more than six digits: 16777215 is 2^24 - 1, and six digits would turn
    // 1234567 into 1234570. 1e-45f stands for the smallest positive float, where a reader that
    // flushed tiny values to zero would be caught.
    for (const float value : {1234567.f, 0.123456789f, 0.1f, 0.75f, 16777215.f, -0.f, 1e-45f,
                              std::numeric_limits<float>::min(), std::numeric_limits<float>::max()})
        EXPECT_TRUE(comesBack(value)) << value;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the compiler already rounds it
    // to 9007199254740992 and that is the value that has to come back.
    for (const double value : {0.123456789, 1.0 / 3, 0.1, 1234567.0, 9007199254740993.0, -1e300, 5e-324,
                               std::numeric_limits<double>::min(), std::numeric_limits<double>::max()})
        EXPECT_TRUE(comesBack(value)) << value;
    EXPECT_TRUE(comesBack(std::numeric_limits<int>::min()));
    EXPECT_TRUE(comesBack(std::numeric_limits<long>::max()));
    EXPECT_TRUE(comesBack(std::numeric_limits<unsigned long>::max()));
    EXPECT_TRUE(comesBack(static_cast<signed char>(-128)));
    EXPECT_TRUE(comesBack(static_cast<unsigned short>(65535)));
}

TEST(EditIArchive, TextsFlagsAndNullStrings)
{
    EXPECT_TRUE(readBack<bool>("Yes"));
    // Only the exact text "Yes" is true. Unlike a number, a flag does not keep its value on an
    // unknown text: it starts as true here and still ends as false, even for "Yes " with a
    // trailing space.
    for (const char* text : {"yes", "YES", "No", "", "Yes "})
        EXPECT_FALSE(readBack<bool>(text, true)) << text;

    EXPECT_EQ(readBack<std::string>("some text"), "some text");
    // The text is two characters, a backslash and a zero, and stands for a null string. An empty
    // text gives an empty string that is not null, and a plain "0" is ordinary text, as the checks
    // below show.
    EXPECT_TRUE(readBack<PrmString>("\\0", PrmString("was")).isNull());
    const PrmString empty = readBack<PrmString>("");
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.value(), "");
    EXPECT_EQ(readBack<PrmString>("0").value(), "0");

    // The node supplies the choice alone: the object keeps its own list, and "c" is stored
    // although "a|b" does not hold it.
    const ComboListString choice = readBack<ComboListString>("c", ComboListString("a|b", "a"));
    EXPECT_EQ(choice.value(), "c");
    EXPECT_EQ(choice.comboList(), "a|b");
}

TEST(EditIArchive, EnumsAndFlagSetsGoByTheirLabels)
{
    TreeNode::Handle root = treeWithValue("b|z||a");
    const std::vector<std::string> labels{"a", "b"};
    // Indices follow the order of the text, not of the labels. An unknown label and an empty one
    // both give the number of labels, 2 here, so "b|z||a" becomes 1, 2, 2, 0.
    EXPECT_EQ(EditIArchive(root).processBitFlags({}, {}, labels, "x", "X"), (std::vector<int>{1, 2, 2, 0}));
    // A missing node gives a single -1, which callers can tell from the empty result of a node
    // that is there with no flag set.
    EXPECT_EQ(EditIArchive(root).processBitFlags({}, {}, labels, "y", "Y"), std::vector<int>{-1});
    EXPECT_EQ(EditIArchive(treeWithValue("")).processBitFlags({}, {}, labels, "x", "X"), std::vector<int>{});

    EXPECT_EQ(EditIArchive(treeWithValue("b")).processEnum(ComboListString("a|b", ""), "x", "X"), 1);
    // Unlike a flag set, an enumeration gives -1 both for an unknown label and, in the next line,
    // for a missing node.
    EXPECT_EQ(EditIArchive(treeWithValue("c")).processEnum(ComboListString("a|b", ""), "x", "X"), -1);
    EXPECT_EQ(EditIArchive(treeWithValue("a")).processEnum(ComboListString("a|b", ""), "y", "Y"), -1);
}

// A position the list does not hold shows as no entry; its node (or a copy of
// it, wherever it went) gives the position back until another entry is picked.
TEST(EditIArchive, AChoicePositionOutsideTheListComesBackFromItsNode)
{
    ComboListString written("a|b", 7);
    EditOArchive out;
    out.serialize(written, "x", "X");
    TreeNode::Handle copy(new TreeNode);
    copy->addChild(TreeNode::Handle(new TreeNode));
    // The copy goes through assign on purpose: the position 7 is not in the visible text, which is
    // empty, so assign has to carry it along with the rest of the node.
    copy->children().front()->assign(*out.rootNode()->children().front());
    EXPECT_EQ(copy->children().front()->value_, "");

    // Each read starts from position 0, so a 7 can only come from the node.
    const auto readPosition = [&copy] {
        ComboListString choice("a|b", 0);
        EditIArchive(copy).serialize(choice, "x", "X");
        return choice.position();
    };
    EXPECT_EQ(readPosition(), 7);
    // A text that names an entry wins over the position the node remembers: "b" is entry 1 of
    // "a|b".
    copy->children().front()->value_ = "b";
    EXPECT_EQ(readPosition(), 1);
    EXPECT_EQ(readBack<ComboListString>("", ComboListString("a|b", 9)).position(), std::nullopt)
        << "a node made without the position gives none";
}

// The label "_S" starts with the underscore that marks an item to hide; the field is still written
// and read like the other.
struct Fields {
    int a_ = 1;
    std::string s_ = "s";
    void serialize(Archive& ar)
    {
        ar.serialize(a_, "a", "A");
        ar.serialize(s_, "s", "_S");
    }
};

// after_ comes last so that the tests can see whether reading finds its way back to this level
// once a block or a container before it is gone or changed.
struct Record {
    Fields inner_;
    std::vector<Fields> list_;
    int after_ = 3;
    void serialize(Archive& ar)
    {
        ar.serialize(inner_, "inner", "Inner");
        ar.serialize(list_, "list", "List");
        ar.serialize(after_, "after", "After");
    }
};

TreeNode::Handle treeOf(Record& record)
{
    EditOArchive ar;
    ar.serialize(record, "record", "Record");
    return ar.rootNode();
}

void readInto(const TreeNode::Handle& root, Record& record)
{
    // True is expected as long as the "Record" node is there. Missing nodes further in do not turn
    // the result false; they only leave their fields alone.
    EditIArchive ar(root);
    EXPECT_TRUE(ar.serialize(record, "record", "Record"));
}

TEST(EditIArchive, ADeletedBlockNodeLeavesItsFieldsUntouched)
{
    Record record;
    record.inner_.a_ = 10;
    record.inner_.s_ = "old";
    TreeNode::Handle root = treeOf(record);
    TreeNode& recordNode = *root->children().front();
    // Remove "Inner" and give the later sibling a field with the same label as a field of Inner.
    TreeNode::Handle decoy(new TreeNode("A"));
    decoy->value_ = "99";
    // This handle keeps the node alive through clearChildren, so that it can be hung back below
    // the decoy.
    TreeNode::Handle after = recordNode.children().back();
    after->value_ = "30";
    recordNode.clearChildren();
    recordNode.addChild(decoy);
    recordNode.addChild(after);

    // 11 differs from the 10 in the written tree and from the 99 of the decoy, so the check shows
    // that nothing at all was stored.
    record.inner_.a_ = 11;
    readInto(root, record);
    EXPECT_EQ(record.inner_.a_, 11);
    EXPECT_EQ(record.inner_.s_, "old");
    EXPECT_EQ(record.after_, 30);
    EXPECT_TRUE(record.list_.empty());  // its node is gone too

    EditIArchive ar(root);
    ar.openBlock("record", "Record", nullptr);
    // A block that was not found still counts as open: lookups inside it fail instead of falling
    // back to the enclosing node, where the decoy "A" stands. It needs its closeBlock as well,
    // after which "After" is found again.
    EXPECT_FALSE(ar.openBlock("inner", "Inner", nullptr));
    int value = 5;
    EXPECT_FALSE(ar.serialize(value, "a", "A"));
    EXPECT_EQ(value, 5);
    ar.closeBlock("inner");
    EXPECT_TRUE(ar.serialize(value, "after", "After"));
    EXPECT_EQ(value, 30);
    ar.closeBlock("record");
}

TEST(EditIArchive, AContainerNodeSetsTheCountAndTheOrderOfTheElements)
{
    Record record;
    record.list_.resize(3);
    for (int i = 0; i < 3; ++i)
        record.list_[static_cast<std::size_t>(i)].a_ = i;
    TreeNode::Handle root = treeOf(record);
    TreeNode& list = *root->children().front()->find("List");
    ASSERT_EQ(list.children().size(), 3u);
    // The person moves the last element to the front and relabels one.
    TreeNode::Children elements = list.children();
    list.clearChildren();
    // The elements hold a_ = 0, 1, 2, so this order should read back as 2, 0, 1.
    for (std::size_t i : {2u, 0u, 1u})
        list.addChild(elements[i]);
    // Elements are matched by their place and not by their label, so the renamed node, now second,
    // must still give its 0.
    elements[0]->name_ = "renamed";

    // Five elements against three nodes: the vector has to shrink to the count in the tree.
    record.list_.assign(5, Fields{});
    record.list_[0].s_ = "constructor defaults are replaced by what the tree holds";
    readInto(root, record);
    ASSERT_EQ(record.list_.size(), 3u);
    EXPECT_EQ(record.list_[0].a_, 2);
    EXPECT_EQ(record.list_[1].a_, 0);
    EXPECT_EQ(record.list_[2].a_, 1);
    EXPECT_EQ(record.list_[0].s_, "s");
    EXPECT_EQ(record.after_, 3);

    // An empty container node empties the vector; a missing one leaves it.
    list.clearChildren();
    readInto(root, record);
    EXPECT_TRUE(record.list_.empty());
    // This removes the whole "List" node along with its siblings, which is the missing case, as
    // opposed to the empty container above.
    root->children().front()->clearChildren();
    record.list_.resize(2);
    readInto(root, record);
    EXPECT_EQ(record.list_.size(), 2u);
}

TEST(EditIArchive, NestedContainersStepThroughTheirOwnElements)
{
    std::vector<std::vector<int>> table{{1, 2}, {}, {3}};
    EditOArchive out;
    out.serialize(table, "table", "Table");
    TreeNode::Handle root = out.rootNode();
    // This is the 3 in the third row. The empty row before it has to use up its own place, or the
    // 30 would land in the wrong row.
    root->children().front()->children()[2]->children()[0]->value_ = "30";
    std::vector<std::vector<int>> read;
    EditIArchive in(root);
    EXPECT_TRUE(in.serialize(read, "table", "Table"));
    EXPECT_EQ(read, (std::vector<std::vector<int>>{{1, 2}, {}, {30}}));
}

TEST(EditIArchive, OfTwoSiblingsWithOneLabelTheFirstIsRead)
{
    TreeNode::Handle root = treeWithValue("1");
    TreeNode::Handle second(new TreeNode("X"));
    second->value_ = "2";
    root->addChild(second);
    int value = 0;
    EditIArchive ar(root);
    ar.serialize(value, "x", "X");
    // A second read of the same label does not move on to the next sibling: each lookup finds the
    // first "X", so the value stays 1.
    ar.serialize(value, "x", "X");
    EXPECT_EQ(value, 1);
}

TEST(EditIArchive, NamelessItemsReadTheCurrentNode)
{
    TreeNode::Handle root = treeWithValue("7");
    EditIArchive ar(root);
    ar.openBlock("x", "X", nullptr);
    int value = 0;
    // Without a name the archive reads the node it stands on, here the opened "X". A nameless
    // block likewise opens without going deeper, yet it needs its own closeBlock to keep the count
    // even.
    EXPECT_TRUE(ar.serialize(value, nullptr, nullptr));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(ar.openBlock(nullptr, nullptr, nullptr));
    ar.closeBlock(nullptr);
    ar.closeBlock("x");

    ar.openBlock("missing", "Missing", nullptr);
    value = 0;
    // Inside a missing block there is no current node, so nameless items fail too and leave the
    // value alone.
    EXPECT_FALSE(ar.serialize(value, nullptr, nullptr));
    EXPECT_FALSE(ar.openBlock(nullptr, nullptr, nullptr));
    EXPECT_EQ(value, 0);
    ar.closeBlock("missing");
}

TEST(EditIArchive, UnbalancedClosesAreReportedAndMoveNothing)
{
    RecordingResponder responder({MessageAnswer::retry});
    TreeNode::Handle root = treeWithValue("1");
    EditIArchive ar(root);
    ar.closeBlock("x");
    // One stray close fails two checks, the one on the parent node and the one on the stack. The
    // read that follows shows that the archive still stands on the root.
    EXPECT_EQ(reportedExpressions(responder),
              (std::vector<std::string>{"currentNode_->parent()", "!parserStack_.empty()"}));
    int value = 0;
    EXPECT_TRUE(ar.serialize(value, "x", "X"));
    EXPECT_EQ(value, 1);
}

TEST(EditIArchive, QueriesOfTheProtocol)
{
    TreeNode::Handle root(new TreeNode);
    EditIArchive ar(root);
    EXPECT_FALSE(ar.isOutput());
    EXPECT_TRUE(ar.isEdit());
    EXPECT_FALSE(ar.isText());
    EXPECT_TRUE(ar.useEnumLabels());
    EXPECT_FALSE(ar.needDefaultArchive());
    // The reading archive answers no to both base class questions, so a false from one of them
    // does not mean that the other holds.
    EXPECT_FALSE(ar.hasBaseClass("anything"));
    EXPECT_FALSE(ar.lacksBaseClass("anything"));
}

// The virtual destructor lets a unique_ptr to the base delete a derived object, and it makes the
// type polymorphic, which dynamic_cast needs in the test.
struct ReadShape {
    virtual ~ReadShape() = default;
    virtual void serialize(Archive& ar) { ar.serialize(size_, "size", "Size"); }
    int size_ = 1;
};
struct ReadCircle : ReadShape {};
struct ReadSquare : ReadShape {};

}  // namespace

REGISTER_POLYMORPHIC_CLASS(ReadShape, ReadCircle, "Circle");
REGISTER_POLYMORPHIC_CLASS(ReadShape, ReadSquare, "Square");

namespace {

TEST(EditIArchive, PointersTakeTheClassTheTreeNames)
{
    std::unique_ptr<ReadShape> shape = std::make_unique<ReadCircle>();
    shape->size_ = 4;
    EditOArchive out;
    out.serialize(shape, "shape", nullptr);  // no label: both sides stand in "[?]"
    TreeNode::Handle root = out.rootNode();
    TreeNode& pointer = *root->children().front();
    // The text of a pointer node is the label of its class. Changing it makes the reader create a
    // ReadSquare, while the "Size" child written by the circle stays and gives its 4.
    pointer.value_ = "Square";

    std::unique_ptr<ReadShape> read;
    EditIArchive(root).serialize(read, "shape", nullptr);
    ASSERT_TRUE(read);
    EXPECT_NE(dynamic_cast<ReadSquare*>(read.get()), nullptr);
    EXPECT_EQ(read->size_, 4);

    pointer.value_.clear();
    // An empty text means a null pointer and gives -1 without a report. A label that is not in the
    // list gives -2 and a report, as below.
    EXPECT_EQ(EditIArchive(root).openPointer("shape", nullptr, "ReadShape", nullptr, "", "Circle|Square"), -1);

    RecordingResponder responder({MessageAnswer::retry});
    pointer.value_ = "Triangle";
    EditIArchive ar(root);
    EXPECT_EQ(ar.openPointer("shape", nullptr, "ReadShape", nullptr, "", "Circle|Square"), -2);
    // The open that gave -2 is paired with a close all the same, and the single expected report
    // shows that this close adds none.
    ar.closePointer("shape", 0, 0);
    EXPECT_EQ(reportedExpressions(responder),
              std::vector<std::string>{"0\nError: No such class registered: Triangle"});
}

}  // namespace
