// The text writer's lines, byte for byte: keys by their rules, quoted texts
// by the escaping rule, containers, pointers and the growth of the text.
#include "XPrmTestSupport.h"

#include "Platform/System/CodePage1251.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using testing_support::writtenText;

struct Inner {
    int count = 2;
    std::string title = "a";
    void serialize(Archive& ar)
    {
        ar.serialize(count, "count", nullptr);
        ar.serialize(title, "title", nullptr);
    }
};

struct Outer {
    float ratio = 0.5f;
    Inner inner;
    std::vector<Inner> items{Inner{}};
    void serialize(Archive& ar)
    {
        ar.serialize(ratio, "ratio", nullptr);
        ar.serialize(inner, "inner", nullptr);
        ar.serialize(items, "items", nullptr);
    }
};

TEST(XPrmOArchive, ContainerOfThreeIntsTakesSixLines)
{
    std::vector<int> a{1, 2, 3};
    EXPECT_EQ(writtenText([&](XPrmOArchive& ar) { ar.serialize(a, "a", nullptr); }),
              "a = {\r\n\t3;\r\n\t1,\r\n\t2,\r\n\t3\r\n};\r\n");
}

TEST(XPrmOArchive, EmptyContainerKeepsItsCountLine)
{
    std::vector<int> a;
    EXPECT_EQ(writtenText([&](XPrmOArchive& ar) { ar.serialize(a, "a", nullptr); }), "a = {\r\n\t0;\r\n};\r\n");
}

TEST(XPrmOArchive, ValueWithNullKeyOutsideContainerHasNoKeyAndNoTerminator)
{
    int value = 7;
    EXPECT_EQ(writtenText([&](XPrmOArchive& ar) { ar.serialize(value, nullptr, nullptr); }), "7");
}

TEST(XPrmOArchive, NestedBlocksAndContainersOfBlocksIndentWithTabs)
{
    Outer outer;
    EXPECT_EQ(writtenText([&](XPrmOArchive& ar) { ar.serialize(outer, "outer", nullptr); }),
              "outer = {\r\n"
              "\tratio = 0.5;\r\n"
              "\tinner = {\r\n"
              "\t\tcount = 2;\r\n"
              "\t\ttitle = \"a\";\r\n"
              "\t};\r\n"
              "\titems = {\r\n"
              "\t\t1;\r\n"
              "\t\t{\r\n"
              "\t\t\tcount = 2;\r\n"
              "\t\t\ttitle = \"a\";\r\n"
              "\t\t}\r\n"
              "\t};\r\n"
              "};\r\n");
}

TEST(XPrmOArchive, NumberTexts)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{0, "0."},          {1, "1."},       {10, "10."},         {0.5, "0.5"},
                          {0.25, "0.25"},     {0.05, "5.e-002"}, {0.001, "1.e-003"}, {12345.6, "12345.6"},
                          {123456, "123456"}, {1234567, "1.23457e+006"}, {1000000, "1.e+006"}, {-2.5, "-2.5"}};
    for (const Case& c : cases) {
        double d = c.value;
        float f = static_cast<float>(c.value);
        EXPECT_EQ(writtenText([&](XPrmOArchive& ar) { ar.serialize(d, "d", nullptr); }), std::string("d = ") + c.text + ";\r\n");
        EXPECT_EQ(writtenText([&](XPrmOArchive& ar) { ar.serialize(f, "f", nullptr); }), std::string("f = ") + c.text + ";\r\n");
    }
    signed char s = -128;
    unsigned char u = 255;
    unsigned short us = 65535;
    long l = -5;
    unsigned long ul = 4000000000UL;
    bool b = false;
    EXPECT_EQ(writtenText([&](XPrmOArchive& ar) {
                  ar.serialize(s, "s", nullptr);
                  ar.serialize(u, "u", nullptr);
                  ar.serialize(us, "us", nullptr);
                  ar.serialize(l, "l", nullptr);
                  ar.serialize(ul, "ul", nullptr);
                  ar.serialize(b, "b", nullptr);
              }),
              "s = -128;\r\nu = 255;\r\nus = 65535;\r\nl = -5;\r\nul = 4000000000;\r\nb = false;\r\n");
}

