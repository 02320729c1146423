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

// The decimal exponent of a magnitude from 0.1 up to 10^15, -1 below 1: the
// binary exponent gives it or one less (1233 / 4096 is just below log10(2)),
// and one comparison with an exact power of ten tells which.
int decimalExponent(double magnitude)
{
    const int binaryExponent = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
    const int estimate = std::max((binaryExponent * 1233) >> 12, -1);
    return magnitude >= powersOfTen[estimate + 1] ? estimate + 1 : estimate;
}

constexpr std::uint32_t integerPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The eight decimal digits of a value below 10^8 as the bytes 0 to 9 of one
// word, the first digit in the lowest byte: the word is split into two lanes
// of four digits, four of two and eight of one, each split dividing every
// lane at once by a multiplication.
static_assert(std::endian::native == std::endian::little);

std::uint64_t eightDigits(std::uint32_t value)
{
    const std::uint64_t high = value / 10000;
    std::uint64_t lanes = high | (value - high * 10000) << 32;
    std::uint64_t tops = (lanes * 10486 >> 20) & 0x0000007f0000007f;  // x * 10486 >> 20 is x / 100 below 10000
    lanes = tops | (lanes - tops * 100) << 16;
    tops = (lanes * 103 >> 10) & 0x000f000f000f000f;  // x * 103 >> 10 is x / 10 below 100
    return tops | (lanes - tops * 10) << 8;
}

// The positional texts without the digit strings of the general way: a
// value of at least 0.1 and below 10^digits whose double is the nearest to a
// decimal of digits significant digits is that decimal. Gives 0 when the
// value needs the general way.
int formatPositional(double value, int digits, char* out)
{
    // The digits of a word at most; more are rare and go the general way.
    if (digits > 8)
        return 0;
    const bool negative = std::signbit(value);
    const double magnitude = negative ? -value : value;
    if (magnitude == 0) {
        if (negative)
            *out++ = '-';
        std::memcpy(out, "0.", 3);
        return negative ? 3 : 2;
    }
    if (!(magnitude >= 0.1 && magnitude < powersOfTen[digits]))
        return 0;
    const int exponent = decimalExponent(magnitude);
    // Any rounding of the scaled value will do: the check below takes only
    // a decimal whose nearest double is the value.
    const double scale = powersOfTen[digits - 1 - exponent];
    const auto scaled = static_cast<std::uint32_t>(magnitude * scale + 0.5);
    if (scaled < integerPowersOfTen[digits - 1] || scaled >= integerPowersOfTen[digits] ||
        static_cast<double>(scaled) / scale != magnitude)
        return 0;

    // The digits as one word: the first in the lowest byte, zero bytes after
    // the last. The zeros that end the digits after the point go; the point
    // stays.
    const std::uint64_t digitBytes = eightDigits(scaled) >> 8 * (8 - digits);
    const std::uint64_t text = digitBytes + 0x3030303030303030;
    const int integerDigits = exponent + 1;
    const int trailingZeros = std::countl_zero(digitBytes) / 8 - (8 - digits);
    const int kept = std::max(digits - trailingZeros, integerDigits);
    // Whole words are stored, never read back: the text is longer than it
    // looks only in the scratch beyond its end.
    char* at = out;
    if (negative)
        *at++ = '-';
    if (integerDigits == 0) {
        std::memcpy(at, "0.", 2);
        std::memcpy(at + 2, &text, 8);
        at += 2 + kept;
    } else if (integerDigits == digits) {
        std::memcpy(at, &text, 8);
        at += digits;
    } else {
        const std::uint64_t fraction = text >> 8 * integerDigits;
        std::memcpy(at, &text, 8);
        at[integerDigits] = '.';
        std::memcpy(at + integerDigits + 1, &fraction, 8);
        at += kept + 1;
    }
    *at = '\0';
    return static_cast<int>(at - out);
}

}  // namespace

int formatSignificant(double value, int digits, char* out)
{
    digits = std::clamp(digits, 1, maxDigits);
    if (const int length = formatPositional(value, digits, out))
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
