// The text reader: a table of layouts read into a small tree, numbers and
// decimals of every shape, every value kind, short containers, pointers and
// the fatal messages, each with the fast path on and off.
#include "XPrmTestSupport.h"

#include "Platform/System/CodePage1251.h"
#include "Util/Serialization/XPrmSyntaxError.h"
#include "Xbuffer/NumberText.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::readText;
using testing_support::readTextBothWays;

struct Leaf {
    int a = -1;
    int b = -1;
    void serialize(Archive& ar)
    {
        ar.serialize(a, "a", nullptr);
        ar.serialize(b, "b", nullptr);
    }
};

struct Tree {
    int x = -1;
    Leaf leaf;
    std::string s = "unset";
    std::vector<int> list{-1};
    void serialize(Archive& ar)
    {
        ar.serialize(x, "x", nullptr);
        ar.serialize(leaf, "leaf", nullptr);
        ar.serialize(s, "s", nullptr);
        ar.serialize(list, "list", nullptr);
    }
};

struct ReadCase {
    const char* what;
    const char* text;
    int x;
    int a;
    int b;
    const char* s;
    std::vector<int> list;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.what; }

class XPrmIArchiveCases : public testing::TestWithParam<ReadCase> {};

// read on text in each way the reader reads it: with the fast path and
// without, from a copy and in place.
void readEachWay(const std::string& text, const std::function<void(XPrmIArchive&)>& read)
{
    for (const bool fastPath : testing_support::readerPaths)
        for (const bool inPlace : {false, true}) {
            SCOPED_TRACE(std::string(testing_support::readerPathName(fastPath)) + (inPlace ? ", in place" : ", copied"));
            XPrmIArchive ar;
            ar.setFastPath(fastPath);
            if (inPlace)
                ar.openTextInPlace("test", text);
            else
                ar.openText("test", text);
            read(ar);
        }
}

// From a copy and in place, with the fast path and without: the text read
// in place is copied once a token is taken, wherever the reading is then,
// and the caller's stays as it was. What was read, the fast and the plain
// writer write alike.
TEST_P(XPrmIArchiveCases, ReadsTheTreeFromACopyAndInPlace)
{
    const ReadCase& c = GetParam();
    const std::string text = c.text;
    readEachWay(text, [&c](XPrmIArchive& ar) {
        Tree tree;
        ar.serialize(tree, "tree", nullptr);
        EXPECT_EQ(tree.x, c.x);
        EXPECT_EQ(tree.leaf.a, c.a);
        EXPECT_EQ(tree.leaf.b, c.b);
        EXPECT_EQ(tree.s, c.s);
        EXPECT_EQ(tree.list, c.list);
        testing_support::writtenText([&tree](XPrmOArchive& out) { out.serialize(tree, "tree", nullptr); });
    });
    EXPECT_EQ(text, c.text);
}

