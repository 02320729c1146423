// What the text writer writes reads back the same: every kind of value,
// enumerations, nested containers, polymorphic pointers, and the writer's
// tokens in other layouts.
#include "XPrmTestSupport.h"

#include "Platform/CodePage1251.h"
#include "Util/Serialization/EnumDescriptor.h"
#include "Util/Serialization/PolymorphicPointer.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

enum RoundTripColour { COLOUR_RED = 1, COLOUR_GREEN = 5, COLOUR_UNREGISTERED = 9 };

BEGIN_ENUM_DESCRIPTOR(RoundTripColour, "RoundTripColour")
REGISTER_ENUM(COLOUR_RED, "Красный"_cp1251)
REGISTER_ENUM(COLOUR_GREEN, "Зелёный"_cp1251)
END_ENUM_DESCRIPTOR(RoundTripColour)

struct RoundTripShape {
    virtual ~RoundTripShape() = default;
    virtual void serialize(Archive& ar) { ar.serialize(size_, "size", nullptr); }
    int size_ = 1;
};
struct RoundTripSquare : RoundTripShape {
    void serialize(Archive& ar) override
    {
        RoundTripShape::serialize(ar);
        ar.serialize(name_, "name", nullptr);
    }
    std::string name_;
};
REGISTER_POLYMORPHIC_CLASS(RoundTripShape, RoundTripSquare, "Квадрат"_cp1251);

// Identifiers that begin with one another.
enum RoundTripSize { SIZE, SIZE_BIG, SIZE_BIGGER };

BEGIN_ENUM_DESCRIPTOR(RoundTripSize, "RoundTripSize")
REGISTER_ENUM(SIZE, "Размер"_cp1251)
REGISTER_ENUM(SIZE_BIG, "Большой"_cp1251)
REGISTER_ENUM(SIZE_BIGGER, "Больше"_cp1251)
END_ENUM_DESCRIPTOR(RoundTripSize)

// Identifiers of every length from 1 to 20, each beginning with the one
// before, and some that differ from one of them in a single inner byte.
enum RoundTripRun {
    A, AB, ABC, ABCD, ABCDE, ABCDEF, ABCDEFG, ABCDEFGH, ABCDEFGHI, ABCDEFGHIJ, ABCDEFGHIJK, ABCDEFGHIJKL,
    ABCDEFGHIJKLM, ABCDEFGHIJKLMN, ABCDEFGHIJKLMNO, ABCDEFGHIJKLMNOP, ABCDEFGHIJKLMNOPQ, ABCDEFGHIJKLMNOPQR,
    ABCDEFGHIJKLMNOPQRS, ABCDEFGHIJKLMNOPQRST, AXC, ABCDXF, ABCDEFGHIXKL, ABCDEFGHXJKLMNOPQR
};

BEGIN_ENUM_DESCRIPTOR(RoundTripRun, "RoundTripRun")
REGISTER_ENUM(A, "1")
REGISTER_ENUM(AB, "2")
REGISTER_ENUM(ABC, "3")
REGISTER_ENUM(ABCD, "4")
REGISTER_ENUM(ABCDE, "5")
REGISTER_ENUM(ABCDEF, "6")
REGISTER_ENUM(ABCDEFG, "7")
REGISTER_ENUM(ABCDEFGH, "8")
REGISTER_ENUM(ABCDEFGHI, "9")
REGISTER_ENUM(ABCDEFGHIJ, "10")
REGISTER_ENUM(ABCDEFGHIJK, "11")
REGISTER_ENUM(ABCDEFGHIJKL, "12")
REGISTER_ENUM(ABCDEFGHIJKLM, "13")
REGISTER_ENUM(ABCDEFGHIJKLMN, "14")
REGISTER_ENUM(ABCDEFGHIJKLMNO, "15")
REGISTER_ENUM(ABCDEFGHIJKLMNOP, "16")
REGISTER_ENUM(ABCDEFGHIJKLMNOPQ, "17")
REGISTER_ENUM(ABCDEFGHIJKLMNOPQR, "18")
REGISTER_ENUM(ABCDEFGHIJKLMNOPQRS, "19")
REGISTER_ENUM(ABCDEFGHIJKLMNOPQRST, "20")
REGISTER_ENUM(AXC, "3x")
REGISTER_ENUM(ABCDXF, "6x")
REGISTER_ENUM(ABCDEFGHIXKL, "12x")
REGISTER_ENUM(ABCDEFGHXJKLMNOPQR, "18x")
END_ENUM_DESCRIPTOR(RoundTripRun)