TEST(XPrmOArchive, StringsAreTrimmedQuotedAndEscaped)
{
    std::string text = "  a\\b\n\r\a\t\v\"c\xE9  ";
    PrmString null;
    PrmString empty("");
    ComboListString choice("x|y", "y");
    EXPECT_EQ(writtenText([&](XPrmOArchive& ar) {
                  ar.serialize(text, "s", nullptr);
                  ar.serialize(null, "n", nullptr);
                  ar.serialize(empty, "e", nullptr);
                  ar.serialize(choice, "c", nullptr);
              }),
              "s = \"a\\\\b\\n\\r\\a\\t\\v\\\"c\xE9\";\r\nn = 0;\r\ne = \"\";\r\nc = \"y\";\r\n");
}

TEST(XPrmOArchive, EnumsAndFlagSetsAreWrittenAsIdentifiers)
{
    EXPECT_EQ(writtenText([](XPrmOArchive& ar) {
                  EXPECT_EQ(ar.processEnum(ComboListString("ONE|TWO", "TWO"), "e", nullptr), -1);
                  EXPECT_TRUE(ar.processBitFlags({0, 2}, {"A", "B", "C"}, {}, "f", nullptr).empty());
                  ar.processBitFlags({}, {"A"}, {}, "g", nullptr);
              }),
              "e = TWO;\r\nf = A | C;\r\ng = ;\r\n");
}

TEST(XPrmOArchive, PointersNameTheirClassOrAreZero)
{
    EXPECT_EQ(writtenText([](XPrmOArchive& ar) {
                  ar.openPointer("p", nullptr, "Base", nullptr, "Derived", "label");
                  int size = 3;
                  ar.serialize(size, "size", nullptr);
                  ar.closePointer("p", 0, 1);
                  ar.openPointer("q", nullptr, "Base", nullptr, nullptr, nullptr);
                  ar.closePointer("q", 0, 0);
              }),
              "p = \"Derived\" {\r\n\tsize = 3;\r\n};\r\nq = 0;\r\n");
}

// The rule for quoted texts, byte by byte: the text up to a zero byte,
// without leading and trailing blanks, escaped, between quotes.
std::string quotedByTheRule(const std::string& value)
{
    std::string text = value.substr(0, value.find('\0'));
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    std::string quoted = "\"";
    for (const char c : text) {
        const char* escape = c == '\\' ? "\\\\" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\a' ? "\\a"
                           : c == '\t' ? "\\t" : c == '\v' ? "\\v" : c == '"' ? "\\\"" : nullptr;
        if (escape)
            quoted += escape;
        else
            quoted += c;
    }
    return quoted + "\"";
}

// Texts are copied a word at a time up to the bytes that need care: random
// bytes, leaning to those, at every length around a word, with blanks at the
// ends and zero bytes inside, written one after another across the points
// where the text grows.
TEST(XPrmOArchive, QuotedTextsFollowTheRuleByteForByte)
{
    for (const bool fastPath : testing_support::writerPaths) {
        SCOPED_TRACE(testing_support::writerPathName(fastPath));
        std::uint64_t bits = 88172645463325252ULL;
        const auto random = [&bits](std::uint64_t range) {
            bits ^= bits << 13, bits ^= bits >> 7, bits ^= bits << 17;
            return bits % range;
        };
        const std::string careful = std::string("\\\n\r\a\t\v\"  \b\f\x01\x0e", 14) + '\0';
        XPrmOArchive ar;
        ar.setFastPath(fastPath);
        std::string expected;
        for (int i = 0; i < 6000; ++i) {
            std::string value(random(i % 50 == 0 ? 300 : 26), ' ');
            for (char& c : value)
                c = random(3) ? static_cast<char>(random(256)) : careful[random(careful.size())];
            if (random(8) == 0)
                value = std::string(random(3), ' ') + value + std::string(random(10), ' ');
            const std::string key = "k" + std::to_string(i % 7);
            ar.serialize(value, key.c_str(), nullptr);
            expected += key + " = " + quotedByTheRule(value) + ";\r\n";
        }
        ASSERT_GT(expected.size(), 80000u);
        ASSERT_EQ(std::string(ar.buffer().view()), expected);
        int capacity = 10000;
        while (capacity <= ar.buffer().position())
            capacity *= 2;
        EXPECT_EQ(ar.buffer().capacity(), capacity);
    }
}

