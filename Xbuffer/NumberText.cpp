// Writing floating-point numbers with a given number of significant digits, and
// reading decimal numbers, as the parameter files hold them.
#include "Xbuffer/NumberText.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>

namespace xbuffer {
namespace {

constexpr int maxDigits = 40;  // keeps every text within the 64-byte scratch

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Removes the zeros that end the digits after the decimal point of
// text[begin..end); returns the new end.
int dropTrailingZeros(char* text, int begin, int end)
{
    const char* point = static_cast<const char*>(std::memchr(text + begin, '.', static_cast<std::size_t>(end - begin)));
    if (!point)
        return end;
    while (end > begin && text[end - 1] == '0')
        --end;
    return end;
}

double powerOfTen(int exponent)
{
    // Repeated squaring, then the reciprocal for a negative exponent, as the
    // game's reader does.
    unsigned n = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    double base = 10.0;
    double result = 1.0;
    while (n) {
        if (n & 1)
            result *= base;
        base *= base;
        n >>= 1;
    }
    return exponent < 0 ? 1.0 / result : result;
}

}  // namespace

namespace {

constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The decimal exponent of a magnitude from 0.1 up to 2^27, -1 below 1. Each
// binary exponent spans at most one power of ten, so a table by binary
// exponent holds the decimal exponent at the binade's lower end and the
// power of ten above it, which one comparison tells the magnitude is short
// of or not.
constexpr int lowestBinaryExponent = -4;  // 2^-4 < 0.1
constexpr int binaryExponentCount = 27 - lowestBinaryExponent;

struct DecimalExponentTable {
    double nextPower[binaryExponentCount];
    int exponent[binaryExponentCount];
};

constexpr DecimalExponentTable decimalExponentTable = [] {
    DecimalExponentTable table{};
    for (int i = 0; i < binaryExponentCount; ++i) {
        // 1233 / 4096 is just below log10(2): the floor of the binary
        // exponent times log10(2) over this range.
        table.exponent[i] = std::max(((lowestBinaryExponent + i) * 1233) >> 12, -1);
        table.nextPower[i] = powersOfTen[table.exponent[i] + 1];
    }
    return table;
}();

int decimalExponent(std::uint64_t magnitudeBits, double magnitude)
{
    const std::uint64_t index = (magnitudeBits >> 52) - (1023 + lowestBinaryExponent);
    return decimalExponentTable.exponent[index] + (magnitude >= decimalExponentTable.nextPower[index]);
}

constexpr std::uint32_t integerPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The decimal digits of a number as the bytes 0 to 9 of one word, the first
// digit in the lowest byte. The quotients by powers of 100, each one
// multiplication from the number and so found side by side, give its pairs
// of digits as 16-bit lanes, and one more multiplication splits every lane
// at once. The lanes are put together as one sum of products, which wraps
// below 2^64 to the lanes' value.
static_assert(std::endian::native == std::endian::little);

[[gnu::always_inline]] inline std::uint64_t splitPairs(std::uint64_t pairs)
{
    const std::uint64_t tens = (pairs * 103 >> 10) & 0x000f000f000f000f;  // x * 103 >> 10 is x / 10 below 100
    return (pairs << 8) + tens * (1 - (10 << 8));  // tens | (pairs - 10 * tens) << 8
}

// The six digits of a value below 10^6.
[[gnu::always_inline]] inline std::uint64_t sixDigits(std::uint32_t value)
{
    const std::uint64_t tenThousands = value / 10000;
    const std::uint64_t hundreds = value / 100;
    // tenThousands | (hundreds - 100 * tenThousands) << 16 | (value - 100 * hundreds) << 32
    return splitPairs((std::uint64_t{value} << 32) + hundreds * ((1ULL << 16) - (100ULL << 32)) +
                      tenThousands * (1 - (100ULL << 16)));
}

// The eight digits of a value below 10^8.
[[gnu::always_inline]] inline std::uint64_t eightDigits(std::uint32_t value)
{
    const std::uint64_t millions = value / 1000000;
    const std::uint64_t tenThousands = value / 10000;
    const std::uint64_t hundreds = value / 100;
    return splitPairs((std::uint64_t{value} << 48) + hundreds * ((1ULL << 32) - (100ULL << 48)) +
                      tenThousands * ((1ULL << 16) - (100ULL << 32)) + millions * (1 - (100ULL << 16)));
}

// The text of at most 6 digits, "0." before them below 1, fits in one word,
// built without branches, which the values of a record would mispredict:
// below 1 the digits are shifted behind a zero digit, and the point goes
// after the whole part. Returns the length.
[[gnu::always_inline]] inline int placeInOneWord(std::uint64_t digitBytes, int integerDigits, int digits, char* at)
{
    const int belowOne = integerDigits == 0;
    const std::uint64_t shownDigits = digitBytes << 8 * belowOne;
    const int wholeLength = integerDigits + belowOne;
    const std::uint64_t pointByte = std::uint64_t{1} << 8 * wholeLength;
    const std::uint64_t text = shownDigits + 0x3030303030303030;
    const std::uint64_t fraction = text & (0 - pointByte);
    const std::uint64_t withPoint = (text - fraction) + pointByte * '.' + (fraction << 8);
    // The zeros that end the digits after the point go, the point stays,
    // but a text of digits whole digits has none. A mark in the last whole
    // digit's byte keeps the whole part; "| 1" tells the compiler that the
    // word is never 0.
    const int significantLength = (std::bit_width(shownDigits | pointByte >> 8 | 1) + 7) / 8;
    const int length = significantLength + (integerDigits != digits);
    // The whole word is stored, never read back: the text is longer than it
    // looks only in the scratch beyond its end.
    std::memcpy(at, &withPoint, 8);
    at[length] = '\0';
    return length;
}

// The text of 7 or 8 digits: the whole part, the point and the fraction,
// stored as whole words.
int placeInTwoWords(std::uint64_t digitBytes, int integerDigits, int digits, char* at)
{
    const std::uint64_t text = digitBytes + 0x3030303030303030;
    const int kept = std::max(static_cast<int>(std::bit_width(digitBytes | 1) + 7) / 8, integerDigits);
    if (integerDigits == 0) {
        std::memcpy(at, "0.", 2);
        std::memcpy(at + 2, &text, 8);
        at[2 + kept] = '\0';
        return 2 + kept;
    }
    std::memcpy(at, &text, 8);
    if (integerDigits == digits) {
        at[digits] = '\0';
        return digits;
    }
    const std::uint64_t fraction = text >> 8 * integerDigits;
    at[integerDigits] = '.';
    std::memcpy(at + integerDigits + 1, &fraction, 8);
    at[kept + 1] = '\0';
    return kept + 1;
}

// The positional texts without the digit strings of the general way: a
// value of at least 0.1 and below 10^digits whose double is the nearest to a
// decimal of digits significant digits is that decimal. Gives 0 when the
// value needs the general way. Inlined so that the writer's 6 digits make
// the tables' entries and the shifts constants.
[[gnu::always_inline]] inline int formatPositional(double value, int digits, char* out)
{
    // The digits of a word at most; more are rare and go the general way.
    if (digits > 8)
        return 0;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = bits >> 63;
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 0.1 && magnitude < powersOfTen[digits])) {
        if (magnitude != 0)
            return 0;
        if (negative)
            *out++ = '-';
        std::memcpy(out, "0.", 3);
        return negative ? 3 : 2;
    }
    const int exponent = decimalExponent(bits & ~(std::uint64_t{1} << 63), magnitude);
    const double scale = powersOfTen[digits - 1 - exponent];
    const double product = magnitude * scale;
    // A product that is exact and whole makes the value that decimal of
    // digits digits, so the division below would give the value exactly and
    // is skipped. The product is exact when it needs no more than a double's
    // 53 bits: a scale of at most 10^8 = 5^8 * 2^8 adds at most 19 bits
    // (5^8 < 2^19) to a significand whose lowest 19 bits are zero, as every
    // float's are. The product is at most 10^8, so within an int32_t, whose
    // conversions are the shortest.
    auto scaled = static_cast<std::uint32_t>(static_cast<std::int32_t>(product));
    if ((bits & 0x7ffff) != 0 || static_cast<double>(static_cast<std::int32_t>(scaled)) != product) {
        // Any rounding of the scaled value will do: the check takes only a
        // decimal whose nearest double is the value.
        scaled = static_cast<std::uint32_t>(product + 0.5);
        if (scaled < integerPowersOfTen[digits - 1] || scaled >= integerPowersOfTen[digits] ||
            static_cast<double>(scaled) / scale != magnitude)
            return 0;
    }
    // The digits as one word: the first in the lowest byte, zero bytes after
    // the last.
    const std::uint64_t digitBytes =
        digits <= 6 ? sixDigits(scaled) >> 8 * (6 - digits) : eightDigits(scaled) >> 8 * (8 - digits);
    const int integerDigits = exponent + 1;
    out[0] = '-';
    char* at = out + negative;
    return negative + (digits <= 6 ? placeInOneWord(digitBytes, integerDigits, digits, at)
                                   : placeInTwoWords(digitBytes, integerDigits, digits, at));
}

