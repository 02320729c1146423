// What the text writer writes reads back the same, where the text format
// has rules of its own: escapes at every place of a text, outer blanks,
// floats within six digits, enumeration identifiers that begin with one
// another, keys at every depth, and the writer's tokens in other layouts.
// The round trips of every archive are in ArchiveRoundTripTest.cpp.
#include "XPrmTestSupport.h"

#include "Platform/System/CodePage1251.h"
#include "Util/Serialization/EnumDescriptor.h"
#include "tests/TestSupport.h"
#include "tests/sample/SampleModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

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

TEST(XPrmRoundTrip, FloatsReadBackWithinTheirSixDigits)
{
    for (const double value : {0.1, 1.0 / 3, -2.0 / 3e-7, 123456.7, 9.999995, 1e-40, 6.02214e23, -1.23457e-300}) {
        const double read = roundTrip(value);
        EXPECT_NEAR(read, value, std::abs(value) * 1e-5) << value;
    }
    for (const float value : {0.1f, 3.40282e38f, 1e-40f}) {
        const float read = roundTrip(value);
        EXPECT_NEAR(read, value, std::abs(value) * 1e-5f) << value;
    }
}

// Through the text an enumeration is its identifier, and a null pointer in
// the text leaves the object a pointer holds.
TEST(XPrmRoundTrip, EnumsAreTheirIdentifiersAndANullPointerLeavesTheObject)
{
    SampleValues written;
    fillEveryKind(written);
    written.shape.reset();
    const std::string text = writtenText([&](XPrmOArchive& ar) { ar.serialize(written, "values", nullptr); });
    EXPECT_NE(text.find("\tkind = KIND_LAST;\r\n"), std::string::npos) << text;
    readTextBothWays(text, [](XPrmIArchive& ar) {
        SampleValues read;
        read.shape = std::make_unique<SampleCircle>();
        ar.serialize(read, "values", nullptr);
        EXPECT_NE(dynamic_cast<SampleCircle*>(read.shape.get()), nullptr);
        ASSERT_EQ(read.shapes.size(), 3u);
        EXPECT_NE(dynamic_cast<SampleCircle*>(read.shapes[0].get()), nullptr);
        EXPECT_EQ(read.shapes[1], nullptr);
        EXPECT_NE(dynamic_cast<SamplePolygon*>(read.shapes[2].get()), nullptr);
    });
}

TEST(XPrmRoundTrip, UnknownEnumIdentifierLeavesTheValueAndIsReportedByTheReader)
{
    testing_support::RecordingResponder responder({platform::MessageAnswer::retry});
    SampleKind kind = KIND_RARE;
    readText("kind = KIND_OTHER;", [&](XPrmIArchive& ar) { EXPECT_FALSE(ar.serialize(kind, "kind", nullptr)); });
    EXPECT_EQ(kind, KIND_RARE);
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_NE(responder.requests()[0].text.find("Unregistered Enum value:"), std::string::npos);
}

TEST(XPrmRoundTripDeathTest, UnregisteredEnumValueEndsTheWriterAfterTheReport)
{
    SampleKind kind = KIND_UNREGISTERED;
    EXPECT_EXIT(writtenText([&](XPrmOArchive& ar) { ar.serialize(kind, "kind", nullptr); }),
                testing::ExitedWithCode(1), "Unregistered enum key(.|\n)*Unable to write bad/unregistered enum value!");
}

TEST(XPrmRoundTrip, EnumIdentifiersThatBeginWithOneAnotherAndEnumsOfTwoKindsReadBack)
{
    std::vector<std::pair<RoundTripSize, SampleKind>> written = {
        {SIZE_BIGGER, KIND_RARE}, {SIZE, KIND_PLAIN}, {SIZE_BIG, KIND_LAST}, {SIZE_BIGGER, KIND_RARE}};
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

std::string replacedAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The text with a line comment before every field and a block comment
// after it: where the reader's fast path looks for the writer's keys. (A
// comment before a number element would be a syntax error.)
std::string commentedLines(const std::string& text)
{
    std::string commented;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = std::min(text.find("\r\n", begin), text.size());
        const std::string line = text.substr(begin, end - begin);
        const std::size_t first = line.find_first_not_of('\t');
        const bool field = first != std::string::npos && std::isalpha(static_cast<unsigned char>(line[first])) &&
                           line.find(" = ") != std::string::npos;
        if (field)
            commented += "// line\r\n";
        commented += line;
        if (field && line.back() == ';')
            commented += "/* */";
        commented += text.substr(end, 2);
        begin = end + 2;
    }
    return commented;
}

// The reader's fast path takes the writer's own layout without tokenizing;
// the same tokens laid out otherwise, and every layout read by the plain
// reader alone, must read the same.
TEST(XPrmRoundTrip, TheWritersTokensReadTheSameInAnyLayout)
{
    const auto layouts = [](const std::string& text) {
        return std::vector<std::string>{
            text,
            replacedAll(replacedAll(text, "\r\n", " "), "\t", ""),
            replacedAll(replacedAll(text, " = ", " /* key */=\t"), ";\r\n", " ;\r\n"),
            commentedLines(text),
            replacedAll(text, "\r\n\t", "\r\n\t\t "),
            replacedAll(replacedAll(text, "\r\n", "\n"), ",", " ,"),
        };
    };
    SampleLibrary library = makeSampleLibrary(3);
    library.records[1].cost = -22;
    library.records[2].upgrades = {0, 0x7fffffff};
    const std::string libraryText = writtenText([&](XPrmOArchive& ar) { ar.serialize(library, "library", nullptr); });
    for (const std::string& layout : layouts(libraryText))
        readTextBothWays(layout, [&](XPrmIArchive& ar) {
            SampleLibrary read;
            ar.serialize(read, "library", nullptr);
            EXPECT_EQ(read, library) << layout;
        });

    SampleDocument document;
    fillEveryKind(document.single);
    document.records.resize(2);
    fillEveryKind(document.records[1]);
    const std::string documentText = writtenText([&](XPrmOArchive& ar) { ar.serialize(document, "document", nullptr); });
    for (const std::string& layout : layouts(documentText))
        readTextBothWays(layout, [&](XPrmIArchive& ar) {
            SampleDocument read;
            ar.serialize(read, "document", nullptr);
            EXPECT_EQ(writtenText([&](XPrmOArchive& out) { out.serialize(read, "document", nullptr); }), documentText)
                << layout;
        });
}

}  // namespace
