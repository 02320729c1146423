#include "RecordingArchive.h"

#include "Util/Serialization/PolymorphicPointer.h"

#include <gtest/gtest.h>

struct TestShape {
    virtual ~TestShape() = default;
    virtual void serialize(Archive& ar) { ar.serialize(size_, "size", "Размер"_cp1251); }
    int size_ = 1;
};
struct TestCircle : TestShape {};
struct TestSquare : TestShape {
    void serialize(Archive& ar) override
    {
        TestShape::serialize(ar);
        ar.serialize(side_, "side", nullptr);
    }
    int side_ = 2;
};

REGISTER_POLYMORPHIC_CLASS(TestShape, TestCircle, "Круг"_cp1251);
REGISTER_POLYMORPHIC_CLASS(TestShape, TestSquare, "Квадрат"_cp1251);

namespace {

using testing_support::RecordingArchive;
using Log = std::vector<std::string>;

TEST(PolymorphicPointer, WritesClassNameAndLabelThenTheFields)
{
    std::unique_ptr<TestShape> shape = std::make_unique<TestSquare>();
    RecordingArchive ar({});
    EXPECT_TRUE(ar.serialize(shape, "shape", nullptr));
    Log expected = {
        std::string("openPointer shape null <TestShape> TestSquare / ") + "Квадрат"_cp1251,
        std::string("int size ") + "Размер"_cp1251 + " = 1",
        "int side null = 2",
        "closePointer shape null 0 1",
    };
    EXPECT_EQ(ar.log(), expected);

    shape.reset();
    ar.clearLog();
    ar.serialize(shape, "shape", nullptr);
    EXPECT_EQ(ar.log(), (Log{"openPointer shape null <TestShape> null / null", "closePointer shape null 0 0"}));
}

TEST(PolymorphicPointer, EditArchivesGetADefaultObjectOfEveryClass)
{
    std::unique_ptr<TestShape> shape;
    RecordingArchive ar({.needDefault = true});
    ar.serialize(shape, "shape", nullptr);
    EXPECT_EQ(std::count(ar.log().begin(), ar.log().end(), "openDefaultArchive null"), 2);
    EXPECT_NE(std::find(ar.log().begin(), ar.log().end(), std::string("closeDefaultArchive TestCircle ") + "Круг"_cp1251),
              ar.log().end());
}

TEST(PolymorphicPointer, ReadsByTheClassIndexAndKeepsAnObjectOfTheRightClass)
{
    RecordingArchive ar({.output = false});
    ar.values = {{"size", "5"}};
    ar.enumIndices = {{"shape", 1}};
    std::unique_ptr<TestShape> shape;
    EXPECT_TRUE(ar.serialize(shape, "shape", nullptr));
    ASSERT_NE(dynamic_cast<TestSquare*>(shape.get()), nullptr);
    EXPECT_EQ(shape->size_, 5);
    EXPECT_EQ(ar.log()[0], "openPointer shape null <TestShape> TestCircle|TestSquare / " +
                               (std::string() + "Круг|Квадрат"_cp1251));

    TestShape* kept = shape.get();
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
    std::unique_ptr<TestShape> shape(new TestSquare);
    EXPECT_FALSE(ar.serialize(shape, "shape", nullptr));
    EXPECT_EQ(shape, nullptr);
}

}  // namespace
