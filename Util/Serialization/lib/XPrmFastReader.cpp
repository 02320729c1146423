// The text reader's fast path: the writer's lines, short numbers and
// enumeration identifiers read where they stand (see XPrmFastReader.h for
// what it assumes and why it is there).
#include "Util/Serialization/lib/XPrmFastReader.h"

#include "Util/Serialization/lib/XPrmCharacters.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

using namespace xprm;

void XPrmFastReader::setText(const char* text, std::size_t size) { textEnd_ = text + size; }

void XPrmFastReader::setIndent(std::size_t tabs)
{
    indent_ = std::min<std::size_t>(tabs, 8);
    indentTabs_ = indent_ == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * indent_)) - 1;
}

const char* XPrmFastReader::afterLineBreak(const char* p) const
{
    if (textEnd_ - p < 2 || !isLineBreak(p))
        return p;
    p += 2;
    if (textEnd_ - p < 8)
        return p;
    // The tabs the innermost item's lines have are tested, not counted:
    // where the line's token starts is then known before the text is read.
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (((word ^ (everyByte * '\t')) & indentTabs_) == 0)
            return p + indent_;
    }
    return p + leadingTabs(p);
}

const char* XPrmFastReader::valueOfLine(const char* p, const char* name) const
{
    if (textEnd_ - p < 2 + 8 || !isLineBreak(p))
        return nullptr;
    const char* const key = afterLineBreak(p);
    // A key as the tokenizer has it: name characters, not beginning with a
    // digit. The zero that ends the text ends the comparison.
    std::size_t length = 0;
    while (name[length] && key[length] == name[length] && is(name[length], NAME))
        ++length;
    const bool writersKey = !name[length] && length && !is(name[0], DIGIT) && key[length] == ' ' &&
                            key[length + 1] == '=' && key[length + 2] == ' ';
    return writersKey ? key + length + 3 : nullptr;
}

const char* XPrmFastReader::readInteger(const char* p, long long& value) const
{
    p = skipBlanksOnly(p);
    const bool negative = *p == '-';
    const char* const digits = p + negative;
    // Up to seven digits are read from one word of the text.
    if (readsDigitWords && textEnd_ - digits >= 8) {
        const std::uint64_t values = digitValues(digits);
        const int count = leadingDigits(values);
        if (count == 0)
            return nullptr;
        if (count < 8) {
            if (*digits == '0' && (count > 1 || (digits[1] | 0x20) == 'x'))
                return nullptr;  // octal or hexadecimal
            const long long number = static_cast<long long>(digitsNumber(values, count));
            value = negative ? -number : number;
            return digits + count;
        }
    }
    long long number = *digits - '0';
    if (number < 0 || number > 9 || (number == 0 && (is(digits[1], DIGIT) || digits[1] == 'x' || digits[1] == 'X')))
        return nullptr;
    const char* q = digits + 1;
    for (; q < digits + 9 && is(*q, DIGIT); ++q)
        number = number * 10 + (*q - '0');
    if (is(*q, DIGIT))
        return nullptr;
    value = negative ? -number : number;
    return q;
}

namespace {

// What each digit adds in the first four places after the point, as the
// decimal reader works it out: the digit times the place's power of a tenth,
// each power the last one times 0.1.
constexpr std::array<std::array<double, 10>, 4> placeValues = [] {
    std::array<std::array<double, 10>, 4> values{};
    double scale = 0.1;
    for (std::array<double, 10>& place : values) {
        for (int digit = 0; digit < 10; ++digit)
            place[static_cast<std::size_t>(digit)] = digit * scale;
        scale *= 0.1;
    }
    return values;
}();

// The bytes of the first count places in a word of digits.
constexpr std::array<std::uint64_t, placeValues.size() + 1> placeBytes = [] {
    std::array<std::uint64_t, placeValues.size() + 1> masks{};
    for (std::size_t count = 0; count < masks.size(); ++count)
        masks[count] = (std::uint64_t{1} << (8 * count)) - 1;
    return masks;
}();

}  // namespace

const char* XPrmFastReader::readDecimal(const char* p, double& value) const
{
    // Where the digits end is found from one block of text, and the digits
    // are summed without a branch on how many there are.
    const char* const sign = skipBlanksOnly(p);
    // A branch, not arithmetic on the byte: where the digits start is then
    // known before the sign is read.
    const char* digits = sign;
    if (*sign == '-') [[unlikely]]
        ++digits;
    if (!readsDigitWords || textEnd_ - digits < 16)
        return nullptr;
    const unsigned bits = digitBits(digits);
    const int wholeCount = std::countr_one(bits);
    if (wholeCount == 0 || wholeCount >= 8)
        return nullptr;
    const char* end = digits + wholeCount;
    // Whole digits summed one by one in doubles make the integer exactly.
    double number = static_cast<double>(digitsNumber(digitValues(digits), wholeCount));
    if (*end == '.') {
        const int fractionCount = std::countr_one(bits >> (wholeCount + 1));
        if (fractionCount > static_cast<int>(placeValues.size()))
            return nullptr;
        // The places after the last digit add zeros, which change nothing.
        const std::uint64_t fraction = digitValues(end + 1) & placeBytes[static_cast<std::size_t>(fractionCount)];
#pragma GCC unroll 4
        for (std::size_t place = 0; place < placeValues.size(); ++place)
            number += placeValues[place][(fraction >> (8 * place)) & 0xFF];
        end += 1 + fractionCount;
    }
    if (const char letter = static_cast<char>(*end | 0x20); letter == 'e' || letter == 'd')
        return nullptr;
    value = digits != sign ? -number : number;
    return end;
}

int XPrmFastReader::identifierAt(const char* word, const std::string& list, const char*& end)
{
    if (list != identifierList_) {
        identifierList_ = list;
        identifiers_.clear();
        for (std::size_t begin = 0;;) {
            const std::size_t entryEnd = std::min(identifierList_.find('|', begin), identifierList_.size());
            const char* const entry = identifierList_.data() + begin;
            // An entry that is not a name never equals a name token.
            const bool isName = entryEnd > begin && nameEnd(entry) == entry + (entryEnd - begin);
            identifiers_.emplace_back(entry, isName ? entryEnd - begin : 0);
            if (entryEnd == identifierList_.size())
                break;
            begin = entryEnd + 1;
        }
    }
    const std::size_t left = static_cast<std::size_t>(textEnd_ - word);
    for (std::size_t index = 0; index < identifiers_.size(); ++index) {
        const std::string_view identifier = identifiers_[index];
        if (!identifier.empty() && identifier.size() < left && sameBytes(word, identifier.data(), identifier.size()) &&
            !is(word[identifier.size()], NAME)) {
            end = word + identifier.size();
            return static_cast<int>(index);
        }
    }
    return -1;
}
