// The number texts of the buffer: the floating-point text of the parameter
// files, integer conversions and the readers, as one table.

#include "Xbuffer/NumberText.h"
#include "Xbuffer/Xbcore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>
#include <functional>
#include <string>
#include <string_view>

namespace {

struct NumberCase {
    const char* what;
    std::function<std::string()> produce;
    std::string expected;
};

std::string written(double value, int digits = 6)
{
    XBuffer buffer(64, true);
    buffer.setDigits(digits);
    buffer.appendNumber(value);
    return buffer.c_str();
}

template <class T>
std::string readBack(const char* text, T first = T{})
{
    XBuffer buffer(64, true);
    buffer.append(text);
    buffer.setPosition(0);
    T value = first;
    buffer.readNumber(value);
    return std::to_string(value) + " @" + std::to_string(buffer.position());
}

const NumberCase numberCases[] = {
    // The floating-point text with 6 significant digits.
    {"0", [] { return written(0); }, "0."},
    {"1", [] { return written(1); }, "1."},
    {"10", [] { return written(10); }, "10."},
    {"0.5", [] { return written(0.5); }, "0.5"},
    {"0.25", [] { return written(0.25); }, "0.25"},
    {"0.05", [] { return written(0.05); }, "5.e-002"},
    {"0.001", [] { return written(0.001); }, "1.e-003"},
    {"12345.6", [] { return written(12345.6); }, "12345.6"},
    {"123456", [] { return written(123456); }, "123456"},
    {"1234567", [] { return written(1234567); }, "1.23457e+006"},
    {"1000000", [] { return written(1000000); }, "1.e+006"},
    {"-2.5", [] { return written(-2.5); }, "-2.5"},
    {"rounding carries into the exponent", [] { return written(999999.5); }, "1.e+006"},
    {"float widened to double", [] { return written(static_cast<float>(0.1)); }, "0.1"},
    {"8 digits by default", [] { XBuffer b(64, true); b.appendNumber(1.0 / 3); return std::string(b.c_str()); },
     "0.33333333"},
    {"2 digits", [] { return written(123.0, 2); }, "1.2e+002"},
    {"large exponent", [] { return written(1e300); }, "1.e+300"},
    // Integers, one after another in one buffer.
    {"int, unsigned char, float", [] {
         XBuffer b(64, true);
         b.appendNumber(-5).appendNumber(static_cast<unsigned char>(200)).appendNumber(0.5f);
         return std::string(b.c_str());
     }, "-52000.5"},
    {"char as a number", [] { XBuffer b(8, true); b.appendNumber('A'); return std::string(b.c_str()); }, "65"},
    {"signed char -128", [] { XBuffer b(8, true); b.appendNumber(static_cast<signed char>(-128)); return std::string(b.c_str()); }, "-128"},
    {"unsigned long max", [] { XBuffer b(8, true); b.appendNumber(~0UL); return std::string(b.c_str()); },
     "18446744073709551615"},
    {"long min", [] { XBuffer b(8, true); b.appendNumber(static_cast<long>(-9223372036854775807L - 1)); return std::string(b.c_str()); },
     "-9223372036854775808"},
    {"radix 16", [] { XBuffer b(8, true); b.setRadix(16); b.appendNumber(255); return std::string(b.c_str()); }, "ff"},
    // Reading integers: the base comes from the prefix, the width from the target.
    {"0x1F", [] { return readBack<int>("0x1F"); }, "31 @4"},
    {"010 is octal", [] { return readBack<int>("010"); }, "8 @3"},
    {"0X10", [] { return readBack<int>("0X10"); }, "16 @4"},
    {"blanks before", [] { return readBack<int>("  \t-42;"); }, "-42 @6"},
    {"stops at letters", [] { return readBack<int>("12abc"); }, "12 @2"},
    {"no number keeps the position", [] { return readBack<int>("abc", 7); }, "0 @0"},
    {"300 into unsigned char", [] { return readBack<unsigned char>("300"); }, "44 @3"},
    {"70000 into short", [] { return readBack<short>("70000"); }, "4464 @5"},
    {"-1 into unsigned int", [] { return readBack<unsigned int>("-1"); }, "4294967295 @2"},
    // The decimal reader.
    {"decimal", [] { return readBack<double>("2.5;"); }, "2.500000 @3"},
    {"negative with exponent", [] { return readBack<double>("-1.5e3"); }, "-1500.000000 @6"},
    {"D exponent", [] { return readBack<double>("1D2"); }, "100.000000 @3"},
    {"negative exponent", [] { return readBack<double>("5.e-002"); }, "0.050000 @7"},
    {"point first", [] { return readBack<double>(".5"); }, "0.500000 @2"},
    {"exponent without digits is left", [] { return readBack<double>("3e;"); }, "3.000000 @1"},
    {"no plus before the digits", [] { return readBack<double>("+3"); }, "0.000000 @0"},
    {"float target", [] { return readBack<float>("0.25"); }, "0.250000 @4"},
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.what; }

class NumberText : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, GivesTheExpectedText)
{
    EXPECT_EQ(GetParam().produce(), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Table, NumberText, testing::ValuesIn(numberCases));

TEST(NumberTextRoundTrip, EveryWrittenTextReadsBackWithinSixDigits)
{
    for (double magnitude = 1e-9; magnitude < 1e12; magnitude *= 1.37) {
        for (const double value : {magnitude, -magnitude, magnitude * 3.14159, 1 / magnitude}) {
            const std::string text = written(value);
            std::size_t used = 0;
            const double back = xbuffer::readDecimal(text.data(), text.size(), used);
            EXPECT_EQ(used, text.size()) << text;
            EXPECT_NEAR(back, value, std::fabs(value) * 5e-6) << text;
        }
    }
}

// The decimal reader's arithmetic, digit by digit in doubles, for texts of
// an optional '-', digits and an optional '.' with digits.
double digitByDigit(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    double value = 0;
    std::size_t i = negative;
    for (; i < text.size() && text[i] != '.'; ++i)
        value = value * 10 + (text[i] - '0');
    double scale = 0.1;
    for (++i; i < text.size(); ++i, scale *= 0.1)
        value += (text[i] - '0') * scale;
    return negative ? -value : value;
}

// However the reader sums the digits, it must give the very double of the
// digit-by-digit sum; the long whole parts are ones where rounding once, at
// the end, gives another double than rounding at each digit.
TEST(NumberTextDecimal, SumsAsDigitByDigit)
{
    for (const std::string text :
         {"0", "7", "-0.", "392.25", "3.14159", "0.000001", ".5", "999999999999999", "123456789012345.678",
          "1234567890123456", "9007199254740993", "92030920993190389", "235951006097486908.5", "8018639715332314491",
          "98765432109876543210.123", "-340282346638528859811704183484516925440.0"}) {
        std::size_t used = 0;
        const double read = xbuffer::readDecimal(text.data(), text.size(), used);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(digitByDigit(text))) << text;
        EXPECT_EQ(used, text.size()) << text;
    }
}

