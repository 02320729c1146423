#pragma once
// The text reader's fast path: another way of finding and reading the
// writer's own lines, without tokenizing. XPrmIArchive::read offers it every
// piece first (lib/XPrmIArchive.cpp); whatever it does not recognise, the
// plain reader reads.
//
// Why it exists: almost every file the reader sees was made by the writer,
// so the next field is almost always the line the writer wrote for it. The
// plain reader tokenizes each key, compares it, writes a zero byte after
// every token (which copies a text read in place) and reads numbers byte by
// byte; this path recognises the writer's line as a whole, compares the key
// where it stands, reads short numbers from a word of digits and touches no
// byte of the text.
//
// What it assumes, and the plain reader does not:
// - The writer's layout: a line break "\r\n", one tab per open item below
//   the root, the key, " = " and the value, then ";" for a field and ","
//   for an element but the last; an element's line has no key.
// - The text ends in a zero byte at textEnd. Reads of a word or a block of
//   sixteen bytes are made only where that many bytes are left before it.
// - A little-endian machine for the word reads; elsewhere the scans fall
//   back to byte loops.
//
// Every read either recognises the whole piece it is asked for, with the
// "," or ";" after it, and returns where the reading goes on, or returns
// null having changed nothing, and the plain reader reads the piece from
// the same place. None of them reports. None passes a byte that the reader
// forbids outside a quoted text (xprm::FORBIDDEN, a zero among them): a
// piece with one is not recognised, and the plain reader reports it at its
// line, so that both ways reject the same texts.

#include "Util/Serialization/XPrmArchive.h"
#include "Util/Serialization/lib/XPrmCharacters.h"
#include "Util/Serialization/lib/XPrmWordScans.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace xprm {

class FastReader {
public:
    // The text the reader reads: size bytes and a zero after them.
    void setText(const char* text, std::size_t size);
    // The writer's tabs before the lines of the innermost open item.
    void setIndent(std::size_t tabs);

    // The pieces, read at p, the reading position: the value of the field
    // name, or of the next element when inContainer.
    template <class Integer>
    const char* read(const char* p, const char* name, bool inContainer, Integer& value);
    const char* read(const char* p, const char* name, bool inContainer, double& value);
    const char* read(const char* p, const char* name, bool inContainer, float& value);
    // A quoted text only: a bare word is the plain reader's.
    const char* read(const char* p, const char* name, bool inContainer, std::string& value);
    const char* read(const char* p, const char* name, bool inContainer, bool& value);
    const char* read(const char* p, const char* name, bool inContainer, XPrmIArchive::EnumIdentifier& identifier);
    // The "{" of a block, and the "{" and the count line of a container.
    const char* read(const char* p, const char* name, bool inContainer, XPrmIArchive::BlockStart&);
    const char* read(const char* p, const char* name, bool inContainer, XPrmIArchive::ContainerStart& container);
    // The "}" of the item just closed, on a line of its own, and its "," or
    // ";" in the enclosing item (a container when inContainer).
    const char* read(const char* p, const char*, bool inContainer, XPrmIArchive::BlockEnd&);
    const char* read(const char* p, const char*, bool inContainer, XPrmIArchive::ContainerEnd&);

private:
    // p moved past the writer's line break and the indentation after it,
    // when they are there; blanks and comments after that are not skipped.
    const char* afterLineBreak(const char* p) const;
    // Where the value of the field name starts when the writer's line for it
    // begins at p: line break, indentation, the key and " = " (the text's
    // first line has no line break); null otherwise.
    const char* valueOfLine(const char* p, const char* name) const;
    // Where the value of the next piece starts: the field's value, or the
    // next element's, which may have no line of its own.
    const char* valueStart(const char* p, const char* name, bool inContainer) const
    {
        if (inContainer)
            return afterLineBreak(p);
        return name ? valueOfLine(p, name) : nullptr;
    }
    // Past the ";" of a field whose value ends at end, or the "," of an
    // element; an element without one (the last has none) ends at end. Null
    // for a field without its ";", which the plain reader reports.
    static const char* afterValue(const char* end, bool inContainer);

