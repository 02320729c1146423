// Tests of the generic rules on a recording archive: every plain type to its
// own overload, classes and pairs as blocks, byte buffers as binary; and of
// the type-erased handle, type names and the nullable string.
#include "RecordingArchive.h"

#include "Util/Serialization/Serialization.h"
#include "Xbuffer/Xbcore.h"

#include <gtest/gtest.h>

namespace {

using testing_support::RecordingArchive;
using Log = std::vector<std::string>;

template <class T>
Log written(T value, RecordingArchive::Setup setup = {})
{
    RecordingArchive ar(setup);
    EXPECT_TRUE(ar.serialize(value, "x", "X"));
    return ar.log();
}

struct Inner {
    int a_ = 1;
    std::string s_ = "text";
    void serialize(Archive& ar)
    {
        ar.serialize(a_, "a", "A");
        ar.serialize(s_, "s", nullptr);
    }
};

struct Outer {
    Inner inner_;
    std::pair<int, bool> pair_{2, true};
    void serialize(Archive& ar)
    {
        ar.serialize(inner_, "inner", "Внутри"_cp1251);
        ar.serialize(pair_, "pair", "Пара"_cp1251);
    }
};

TEST(GenericSerialize, EachPlainTypeGoesToItsOwnOverload)
{
    std::vector<std::pair<Log, std::string>> cases = {
        {written(ComboListString("a|b", "b")), "ComboListString x X = b"},
        {written(PrmString("p")), "PrmString x X = p"},
        {written(std::string("s")), "string x X = s"},
        {written(1.5), "double x X = 1.500000"},
        {written(2.5f), "float x X = 2.500000"},
        {written(3ul), "unsigned long x X = 3"},
        {written(4u), "unsigned int x X = 4"},
        {written(static_cast<unsigned short>(5)), "unsigned short x X = 5"},
        {written(static_cast<unsigned char>(6)), "unsigned char x X = 6"},
        {written(-7l), "long x X = -7"},
        {written(-8), "int x X = -8"},
        {written(static_cast<short>(-9)), "short x X = -9"},
        {written(static_cast<signed char>(-10)), "signed char x X = -10"},
        {written('A'), "char x X = 65"},
        {written(true), "bool x X = 1"},
    };
    for (const auto& [log, line] : cases)
        EXPECT_EQ(log, Log{line});
}

TEST(GenericSerialize, ClassesAndPairsTravelAsBlocksNamedByTheirTypes)
{
    const std::string inner = std::string("openBlock inner ") + "Внутри"_cp1251 + " <(anonymous namespace)::Inner>";
    const std::string pair = std::string("openBlock pair ") + "Пара"_cp1251 + " <std::pair<int, bool>>";
    Log expected = {
        "openBlock x X <(anonymous namespace)::Outer>",
        inner,
        "int a A = 1",
        "string s null = text",
        "closeBlock inner",
        pair,
        "int first first = 2",
        "bool second second = 1",
        "closeBlock pair",
        "closeBlock x",
    };
    EXPECT_EQ(written(Outer{}), expected);
}

TEST(GenericSerialize, ABlockReadsItsFieldsEvenWhenAbsentAndYieldsOpenBlocksResult)
{
    RecordingArchive ar({.output = false});
    ar.absentBlocks = {"x"};
    ar.values = {{"a", "42"}};
    Inner inner;
    EXPECT_FALSE(ar.serialize(inner, "x", "X"));
    EXPECT_EQ(inner.a_, 42);
    EXPECT_EQ(inner.s_, "text");
}

TEST(GenericSerialize, AnXBufferTravelsAsBinary)
{
    XBuffer buffer;
    RecordingArchive ar({});
    EXPECT_TRUE(ar.serialize(buffer, "x", "X"));
    EXPECT_EQ(ar.log(), Log{"processBinary x X"});
}

TEST(Serializeable, WritesItsObjectAsABlockUnderItsOwnKeyAndLabelAndSharesTheHolder)
{
    Inner inner;
    const Serializeable serializeable(inner, "root", "Корень"_cp1251);
    const Serializeable copy = serializeable;
    EXPECT_EQ(copy.get(), &inner);
    EXPECT_STREQ(copy.typeName(), "(anonymous namespace)::Inner");

    RecordingArchive ar({});
    EXPECT_TRUE(copy.serialize(ar));
    ASSERT_EQ(ar.log().size(), 4u);
    EXPECT_EQ(ar.log()[0], std::string("openBlock root ") + "Корень"_cp1251 + " <(anonymous namespace)::Inner>");
    EXPECT_EQ(ar.log()[3], "closeBlock root");

    ar.clearLog();
    Serializeable asField = serializeable;
    EXPECT_TRUE(ar.serialize(asField, "field", "F"));
    EXPECT_EQ(ar.log()[0], "openBlock field F <(anonymous namespace)::Inner>");
    EXPECT_FALSE(Serializeable().serialize(ar));
}

struct Outside {
    struct Nested {};
};

TEST(TypeName, IsTheReadableTypeNameKeptForTheRun)
{
    EXPECT_STREQ(typeName<float>(), "float");
    EXPECT_STREQ(typeName<RangedWrapperf>(), "RangedWrapperf");
    EXPECT_STREQ(typeName<Outside::Nested>(), "(anonymous namespace)::Outside::Nested");
    EXPECT_EQ(typeName<Rangef>(), typeName<Rangef>());
    EXPECT_STRNE(typeName<Rangef>(), typeName<RangedWrapperf>());
}

TEST(PrmString, NullIsDistinctFromEmptyAndSetFollowsTheArgument)
{
    EXPECT_TRUE(PrmString().isNull());
    EXPECT_EQ(PrmString().c_str(), nullptr);
    EXPECT_FALSE(PrmString("").isNull());
    EXPECT_STREQ(PrmString("").c_str(), "");
    EXPECT_FALSE(PrmString(std::string("s")).isNull());

    PrmString value("before");
    value.set(nullptr);
    EXPECT_TRUE(value.isNull());
    EXPECT_EQ(value.value(), "");
    value.set("after");
    EXPECT_STREQ(value.c_str(), "after");
}

}  // namespace