// The text reader's decimal reader stops at the text's zero instead of a
// length; on every text, and at every place the text may end, it must read
// what the bounded one reads.
TEST(NumberTextTerminated, ReadsAsTheBoundedReader)
{
    for (const std::string full : {"  -392.25;", "100.", "1.5e-3", "7D+2x", "-.5", ".", "-", "3e", "1e+", "e5", "12abc"}) {
        for (std::size_t end = 0; end <= full.size(); ++end) {
            const std::string text = full.substr(0, end);
            std::size_t boundedUsed = 99, terminatedUsed = 99;
            const double bounded = xbuffer::readDecimal(text.data(), text.size(), boundedUsed);
            const double terminated = xbuffer::readTerminatedDecimal(text.c_str(), terminatedUsed);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(terminated), std::bit_cast<std::uint64_t>(bounded)) << text;
            EXPECT_EQ(terminatedUsed, boundedUsed) << text;
        }
    }
}

// formatSignificant takes a shortcut for values with few digits; on every
// value and every count of digits it must give the general way's text.
TEST(NumberTextShortcut, AgreesWithTheGeneralWay)
{
    std::vector<double> values = {0.0, -0.0, 0.1, 0.09999999999999999, 0.1000000000000001, 1, 9.999995, 9.9999949999,
                                  99999.95, 99999.94999999, 999999.4, 999999.5, 999999.5000001, 1e5, 1e6, 1e15, 1e16,
                                  123456.5, 0.1234565, 0.12345649999, 1.0 / 3, 2.0 / 3, 0.3, 5e-324,
                                  std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(), 4503599627370496.5, 9007199254740993.0};
    // Binary fractions, as floats hold them, and decimals near the rounding
    // points of six digits.
    for (int numerator = -5000; numerator <= 5000; numerator += 7)
        for (int shift = 0; shift <= 20; shift += 3)
            values.push_back(std::ldexp(numerator, -shift));
    for (double decimal = 0.1; decimal < 1e7; decimal *= 10)
        for (int step = 0; step < 200; ++step) {
            const double value = decimal * (1 + step * 0.0437);
            values.push_back(value);
            values.push_back(std::nextafter(value, 0.0));
            values.push_back(static_cast<float>(value));
        }
    std::uint64_t bits = 88172645463325252ULL;
    for (int i = 0; i < 20000; ++i) {
        bits ^= bits << 13, bits ^= bits >> 7, bits ^= bits << 17;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        values.push_back(static_cast<double>(bits % 100000000) / 1000);
    }
    // Floats of every size the shortcut takes, and decimals of one to nine
    // digits at every exponent it takes, with the doubles beside them.
    for (int i = 0; i < 20000; ++i) {
        bits ^= bits << 13, bits ^= bits >> 7, bits ^= bits << 17;
        const float fraction = std::ldexp(static_cast<float>(bits % 0x1000000), -24);
        values.push_back(std::ldexp(static_cast<double>(fraction), static_cast<int>((bits >> 40) % 33) - 5));
        const int digitCount = 1 + static_cast<int>((bits >> 24) % 9);
        const double decimal = static_cast<double>(bits % static_cast<std::uint64_t>(std::pow(10.0, digitCount))) /
                               std::pow(10.0, static_cast<int>((bits >> 32) % 12));
        for (const double value : {decimal, std::nextafter(decimal, 0.0), std::nextafter(decimal, 1e300)})
            values.push_back(bits & 1 ? -value : value);
    }
    // Exact binary fractions of few digits, as the fields of records hold,
    // of every size the shortcut takes, with the doubles beside them.
    for (std::uint32_t numerator = 1; numerator < 200000000; numerator = numerator * 3 / 2 + 1)
        for (int shift = 0; shift <= 10; ++shift)
            for (const std::uint32_t near : {numerator - 1, numerator, numerator + 1}) {
                const double value = std::ldexp(near, -shift);
                values.insert(values.end(), {value, -value, std::nextafter(value, 0.0), std::nextafter(value, 1e300)});
            }
    // Floats widened: decimals of one to eight digits and binary fractions,
    // and doubles whose lowest 19 bits are zero but not a float's 29.
    for (int i = 0; i < 20000; ++i) {
        bits ^= bits << 13, bits ^= bits >> 7, bits ^= bits << 17;
        const int digitCount = 1 + static_cast<int>((bits >> 24) % 8);
        const auto whole = static_cast<double>(bits % static_cast<std::uint64_t>(std::pow(10.0, digitCount)));
        values.push_back(static_cast<float>(whole / std::pow(10.0, static_cast<int>((bits >> 32) % 9))));
        values.push_back(static_cast<float>(std::ldexp(whole, -static_cast<int>((bits >> 40) % 8))));
        values.push_back(std::ldexp(static_cast<double>((bits >> 19) | 1ULL << 33), static_cast<int>((bits >> 50) % 32) - 38));
    }
    // Where the decimal exponent or the binary one changes, and roundings
    // to 6 digits that carry or tie.
    for (double power = 0.1; power < 1e10; power *= 10)
        for (const float near : {std::nextafter(static_cast<float>(power), 0.0f), static_cast<float>(power),
                                 std::nextafter(static_cast<float>(power), 1e30f)})
            values.insert(values.end(), {near, std::nextafter(static_cast<double>(near), 0.0)});
    for (int exponent = -5; exponent <= 28; ++exponent)
        values.insert(values.end(), {std::ldexp(1.0, exponent), std::nextafter(std::ldexp(1.0, exponent), 0.0),
                                     std::ldexp(1.0f - 0x1p-24f, exponent)});
    values.insert(values.end(), {999999.5, 999999.9375, 99999.96875, 9.9999995, 0.99999994, 0.0999999940395355,
                                 1234.125, 1234.375, 100000.5, 9999999.5, 99999999.5, 99999999.0, 1e8});
    for (const double value : values)
        for (int digits = 1; digits <= 17; ++digits) {
            char fast[64], general[64];
            const int length = xbuffer::formatSignificant(value, digits, fast);
            EXPECT_EQ(std::string(fast, static_cast<std::size_t>(length)),
                      std::string(general, static_cast<std::size_t>(xbuffer::formatSignificantGeneral(value, digits, general))))
                << value << " with " << digits << " digits";
        }
}

}  // namespace