// Outside a container its key is strict: a null name writes nothing, not
// even the indentation, an empty one " = "; an element has no key.
TEST(XPrmOArchive, ContainerKeys)
{
    const struct {
        const char* name;
        bool asElement;
        const char* text;
    } cases[] = {
        {"a", false, "\ta = {\r\n\t\t0;\r\n\t};\r\n"},
        {nullptr, false, "{\r\n\t\t0;\r\n\t};\r\n"},
        {"", false, "\t = {\r\n\t\t0;\r\n\t};\r\n"},
        {"a", true, "\t\t1;\r\n\t\t{\r\n\t\t\t0;\r\n\t\t}\r\n"},
    };
    for (const auto& c : cases) {
        const std::string written = writtenText([&](XPrmOArchive& ar) {
            ar.openBlock("b", nullptr, "B");
            int one = 1, none = 0;
            if (c.asElement)
                ar.openContainer("outer", nullptr, "V", one, false);
            ar.openContainer(c.name, nullptr, "V", none, false);
            ar.closeContainer(c.name);
            if (c.asElement)
                ar.closeContainer("outer");
            ar.closeBlock("b");
        });
        const std::string outer = c.asElement ? "\touter = {\r\n" : "";
        const std::string outerEnd = c.asElement ? "\t};\r\n" : "";
        EXPECT_EQ(written, "b = {\r\n" + outer + c.text + outerEnd + "};\r\n") << (c.name ? c.name : "null");
    }
}

// The writer makes room for a whole line at once; its text must still grow
// exactly when appending the pieces one by one would have grown it, at the
// first text of 10000 bytes.
TEST(XPrmOArchive, TextDoublesWhenItReachesTheCapacity)
{
    struct Filler {
        const char* text;
        std::size_t aroundLength;  // the value length that makes about 10000 bytes of text
    };
    for (const bool fastPath : testing_support::writerPaths)
        for (const Filler filler : {Filler{"a", 9990}, Filler{"\"", 4995}, Filler{"a\\\n", 6000}})
            for (std::size_t length = filler.aroundLength - 25; length < filler.aroundLength + 25; ++length) {
                std::string value;
                while (value.size() < length)
                    value += filler.text;
                XPrmOArchive ar;
                ar.setFastPath(fastPath);
                ar.serialize(value, "s", nullptr);
                const int size = ar.buffer().position();
                EXPECT_EQ(ar.buffer().capacity(), size < 10000 ? 10000 : 20000)
                    << testing_support::writerPathName(fastPath) << " " << filler.text << " " << length;
                EXPECT_EQ(ar.buffer().c_str()[size], '\0');
            }
}

// Short keys at shallow depths take a quicker way into the buffer than long
// keys and deep blocks; both must give the same lines.
TEST(XPrmOArchive, KeysOfEveryLengthAtEveryDepthGiveTheSameLines)
{
    for (const int depth : {0, 1, 8, 9})
        for (const std::size_t keyLength : {1u, 63u, 64u, 65u, 200u}) {
            const std::string key(keyLength, 'k');
            int number = 5;
            std::string text = "t";
            const std::string written = writtenText([&](XPrmOArchive& ar) {
                for (int i = 0; i < depth; ++i)
                    ar.openBlock("b", nullptr, "B");
                ar.serialize(number, key.c_str(), nullptr);
                ar.serialize(text, key.c_str(), nullptr);
                for (int i = depth; i > 0; --i)
                    ar.closeBlock("b");
            });
            std::string expected;
            for (int i = 0; i < depth; ++i)
                expected += std::string(static_cast<std::size_t>(i), '\t') + "b = {\r\n";
            const std::string tabs(static_cast<std::size_t>(depth), '\t');
            expected += tabs + key + " = 5;\r\n" + tabs + key + " = \"t\";\r\n";
            for (int i = depth - 1; i >= 0; --i)
                expected += std::string(static_cast<std::size_t>(i), '\t') + "};\r\n";
            EXPECT_EQ(written, expected) << depth << " " << keyLength;
        }
}

