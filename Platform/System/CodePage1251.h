#pragma once
// Code page 1251, the code page of every Russian text of the system. Sources
// are UTF-8; a literal written "Текст"_cp1251 is turned into its code page
// 1251 bytes at compile time, with any C++20 compiler.

#include <cstddef>

namespace platform {

// The Unicode characters of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are
// U+0410 to U+044F in order. Byte 0x98 has no character.
inline constexpr char16_t cp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr char32_t cp1251ToUnicode(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return 0x0410 + (byte - 0xC0);
    return cp1251High[byte - 0x80];
}

// The byte of a character, or -1 when code page 1251 has none.
constexpr int unicodeToCp1251(char32_t character)
{
    if (character < 0x80)
        return static_cast<int>(character);
    if (character >= 0x0410 && character <= 0x044F)
        return static_cast<int>(0xC0 + (character - 0x0410));
    for (int i = 0; i < 64; ++i)
        if (cp1251High[i] == character && character != 0xFFFD)
            return 0x80 + i;
    return -1;
}

// A UTF-8 source literal held as its code page 1251 bytes.
template <std::size_t N>
struct Cp1251Literal {
    char bytes[N]{};

    consteval Cp1251Literal(const char (&utf8)[N])
    {
        std::size_t out = 0;
        for (std::size_t in = 0; in + 1 < N;) {
            const auto lead = static_cast<unsigned char>(utf8[in]);
            const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            char32_t character = length == 1 ? lead : lead & (0x3F >> (length - 1));
            for (int k = 1; k < length; ++k)
                character = (character << 6) | (static_cast<unsigned char>(utf8[in + k]) & 0x3F);
            const int byte = unicodeToCp1251(character);
            if (byte < 0)
                throw "character not in code page 1251";
            bytes[out++] = static_cast<char>(byte);
            in += static_cast<std::size_t>(length);
        }
    }
};

}  // namespace platform

template <platform::Cp1251Literal literal>
constexpr const char* operator""_cp1251()
{
    return literal.bytes;
}
