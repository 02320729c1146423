// Tests of the registries: enum descriptors and their lookups, the enum rule
// in text and edit archives, and the class factory's keys and creators.
#include "RecordingArchive.h"

#include "tests/TestSupport.h"
#include "Util/Serialization/EnumDescriptor.h"
#include "Util/Serialization/Factory.h"
#include "Util/Serialization/Serialization.h"

#include <gtest/gtest.h>

enum TestShade { SHADE_LIGHT = 3, SHADE_DARK = 7, SHADE_UNREGISTERED = 9 };

BEGIN_ENUM_DESCRIPTOR(TestShade, "TestShade")
REGISTER_ENUM(SHADE_LIGHT, "Светлый"_cp1251)
REGISTER_ENUM(SHADE_DARK, "Тёмный"_cp1251)
END_ENUM_DESCRIPTOR(TestShade)

enum class TestSingle { ONLY };

BEGIN_ENUM_DESCRIPTOR(TestSingle, "TestSingle")
REGISTER_ENUM_ENCLOSED(TestSingle, ONLY, "Один"_cp1251)
END_ENUM_DESCRIPTOR(TestSingle)

namespace {

using platform::MessageAnswer;
using testing_support::RecordingArchive;
using testing_support::RecordingResponder;

std::string expressionOf(const platform::MessageBoxRequest& box)
{
    const std::string marker = "Expression : ";
    const std::size_t begin = box.text.find(marker);
    return begin == std::string::npos ? "" : box.text.substr(begin + marker.size(), box.text.size() - begin - marker.size() - 2);
}

TEST(EnumDescriptor, ListsEntriesInRegistrationOrderWithOneBarBetween)
{
    const EnumDescriptor& shade = getEnumDescriptor<TestShade>();
    EXPECT_EQ(shade.comboList(), "SHADE_LIGHT|SHADE_DARK");
    EXPECT_EQ(shade.comboListAlt(), (std::string() + "Светлый|Тёмный"_cp1251));
    EXPECT_EQ(shade.identifiers(), (std::vector<std::string>{"SHADE_LIGHT", "SHADE_DARK"}));
    EXPECT_EQ(&shade, &getEnumDescriptor<TestShade>());

    const EnumDescriptor& single = getEnumDescriptor<TestSingle>();
    EXPECT_EQ(single.comboList(), "ONLY");
    EXPECT_EQ(single.comboListAlt(), (std::string() + "Один"_cp1251));
}

TEST(EnumDescriptor, LooksUpBothWays)
{
    const EnumDescriptor& shade = getEnumDescriptor<TestShade>();
    EXPECT_STREQ(shade.identifier(SHADE_DARK), "SHADE_DARK");
    EXPECT_STREQ(shade.label(SHADE_LIGHT), "Светлый"_cp1251);
    EXPECT_EQ(shade.valueByIdentifier("SHADE_DARK"), SHADE_DARK);
    EXPECT_EQ(shade.valueByLabel("Тёмный"_cp1251), SHADE_DARK);
}

TEST(EnumDescriptor, ValueAtAPositionIsTheLookupOfItsText)
{
    // Texts registered twice stand for their last value, wherever they are listed.
    EnumDescriptor repeated("Repeated");
    repeated.add(1, "ONE", "a");
    repeated.add(2, "TWO", "b");
    repeated.add(3, "ONE", "c");
    repeated.add(4, "FOUR", "b");
    repeated.add(5, "FIVE", nullptr);
    for (const EnumDescriptor* descriptor : {&getEnumDescriptor<TestShade>(), &getEnumDescriptor<TestSingle>(),
                                             static_cast<const EnumDescriptor*>(&repeated)})
        for (std::size_t i = 0; i < descriptor->identifiers().size(); ++i) {
            EXPECT_EQ(descriptor->valueAtIdentifier(i), descriptor->valueByIdentifier(descriptor->identifiers()[i].c_str()))
                << descriptor->typeName() << " " << i;
            EXPECT_EQ(descriptor->valueAtLabel(i), descriptor->valueByLabel(descriptor->labels()[i].c_str()))
                << descriptor->typeName() << " " << i;
        }
    EXPECT_EQ(repeated.valueAtIdentifier(0), 3);
    EXPECT_EQ(repeated.valueAtLabel(1), 4);
}

TEST(EnumDescriptor, UnknownValuesAndTextsAreReportedAndGiveNeutralResults)
{
    const EnumDescriptor& shade = getEnumDescriptor<TestShade>();
    RecordingResponder responder({MessageAnswer::retry});
    EXPECT_STREQ(shade.identifier(SHADE_UNREGISTERED), "");
    EXPECT_STREQ(shade.label(SHADE_UNREGISTERED), "");
    EXPECT_EQ(shade.valueByIdentifier("SHADE_GREY"), 0);
    EXPECT_EQ(shade.valueByLabel("Серый"_cp1251), 0);
    const std::size_t reports = responder.requests().size();
    EXPECT_EQ(shade.valueByIdentifier(""), 0);
    EXPECT_EQ(shade.valueByLabel(""), 0);
    EXPECT_EQ(responder.requests().size(), reports) << "an empty text is no error";

    ASSERT_EQ(reports, 4u);
    const std::string grey =
        std::string("!strlen(nameAlt) && \"Unknown enum identificator will be ignored: \"\nTestShade::") + "Серый"_cp1251;
    std::vector<std::string> expected = {
        "0 && \"Unregistered enum key\"",
        "0 && \"Unregistered enum key\"",
        "!strlen(name) && \"Unknown enum identificator will be ignored: \"\nTestShade::SHADE_GREY",
        grey,
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expressionOf(responder.requests()[i]), expected[i]);
    EXPECT_NE(responder.requests()[0].text.find("File : Util/Serialization/lib/EnumDescriptor"), std::string::npos);
}

TEST(EnumRule, WritesIdentifiersToTextArchivesAndLabelsToEditArchives)
{
    TestShade shade = SHADE_DARK;
    RecordingArchive text({});
    EXPECT_TRUE(text.serialize(shade, "shade", "Оттенок"_cp1251));
    EXPECT_EQ(text.log(), std::vector<std::string>{std::string("processEnum shade ") + "Оттенок"_cp1251 +
                                                   " <SHADE_LIGHT|SHADE_DARK = SHADE_DARK>"});

    RecordingArchive edit({.edit = true, .enumLabels = true});
    EXPECT_TRUE(edit.serialize(shade, "shade", nullptr));
    EXPECT_EQ(edit.log()[0], std::string("processEnum shade null <") + "Светлый|Тёмный = Тёмный"_cp1251 + ">");
}

TEST(EnumRule, AnUnregisteredValueShowsAnEmptyLabelInTheEditor)
{
    RecordingResponder responder({MessageAnswer::retry});
    TestShade shade = SHADE_UNREGISTERED;
    RecordingArchive edit({.edit = true, .enumLabels = true});
    EXPECT_TRUE(edit.serialize(shade, "shade", nullptr));
    EXPECT_EQ(edit.log()[0], std::string("processEnum shade null <") + "Светлый|Тёмный = "_cp1251 + ">");
    EXPECT_EQ(responder.requests().size(), 1u);
}

TEST(EnumRuleDeathTest, WritingAnUnregisteredValueToATextArchiveReportsThenEndsTheProgram)
{
    EXPECT_EXIT(
        {
            RecordingResponder responder({MessageAnswer::retry, MessageAnswer::ok});
            TestShade shade = SHADE_UNREGISTERED;
            RecordingArchive text({});
            text.serialize(shade, "shade", nullptr);
        },
        testing::ExitedWithCode(1),
        "Unregistered enum key.*XHANDLER  INFORM\nUnable to write bad/unregistered enum value!\n");
}

struct EnumReadCase {
    bool labels;
    int indexFound;
    TestShade expected;
    bool result;
    std::size_t reports;
};

TEST(EnumRule, ReadsByThePositionInTheListOfTheArchivesKind)
{
    const std::vector<EnumReadCase> cases = {
        {false, 1, SHADE_DARK, true, 0},  {true, 0, SHADE_LIGHT, true, 0}, {false, -1, SHADE_DARK, false, 0},
        {true, -1, SHADE_DARK, false, 0}, {false, 2, SHADE_DARK, false, 1}, {true, -5, SHADE_DARK, false, 1},
    };
    for (const EnumReadCase& c : cases) {
        RecordingResponder responder({MessageAnswer::retry});
        RecordingArchive reader({.output = false, .enumLabels = c.labels});
        reader.enumIndices = {{"shade", c.indexFound}};
        TestShade shade = SHADE_DARK;
        EXPECT_EQ(reader.serialize(shade, "shade", nullptr), c.result) << c.indexFound;
        EXPECT_EQ(shade, c.expected) << c.indexFound;
        ASSERT_EQ(responder.requests().size(), c.reports) << c.indexFound;
        if (c.reports) {
            EXPECT_EQ(expressionOf(responder.requests()[0]),
                      std::string("result >= 0 && result < strings.size() && \"") + "Неверный индекс значения Enum-а!"_cp1251 + "\"");
        }
        const std::string list = c.labels ? "Светлый|Тёмный"_cp1251 : "SHADE_LIGHT|SHADE_DARK";
        EXPECT_EQ(reader.log()[0], "processEnum shade null <" + list + " = >");
    }
}

struct Product {
    virtual ~Product() = default;
    virtual int kind() const = 0;
};
struct FirstProduct : Product {
    int kind() const override { return 1; }
};
struct SecondProduct : Product {
    int kind() const override { return 2; }
};

using ProductFactory = Factory<std::string, Product>;

REGISTER_CLASS_IN_FACTORY(ProductFactory, "b-first", FirstProduct);

TEST(Factory, KeepsTheFirstCreatorOfAKeyAndReportsTheSecondNamingTheFactory)
{
    RecordingResponder responder({MessageAnswer::retry});
    static const ProductFactory::Creator<SecondProduct> second;
    ProductFactory::instance().add("b-first", second);
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(expressionOf(responder.requests()[0]),
              std::string("0\n") + "Попытка повторной регистрации класса в "_cp1251 + typeName<ProductFactory>());

    const std::unique_ptr<Product> made(ProductFactory::instance().create("b-first"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->kind(), 1);
}

TEST(Factory, KeepsEntriesSortedAndCreatesOnlyRegisteredKeys)
{
    static const ProductFactory::Creator<SecondProduct> c("c-second");
    static const ProductFactory::Creator<SecondProduct> a("a-second");
    ProductFactory& factory = ProductFactory::instance();
    std::vector<std::string> keys;
    for (const auto& entry : factory.entries())
        keys.push_back(entry.key);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    ASSERT_NE(factory.find("c-second"), nullptr);
    EXPECT_STREQ(factory.find("c-second")->creator->typeName(), "(anonymous namespace)::SecondProduct");
    EXPECT_EQ(factory.find("missing"), nullptr);

    RecordingResponder responder({MessageAnswer::retry});
    EXPECT_EQ(factory.create("missing", true), nullptr);
    EXPECT_TRUE(responder.requests().empty());
    EXPECT_EQ(factory.create("missing"), nullptr);
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(expressionOf(responder.requests()[0]),
              std::string("silent && \"") + "Неопознанный идентификатор класса"_cp1251 + "\"");
}

}  // namespace