// Other counts of digits than the writer's, apart, so that the writer's way
// saves no registers for them.
[[gnu::noinline]] int formatWithOtherDigits(double value, int digits, char* out)
{
    if (const int length = formatPositional(value, std::clamp(digits, 1, maxDigits), out))
        return length;
    return formatSignificantGeneral(value, digits, out);
}

}  // namespace

int formatSignificant(double value, int digits, char* out)
{
    if (digits != 6)
        return formatWithOtherDigits(value, digits, out);
    // The writer's 6 digits by a copy of the shortcut with them constant.
    if (const int length = formatPositional(value, 6, out))
        return length;
    return formatSignificantGeneral(value, digits, out);
}

int formatSignificantGeneral(double value, int digits, char* out)
{
    digits = std::clamp(digits, 1, maxDigits);
    // The significant digits rounded to digits places, without sign and
    // point, and the decimal exponent after rounding.
    char mantissa[maxDigits + 1];
    int count = 0;
    int exponent = 0;
    bool negative = false;
    if (!std::isfinite(value)) {
        char text[80];
        const int length = std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        std::memcpy(out, text, static_cast<std::size_t>(length) + 1);
        return length;
    }
    // The shortest text that reads back as value: when it has no more than
    // digits digits, rounding to digits places gives the same digits padded
    // with zeros, and the shortest form is several times cheaper to make.
    // Otherwise the scientific form with digits - 1 places rounds correctly.
    char scientific[80];
    std::to_chars_result result = std::to_chars(scientific, scientific + sizeof scientific, value,
                                                std::chars_format::scientific);
    for (int pass = 0; pass < 2; ++pass) {
        const char* e = std::find(scientific, result.ptr, 'e');
        negative = scientific[0] == '-';
        count = 0;
        for (const char* p = scientific + (negative ? 1 : 0); p < e && count <= digits; ++p)
            if (isDigit(*p))
                mantissa[count++] = *p;
        if (count <= digits) {
            // The exponent is a sign and at least two digits.
            exponent = 0;
            for (const char* p = e + 2; p < result.ptr; ++p)
                exponent = exponent * 10 + (*p - '0');
            if (e[1] == '-')
                exponent = -exponent;
            break;
        }
        result = std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific,
                               digits - 1);
    }
    while (count < digits)
        mantissa[count++] = '0';
    if (value == 0)
        exponent = -1;

    int n = 0;
    if (negative)
        out[n++] = '-';
    const int digitsBegin = n;
    if (exponent < -1 || exponent >= digits) {
        out[n++] = mantissa[0];
        out[n++] = '.';
        for (int i = 1; i < count; ++i)
            out[n++] = mantissa[i];
        n = dropTrailingZeros(out, digitsBegin, n);
        const int magnitude = exponent < 0 ? -exponent : exponent;
        out[n++] = 'e';
        out[n++] = exponent < 0 ? '-' : '+';
        out[n++] = static_cast<char>('0' + magnitude / 100);
        out[n++] = static_cast<char>('0' + magnitude / 10 % 10);
        out[n++] = static_cast<char>('0' + magnitude % 10);
        out[n] = '\0';
        return n;
    }
    if (exponent < 0) {  // exponent -1: "0." then every digit
        out[n++] = '0';
        out[n++] = '.';
        for (int i = 0; i < count; ++i)
            out[n++] = value == 0 ? '0' : mantissa[i];
    } else {
        for (int i = 0; i <= exponent; ++i)
            out[n++] = mantissa[i];
        if (exponent + 1 < count) {
            out[n++] = '.';
            for (int i = exponent + 1; i < count; ++i)
                out[n++] = mantissa[i];
        }
    }
    n = dropTrailingZeros(out, digitsBegin, n);
    out[n] = '\0';
    return n;
}

