// Tests of the container rule on a recording archive: elements written as "@",
// the default element only for an archive that asks, type keys, and vectors
// read by the count found; and of the float range wrappers.
#include "RecordingArchive.h"

#include "Util/Serialization/Serialization.h"

#include <gtest/gtest.h>

namespace {

using testing_support::RecordingArchive;
using Log = std::vector<std::string>;

struct Element {
    int a_ = 1;
    int b_ = 2;
    void serialize(Archive& ar)
    {
        ar.serialize(a_, "a", "A");
        ar.serialize(b_, "b", "B");
    }
};

struct FirstKeyed {
    void serialize(Archive&) {}
};
struct SecondKeyed {
    void serialize(Archive&) {}
};

std::string typeKeyIn(const Log& log)
{
    for (const std::string& line : log)
        if (line.rfind("setTypeKey ", 0) == 0)
            return line.substr(11);
    return "";
}

TEST(ContainerRule, OutputWritesEveryElementAsAt)
{
    std::vector<int> values = {5, 6};
    RecordingArchive ar({});
    EXPECT_TRUE(ar.serialize(values, "list", "Список"_cp1251));
    const Log& log = ar.log();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], std::string("openContainer list ") + "Список"_cp1251 + " <" + typeName<std::vector<int>>() + "> 2");
    EXPECT_EQ(log[1].substr(0, 11), "setTypeKey ");
    EXPECT_EQ(log[2], "int @ @ = 5");
    EXPECT_EQ(log[3], "int @ @ = 6");
    EXPECT_EQ(log[4], "closeContainer list");
}

TEST(ContainerRule, TheDefaultElementIsWrittenOnlyWhenTheArchiveAsksForIt)
{
    std::vector<Element> elements(1);
    RecordingArchive edit({.needDefault = true});
    edit.serialize(elements, "list", nullptr);
    Log expected = {
        "openDefaultArchive null",
        "default: openBlock default [+] <(anonymous namespace)::Element>",
        "default: int a A = 1",
        "default: int b B = 2",
        "default: closeBlock default",
        "closeDefaultArchive null",
    };
    ASSERT_GE(edit.log().size(), 1 + expected.size());
    EXPECT_EQ(Log(edit.log().begin() + 1, edit.log().begin() + 1 + static_cast<long>(expected.size())), expected);

    RecordingArchive text({});
    text.serialize(elements, "list", nullptr);
    for (const std::string& line : text.log())
        EXPECT_EQ(line.find("default"), std::string::npos) << line;
}

TEST(ContainerRule, TypeKeysCountElementTypesInOrderOfFirstUse)
{
    std::vector<FirstKeyed> first(1);
    std::vector<SecondKeyed> second(1);
    RecordingArchive ar({});
    ar.serialize(first, "first", nullptr);
    const std::string firstKey = typeKeyIn(ar.log());
    ar.clearLog();
    ar.serialize(second, "second", nullptr);
    const std::string secondKey = typeKeyIn(ar.log());
    ar.clearLog();
    ar.serialize(first, "again", nullptr);

    EXPECT_EQ(std::stoi(secondKey), std::stoi(firstKey) + 1);
    EXPECT_EQ(typeKeyIn(ar.log()), firstKey);
}

struct ReadCase {
    const char* what;
    int sizeFound;  // -1: the container is not there
    std::vector<Element> expected;
};

TEST(ContainerRule, InputKeepsRebuildsOrLeavesTheVectorByTheCountFound)
{
    // The reader knows only the field "a" of the elements.
    const std::vector<ReadCase> cases = {
        {"same count keeps unmentioned fields", 2, {{7, 20}, {7, 30}}},
        {"another count starts from defaults", 3, {{7, 2}, {7, 2}, {7, 2}}},
        {"a smaller count too", 1, {{7, 2}}},
        {"empty container", 0, {}},
        {"absent container", -1, {{10, 20}, {11, 30}}},
    };
    for (const ReadCase& c : cases) {
        std::vector<Element> elements = {{10, 20}, {11, 30}};
        RecordingArchive ar({.output = false});
        ar.values = {{"a", "7"}};
        if (c.sizeFound != -1)
            ar.sizes = {{"list", c.sizeFound}};
        EXPECT_EQ(ar.serialize(elements, "list", nullptr), c.sizeFound != -1) << c.what;
        ASSERT_EQ(elements.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            EXPECT_EQ(elements[i].a_, c.expected[i].a_) << c.what << " element " << i;
            EXPECT_EQ(elements[i].b_, c.expected[i].b_) << c.what << " element " << i;
        }
        EXPECT_EQ(ar.log().back(), "closeContainer list") << c.what;
    }
}

TEST(ContainerRule, BoolVectorsAndNestedVectorsPassElementByElement)
{
    std::vector<bool> flags = {true, false};
    RecordingArchive reader({.output = false});
    reader.values = {{"@", "0"}};
    reader.sizes = {{"flags", 3}};
    EXPECT_TRUE(reader.serialize(flags, "flags", nullptr));
    EXPECT_EQ(flags, std::vector<bool>(3, false));

    std::vector<std::vector<int>> nested = {{1}, {2, 3}};
    RecordingArchive writer({});
    writer.serialize(nested, "nested", nullptr);
    EXPECT_EQ(std::count(writer.log().begin(), writer.log().end(), "closeContainer @"), 2);
}

TEST(RangedWrapperf, TheFloatIsClampedOnTheWayOutAndOnTheWayIn)
{
    float value = 1.5f;
    RangedWrapperf wrapper(value, 0.f, 1.f, 0.1f);
    RecordingArchive writer({.edit = true});
    EXPECT_TRUE(writer.serialize(wrapper, "volume", "Громкость"_cp1251));
    EXPECT_EQ(writer.log(), Log{std::string("float volume ") + "Громкость"_cp1251 + " = 1.000000"});
    EXPECT_EQ(value, 1.f);

    RecordingArchive reader({.output = false});
    reader.values = {{"volume", "-3"}};
    EXPECT_TRUE(reader.serialize(wrapper, "volume", nullptr));
    EXPECT_EQ(value, 0.f);

    value = 0.5f;
    EXPECT_FALSE(reader.serialize(wrapper, "absent", nullptr));
    EXPECT_EQ(value, 0.5f);
}

TEST(Rangef, ClampsAndDescribesItsBoundsWithLabels)
{
    const Rangef range(-1.f, 2.f);
    EXPECT_EQ(range.clamp(-5.f), -1.f);
    EXPECT_EQ(range.clamp(0.5f), 0.5f);
    EXPECT_EQ(range.clamp(9.f), 2.f);

    Rangef copy = range;
    RecordingArchive ar({});
    ar.serialize(copy, "range", nullptr);
    const std::string minimum = std::string("float min_ ") + "Минимум"_cp1251 + " = -1.000000";
    const std::string maximum = std::string("float max_ ") + "Максимум"_cp1251 + " = 2.000000";
    Log expected = {
        "openBlock range null <Rangef>",
        minimum,
        maximum,
        "closeBlock range",
    };
    EXPECT_EQ(ar.log(), expected);
}

}  // namespace
