#pragma once
// The fast paths' scans of text: eight bytes at a time in a 64-bit word, or
// sixteen with SSE2, for digits, tabs, line breaks, identifiers and the
// bytes that end or escape a quoted text. The format itself, and the plain
// byte loops, are in XPrmCharacters.h.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xprm {

// Text read eight bytes at a time as a little-endian word: the first byte
// of the text is the word's lowest.
inline constexpr std::uint64_t everyByte = 0x0101010101010101ULL;

// The high bit of each byte below limit (at most 128). Bytes after the first
// one found may be marked wrongly; the first one is always right.
constexpr std::uint64_t bytesBelow(std::uint64_t word, unsigned limit)
{
    return (word - everyByte * limit) & ~word & everyByte * 0x80;
}

// The high bit of each byte equal to byte, with the same proviso.
constexpr std::uint64_t bytesEqual(std::uint64_t word, char byte)
{
    return bytesBelow(word ^ (everyByte * static_cast<unsigned char>(byte)), 1);
}

// The high bit of each byte below limit (at most 128), every one of them
// rightly: no carry crosses a byte. One more step than bytesBelow.
constexpr std::uint64_t everyByteBelow(std::uint64_t word, unsigned limit)
{
    constexpr std::uint64_t low = everyByte * 0x7F;
    return ~(((word & low) + everyByte * (0x80 - limit)) | word) & (everyByte * 0x80);
}

// The high bit of each byte equal to byte, every one of them rightly.
constexpr std::uint64_t everyByteEqual(std::uint64_t word, char byte)
{
    return everyByteBelow(word ^ (everyByte * static_cast<unsigned char>(byte)), 1);
}

// Decimal digits read from one word of text: a number's length and value
// without a loop over its digits, whose count varies from number to number.
inline constexpr bool readsDigitWords = std::endian::native == std::endian::little;

// The eight bytes at text, each digit's byte turned into its value.
inline std::uint64_t digitValues(const char* text)
{
    std::uint64_t word;
    std::memcpy(&word, text, sizeof word);
    return word ^ (everyByte * '0');
}

// How many digits the eight bytes begin with, from 0 to 8.
inline int leadingDigits(std::uint64_t values)
{
    // The high bit of each byte whose value is 10 or more: not a digit.
    const std::uint64_t others =
        (((values & (everyByte * 0x7F)) + everyByte * (0x80 - 10)) | values) & (everyByte * 0x80);
    return std::countr_zero(others) / 8;
}

// Which of the sixteen bytes at text are decimal digits: bit i for byte i.
// One load tells where a number's digits end and where those after a point do.
inline unsigned digitBits(const char* text)
{
#if defined(__SSE2__)
    // The bytes moved so that '0' is the least signed byte: the digits are
    // then the ten least.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    const __m128i moved = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>('0' - 128)));
    const __m128i digits = _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(-128 + 10)));
    return static_cast<unsigned>(_mm_movemask_epi8(digits));
#else
    unsigned bits = 0;
    for (unsigned i = 0; i < 16; ++i)
        bits |= static_cast<unsigned>(text[i] >= '0' && text[i] <= '9') << i;
    return bits;
#endif
}

// The number the first count digits make, for a count from 1 to 8.
inline std::uint64_t digitsNumber(std::uint64_t values, int count)
{
    values <<= 64 - 8 * count;  // the digits to the top, zeros before them
    values = values * 10 + (values >> 8);  // each even byte: two digits
    constexpr std::uint64_t pairs = 0x000000FF000000FF;
    return ((values & pairs) * (100 + (1000000ULL << 32)) + ((values >> 16) & pairs) * (1 + (10000ULL << 32))) >> 32;
}

// How many of the eight bytes at p are tabs before any other byte: the
// writer's indentation.
inline int leadingTabs(const char* p)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        word ^= everyByte * '\t';
        return word ? std::countr_zero(word) / 8 : static_cast<int>(sizeof word);
    }
    int count = 0;
    while (count < 8 && p[count] == '\t')
        ++count;
    return count;
}

// Whether the size bytes at a and b are the same. The short identifiers a
// text mostly holds are compared as two words that overlap.
template <class Word>
bool sameWords(const char* a, const char* b, std::size_t size)
{
    Word a0, a1, b0, b1;
    std::memcpy(&a0, a, sizeof(Word));
    std::memcpy(&b0, b, sizeof(Word));
    std::memcpy(&a1, a + size - sizeof(Word), sizeof(Word));
    std::memcpy(&b1, b + size - sizeof(Word), sizeof(Word));
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}
inline bool sameBytes(const char* a, const char* b, std::size_t size)
{
    if (size > 16)
        return std::memcmp(a, b, size) == 0;
    if (size >= 8)
        return sameWords<std::uint64_t>(a, b, size);
    if (size >= 4)
        return sameWords<std::uint32_t>(a, b, size);
    return size == 0 || (a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1]);
}

// Whether the text at p begins with the writer's line break, tested as one pair.
inline bool isLineBreak(const char* p)
{
    std::uint16_t pair;
    std::memcpy(&pair, p, sizeof pair);
    return pair == std::bit_cast<std::uint16_t>(std::array<char, 2>{'\r', '\n'});
}

// The bytes that end or escape a quoted text ('"', '\\' and the zero that
// ends the text) are searched a block at a time: 16 bytes with SSE2, else a
// 64-bit word on a little-endian machine, else a byte at a time.
#if defined(__SSE2__)
inline constexpr std::size_t quotedSearchBlock = 16;
#elif defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
inline constexpr std::size_t quotedSearchBlock = 8;
#else
inline constexpr std::size_t quotedSearchBlock = 0;
#endif

// The bytes of the block at p that end or escape a quoted text: bit i for
// byte i, every one of them marked.
inline unsigned quotedStops(const char* p)
{
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i stops =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
    return static_cast<unsigned>(_mm_movemask_epi8(stops));
#else
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t stops = everyByteBelow(word, 1) | everyByteEqual(word, '"') | everyByteEqual(word, '\\');
    // Each byte's high bit gathered into the top byte, byte i to bit i.
    return static_cast<unsigned>(((stops >> 7) * 0x0102040810204080ULL) >> 56);
#endif
}

// The first byte from p on that ends or escapes a quoted text; textEnd is
// where the text's zero is: no block is read past it.
inline const char* quotedStop(const char* p, const char* textEnd)
{
    if constexpr (quotedSearchBlock != 0) {
        for (; textEnd - p >= static_cast<std::ptrdiff_t>(quotedSearchBlock); p += quotedSearchBlock)
            if (const unsigned stops = quotedStops(p))
                return p + std::countr_zero(stops);
    }
    while (*p && *p != '"' && *p != '\\')
        ++p;
    return p;
}

}  // namespace xprm
