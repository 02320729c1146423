// The buffer's number texts against what a programmer would use instead:
// snprintf and std::to_chars, on the same values in the same process.

#include "Xbuffer/NumberText.h"
#include "Xbuffer/Xbcore.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <cstdio>
#include <random>
#include <vector>

namespace {

std::vector<double> sampleDoubles()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> exponent(-8, 8);
    std::vector<double> values(4096);
    for (double& value : values)
        value = std::pow(10.0, exponent(random));
    return values;
}

// The fields of the game's records: floats of at most six significant
// digits, mostly exact binary fractions such as 392.25, 230.5 or 45, from
// 0.1 up to a million.
std::vector<double> sampleRecordFields()
{
    std::mt19937 random(11);
    std::vector<double> values;
    while (values.size() < 4096) {
        // A whole part of 0 to 6 digits and a fraction of 0 to 3 bits: at
        // most 23 bits, so exactly a float.
        const int wholeDigits = static_cast<int>(random() % 7);
        const int fractionBits = static_cast<int>(random() % 4);
        const double whole = wholeDigits == 0 ? 0 : std::floor(std::pow(10.0, wholeDigits - 1) * (1 + random() % 9000 / 1000.0));
        const double value = whole + std::ldexp(random() % (1u << fractionBits), -fractionBits);
        // Six digits must give it back.
        char text[32];
        const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
        double back = 0;
        std::from_chars(text, end, back);
        if (value >= 0.1 && value < 1e6 && back == value)
            values.push_back(value);
    }
    return values;
}

std::vector<int> sampleInts()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> any(-1000000, 1000000);
    std::vector<int> values(4096);
    for (int& value : values)
        value = any(random);
    return values;
}

template <class Number>
void appendAll(benchmark::State& state, const std::vector<Number>& values, int digits)
{
    XBuffer buffer(1 << 20, true);
    buffer.setDigits(digits);
    for (auto _ : state) {
        buffer.setPosition(0);
        for (const Number value : values)
            buffer.appendNumber(value);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}

void doubleToXBuffer(benchmark::State& state) { appendAll(state, sampleDoubles(), 6); }

void recordFieldToText(benchmark::State& state)
{
    const auto values = sampleRecordFields();
    char text[64];
    for (auto _ : state) {
        for (const double value : values)
            benchmark::DoNotOptimize(xbuffer::formatSignificant(value, 6, text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}

void doubleToSnprintf(benchmark::State& state)
{
    const auto values = sampleDoubles();
    char text[64];
    for (auto _ : state) {
        for (const double value : values)
            benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.6g", value));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}

void intToXBuffer(benchmark::State& state) { appendAll(state, sampleInts(), 8); }

void intToChars(benchmark::State& state)
{
    const auto values = sampleInts();
    char text[32];
    for (auto _ : state) {
        for (const int value : values)
            benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text, value).ptr);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}

// The texts the writer makes of the sample values.
std::vector<std::string> sampleTexts()
{
    std::vector<std::string> texts;
    char text[64];
    for (const double value : sampleDoubles()) {
        xbuffer::formatSignificant(value, 6, text);
        texts.emplace_back(text);
    }
    return texts;
}

void decimalReader(benchmark::State& state)
{
    const auto texts = sampleTexts();
    for (auto _ : state) {
        for (const std::string& t : texts) {
            std::size_t used = 0;
            benchmark::DoNotOptimize(xbuffer::readDecimal(t.data(), t.size(), used));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}

void strtodReader(benchmark::State& state)
{
    const auto texts = sampleTexts();
    for (auto _ : state) {
        for (const std::string& t : texts)
            benchmark::DoNotOptimize(std::strtod(t.c_str(), nullptr));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}

}  // namespace

BENCHMARK(doubleToXBuffer);
BENCHMARK(recordFieldToText);
BENCHMARK(doubleToSnprintf);
BENCHMARK(intToXBuffer);
BENCHMARK(intToChars);
BENCHMARK(decimalReader);
BENCHMARK(strtodReader);
BENCHMARK_MAIN();