    // A decimal of at most nine digits without a base prefix, after blanks:
    // every integer reading reads it alike.
    const char* readInteger(const char* p, long long& value) const;
    // A decimal of at most seven whole digits and four after the point,
    // without an exponent, after blanks: summed as the decimal reader sums it.
    const char* readDecimal(const char* p, double& value) const;
    // The quoted text at quote, its escapes undone: text is a view into the
    // text read, or into unquoted_ when the text has escapes. Null for a text
    // the plain reader reports on or reads its own way: one not closed, one
    // with an escape that stands for no byte, and one whose closing quote is
    // escaped just before the text's end.
    const char* readQuoted(const char* quote, std::string_view& text);
    // readQuoted from the first escape (or end) at stop on; run is where the
    // text's bytes start. Out of line: the longer way.
    const char* readEscapedQuoted(const char* run, const char* stop, std::string_view& text);
    // The identifier of the '|'-joined list that is the name token at word:
    // its position in the list, with end set after it, or -1. The entries of
    // the last list asked for are kept, as the values of a file mostly come
    // from one enumeration at a time.
    int identifierAt(const char* word, const std::string& list, const char*& end);
    const char* closingBrace(const char* p, bool inContainer) const;

    const char* textEnd_ = nullptr;
    std::size_t indent_ = 0;        // at most eight tabs are looked for
    std::uint64_t indentTabs_ = 0;  // the bytes of those tabs in a word of text
    std::string unquoted_;  // a text with escapes, undone, before it is assigned; its size is its capacity
    std::string identifierList_;
    std::vector<std::string_view> identifiers_;  // into identifierList_; empty for an entry that is not a name
};

// Inline, and forced so where the compiler would not: they run for every
// value, and the reader's dispatch holds a copy for each kind of value.

inline void FastReader::setIndent(std::size_t tabs)
{
    indent_ = std::min<std::size_t>(tabs, 8);
    indentTabs_ = indent_ == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * indent_)) - 1;
}

[[gnu::always_inline]] inline const char* FastReader::afterLineBreak(const char* p) const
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

[[gnu::always_inline]] inline const char* FastReader::valueOfLine(const char* p, const char* name) const
{
    // The first line of a text has no line break before it.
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

[[gnu::always_inline]] inline const char* FastReader::afterValue(const char* end, bool inContainer)
{
    // The writer puts the "," or ";" right after the value.
    const char ending = inContainer ? ',' : ';';
    const char* const next = *end == ending ? end : skipBlanks(end);
    if (*next == ending)
        return next + 1;
    return inContainer ? end : nullptr;
}

[[gnu::always_inline]] inline const char* FastReader::readInteger(const char* p, long long& value) const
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

namespace fast {

// What each digit adds in the first four places after the point, as the
// decimal reader works it out: the digit times the place's power of a tenth,
// each power the last one times 0.1.
inline constexpr std::array<std::array<double, 10>, 4> placeValues = [] {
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
inline constexpr std::array<std::uint64_t, placeValues.size() + 1> placeBytes = [] {
    std::array<std::uint64_t, placeValues.size() + 1> masks{};
    for (std::size_t count = 0; count < masks.size(); ++count)
        masks[count] = (std::uint64_t{1} << (8 * count)) - 1;
    return masks;
}();

// out = text, without the general replace of assign: a value that outgrows
// its string is made anew at its length, so that it is allocated once and no
// larger than it needs.
[[gnu::always_inline]] inline void assignText(std::string& out, std::string_view text)
{
    if (text.size() > out.capacity()) {
        out = std::string(text);
    } else {
        out.clear();
        out.append(text);
    }
}

}  // namespace fast

[[gnu::always_inline]] inline const char* FastReader::readDecimal(const char* p, double& value) const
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
        if (fractionCount > static_cast<int>(fast::placeValues.size()))
            return nullptr;
        // The places after the last digit add zeros, which change nothing.
        const std::uint64_t fraction = digitValues(end + 1) & fast::placeBytes[static_cast<std::size_t>(fractionCount)];
#pragma GCC unroll 4
        for (std::size_t place = 0; place < fast::placeValues.size(); ++place)
            number += fast::placeValues[place][(fraction >> (8 * place)) & 0xFF];
        end += 1 + fractionCount;
    }
    if (const char letter = static_cast<char>(*end | 0x20); letter == 'e' || letter == 'd')
        return nullptr;
    value = digits != sign ? -number : number;
    return end;
}

[[gnu::always_inline]] inline const char* FastReader::readQuoted(const char* quote, std::string_view& text)
{
    // Most texts have no escape: they are taken straight from the text.
    const char* const run = quote + 1;
    const char* const stop = quotedStop(run, textEnd_);
    if (*stop == '"') {
        text = std::string_view(run, static_cast<std::size_t>(stop - run));
        return stop + 1;
    }
    return readEscapedQuoted(run, stop, text);
}