namespace {

// The decimal reader over the text before the first index that inText
// refuses. Both readers below share it, so that they read alike.
template <class InText>
double readDecimalWhile(const char* text, InText inText, std::size_t& used)
{
    std::size_t i = 0;
    used = 0;
    while (inText(i) && isBlank(text[i]))
        ++i;
    const bool negative = inText(i) && text[i] == '-';
    if (negative)
        ++i;
    double value = 0;
    bool anyDigit = false;
    for (; inText(i) && isDigit(text[i]); ++i, anyDigit = true)
        value = value * 10 + (text[i] - '0');
    if (inText(i) && text[i] == '.') {
        std::size_t j = i + 1;
        double scale = 0.1;
        for (; inText(j) && isDigit(text[j]); ++j, anyDigit = true) {
            value += (text[j] - '0') * scale;
            scale *= 0.1;
        }
        if (anyDigit)
            i = j;
    }
    if (!anyDigit)
        return 0;
    if (inText(i) && (text[i] == 'D' || text[i] == 'E' || text[i] == 'd' || text[i] == 'e')) {
        std::size_t j = i + 1;
        const bool negativeExponent = inText(j) && text[j] == '-';
        if (inText(j) && (text[j] == '-' || text[j] == '+'))
            ++j;
        if (inText(j) && isDigit(text[j])) {
            int exponent = 0;
            for (; inText(j) && isDigit(text[j]); ++j)
                exponent = std::min(exponent * 10 + (text[j] - '0'), 100000);
            value *= powerOfTen(negativeExponent ? -exponent : exponent);
            i = j;
        }
    }
    used = i;
    return negative ? -value : value;
}

}  // namespace

double readDecimal(const char* text, std::size_t length, std::size_t& used)
{
    return readDecimalWhile(text, [length](std::size_t i) { return i < length; }, used);
}

double readTerminatedDecimal(const char* text, std::size_t& used)
{
    // No rule takes a zero byte, so the zero after the text ends it.
    return readDecimalWhile(text, [](std::size_t) { return true; }, used);
}

}  // namespace xbuffer