const ReadCase readCases[] = {
    {"as written", "tree = { x = 1; leaf = { a = 2; b = 3; }; s = \"t\"; list = { 2; 4, 5 }; };", 1, 2, 3, "t", {4, 5}},
    {"any order", "tree = { list = { 1; 9 }; s = \"t\"; leaf = { b = 3; a = 2; }; x = 1; };", 1, 2, 3, "t", {9}},
    {"missing field, next still read", "tree = { leaf = { b = 3; }; list = { 1; 7 }; };", -1, -1, 3, "unset", {7}},
    {"unknown fields with nested values skipped",
     "tree = { extra = { deep = { z = 1; }; w = { 2; 1, 2 }; }; x = 1; more = \"}\"; s = \"t\"; };", 1, -1, -1, "t",
     {-1}},
    {"absent block searches nothing outside",
     "tree = { a = 5; b = 6; x = 1; };", 1, -1, -1, "unset", {-1}},
    {"comments between tokens",
     "// head\r\ntree /* c */ = { x = 1; // x\r\n /* a\r\n b */ leaf = { a = 2; }; };", 1, 2, -1, "unset", {-1}},
    {"octal and hexadecimal", "tree = { x = 010; leaf = { a = 0x10; b = -0X1f; }; };", 8, 16, -31, "unset", {-1}},
    {"elements without commas", "tree = { list = { 3; 4 5\r\n\t6 }; x = 2; };", 2, -1, -1, "unset", {4, 5, 6}},
    {"more elements than read are skipped", "tree = { list = { 1; 3, { q = 1; }, \"x,\" }; x = 2; };", 2, -1, -1,
     "unset", {3}},
    {"fewer elements leave defaults", "tree = { list = { 3; 4 }; x = 2; };", 2, -1, -1, "unset", {4, 0, 0}},
    {"elements missing where the count is the list's keep what they hold", "tree = { list = { 1; }; x = 2; };", 2, -1,
     -1, "unset", {-1}},
    {"escaped quote inside", "tree = { s = \"say \\\"hi\\\";\"; x = 1; };", 1, -1, -1, "say \"hi\";", {-1}},
    {"escaped backslash at the end", "tree = { s = \"C:\\\\Games\\\\\"; x = 1; };", 1, -1, -1, "C:\\Games\\", {-1}},
    {"tree absent", "other = { x = 1; };", -1, -1, -1, "unset", {-1}},
    // Where the reader takes the writer's layout without tokenizing, other
    // layouts must read the same.
    {"a longer key is another field", "tree = { xx = 5; x_ = 6; x = 1; };", 1, -1, -1, "unset", {-1}},
    {"comment between key and equals", "tree = { x /* c */ = 3; leaf = { a // c\r\n = 4; }; };", 3, 4, -1, "unset", {-1}},
    {"more tabs than a word holds",
     "tree = {\r\n\t\t\t\t\t\t\t\t\t\t\tx = 1;\r\n\t\t\t\t\t\t\t\t  \tleaf = {\r\n\t\t\t\t\t\t\t\ta = 2;\r\n};\r\n};", 1, 2, -1,
     "unset", {-1}},
    {"line breaks and tabs at the end of the text", "tree = { x = 1; s = \"e\";\r\n\t}\r\n\t;\r\n\t", 1, -1, -1, "e", {-1}},
    {"numbers beyond nine digits and with prefixes",
     "tree = { x = 123456789; leaf = { a = 1234567890123; b = -0; }; list = { 3; 0, 00012, -2147483648 }; };",
     123456789, 1912276171, 0, "unset", {0, 10, -2147483647 - 1}},
    {"unquoted and empty strings", "tree = { s = plain_1; x = 1; };", 1, -1, -1, "plain_1", {-1}},
    {"empty quoted string", "tree = { s = \"\"; x = 2; };", 2, -1, -1, "", {-1}},
    // The bytes forbidden outside a quoted text are bytes like any other in it.
    {"control bytes inside quoted text",
     "tree = {\r\n\ts = \"\x01\x08\x0b\x0c\x0e\x1b\x1f\x7f\tend\";\r\n\tx = 1;\r\n\tlist = {\r\n\t\t1;\r\n\t\t3\r\n\t};\r\n};",
     1, -1, -1, "\x01\x08\x0b\x0c\x0e\x1b\x1f\x7f\tend", {3}},
    {"control bytes and an escape in a quoted text", "tree = { x = 2; s = \"a\x02\\\"\x1e\"; };", 2, -1, -1,
     "a\x02\"\x1e", {-1}},
    {"an unclosed comment still ends the text", "tree = { x = 1; }; /* to the end", 1, -1, -1, "unset", {-1}},
    // The reader looks at what it is asked for and no further, as before.
    {"what follows the items read is not looked at", "tree = { x = 1; leaf = {}; s = \"t\"; list = {0;}; };\x1a", 1,
     -1, -1, "t", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, XPrmIArchiveCases, testing::ValuesIn(readCases),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(XPrmIArchive, MissingFieldGivesFalseAndKeepsTheValue)
{
    readTextBothWays("a = 1; b = 2;", [](XPrmIArchive& ar) {
        int c = 42, b = 0;
        EXPECT_FALSE(ar.serialize(c, "c", nullptr));
        EXPECT_EQ(c, 42);
        EXPECT_TRUE(ar.serialize(b, "b", nullptr));
        EXPECT_EQ(b, 2);
    });
}

// Every count of digits, with a sign and with the zero that makes octal or
// hexadecimal: read as a field and as container elements, once with more
// text after the number and once with the text ending right after it.
TEST(XPrmIArchive, IntegersOfEveryDigitCountReadTheSameWhereverTheyStand)
{
    struct Case {
        std::string text;
        long value;
    };
    std::vector<Case> cases;
    for (std::size_t count = 1; count <= 12; ++count) {
        const std::string digits = std::string("918273645501").substr(0, count);
        cases.push_back({digits, std::stol(digits)});
        cases.push_back({"-" + digits, -std::stol(digits)});
    }
    for (const Case& c : std::vector<Case>{{"0", 0}, {"-0", 0}, {"07", 7}, {"010", 8}, {"0x1f", 31}, {"0X10", 16}, {"00000007", 7}})
        cases.push_back(c);
    for (const Case& c : cases) {
        for (const char* after : {"", "\r\n\tnext = 1;\r\n"}) {
            const std::string field = "\r\nvalue = " + c.text + ";" + after;
            readTextBothWays(field, [&](XPrmIArchive& ar) {
                long value = -1;
                EXPECT_TRUE(ar.serialize(value, "value", nullptr));
                EXPECT_EQ(value, c.value) << field;
            });
            const std::string elements = "\r\nlist = {\r\n\t2;\r\n\t" + c.text + ",\r\n\t" + c.text + "\r\n};" + after;
            readTextBothWays(elements, [&](XPrmIArchive& ar) {
                std::vector<long> list;
                ar.serialize(list, "list", nullptr);
                EXPECT_EQ(list, (std::vector<long>{c.value, c.value})) << elements;
            });
        }
    }
}

// Decimals of every shape the format reads: whole parts and fractions of
// every length, signs, exponents with and without digits. Each is read as a
// field and as container elements, followed by more text or ending the text,
// and must give the very double the format's decimal reader gives.
TEST(XPrmIArchive, DecimalsReadAsTheDecimalReaderReadsThem)
{
    std::vector<std::string> texts;
    for (std::size_t wholeDigits = 0; wholeDigits <= 9; ++wholeDigits)
        for (int fractionDigits = -1; fractionDigits <= 6; ++fractionDigits)  // -1: no point
            for (const char* exponent : {"", "e3", "E-2", "d+1", "D", "e+"})
                for (const char* sign : {"", "-"}) {
                    std::string text = sign + std::string("918273645").substr(0, wholeDigits);
                    if (fractionDigits >= 0)
                        text += "." + std::string("376091").substr(0, static_cast<std::size_t>(fractionDigits));
                    texts.push_back(text + exponent);
                }
    for (const char* text : {"0.1", "0.7", "1234567.8765", "9999999.9999", "0.0001", "12345678.5", "1.23456"})
        texts.push_back(text);
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    int compared = 0;
    for (const std::string& text : texts) {
        std::size_t used = 0;
        const double expected = xbuffer::readTerminatedDecimal(text.c_str(), used);
        if (used != text.size())
            continue;  // not a number as a whole: a syntax error either way
        ++compared;
        for (const char* after : {"", "\r\n\tnext = 1;\r\n"}) {
            const std::string field = "\r\nvalue = " + text + ";" + after;
            readTextBothWays(field, [&](XPrmIArchive& ar) {
                double value = -1;
                EXPECT_TRUE(ar.serialize(value, "value", nullptr));
                EXPECT_EQ(bits(value), bits(expected)) << field;
            });
            const std::string elements = "\r\nlist = {\r\n\t2;\r\n\t" + text + ",\r\n\t" + text + "\r\n};" + after;
            readTextBothWays(elements, [&](XPrmIArchive& ar) {
                std::vector<double> list;
                ar.serialize(list, "list", nullptr);
                ASSERT_EQ(list.size(), 2u) << elements;
                EXPECT_EQ(bits(list[0]), bits(expected)) << elements;
                EXPECT_EQ(bits(list[1]), bits(expected)) << elements;
            });
        }
    }
    EXPECT_GT(compared, 500);
}

// Literal names and names made as the program runs, short and long, must
// find the same fields.
struct LiteralKeys {
    int x = -1;
    int id = -1;
    int twelveBytes_ = -1;
    int thirteenBytes = -1;
    void serialize(Archive& ar)
    {
        ar.serialize(x, "x", nullptr);
        ar.serialize(id, "id", nullptr);
        ar.serialize(twelveBytes_, "twelveBytes_", nullptr);
        ar.serialize(thirteenBytes, "thirteenBytes", nullptr);
    }
};

// The same fields under names made as the program runs.
struct RuntimeKeys : LiteralKeys {
    std::string names[4] = {"x", "id", "twelveBytes_", "thirteenBytes"};
    void serialize(Archive& ar)
    {
        ar.serialize(x, names[0].c_str(), nullptr);
        ar.serialize(id, names[1].c_str(), nullptr);
        ar.serialize(twelveBytes_, names[2].c_str(), nullptr);
        ar.serialize(thirteenBytes, names[3].c_str(), nullptr);
    }
};

TEST(XPrmIArchive, LiteralAndOtherNamesFindTheSameKeys)
{
    struct Case {
        const char* text;
        int x, id, twelve, thirteen;
    };
    const Case cases[] = {
        {"keys = {\r\n\tx = 1;\r\n\tid = 2;\r\n\ttwelveBytes_ = 3;\r\n\tthirteenBytes = 4;\r\n};", 1, 2, 3, 4},
        // Keys that begin as the names do, or that the names begin as.
        {"keys = {\r\n\txy = 5;\r\n\tx = 1;\r\n\ti = 6;\r\n\tid_ = 7;\r\n\tid = 2;\r\n};", 1, 2, -1, -1},
        {"keys = {\r\n\ttwelveBytes = 8;\r\n\ttwelveBytes_1 = 9;\r\n\tthirteenByte = 5;\r\n};", -1, -1, -1, -1},
        // Other blanks around "=", another indentation, and a key that
        // differs in its last byte only.
        {"keys = {\r\n\tx= 1;\r\n\t\tid =2;\r\nidX = 9;\r\n\ttwelveBytes_  =  3;\r\n};", 1, 2, 3, -1},
        {"keys = {\r\n\ttwelveBytesX = 8;\r\n\tthirteenBytez = 9;\r\n\tx = 1;\r\n};", 1, -1, -1, -1},
    };
    for (const bool fastPath : testing_support::readerPaths)
    for (const Case& c : cases) {
        SCOPED_TRACE(testing_support::readerPathName(fastPath));
        LiteralKeys literal;
        RuntimeKeys runtime;
        readText(c.text, [&](XPrmIArchive& ar) { ar.serialize(literal, "keys", nullptr); }, fastPath);
        readText(c.text, [&](XPrmIArchive& ar) { ar.serialize(runtime, std::string("keys").c_str(), nullptr); },
                 fastPath);
        for (const LiteralKeys& read : {literal, static_cast<const LiteralKeys&>(runtime)}) {
            EXPECT_EQ(read.x, c.x) << c.text;
            EXPECT_EQ(read.id, c.id) << c.text;
            EXPECT_EQ(read.twelveBytes_, c.twelve) << c.text;
            EXPECT_EQ(read.thirteenBytes, c.thirteen) << c.text;
        }
    }
}

TEST(XPrmIArchive, ReadsEveryValueKind)
{
    readTextBothWays("c = \"y\"; p = 0; q = \"0\"; d = -1.5e2; f = 2.5; ul = 4000000000; ui = 0x10; us = 70000; uc = 300; "
             "l = -7; sh = -2; sc = -129; ch = 65; t = true; n = 0; k = 5; e = TWO; g = A | C | Z;",
             [](XPrmIArchive& ar) {
                 ComboListString c("x|y", "x");
                 PrmString p("set"), q;
                 double d = 0;
                 float f = 0;
                 unsigned long ul = 0;
                 unsigned int ui = 0;
                 unsigned short us = 0;
                 unsigned char uc = 0;
                 long l = 0;
                 short sh = 0;
                 signed char sc = 0;
                 char ch = 0;
                 bool t = false, n = true, k = false;
                 ar.serialize(c, "c", nullptr);
                 ar.serialize(p, "p", nullptr);
                 ar.serialize(q, "q", nullptr);
                 ar.serialize(d, "d", nullptr);
                 ar.serialize(f, "f", nullptr);
                 ar.serialize(ul, "ul", nullptr);
                 ar.serialize(ui, "ui", nullptr);
                 ar.serialize(us, "us", nullptr);
                 ar.serialize(uc, "uc", nullptr);
                 ar.serialize(l, "l", nullptr);
                 ar.serialize(sh, "sh", nullptr);
                 ar.serialize(sc, "sc", nullptr);
                 ar.serialize(ch, "ch", nullptr);
                 ar.serialize(t, "t", nullptr);
                 ar.serialize(n, "n", nullptr);
                 ar.serialize(k, "k", nullptr);
                 EXPECT_EQ(c.value(), "y");
                 EXPECT_EQ(c.comboList(), "x|y");
                 EXPECT_TRUE(p.isNull());
                 EXPECT_EQ(p.value(), "");
                 EXPECT_FALSE(q.isNull());
                 EXPECT_EQ(q.value(), "0");
                 EXPECT_EQ(d, -150);
                 EXPECT_EQ(f, 2.5f);
                 EXPECT_EQ(ul, 4000000000UL);
                 EXPECT_EQ(ui, 16u);
                 EXPECT_EQ(us, 70000 & 0xFFFF);
                 EXPECT_EQ(uc, 300 & 0xFF);
                 EXPECT_EQ(l, -7);
                 EXPECT_EQ(sh, -2);
                 EXPECT_EQ(sc, 127);
                 EXPECT_EQ(ch, 'A');
                 EXPECT_TRUE(t);
                 EXPECT_FALSE(n);
                 EXPECT_TRUE(k);
                 EXPECT_EQ(ar.processEnum(ComboListString("ONE|TWO", ""), "e", nullptr), 1);
                 EXPECT_EQ(ar.processBitFlags({}, {"A", "B", "C"}, {}, "g", nullptr), (std::vector<int>{0, 2}));
                 EXPECT_EQ(ar.processBitFlags({}, {"A"}, {}, "h", nullptr), (std::vector<int>{-1}));
             });
}

// A string value is replaced whole whatever it held: the reader reuses the
// string's memory when the text fits in it and makes it anew when it does
// not, with and without escapes in the text.
TEST(XPrmIArchive, StringsThatHoldTextAreReplacedWhole)
{
    const std::string longText(40, 'l');
    const std::string texts[] = {"", "short", "with \"escapes\"\\", longText, longText + "\n\t\"end\""};
    for (const std::string& held : texts)
        for (const std::string& text : texts) {
            SCOPED_TRACE("held \"" + held + "\", read \"" + text + "\"");
            std::string written = text;
            const std::string file =
                testing_support::writtenText([&](XPrmOArchive& ar) { ar.serialize(written, "s", nullptr); });
            readTextBothWays(file, [&](XPrmIArchive& ar) {
                std::string value = held;
                EXPECT_TRUE(ar.serialize(value, "s", nullptr));
                EXPECT_EQ(value, text);
            });
        }
}

// A container whose count says more elements than it holds: those missing
// keep what a rebuilt element holds, and the fields after it are read.
TEST(XPrmIArchive, ContainerShorterThanItsCountKeepsTheRebuiltDefaults)
{
    struct Shorts {
        std::vector<std::string> strings;
        std::vector<int> numbers;
        std::vector<Leaf> blocks;
        std::vector<std::vector<int>> lists;
        int after = -1;
        void serialize(Archive& ar)
        {
            ar.serialize(strings, "strings", nullptr);
            ar.serialize(numbers, "numbers", nullptr);
            ar.serialize(blocks, "blocks", nullptr);
            ar.serialize(lists, "lists", nullptr);
            ar.serialize(after, "after", nullptr);
        }
    };
    for (const char* text : {
             "strings = { 3; \"a\" }; numbers = { 3; 7, 8 }; blocks = { 2; { a = 1; b = 2; } };"
             " lists = { 2; { 1; 5 } }; after = 4;",
             "strings = {\r\n\t3;\r\n\t\"a\"\r\n};\r\nnumbers = {\r\n\t3;\r\n\t7,\r\n\t8\r\n};\r\n"
             "blocks = {\r\n\t2;\r\n\t{\r\n\t\ta = 1;\r\n\t\tb = 2;\r\n\t}\r\n};\r\n"
             "lists = {\r\n\t2;\r\n\t{\r\n\t\t1;\r\n\t\t5\r\n\t}\r\n};\r\nafter = 4;\r\n",
             "strings = { 3; }; numbers = { 3; }; blocks = { 2; }; lists = { 2; }; after = 4;",
         }) {
        SCOPED_TRACE(text);
        readTextBothWays(text, [text](XPrmIArchive& ar) {
            Shorts shorts;
            shorts.serialize(ar);
            const bool empty = std::string_view(text).find("\"a\"") == std::string_view::npos;
            EXPECT_EQ(shorts.strings, (empty ? std::vector<std::string>(3) : std::vector<std::string>{"a", "", ""}));
            EXPECT_EQ(shorts.numbers, (empty ? std::vector<int>(3) : std::vector<int>{7, 8, 0}));
            ASSERT_EQ(shorts.blocks.size(), 2u);
            EXPECT_EQ(shorts.blocks[0].a, empty ? -1 : 1);
            EXPECT_EQ(shorts.blocks[1].a, -1);
            EXPECT_EQ(shorts.blocks[1].b, -1);
            EXPECT_EQ(shorts.lists, (empty ? std::vector<std::vector<int>>(2) : std::vector<std::vector<int>>{{5}, {}}));
            EXPECT_EQ(shorts.after, 4);
        });
    }
    readTextBothWays("p = { 2; \"Square\" { side = 4; } }; z = 9;", [](XPrmIArchive& ar) {
        int size = 0;
        ASSERT_TRUE(ar.openContainer("p", nullptr, nullptr, size, false));
        EXPECT_EQ(size, 2);
        EXPECT_EQ(ar.openPointer(nullptr, nullptr, "Base", nullptr, "Circle|Square", "c|s"), 1);
        int side = 0;
        ar.serialize(side, "side", nullptr);
        ar.closePointer(nullptr, 1, 0);
        EXPECT_EQ(side, 4);
        EXPECT_EQ(ar.openPointer(nullptr, nullptr, "Base", nullptr, "Circle|Square", "c|s"), -1);
        ar.closePointer(nullptr, 0, 0);
        ar.closeContainer("p");
        int z = 0;
        EXPECT_TRUE(ar.serialize(z, "z", nullptr));
        EXPECT_EQ(z, 9);
    });
}

// The tokenizer's one exception to a backslash escaping the byte after it.
TEST(XPrmIArchive, AQuoteEscapedJustBeforeTheTextsEndClosesTheText)
{
    readTextBothWays("\"C:\\\\Games\\\"", [](XPrmIArchive& ar) {
        std::string text;
        EXPECT_TRUE(ar.serialize(text, nullptr, nullptr));
        EXPECT_EQ(text, "C:\\Games\\");
    });
}

TEST(XPrmIArchive, UnregisteredEnumValueIsReportedAndGivesMinusOne)
{
    testing_support::RecordingResponder responder({platform::MessageAnswer::retry});
    readText("a = 1;\r\ne = THREE;", [](XPrmIArchive& ar) {
        EXPECT_EQ(ar.processEnum(ComboListString("ONE|TWO", ""), "e", nullptr), -1);
    });
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_NE(responder.requests()[0].text.find("0 && \"Unregistered Enum value:\"\nTHREE\nfile: \"test\", line: 2"),
              std::string::npos);
}

// The reader takes its lists as every reader of a choice list does: an
// empty identifier is not after a separator at the very end.
TEST(XPrmIArchive, AnEmptyIdentifierIsNoEntryAfterAFinalSeparator)
{
    testing_support::RecordingResponder responder({platform::MessageAnswer::retry});
    readTextBothWays("e = \"\"; f = \"\";", [](XPrmIArchive& ar) {
        EXPECT_EQ(ar.processEnum(ComboListString("ONE|TWO|", ""), "e", nullptr), -1);
        EXPECT_EQ(ar.processEnum(ComboListString("ONE||TWO", ""), "f", nullptr), 1);
    });
}

TEST(XPrmIArchive, PointerReadsItsClassFromTheList)
{
    readTextBothWays("p = \"Square\" { side = 4; }; q = 0; r = \"Hexagon\" { side = 5; }; z = 9;", [](XPrmIArchive& ar) {
        EXPECT_EQ(ar.openPointer("p", nullptr, "Base", nullptr, "Circle|Square", "c|s"), 1);
        int side = 0;
        ar.serialize(side, "side", nullptr);
        ar.closePointer("p", 1, 0);
        EXPECT_EQ(side, 4);
        EXPECT_EQ(ar.openPointer("q", nullptr, "Base", nullptr, "Circle|Square", "c|s"), -1);
        ar.closePointer("q", 0, 0);
        EXPECT_EQ(ar.openPointer("missing", nullptr, "Base", nullptr, "Circle|Square", "c|s"), -1);
        ar.closePointer("missing", 0, 0);
        testing_support::RecordingResponder responder({platform::MessageAnswer::retry});
        EXPECT_EQ(ar.openPointer("r", nullptr, "Base", nullptr, "Circle|Square", "c|s"), -2);
        ar.closePointer("r", 0, 0);
        ASSERT_EQ(responder.requests().size(), 1u);
        EXPECT_NE(responder.requests()[0].text.find("ERROR! no such class registered: Hexagon"), std::string::npos);
        int z = 0;
        EXPECT_TRUE(ar.serialize(z, "z", nullptr));
        EXPECT_EQ(z, 9);
    });
}

using XPrmIArchiveDeathTest = testing::Test;

void readTree(const std::string& text, bool fastPath)
{
    Tree tree;
    readText(text, [&](XPrmIArchive& ar) { ar.serialize(tree, "tree", nullptr); }, fastPath);
}

TEST_F(XPrmIArchiveDeathTest, SyntaxErrorsEndTheProgramNamingFileAndLine)
{
    for (const bool fastPath : testing_support::readerPaths) {
        SCOPED_TRACE(testing_support::readerPathName(fastPath));
        EXPECT_EXIT(readTree("tree = {\r\n x = 1;\r\n leaf = {", fastPath), testing::ExitedWithCode(1),
                    "Expected Token: \"=\", Received Token: \"\", file: \"test\", line: 3");
        EXPECT_EXIT(readTree("tree = { x : 1; };", fastPath), testing::ExitedWithCode(1),
                    "Expected Token: \"=\", Received Token: \":\", file: \"test\", line: 1");
        // Operators are tokens of their own, longer than a byte.
        EXPECT_EXIT(readTree("tree = { x == 1; };", fastPath), testing::ExitedWithCode(1),
                    "Expected Token: \"=\", Received Token: \"==\", file: \"test\", line: 1");
        // A number is read after blanks alone: a comment before it leaves it
        // unread, in a field and in a container alike.
        EXPECT_EXIT(readTree("tree = { x = /* c */ 1; };", fastPath), testing::ExitedWithCode(1),
                    "Expected Token: \";\", Received Token: \"1\", file: \"test\", line: 1");
        EXPECT_EXIT(readTree("tree = {\r\n\tlist = {\r\n\t\t2;\r\n\t\t4,\r\n\t\t// c\r\n\t\t5\r\n\t};\r\n};", fastPath),
                    testing::ExitedWithCode(1), "Expected Token: \",\", Received Token: \"5\", file: \"test\", line: 6");
        // A container's count is one token: a sign before it is another.
        EXPECT_EXIT(readTree("tree = {\r\n\tlist = {\r\n\t\t-3;\r\n\t};\r\n};", fastPath), testing::ExitedWithCode(1),
                    "Expected Token: \";\", Received Token: \"3\", file: \"test\", line: 3");
    }
    EXPECT_EXIT(XPrmIArchive("Scripts\\missing"), testing::ExitedWithCode(1), "File not found: \rScripts\\\\missing");
}

// The line is the one where the quoted text opened, whichever line its fault is on.
TEST_F(XPrmIArchiveDeathTest, BadQuotedTextsEndTheProgramNamingFileAndOpeningLine)
{
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"unclosed", "tree = {\r\n\tx = 1;\r\n\tleaf = {};\r\n\ts = \"open;\r\n\tlist = {};\r\n};\r\n",
         "Quotes aren't closed: \"open;, file: \"test\", line: 4\n"},
        // Only the start is shown: the file and line stay within the bounded message.
        {"unclosed and long", "tree = {\r\n\tx = 1;\r\n\tleaf = {};\r\n\ts = \"" + std::string(20000, 'x'),
         "Quotes aren't closed: \"x{59}\\.\\.\\., file: \"test\", line: 4\n"},
        {"unknown escape on a later line",
         "tree = {\r\n\tx = 1;\r\n\tleaf = {};\r\n\ts = \"one\r\ntwo \\q\";\r\n};\r\n",
         "Unknown special character: \"\\\\q\", file: \"test\", line: 4\n"},
        {"unknown escape in a long text",
         "tree = {\r\n\tx = 1;\r\n\tleaf = {};\r\n\ts = \"" + std::string(100, 'y') + "\\q\";\r\n};",
         "Unknown special character: \"\\\\q\", file: \"test\", line: 4\n"},
        // Ends at an escaped quote: the tokenizer takes it for the closing one.
        {"unknown escape in the tokenizer's text", "tree = {\r\n\tx = 1;\r\n\tleaf = {};\r\n\ts = \"\\q\\\"",
         "Unknown special character: \"\\\\q\", file: \"test\", line: 4\n"},
    };
    for (const bool fastPath : testing_support::readerPaths)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + testing_support::readerPathName(fastPath));
            EXPECT_EXIT(readTree(c.text, fastPath), testing::ExitedWithCode(1), c.message);
        }
}

