// Tests of code page texts: compile-time 1251 literals, decoding every byte,
// and other code pages.
#include "Platform/System/CodePage1251.h"
#include "Platform/System/TextCodec.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <string>

namespace {

std::string systemDecode(std::string in)
{
    iconv_t converter = iconv_open("UTF-8", "CP1251");
    char out[16] = {};
    char* from = in.data();
    char* to = out;
    std::size_t inLeft = in.size(), outLeft = sizeof out;
    iconv(converter, &from, &inLeft, &to, &outLeft);
    iconv_close(converter);
    return std::string(out, sizeof out - outLeft);
}

TEST(CodePage1251, LiteralsAreCodePageBytesAtCompileTime)
{
    constexpr const char* text = "Ёж, №1 «тест»"_cp1251;
    EXPECT_EQ(std::string(text), "\xA8\xE6, \xB9" "1 \xAB\xF2\xE5\xF1\xF2\xBB");
    static_assert("Язык"_cp1251[0] == '\xDF');
    EXPECT_STREQ("plain ASCII"_cp1251, "plain ASCII");
}

TEST(CodePage1251, EveryByteDecodesAsTheSystemConverterDoes)
{
    for (int byte = 1; byte < 256; ++byte) {
        if (byte == 0x98)
            continue;  // no character
        const std::string one(1, static_cast<char>(byte));
        const std::string utf8 = platform::decodeToUtf8(one, 1251);
        EXPECT_EQ(utf8, systemDecode(one)) << byte;
        EXPECT_EQ(platform::encodeFromUtf8(utf8, 1251), one) << byte;
    }
}

TEST(TextCodec, OtherCodePagesGoThroughTheSystemConverters)
{
    EXPECT_EQ(platform::decodeToUtf8("\xC4pfel", 1252), "Äpfel");
    EXPECT_EQ(platform::encodeFromUtf8("Äpfel", 1252), "\xC4pfel");
    EXPECT_EQ(platform::decodeToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2", 1251), "Привет");
    EXPECT_EQ(platform::encodeFromUtf8("Привет ✓", 1251), "\xCF\xF0\xE8\xE2\xE5\xF2 ?");
}

}  // namespace