[[gnu::always_inline]] inline const char* FastReader::closingBrace(const char* p, bool inContainer) const
{
    const char* const brace = skipBlanks(afterLineBreak(p));
    return *brace == '}' ? afterValue(brace + 1, inContainer) : nullptr;
}

template <class Integer>
[[gnu::always_inline]] inline const char* FastReader::read(const char* p, const char* name, bool inContainer,
                                                           Integer& value)
{
    const char* const start = valueStart(p, name, inContainer);
    long long number;
    const char* const end = start ? readInteger(start, number) : nullptr;
    const char* const next = end ? afterValue(end, inContainer) : nullptr;
    if (next)
        value = static_cast<Integer>(number);
    return next;
}

[[gnu::always_inline]] inline const char* FastReader::read(const char* p, const char* name, bool inContainer,
                                                           double& value)
{
    const char* const start = valueStart(p, name, inContainer);
    double number;
    const char* const end = start ? readDecimal(start, number) : nullptr;
    const char* const next = end ? afterValue(end, inContainer) : nullptr;
    if (next)
        value = number;
    return next;
}

[[gnu::always_inline]] inline const char* FastReader::read(const char* p, const char* name, bool inContainer,
                                                           float& value)
{
    double number = 0;
    const char* const next = read(p, name, inContainer, number);
    if (next)
        value = static_cast<float>(number);
    return next;
}

[[gnu::always_inline]] inline const char* FastReader::read(const char* p, const char* name, bool inContainer,
                                                           std::string& value)
{
    const char* const start = valueStart(p, name, inContainer);
    if (!start || *start != '"')
        return nullptr;
    std::string_view text;
    const char* const end = readQuoted(start, text);
    const char* const next = end ? afterValue(end, inContainer) : nullptr;
    if (next)
        fast::assignText(value, text);
    return next;
}

[[gnu::always_inline]] inline const char* FastReader::read(const char* p, const char* name, bool inContainer,
                                                           bool& value)
{
    const char* const start = valueStart(p, name, inContainer);
    if (!start)
        return nullptr;
    const char* const word = skipBlanks(start);
    const char* const end = nameEnd(word);
    const std::string_view flag(word, static_cast<std::size_t>(end - word));
    if (flag != "true" && flag != "false")
        return nullptr;
    const char* const next = afterValue(end, inContainer);
    if (next)
        value = flag == "true";
    return next;
}

[[gnu::always_inline]] inline const char* FastReader::read(const char* p, const char* name, bool inContainer,
                                                           XPrmIArchive::EnumIdentifier& identifier)
{
    const char* const start = valueStart(p, name, inContainer);
    if (!start)
        return nullptr;
    const char* end = nullptr;
    const int index = identifierAt(skipBlanks(start), identifier.list, end);
    const char* const next = index >= 0 ? afterValue(end, inContainer) : nullptr;
    if (next)
        identifier.index = index;
    return next;
}

[[gnu::always_inline]] inline const char* FastReader::read(const char* p, const char* name, bool inContainer,
                                                           XPrmIArchive::BlockStart&)
{
    const char* const start = valueStart(p, name, inContainer);
    return start && *start == '{' ? start + 1 : nullptr;
}

[[gnu::always_inline]] inline const char* FastReader::read(const char* p, const char* name, bool inContainer,
                                                           XPrmIArchive::ContainerStart& container)
{
    const char* const start = valueStart(p, name, inContainer);
    if (!start || *start != '{')
        return nullptr;
    // The count is a token of digits: a sign would be a token of its own.
    const char* const digits = skipBlanksOnly(start + 1);
    long long count;
    const char* const countEnd = is(*digits, DIGIT) ? readInteger(digits, count) : nullptr;
    if (!countEnd || *countEnd != ';')
        return nullptr;
    container.count = static_cast<long>(count);
    return countEnd + 1;
}

[[gnu::always_inline]] inline const char* FastReader::read(const char* p, const char*, bool inContainer,
                                                           XPrmIArchive::BlockEnd&)
{
    return closingBrace(p, inContainer);
}

[[gnu::always_inline]] inline const char* FastReader::read(const char* p, const char*, bool inContainer,
                                                           XPrmIArchive::ContainerEnd&)
{
    return closingBrace(p, inContainer);
}

}  // namespace xprm