// Literal names and names made as the program runs, of every length up to
// thirteen bytes, must give the same lines, for values and for containers.
TEST(XPrmOArchive, LiteralAndOtherNamesGiveTheSameLines)
{
    std::string names[13];
    for (std::size_t i = 0; i < 13; ++i)
        names[i] = std::string("abcdefghijklm").substr(0, i + 1);
    int values[13];
    for (int i = 0; i < 13; ++i)
        values[i] = i + 1;
    std::vector<int> list{7};
    const std::string listName = "list";
    const std::string literal = writtenText([&](XPrmOArchive& ar) {
        ar.openBlock("b", nullptr, "B");
        ar.serialize(values[0], "a", nullptr);
        ar.serialize(values[1], "ab", nullptr);
        ar.serialize(values[2], "abc", nullptr);
        ar.serialize(values[3], "abcd", nullptr);
        ar.serialize(values[4], "abcde", nullptr);
        ar.serialize(values[5], "abcdef", nullptr);
        ar.serialize(values[6], "abcdefg", nullptr);
        ar.serialize(values[7], "abcdefgh", nullptr);
        ar.serialize(values[8], "abcdefghi", nullptr);
        ar.serialize(values[9], "abcdefghij", nullptr);
        ar.serialize(values[10], "abcdefghijk", nullptr);
        ar.serialize(values[11], "abcdefghijkl", nullptr);
        ar.serialize(values[12], "abcdefghijklm", nullptr);
        ar.serialize(list, "list", nullptr);
        ar.closeBlock("b");
    });
    std::string expected = "b = {\r\n";
    for (int i = 0; i < 13; ++i)
        expected += "\t" + names[i] + " = " + std::to_string(i + 1) + ";\r\n";
    expected += "\tlist = {\r\n\t\t1;\r\n\t\t7\r\n\t};\r\n};\r\n";
    EXPECT_EQ(literal, expected);
    const std::string other = writtenText([&](XPrmOArchive& ar) {
        ar.openBlock("b", nullptr, "B");
        for (int i = 0; i < 13; ++i)
            ar.serialize(values[i], names[i].c_str(), nullptr);
        ar.serialize(list, listName.c_str(), nullptr);
        ar.closeBlock("b");
    });
    EXPECT_EQ(other, expected);
}

TEST(XPrmOArchiveDeathTest, ForbiddenCharacterInKeyEndsTheProgram)
{
    const std::string longKey = std::string(70, 'k') + ".";
    for (const char* key : {"a.b", "Тень"_cp1251, "a/b", longKey.c_str()}) {
        int value = 1;
        EXPECT_EXIT(writtenText([&](XPrmOArchive& ar) { ar.serialize(value, key, nullptr); }),
                    testing::ExitedWithCode(1), "Недопустимый символ в имени скриптов: ");
    }
    // Blanks and the other ASCII punctuation are allowed.
    int value = 1;
    EXPECT_EQ(writtenText([&](XPrmOArchive& ar) { ar.serialize(value, "a b-c:d", nullptr); }), "a b-c:d = 1;\r\n");
}

TEST(XPrmOArchive, UnbalancedCloseIsReportedAndWrittenAsItComes)
{
    testing_support::RecordingResponder responder({platform::MessageAnswer::retry});
    const std::string text = writtenText([](XPrmOArchive& ar) { ar.closeBlock("x"); });
    EXPECT_EQ(text, "};\r\n");
    ASSERT_FALSE(responder.requests().empty());
    EXPECT_NE(responder.requests()[0].text.find("Trying to pop element from empty stack!"), std::string::npos);
}

}  // namespace
