// Tests of polymorphic pointers: the class name and label before the fields, a
// default object of every class for edit archives, reading by class index, and
// which edits of a tree clear a pointer.
#include "RecordingArchive.h"

#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/PolymorphicPointer.h"
#include "tests/sample/SampleModel.h"

#include <gtest/gtest.h>

namespace {

using testing_support::RecordingArchive;
using Log = std::vector<std::string>;

TEST(PolymorphicPointer, WritesClassNameAndLabelThenTheFields)
{
    std::unique_ptr<SampleShape> shape = std::make_unique<SampleSquare>();
    RecordingArchive ar({});
    EXPECT_TRUE(ar.serialize(shape, "shape", nullptr));
    Log expected = {
        std::string("openPointer shape null <SampleShape> SampleSquare / ") + "Квадрат"_cp1251,
        std::string("int size ") + "Размер"_cp1251 + " = 1",
        "int side null = 2",
        "string name null = ",
        "closePointer shape null 0 1",
    };
    EXPECT_EQ(ar.log(), expected);

    shape.reset();
    ar.clearLog();
    ar.serialize(shape, "shape", nullptr);
    EXPECT_EQ(ar.log(), (Log{"openPointer shape null <SampleShape> null / null", "closePointer shape null 0 0"}));
}

TEST(PolymorphicPointer, EditArchivesGetADefaultObjectOfEveryClass)
{
    std::unique_ptr<SampleShape> shape;
    RecordingArchive ar({.needDefault = true});
    ar.serialize(shape, "shape", nullptr);
    EXPECT_EQ(std::count(ar.log().begin(), ar.log().end(), "openDefaultArchive null"), 3);
    EXPECT_NE(std::find(ar.log().begin(), ar.log().end(), std::string("closeDefaultArchive SampleCircle ") + "Круг"_cp1251),
              ar.log().end());
}

TEST(PolymorphicPointer, ReadsByTheClassIndexAndKeepsAnObjectOfTheRightClass)
{
    RecordingArchive ar({.output = false});
    ar.values = {{"size", "5"}};
    ar.enumIndices = {{"shape", 1}};
    std::unique_ptr<SampleShape> shape;
    EXPECT_TRUE(ar.serialize(shape, "shape", nullptr));
    ASSERT_NE(dynamic_cast<SampleSquare*>(shape.get()), nullptr);
    EXPECT_EQ(shape->size, 5);
    EXPECT_EQ(ar.log()[0], "openPointer shape null <SampleShape> SampleCircle|SampleSquare|SamplePolygon / " +
                               (std::string() + "Круг|Квадрат|Многоугольник"_cp1251));

    SampleShape* kept = shape.get();
    EXPECT_TRUE(ar.serialize(shape, "shape", nullptr));
    EXPECT_EQ(shape.get(), kept);

    ar.enumIndices = {{"shape", -2}};
    EXPECT_FALSE(ar.serialize(shape, "shape", nullptr));
    EXPECT_EQ(shape.get(), kept);

    ar.enumIndices = {{"shape", -1}};
    EXPECT_FALSE(ar.serialize(shape, "shape", nullptr));
    EXPECT_EQ(shape.get(), kept) << "a text file without the key, or with a null, leaves the object alone";
}

TEST(PolymorphicPointer, AnEditTreeWithoutAClassMakesThePointerNull)
{
    // What the attribute editor's "clear contents" leaves in the tree.
    RecordingArchive ar({.output = false, .edit = true});
    ar.enumIndices = {{"shape", -1}};
    std::unique_ptr<SampleShape> shape(new SampleSquare);
    EXPECT_FALSE(ar.serialize(shape, "shape", nullptr));
    EXPECT_EQ(shape, nullptr);
}

struct ShapeHolder {
    int count_ = 0;
    std::unique_ptr<SampleShape> shape_;
    void serialize(Archive& ar)
    {
        ar.serialize(count_, "count", "Count");
        ar.serialize(shape_, "shape", "Shape");
    }
};

// Takes the child with that label out of parent.
void dropChild(TreeNode& parent, const std::string& label)
{
    TreeNode::Children kept;
    for (const TreeNode::Handle& child : parent.children())
        if (child->name_ != label)
            kept.push_back(child);
    parent.clearChildren();
    for (const TreeNode::Handle& child : kept)
        parent.addChild(child);
}

TEST(PolymorphicPointer, AnEditTreeClearsOnlyAPointerWhoseNodeIsThereAndEmpty)
{
    struct Case {
        const char* edit;
        void (*change)(TreeNode& root);
        bool kept;
    };
    const Case cases[] = {
        {"its node deleted", [](TreeNode& root) { dropChild(*root.find("Holder"), "Shape"); }, true},
        {"its enclosing block deleted", [](TreeNode& root) { dropChild(root, "Holder"); }, true},
        {"its node emptied, as clearing it in the editor does",
         [](TreeNode& root) {
             TreeNode* pointer = root.find("Holder")->find("Shape");
             pointer->clearChildren();
             pointer->value_.clear();
         },
         false},
    };
    for (const Case& c : cases) {
        ShapeHolder holder;
        holder.shape_ = std::make_unique<SampleSquare>();
        holder.shape_->size = 5;
        EditOArchive out;
        out.serialize(holder, "holder", "Holder");
        const TreeNode::Handle root = out.rootNode();
        c.change(*root);

        const SampleShape* before = holder.shape_.get();
        holder.shape_->size = 6;
        EditIArchive in(root);
        in.serialize(holder, "holder", "Holder");
        if (c.kept) {
            EXPECT_EQ(holder.shape_.get(), before) << c.edit;
            EXPECT_EQ(holder.shape_ ? holder.shape_->size : 0, 6) << c.edit;
        } else {
            EXPECT_EQ(holder.shape_, nullptr) << c.edit;
        }
    }
}

}  // namespace