// Bytes the writer never writes outside a quoted text, the control bytes
// other than TAB, LF and CR: a syntax error at their line, however the text
// is read. A file a crash left with zeros at its start or of zeros only is
// no empty text.
struct ForbiddenCase {
    std::string what;
    std::string text;
    int line;
    unsigned char byte;
};

void PrintTo(const ForbiddenCase& c, std::ostream* out) { *out << c.what; }

std::vector<ForbiddenCase> forbiddenCases()
{
    using namespace std::string_literals;
    std::vector<ForbiddenCase> cases = {
        {"a zero at the start", "\0tree = {\r\n\tx = 1;\r\n};\r\n"s, 1, 0},
        {"zeros only", std::string(4096, '\0'), 1, 0},
        {"a single zero", std::string(1, '\0'), 1, 0},
        {"a zero after blank lines", "\r\n\r\n\t \0\0\0"s, 3, 0},
        {"a zero inside a block", "tree = {\r\n\tx = 1;\r\n\0\tleaf = {\r\n\t};\r\n};\r\n"s, 3, 0},
        {"zeros after the writer's line break", "tree = {\r\n\tx = 1;\r\n\t\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s, 3, 0},
        {"a zero after a key", "tree = {\r\n\tx\0 = 1;\r\n};"s, 2, 0},
        {"a zero in place of a value", "tree = {\r\n\tx = \0;\r\n};"s, 2, 0},
        {"a zero in a line comment", "// note\0\r\ntree = { x = 1; };"s, 1, 0},
        {"a zero in a comment on a later line", "tree = {\r\n\tx = 1; /* a\r\nb\0 */\r\n};"s, 3, 0},
        {"a zero in a container", "tree = {\r\n\tlist = {\r\n\t\t2;\r\n\t\t4,\r\n\0\t\t5\r\n\t};\r\n};"s, 5, 0},
        {"vertical tab before a number", "tree = {\r\n\tx = \v1;\r\n};", 2, 0x0B},
        {"form feed before an element",
         "tree = {\r\n\tx = 1;\r\n\tleaf = {\r\n\t};\r\n\ts = \"t\";\r\n\tlist = {\r\n\t\t1;\r\n\t\t\f4\r\n\t};\r\n};", 8,
         0x0C},
        {"a control byte in a block comment", "tree = {\r\n\tx = 1; /* a\r\n\x01 */\r\n};", 3, 0x01},
        {"a control byte between a value and its semicolon", "tree = {\r\n\tx = 1\x02;\r\n};", 2, 0x02},
        {"a control byte after a quoted text", "tree = {\r\n\ts = \"t\"\x1f;\r\n};", 2, 0x1F},
        {"a control byte where the reader looks for a key", "other = { x = 1; };\r\n\x1a", 2, 0x1A},
        {"escape before the first key", "\x1btree = { x = 1; };", 1, 0x1B},
    };
    // Every forbidden byte, where the writer puts a key.
    for (int byte = 1; byte < 0x20; ++byte) {
        if (byte == '\t' || byte == '\n' || byte == '\r')
            continue;
        cases.push_back({"byte " + std::to_string(byte) + " before a key",
                         "tree = {\r\n\tx = 1;\r\n\t" + std::string(1, static_cast<char>(byte)) + "s = \"t\";\r\n};", 3,
                         static_cast<unsigned char>(byte)});
    }
    return cases;
}

class XPrmIArchiveForbiddenBytes : public testing::TestWithParam<ForbiddenCase> {};

// Thrown for a caller that recovers, with the file and the line; the tree
// read so far is all the reading did.
TEST_P(XPrmIArchiveForbiddenBytes, AreASyntaxErrorAtTheirLineBothWays)
{
    const ForbiddenCase& c = GetParam();
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", c.byte);
    const std::string message =
        std::string("Control byte ") + hex + " outside quoted text, file: \"test\", line: " + std::to_string(c.line);
    readEachWay(c.text, [&](XPrmIArchive& ar) {
        ar.setSyntaxErrorsThrow(true);
        try {
            Tree tree;
            ar.serialize(tree, "tree", nullptr);
            ADD_FAILURE() << "read without a syntax error";
        } catch (const XPrmSyntaxError& error) {
            EXPECT_EQ(error.what(), message);
            EXPECT_EQ(error.fileName, "test");
            EXPECT_EQ(error.line, c.line);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, XPrmIArchiveForbiddenBytes, testing::ValuesIn(forbiddenCases()),
                         [](const testing::TestParamInfo<ForbiddenCase>& info) {
                             std::string name;
                             for (const char c : info.param.what)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Without a caller that recovers, the fatal exit names the file and the line.
TEST_F(XPrmIArchiveDeathTest, AZeroAtTheStartEndsTheProgramNamingFileAndLine)
{
    for (const bool fastPath : testing_support::readerPaths) {
        SCOPED_TRACE(testing_support::readerPathName(fastPath));
        EXPECT_EXIT(readTree(std::string(100, '\0'), fastPath), testing::ExitedWithCode(1),
                    "Control byte 0x00 outside quoted text, file: \"test\", line: 1");
    }
}

TEST(XPrmIArchive, OpenReadsAFileAndFailsQuietlyWithoutOne)
{
    testing_support::ScratchDirectory scratch;
    testing_support::writeFile("data", "v = 3;");
    XPrmIArchive ar;
    EXPECT_FALSE(ar.open("missing"));
    ASSERT_TRUE(ar.open("data"));
    int v = 0;
    ar.serialize(v, "v", nullptr);
    EXPECT_EQ(v, 3);
    EXPECT_TRUE(ar.close());
}

}  // namespace