namespace {

using testing_support::readText;
using testing_support::readTextBothWays;
using testing_support::roundTrip;
using testing_support::writtenText;

// Texts the quoting must carry, blanks inside kept (the writer trims only the ends).
const std::vector<std::string> awkwardTexts = {
    "",
    "plain",
    "with blanks inside",
    "quote \" in the middle",
    "\"",
    "ends in a quote\"",
    "C:\\Games\\",
    "\\",
    "\\\\\"",
    "holds \";",
    "holds \",",
    "holds }; and {",
    "line\r\nbreaks\nand\ttabs\a\v",
    "// not a comment /* either */",
    "\xCF\xF0\xE8\xE2\xE5\xF2",
};

struct Strings {
    std::string top;
    PrmString nullable;
    ComboListString choice;
    std::vector<std::string> list;
    void serialize(Archive& ar)
    {
        ar.serialize(top, "top", nullptr);
        ar.serialize(nullable, "nullable", nullptr);
        ar.serialize(choice, "choice", nullptr);
        ar.serialize(list, "list", nullptr);
    }
};

TEST(XPrmRoundTrip, EveryStringTheWriterWritesReadsBackAtTopLevelInBlocksAndInContainers)
{
    for (const std::string& text : awkwardTexts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(roundTrip(text), text);
        Strings strings;
        strings.top = text;
        strings.nullable = PrmString(text);
        strings.choice.setValue(text);
        strings.list = {text, text, "after"};
        const Strings read = roundTrip(strings);
        EXPECT_EQ(read.top, text);
        EXPECT_EQ(read.nullable.value(), text);
        EXPECT_FALSE(read.nullable.isNull());
        EXPECT_EQ(read.choice.value(), text);
        EXPECT_EQ(read.list, strings.list);
        // Containers of containers and blocks in containers.
        const std::vector<std::vector<std::string>> nested = {{text}, {}, {text, text}};
        EXPECT_EQ(roundTrip(nested), nested);
        const std::vector<Strings> blocks = {strings, strings};
        const std::vector<Strings> readBlocks = roundTrip(blocks);
        ASSERT_EQ(readBlocks.size(), 2u);
        EXPECT_EQ(readBlocks[1].list, strings.list);
    }
}

// Texts of every length up to a few words, with a byte to escape at every
// place: the reader copies a quoted text a word at a time and its last
// bytes one at a time.
TEST(XPrmRoundTrip, EscapesAtEveryPlaceOfTextsOfEveryLengthReadBack)
{
    for (std::size_t length = 1; length <= 40; ++length)
        for (std::size_t place = 0; place < length; ++place)
            for (const char escaped : {'"', '\\', '\n'}) {
                std::string text(length, 'x');
                text[place] = escaped;
                text[length / 2] = length % 3 == 0 ? '\\' : text[length / 2];
                SCOPED_TRACE(text);
                ASSERT_EQ(roundTrip(text), text);  // the text's end right after the value
                const std::vector<std::string> list = {text, "after"};
                ASSERT_EQ(roundTrip(list), list);
            }
}

// Texts dense with escapes, escapes of quotes and backslashes side by side,
// at every place of the blocks the reader searches: a block's escapes are
// taken one after another, and an escaped letter may be the next block's
// first byte.
TEST(XPrmRoundTrip, TextsDenseWithEscapesReadBack)
{
    std::uint32_t random = 7;
    for (std::size_t length = 1; length <= 80; ++length)
        for (int pattern = 0; pattern < 8; ++pattern) {
            std::string text(length, 'x');
            for (char& byte : text) {
                random = random * 1664525u + 1013904223u;
                byte = "xx\"\\\n"[(random >> 16) % 5];
            }
            text.front() = text.back() = 'x';  // the writer trims outer line breaks
            SCOPED_TRACE(text);
            ASSERT_EQ(roundTrip(text), text);
            const std::vector<std::string> list = {text, text, "after"};
            ASSERT_EQ(roundTrip(list), list);
        }
}

TEST(XPrmRoundTrip, OuterBlanksAreTrimmed) { EXPECT_EQ(roundTrip(std::string("  both ends  ")), "both ends"); }

struct Numbers {
    double d = 0;
    float f = 0;
    unsigned long ul = 0;
    unsigned int ui = 0;
    unsigned short us = 0;
    unsigned char uc = 0;
    long l = 0;
    int i = 0;
    short s = 0;
    signed char sc = 0;
    char c = 0;
    bool b = false;
    std::pair<int, std::string> pair;
    RoundTripColour colour = COLOUR_RED;
    void serialize(Archive& ar)
    {
        ar.serialize(d, "d", nullptr);
        ar.serialize(f, "f", nullptr);
        ar.serialize(ul, "ul", nullptr);
        ar.serialize(ui, "ui", nullptr);
        ar.serialize(us, "us", nullptr);
        ar.serialize(uc, "uc", nullptr);
        ar.serialize(l, "l", nullptr);
        ar.serialize(i, "i", nullptr);
        ar.serialize(s, "s", nullptr);
        ar.serialize(sc, "sc", nullptr);
        ar.serialize(c, "c", nullptr);
        ar.serialize(b, "b", nullptr);
        ar.serialize(pair, "pair", nullptr);
        ar.serialize(colour, "colour", nullptr);
    }
};

TEST(XPrmRoundTrip, EveryNumberTypeEnumAndPairReadsBack)
{
    Numbers extreme{-1.23457e-300, 3.40282e38f, 18446744073709551615UL, 4294967295u, 65535, 255,
                    -9223372036854775807L - 1, -2147483647 - 1, -32768, -128, 127, true, {-3, "three"}, COLOUR_GREEN};
    const Numbers read = roundTrip(extreme);
    EXPECT_NEAR(read.d, extreme.d, 1e-305);
    EXPECT_FLOAT_EQ(read.f, extreme.f);
    EXPECT_EQ(read.ul, extreme.ul);
    EXPECT_EQ(read.ui, extreme.ui);
    EXPECT_EQ(read.us, extreme.us);
    EXPECT_EQ(read.uc, extreme.uc);
    EXPECT_EQ(read.l, extreme.l);
    EXPECT_EQ(read.i, extreme.i);
    EXPECT_EQ(read.s, extreme.s);
    EXPECT_EQ(read.sc, extreme.sc);
    EXPECT_EQ(read.c, extreme.c);
    EXPECT_EQ(read.b, extreme.b);
    EXPECT_EQ(read.pair, extreme.pair);
    EXPECT_EQ(read.colour, COLOUR_GREEN);
    EXPECT_NE(writtenText([&](XPrmOArchive& ar) { ar.serialize(extreme, "n", nullptr); }).find("colour = COLOUR_GREEN;"),
              std::string::npos);
}

TEST(XPrmRoundTrip, FloatsReadBackWithinTheirSixDigits)
{
    for (const double value : {0.1, 1.0 / 3, -2.0 / 3e-7, 123456.7, 9.999995, 1e-40, 6.02214e23}) {
        const double read = roundTrip(value);
        EXPECT_NEAR(read, value, std::abs(value) * 1e-5) << value;
    }
}

TEST(XPrmRoundTrip, UnknownEnumIdentifierLeavesTheValueAndIsReportedByTheReader)
{
    testing_support::RecordingResponder responder({platform::MessageAnswer::retry});
    RoundTripColour colour = COLOUR_GREEN;
    readText("colour = COLOUR_BLUE;", [&](XPrmIArchive& ar) { EXPECT_FALSE(ar.serialize(colour, "colour", nullptr)); });
    EXPECT_EQ(colour, COLOUR_GREEN);
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_NE(responder.requests()[0].text.find("Unregistered Enum value:"), std::string::npos);
}

TEST(XPrmRoundTripDeathTest, UnregisteredEnumValueEndsTheWriterAfterTheReport)
{
    RoundTripColour colour = COLOUR_UNREGISTERED;
    EXPECT_EXIT(writtenText([&](XPrmOArchive& ar) { ar.serialize(colour, "colour", nullptr); }),
                testing::ExitedWithCode(1), "Unregistered enum key(.|\n)*Unable to write bad/unregistered enum value!");
}

TEST(XPrmRoundTrip, EnumIdentifiersThatBeginWithOneAnotherAndEnumsOfTwoKindsReadBack)
{
    std::vector<std::pair<RoundTripSize, RoundTripColour>> written = {
        {SIZE_BIGGER, COLOUR_GREEN}, {SIZE, COLOUR_RED}, {SIZE_BIG, COLOUR_GREEN}, {SIZE_BIGGER, COLOUR_RED}};
    EXPECT_EQ(roundTrip(written), written);
}

TEST(XPrmRoundTrip, EnumIdentifiersOfEveryLengthReadBackInAnyOrder)
{
    std::vector<RoundTripRun> written;
    for (int value = ABCDEFGHXJKLMNOPQR; value >= A; --value)
        written.push_back(static_cast<RoundTripRun>(value));
    for (int value = A; value <= ABCDEFGHXJKLMNOPQR; ++value)
        written.push_back(static_cast<RoundTripRun>(value));
    EXPECT_EQ(roundTrip(written), written);
    for (const RoundTripRun value : written)
        EXPECT_EQ(roundTrip(value), value);
}

// Fields nested depth blocks deep under keys of every length, each key
// beginning with the one before.
struct NestedKeys {
    int depth = 0;
    bool reversed = false;
    std::vector<std::string> keys;
    std::vector<int> values;
    void serialize(Archive& ar) { nest(ar, depth); }
    void nest(Archive& ar, int level)
    {
        if (level > 0) {
            ar.openBlock("inner", nullptr, "Inner");
            nest(ar, level - 1);
            ar.closeBlock("inner");
            return;
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::size_t at = reversed ? keys.size() - 1 - i : i;
            ar.serialize(values[at], keys[at].c_str(), nullptr);
        }
    }
};

TEST(XPrmRoundTrip, KeysOfEveryLengthReadAtEveryDepthInAnyOrder)
{
    for (int depth = 0; depth <= 11; ++depth)
        for (const bool reversed : {false, true}) {
            NestedKeys written{depth, false, {}, {}};
            for (int length = 1; length <= 20; ++length) {
                written.keys.push_back(length == 1 ? "k" : written.keys.back() + static_cast<char>('a' + length % 26));
                written.values.push_back(length * 100 + depth);
            }
            const std::string text = writtenText([&](XPrmOArchive& ar) { ar.serialize(written, "nest", nullptr); });
            readTextBothWays(text, [&](XPrmIArchive& ar) {
                NestedKeys read{depth, reversed, written.keys, std::vector<int>(written.keys.size())};
                ar.serialize(read, "nest", nullptr);
                EXPECT_EQ(read.values, written.values) << text;
            });
        }
}

struct Placed {
    float x = 0;
    int layer = 0;
    void serialize(Archive& ar)
    {
        ar.serialize(x, "x", nullptr);
        ar.serialize(layer, "layer", nullptr);
    }
    bool operator==(const Placed&) const = default;
};

struct Mixed {
    RoundTripColour colour = COLOUR_RED;
    int id = 0;
    double d = 0;
    bool flag = false;
    std::string text;
    Placed placed;
    std::vector<int> numbers;
    std::vector<float> floats;
    std::vector<Placed> places;
    void serialize(Archive& ar)
    {
        ar.serialize(colour, "colour", nullptr);
        ar.serialize(id, "id", nullptr);
        ar.serialize(d, "d", nullptr);
        ar.serialize(flag, "flag", nullptr);
        ar.serialize(text, "text", nullptr);
        ar.serialize(placed, "placed", nullptr);
        ar.serialize(numbers, "numbers", nullptr);
        ar.serialize(floats, "floats", nullptr);
        ar.serialize(places, "places", nullptr);
    }
    bool operator==(const Mixed&) const = default;
};

std::string replacedAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The reader's fast path takes the writer's own layout without tokenizing;
// the same tokens laid out otherwise, and every layout read by the plain
// reader alone, must read the same.
TEST(XPrmRoundTrip, TheWritersTokensReadTheSameInAnyLayout)
{
    std::vector<Mixed> written(3);
    written[0] = {COLOUR_GREEN, 123456789, -2.5e-7, true, "say \"hi\";\\", {0.25f, 7}, {1, -22, 333}, {0.5f, 1e-9f},
                  {{1.5f, 2}, {-3.f, 4}}};
    written[1] = {COLOUR_RED, -1, 1234.5, false, "", {}, {}, {}, {}};
    written[2].text = "C:\\Games\\";
    written[2].numbers = {0, 0x7fffffff};
    const std::string text = writtenText([&](XPrmOArchive& ar) { ar.serialize(written, "all", nullptr); });
    const std::string layouts[] = {
        text,
        replacedAll(replacedAll(text, "\r\n", " "), "\t", ""),
        replacedAll(replacedAll(text, " = ", " /* key */=\t"), ";\r\n", " ;\r\n"),
        replacedAll(replacedAll(text, "\r\n\t\t\tx", "\r\n// line\r\n\t\t\tx"), "\r\n\t\tid", "/* */\r\n\t\tid"),
        replacedAll(text, "\r\n\t", "\r\n\t\t "),
        replacedAll(replacedAll(text, "\r\n", "\n"), ",", " ,"),
    };
    for (const std::string& layout : layouts)
        readTextBothWays(layout, [&](XPrmIArchive& ar) {
            std::vector<Mixed> read;
            ar.serialize(read, "all", nullptr);
            EXPECT_EQ(read, written) << layout;
        });
}

struct Holder {
    std::unique_ptr<RoundTripShape> shape;
    std::unique_ptr<RoundTripShape> none;
    std::vector<std::unique_ptr<RoundTripShape>> shapes;
    int after = 0;
    void serialize(Archive& ar)
    {
        ar.serialize(shape, "shape", nullptr);
        ar.serialize(none, "none", nullptr);
        ar.serialize(shapes, "shapes", nullptr);
        ar.serialize(after, "after", nullptr);
    }
};

TEST(XPrmRoundTrip, PolymorphicPointersKeepTheirClassAndFields)
{
    Holder holder;
    auto square = std::make_unique<RoundTripSquare>();
    square->size_ = 4;
    square->name_ = "four \"sides\"";
    holder.shape = std::move(square);
    holder.shapes.push_back(std::make_unique<RoundTripSquare>());
    holder.shapes.push_back(nullptr);
    holder.after = 12;
    Holder read;
    read.none = std::make_unique<RoundTripShape>();
    const std::string text = writtenText([&](XPrmOArchive& ar) { ar.serialize(holder, "holder", nullptr); });
    readText(text, [&](XPrmIArchive& ar) { ar.serialize(read, "holder", nullptr); });
    auto* readSquare = dynamic_cast<RoundTripSquare*>(read.shape.get());
    ASSERT_NE(readSquare, nullptr) << text;
    EXPECT_EQ(readSquare->size_, 4);
    EXPECT_EQ(readSquare->name_, "four \"sides\"");
    EXPECT_NE(read.none, nullptr);  // a null stored pointer leaves what is there
    ASSERT_EQ(read.shapes.size(), 2u);
    EXPECT_NE(dynamic_cast<RoundTripSquare*>(read.shapes[0].get()), nullptr);
    EXPECT_EQ(read.shapes[1], nullptr);
    EXPECT_EQ(read.after, 12);
}

}  // namespace
