#include "Xbuffer/NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

int formatSignificant(double value, int digits, char* out)
{
    digits = std::clamp(digits, 1, maxDigits);
    // The scientific form rounds correctly and tells the exponent after
    // rounding; to_chars gives the same digits as printf, many times faster.
    char scientific[80];
    const char* e = nullptr;
    if (std::isfinite(value)) {
        const std::to_chars_result result =
            std::to_chars(scientific, scientific + sizeof scientific - 1, value, std::chars_format::scientific, digits - 1);
        *result.ptr = '\0';
        e = std::strchr(scientific, 'e');
    } else {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
    }
    if (!e) {  // inf or nan
        const int length = static_cast<int>(std::strlen(scientific));
        std::memcpy(out, scientific, static_cast<std::size_t>(length) + 1);
        return length;
    }
    const bool negative = scientific[0] == '-';
    // The significant digits, without sign and point.
    char mantissa[maxDigits + 1];
    int count = 0;
    for (const char* p = scientific + (negative ? 1 : 0); p < e; ++p)
        if (isDigit(*p))
            mantissa[count++] = *p;
    int exponent = std::atoi(e + 1);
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

double readDecimal(const char* text, std::size_t length, std::size_t& used)
{
    std::size_t i = 0;
    used = 0;
    while (i < length && isBlank(text[i]))
        ++i;
    const bool negative = i < length && text[i] == '-';
    if (negative)
        ++i;
    double value = 0;
    bool anyDigit = false;
    for (; i < length && isDigit(text[i]); ++i, anyDigit = true)
        value = value * 10 + (text[i] - '0');
    if (i < length && text[i] == '.') {
        std::size_t j = i + 1;
        double scale = 0.1;
        for (; j < length && isDigit(text[j]); ++j, anyDigit = true) {
            value += (text[j] - '0') * scale;
            scale *= 0.1;
        }
        if (anyDigit)
            i = j;
    }
    if (!anyDigit)
        return 0;
    if (i < length && (text[i] == 'D' || text[i] == 'E' || text[i] == 'd' || text[i] == 'e')) {
        std::size_t j = i + 1;
        const bool negativeExponent = j < length && text[j] == '-';
        if (j < length && (text[j] == '-' || text[j] == '+'))
            ++j;
        if (j < length && isDigit(text[j])) {
            int exponent = 0;
            for (; j < length && isDigit(text[j]); ++j)
                exponent = std::min(exponent * 10 + (text[j] - '0'), 100000);
            value *= powerOfTen(negativeExponent ? -exponent : exponent);
            i = j;
        }
    }
    used = i;
    return negative ? -value : value;
}

}  // namespace xbuffer
