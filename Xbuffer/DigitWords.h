#pragma once
// Decimal digits read eight at a time from one little-endian word of text:
// a number's length and value without a loop over its digits, whose count
// varies from number to number.

#include <bit>
#include <cstdint>
#include <cstring>

namespace xbuffer {

inline constexpr bool readsDigitWords = std::endian::native == std::endian::little;

// The eight bytes at text, each digit's byte turned into its value.
inline std::uint64_t digitValues(const char* text)
{
    std::uint64_t word;
    std::memcpy(&word, text, sizeof word);
    return word ^ 0x3030303030303030ULL;
}

// How many digits the eight bytes begin with, from 0 to 8.
inline int leadingDigits(std::uint64_t values)
{
    constexpr std::uint64_t everyByte = 0x0101010101010101ULL;
    // The high bit of each byte whose value is 10 or more: not a digit.
    const std::uint64_t others =
        (((values & (everyByte * 0x7F)) + everyByte * (0x80 - 10)) | values) & (everyByte * 0x80);
    return std::countr_zero(others) / 8;
}

// The number the first count digits make, for a count from 1 to 8.
inline std::uint64_t digitsNumber(std::uint64_t values, int count)
{
    values <<= 64 - 8 * count;  // the digits to the top, zeros before them
    values = values * 10 + (values >> 8);  // each even byte: two digits
    constexpr std::uint64_t pairs = 0x000000FF000000FF;
    return ((values & pairs) * (100 + (1000000ULL << 32)) + ((values >> 16) & pairs) * (1 + (10000ULL << 32))) >> 32;
}

// The value of the digit at place (0 to 7).
inline int digitAt(std::uint64_t values, int place) { return static_cast<int>(values >> (8 * place) & 0xFF); }

}  // namespace xbuffer
