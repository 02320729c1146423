#include "Util/Serialization/XPrmArchive.h"

#include "Diagnostics/ErrorHandler.h"
#include "Util/Serialization/lib/XPrmCharacters.h"
#include "Xbuffer/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The leading decimal number of a text, as the game reads counts and flags;
// saturated instead of overflowing.
long leadingDecimal(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value > (LONG_MAX - 9) / 10 ? LONG_MAX : value * 10 + (*text - '0');
    return negative ? -value : value;
}

// The position of a whole entry in a '|'-joined list, or -1.
int indexInList(std::string_view list, std::string_view entry)
{
    int index = 0;
    for (std::size_t begin = 0;; ++index) {
        const std::size_t end = std::min(list.find('|', begin), list.size());
        if (list.substr(begin, end - begin) == entry)
            return index;
        if (end == list.size())
            return -1;
        begin = end + 1;
    }
}
// Undoes the writer's escapes in place; returns the new length, or npos
// when an escape is not known. Escapes come a few to a string: a byte loop
// beats a search for each.
std::size_t unescape(char* text, std::size_t length)
{
    char* const end = text + length;
    char* in = static_cast<char*>(std::memchr(text, '\\', length));
    if (!in)
        return length;
    char* out = in;
    while (in < end) {
        if (*in != '\\' || in + 1 == end) {  // a backslash as the last byte stays
            *out++ = *in++;
            continue;
        }
        const char byte = xprm::escapedBytes[static_cast<unsigned char>(in[1])];
        if (!byte)
            return std::string::npos;
        *out++ = byte;
        in += 2;
    }
    return static_cast<std::size_t>(out - text);
}

// The start of a quoted text as a report shows it: up to its line's end and
// short, so that the file and line after it stay within the message.
std::string quotedExcerpt(const char* quote, std::size_t length)
{
    constexpr std::size_t longest = 60;
    const std::string_view text(quote, length);
    const std::string_view line = text.substr(0, std::min(text.find_first_of("\r\n"), text.size()));
    return line.size() > longest ? std::string(line.substr(0, longest)) + "..." : std::string(line);
}

// The first escape of a quoted text that stands for no byte, as written.
std::string_view firstUnknownEscape(const char* quote, std::size_t length)
{
    for (std::size_t i = 1; i + 1 < length; ++i) {
        if (quote[i] != '\\')
            continue;
        if (!xprm::escapedBytes[static_cast<unsigned char>(quote[i + 1])])
            return {quote + i, 2};
        ++i;  // the escaped byte, whatever it is
    }
    return {};
}

// A quoted text is searched a block at a time for the bytes that end or
// escape it ('"', '\\' or the zero that ends the text): 16 bytes with SSE2,
// else a 64-bit word on a little-endian machine, else a byte at a time.
#if defined(__SSE2__)
constexpr std::size_t searchBlock = 16;
#elif defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr std::size_t searchBlock = 8;
#else
constexpr std::size_t searchBlock = 0;
#endif

// The bytes of the block at p that end or escape a quoted text: bit i for
// byte i, every one of them marked.
unsigned quotedStops(const char* p)
{
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i stops =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
    return static_cast<unsigned>(_mm_movemask_epi8(stops));
#else
    using xprm::everyByteBelow, xprm::everyByteEqual;
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t stops = everyByteBelow(word, 1) | everyByteEqual(word, '"') | everyByteEqual(word, '\\');
    // Each byte's high bit gathered into the top byte, byte i to bit i.
    return static_cast<unsigned>(((stops >> 7) * 0x0102040810204080ULL) >> 56);
#endif
}

// Where in the block at p the first byte that ends or escapes a quoted text
// is: searchBlock when there is none.
std::size_t quotedStopInBlock(const char* p)
{
    const unsigned stops = quotedStops(p);
    return stops ? static_cast<std::size_t>(std::countr_zero(stops)) : searchBlock;
}

// Whether a whole block is there from p on; end is where the text's zero is.
bool blockBefore(const char* p, const char* end)
{
    return searchBlock && end - p >= static_cast<std::ptrdiff_t>(searchBlock);
}

// The first byte that ends or escapes a quoted text from p on.
const char* quotedStop(const char* p, const char* end)
{
    for (; blockBefore(p, end); p += searchBlock)
        if (const std::size_t stop = quotedStopInBlock(p); stop < searchBlock)
            return p + stop;
    while (*p && *p != '"' && *p != '\\')
        ++p;
    return p;
}

// How many of the eight bytes at p are tabs before any other byte: the
// writer's indentation.
int leadingTabs(const char* p)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t tabs;
        std::memcpy(&tabs, p, sizeof tabs);
        tabs ^= 0x0909090909090909ULL;
        return tabs ? std::countr_zero(tabs) / 8 : static_cast<int>(sizeof tabs);
    }
    int count = 0;
    while (count < 8 && p[count] == '\t')
        ++count;
    return count;
}

// Whether the size bytes at a and b are the same. The short identifiers a
// text mostly holds are compared inline, as two words that overlap.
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
bool sameBytes(const char* a, const char* b, std::size_t size)
{
    if (size > 16)
        return std::memcmp(a, b, size) == 0;
    if (size >= 8)
        return sameWords<std::uint64_t>(a, b, size);
    if (size >= 4)
        return sameWords<std::uint32_t>(a, b, size);
    return size == 0 || (a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1]);
}

// Whether the two bytes at p are first and second, tested as one pair.
bool isPair(const char* p, char first, char second)
{
    std::uint16_t pair;
    std::memcpy(&pair, p, sizeof pair);
    return pair == std::bit_cast<std::uint16_t>(std::array<char, 2>{first, second});
}

// Whether the text at p begins with the writer's line break.
bool isLineBreak(const char* p) { return isPair(p, '\r', '\n'); }

// out = the length bytes at text, without the general replace of assign: a
// value that outgrows its string is made anew at its length.
void assignText(std::string& out, const char* text, std::size_t length)
{
    if (length > out.capacity()) {
        out = std::string(text, length);
    } else {
        out.clear();
        out.append(text, length);
    }
}

}  // namespace

XPrmIArchive::XPrmIArchive() : buffer_(10, false), binaryStream_(true) { parserStack_.resize(16); }

XPrmIArchive::XPrmIArchive(const char* fileName) : XPrmIArchive()
{
    if (!open(fileName))
        diagnostics::fatalExit((std::string("File not found: ") + "\r" + (fileName ? fileName : "")).c_str(), 1, 0);
}

XPrmIArchive::~XPrmIArchive() = default;

namespace {

// The text and the zero after it are held in one int-sized buffer.
bool fitsInBuffer(std::int64_t textSize) { return textSize >= 0 && textSize < INT_MAX; }

}  // namespace

bool XPrmIArchive::open(const char* fileName)
{
    const OpenResult result = tryOpen(fileName);
    if (result == OpenResult::tooLarge)
        tooLarge(fileName);
    return result == OpenResult::opened;
}

XPrmIArchive::OpenResult XPrmIArchive::tryOpen(const char* fileName)
{
    FileStream file(false);
    if (!fileName || !file.open(fileName, FileStream::MODE_READ))
        return OpenResult::missing;
    const std::int64_t size = file.size();
    if (size < 0)
        return OpenResult::missing;
    if (!fitsInBuffer(size))
        return OpenResult::tooLarge;
    buffer_.allocate(static_cast<int>(size) + 1);
    textSize_ = file.read(buffer_.data(), static_cast<int>(size));
    // A file that opens but cannot be read (a folder, a disk error) is not
    // an empty text: its caller learns the reason from errno.
    if (file.ioError()) {
        textSize_ = 0;
        return OpenResult::missing;
    }
    fileName_ = fileName;
    buffer_.data()[textSize_] = '\0';
    startReading();
    return OpenResult::opened;
}

void XPrmIArchive::tooLarge(const char* fileName)
{
    diagnostics::fatalExit((std::string("File too large: ") + "\r" + (fileName ? fileName : "")).c_str(), 1, 0);
}

bool XPrmIArchive::openText(const char* fileName, std::string_view text)
{
    if (!fitsInBuffer(static_cast<std::int64_t>(text.size())))
        tooLarge(fileName);
    fileName_ = fileName ? fileName : "";
    buffer_.allocate(static_cast<int>(text.size()) + 1);
    std::memcpy(buffer_.data(), text.data(), text.size());
    textSize_ = static_cast<int>(text.size());
    buffer_.data()[textSize_] = '\0';
    startReading();
    return true;
}

bool XPrmIArchive::openTextInPlace(const char* fileName, const std::string& text)
{
    if (!fitsInBuffer(static_cast<std::int64_t>(text.size())))
        tooLarge(fileName);
    fileName_ = fileName ? fileName : "";
    // The string's own zero ends the text.
    buffer_.wrap(const_cast<char*>(text.data()), static_cast<int>(text.size()) + 1);
    textSize_ = static_cast<int>(text.size());
    startReading();
    textInPlace_ = true;
    return true;
}

void XPrmIArchive::ownText()
{
    const char* const text = buffer_.data();
    const int position = buffer_.position();
    buffer_.allocate(textSize_ + 1);
    std::memcpy(buffer_.data(), text, static_cast<std::size_t>(textSize_) + 1);
    buffer_.setPosition(position);
    textInPlace_ = false;
}

void XPrmIArchive::startReading()
{
    textInPlace_ = false;
    lastKeyInPlace_ = textSize_ - keyInPlaceBytes;
    binaryName_ = fileName_ + ".bin";
    binaryStream_.close();
    buffer_.setPosition(0);
    replaced_symbol_ = 0;
    tokenHeld_ = false;
    tokenStart_ = tokenEnd_ = tokenLength_ = 0;
    notFound_ = false;
    depth_ = 0;
    pointerEntries_.clear();
    pushState(true, false);
}

bool XPrmIArchive::close()
{
    buffer_.allocate(10);
    textInPlace_ = false;
    textSize_ = 0;
    lastKeyInPlace_ = -keyInPlaceBytes;
    tokenHeld_ = false;
    replaced_symbol_ = 0;
    depth_ = 0;
    syncTop();
    pointerEntries_.clear();
    return true;
}

// The reader's fast paths: the tokens the writer's text holds where the
// reader expects them, taken without tokenizing.

const char* XPrmIArchive::afterIndent(const char* tabs) const
{
    // The tabs the writer's layout has are tested, not counted: where the
    // line's token starts is then known before the text is read.
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t word;
        std::memcpy(&word, tabs, sizeof word);
        if (((word ^ (xprm::everyByte * '\t')) & indentTabs_) == 0)
            return tabs + indent_;
    }
    return tabs + leadingTabs(tabs);
}

const char* XPrmIArchive::afterLineBreak() const
{
    const char* p = buffer_.data() + position();
    if (position() <= lastKeyInPlace_)
        return isLineBreak(p) ? afterIndent(p + 2) : p;
    // Near the end of the text, a byte at a time.
    if (p[0] == '\r' && p[1] == '\n') {
        p += 2;
        if (buffer_.data() + textSize_ - p >= 8)
            p = afterIndent(p);
    }
    return p;
}

const char* XPrmIArchive::nextToken() const { return xprm::skipBlanks(afterLineBreak()); }

bool XPrmIArchive::elementThere() const { return *nextToken() != '}'; }

bool XPrmIArchive::nextIs(char expected) const { return *nextToken() == expected; }

bool XPrmIArchive::passSingle(char expected)
{
    // Only bytes that always make a token of their own ('=' may start "==").
    const char* const text = buffer_.data();
    const char* p = nextToken();
    if (*p != expected || (expected == '=' && p[1] == '='))
        return false;
    if (replaced_symbol_)
        xassert(!replaced_symbol_ && "Unreleased token");
    releaseToken();
    tokenStart_ = position();
    setPosition(static_cast<int>(p + 1 - text));
    return true;
}

bool XPrmIArchive::passKey(const char* name)
{
    // A name token runs over name characters, so the text holds exactly this
    // token when it holds the name and no name character follows.
    using xprm::is;
    if (!is(name[0], xprm::LETTER) && name[0] != '_')
        return false;
    char* const text = buffer_.data();
    const char* p = nextToken();
    std::size_t length = 0;
    for (; name[length]; ++length)
        if (p[length] != name[length] || !is(name[length], xprm::NAME))
            return false;
    if (is(p[length], xprm::NAME))
        return false;
    if (replaced_symbol_)
        xassert(!replaced_symbol_ && "Unreleased token");
    releaseToken();
    tokenEnd_ = static_cast<int>(p + length - text);
    tokenLength_ = static_cast<int>(length);
    // The "=" after the key, as passToken takes it.
    const char* equals = xprm::skipBlanks(p + length);
    if (*equals == '=' && equals[1] != '=') {
        tokenStart_ = tokenEnd_;
        setPosition(static_cast<int>(equals + 1 - text));
        return true;
    }
    tokenStart_ = position();
    setPosition(tokenEnd_);
    passToken("=");
    return true;
}

const char* XPrmIArchive::valueInPlace(const char* name)
{
    // The writer's layout: a line break, tabs, the key, " = " and the value.
    // (A byte is replaced only while a token is held: tokenHeld_ tells both.)
    char* const text = buffer_.data();
    const char* const line = text + position();
    if (!name || topContainer_ || !topFound_ || tokenHeld_ || position() > lastKeyInPlace_ || !isLineBreak(line))
        return valueAfterKey(name);
    const char* const key = afterIndent(line + 2);
    const char* value;
    {
        // As the tokenizer has it: a name of name characters that does not
        // begin with a digit. The zero that ends the text ends the loop.
        std::size_t length = 0;
        while (name[length] && key[length] == name[length] && xprm::is(name[length], xprm::NAME))
            ++length;
        const bool writerKey = !name[length] && length && !xprm::is(name[0], xprm::DIGIT) && key[length] == ' ' &&
                               key[length + 1] == '=' && key[length + 2] == ' ';
        value = writerKey ? key + length + 3 : nullptr;
    }
    if (!value)
        return valueAfterKey(name);
    notFound_ = false;
    setPosition(static_cast<int>(value - text));
    return value;
}

const char* XPrmIArchive::valueAfterKey(const char* name)
{
    using xprm::is;
    if (!name || topContainer_ || !topFound_ || (!is(name[0], xprm::LETTER) && name[0] != '_'))
        return nullptr;
    if (replaced_symbol_)
        xassert(!replaced_symbol_ && "Unreleased token");
    releaseToken();
    char* const text = buffer_.data();
    const char* const p = nextToken();
    std::size_t length = 0;
    for (; name[length]; ++length)
        if (p[length] != name[length] || !is(name[length], xprm::NAME))
            return nullptr;
    const char* const keyEnd = p + length;
    if (is(*keyEnd, xprm::NAME))
        return nullptr;
    notFound_ = false;
    // The writer's " = ", else whatever blanks and comments stand before "=".
    const char* equals = keyEnd[0] == ' ' && keyEnd[1] == '=' ? keyEnd + 1 : xprm::skipBlanks(keyEnd);
    if (*equals == '=' && equals[1] != '=') {
        setPosition(static_cast<int>(equals + 1 - text));
        return equals + 1;
    }
    tokenStart_ = position();
    setPosition(static_cast<int>(keyEnd - text));
    passToken("=");
    return at();
}

const char* XPrmIArchive::tokenOrEmpty(const char* token)
{
    if (token)
        return token;
    static char empty[1] = "";
    tokenLength_ = 0;
    return empty;
}

const char* XPrmIArchive::shortDecimalAt(const char* text, long long& value) const
{
    const char* p = xprm::skipBlanksOnly(text);
    const bool negative = *p == '-';
    const char* const digits = p + negative;
    // Up to seven digits are read from one word of the text.
    if (xprm::readsDigitWords && buffer_.data() + textSize_ - digits >= 8) {
        const std::uint64_t values = xprm::digitValues(digits);
        const int count = xprm::leadingDigits(values);
        if (count == 0)
            return nullptr;
        if (count < 8) {
            if (*digits == '0' && (count > 1 || (digits[1] | 0x20) == 'x'))
                return nullptr;  // octal or hexadecimal: XBuffer's way
            const long long number = static_cast<long long>(xprm::digitsNumber(values, count));
            value = negative ? -number : number;
            return digits + count;
        }
    }
    long long number = *digits - '0';
    if (number < 0 || number > 9 || (number == 0 && (xprm::is(digits[1], xprm::DIGIT) || digits[1] == 'x' || digits[1] == 'X')))
        return nullptr;
    const char* q = digits + 1;
    for (; q < digits + 9 && xprm::is(*q, xprm::DIGIT); ++q)
        number = number * 10 + (*q - '0');
    if (xprm::is(*q, xprm::DIGIT))
        return nullptr;
    value = negative ? -number : number;
    return q;
}

const char* XPrmIArchive::readNumberAt(const char* text, float& value)
{
    double number;
    const char* end = readNumberAt(text, number);
    value = static_cast<float>(number);
    return end;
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

// The decimal reader for a number of at most seven whole digits and four
// after the point, without an exponent: where its digits end found from one
// block of text, and the digits summed as the reader sums them, without a
// branch on how many there are. Null, with value untouched, for any other
// text; textEnd is where the text's zero is.
const char* shortFloatAt(const char* text, const char* textEnd, double& value)
{
    const char* const sign = xprm::skipBlanksOnly(text);
    // A branch, not arithmetic on the byte: where the digits start is then
    // known before the sign is read.
    const char* digits = sign;
    if (*sign == '-') [[unlikely]]
        ++digits;
    if (!xprm::readsDigitWords || textEnd - digits < 16)
        return nullptr;
    const unsigned digitBits = xprm::digitBits(digits);
    const int wholeCount = std::countr_one(digitBits);
    if (wholeCount == 0 || wholeCount >= 8)
        return nullptr;
    const char* end = digits + wholeCount;
    // Whole digits summed one by one in doubles make the integer exactly.
    double number = static_cast<double>(xprm::digitsNumber(xprm::digitValues(digits), wholeCount));
    if (*end == '.') {
        const int fractionCount = std::countr_one(digitBits >> (wholeCount + 1));
        if (fractionCount > static_cast<int>(placeValues.size()))
            return nullptr;
        // The places after the last digit add zeros, which change nothing.
        const std::uint64_t fraction =
            xprm::digitValues(end + 1) & placeBytes[static_cast<std::size_t>(fractionCount)];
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

}  // namespace

const char* XPrmIArchive::readNumberAt(const char* text, double& value)
{
    if (const char* end = shortFloatAt(text, buffer_.data() + textSize_, value))
        return end;
    // The text's zero ends every number.
    std::size_t used = 0;
    value = xbuffer::readTerminatedDecimal(text, used);
    return text + used;
}

bool XPrmIArchive::moveAfter(const char* at, char expected)
{
    // A branch rather than arithmetic on the byte: the next value's place is
    // then known before the byte is read.
    if (*at == expected) [[likely]] {
        setPosition(static_cast<int>(at + 1 - buffer_.data()));
        return true;
    }
    setPosition(static_cast<int>(at - buffer_.data()));
    return false;
}

void XPrmIArchive::endField(const char* end)
{
    if (!moveAfter(end, ';'))
        passToken(";");
}

void XPrmIArchive::endElement(const char* end)
{
    if (!moveAfter(end, ','))
        passSingle(',');
}

void XPrmIArchive::passToken(const char* expected)
{
    if (expected[0] && !expected[1] && passSingle(expected[0]))
        return;
    passOtherToken(expected);
}

void XPrmIArchive::passOtherToken(const char* expected)
{
    const char* s = takeToken();
    xassert(s);
    s = tokenOrEmpty(s);
    if (tokenIs(expected)) {
        releaseToken();
        return;
    }
    const std::string received(s);
    releaseToken();
    const std::string what = std::string("Expected Token: \"") + expected + "\", Received Token: \"" + received + "\"";
    const std::string message = messageAt(what, position());
    xassertText(false, "0 && \"Expected another token\"\n" + message);
    diagnostics::fatalExit(message.c_str(), 1, -1);
}

bool XPrmIArchive::getSimpleString(std::string& out)
{
    using xprm::is;
    char* const text = buffer_.data();
    const char* const p = nextToken();
    const char* end = p + 1;
    if (*p == '"') {
        // As the tokenizer ends a quoted token; an unclosed one is left to it.
        end = unquote(p, out);
        if (!end)
            return false;
    } else if (is(*p, xprm::LETTER) || *p == '_') {
        end = xprm::nameEnd(p);
        assignText(out, p, static_cast<std::size_t>(end - p));
    } else if (is(*p, xprm::DIGIT)) {
        end = xprm::numberEnd(p);
        if (end == p + 1 && *p == '0')  // the null string
            return false;
        assignText(out, p, static_cast<std::size_t>(end - p));
    } else {
        return false;
    }
    if (replaced_symbol_)
        xassert(!replaced_symbol_ && "Unreleased token");
    releaseToken();
    tokenStart_ = position();
    tokenEnd_ = static_cast<int>(end - text);
    tokenLength_ = static_cast<int>(end - p);
    setPosition(tokenEnd_);
    return true;
}

const char* XPrmIArchive::unquote(const char* quote, std::string& out)
{
    const char* const textEnd = buffer_.data() + textSize_;
    const char* in = quote + 1;
    if (const char* stop = quotedStop(in, textEnd); *stop == '"') {
        assignText(out, in, static_cast<std::size_t>(stop - in));
        return stop + 1;
    }
    // The text is copied a block at a time while it is searched, into a
    // buffer that keeps its memory and has room to spare, so that the value
    // is allocated once, at its length. The stops of a block are found once:
    // the escapes in it are taken one after another from its mask.
    std::size_t length = 0;
    bool unknown = false;  // an escape that stands for no byte
    const auto makeRoom = [this](std::size_t needed) {
        if (unquoted_.size() < needed)
            unquoted_.resize(std::max({std::size_t{64}, 2 * unquoted_.size(), needed}));
    };
    // Two blocks of text at least: the run before a stop is copied as a block
    // from where the last escape ended.
    while (searchBlock && textEnd - in >= static_cast<std::ptrdiff_t>(2 * searchBlock + 2)) {
        makeRoom(length + 2 * searchBlock + 2);
        char* const buffer = unquoted_.data();
        const char* const block = in;
        unsigned stops = quotedStops(block);
        if (!stops) {
            std::memcpy(buffer + length, block, searchBlock);
            length += searchBlock;
            in += searchBlock;
            continue;
        }
        bool ended = false;  // at the closing quote, or at a zero the loop below judges
        do {
            const std::size_t stop = static_cast<std::size_t>(std::countr_zero(stops));
            std::memcpy(buffer + length, in, searchBlock);
            length += static_cast<std::size_t>(block + stop - in);
            in = block + stop;
            if (*in != '\\' || !in[1]) {
                ended = true;
                break;
            }
            const char byte = xprm::escapedBytes[static_cast<unsigned char>(in[1])];
            unknown = unknown || !byte;
            buffer[length++] = byte;
            in += 2;
            // The escaped letter is passed even when it is a stop itself.
            stops &= ~0u << (stop + 2);
        } while (stops);
        if (ended)
            break;
    }
    for (;;) {
        makeRoom(length + 2);
        if (*in && *in != '"' && *in != '\\') {
            unquoted_[length++] = *in++;
            continue;
        }
        if (*in == '"')
            break;
        if (!*in || !in[1])
            return nullptr;
        const char byte = xprm::escapedBytes[static_cast<unsigned char>(in[1])];
        unknown = unknown || !byte;
        unquoted_[length++] = byte;
        in += 2;
    }
    // Reported once the whole token is known, as the tokenizer would have it.
    if (unknown)
        unknownEscape(quote, static_cast<std::size_t>(in + 1 - quote));
    assignText(out, unquoted_.data(), length);
    return in + 1;
}

std::string XPrmIArchive::messageAt(const std::string& what, int offset) const
{
    return what + ", file: \"" + fileName_ + "\", line: " + std::to_string(lineNumberAt(offset));
}

void XPrmIArchive::unknownEscape(const char* quote, std::size_t length)
{
    xassert(0);
    const std::string what = "Unknown special character: \"" + std::string(firstUnknownEscape(quote, length)) + "\"";
    diagnostics::fatalExit(messageAt(what, static_cast<int>(quote - buffer_.data())).c_str(), 1, -1);
}

void XPrmIArchive::quotesNotClosed(const char* quote, std::size_t length)
{
    const std::string what = "Quotes aren't closed: " + quotedExcerpt(quote, length);
    diagnostics::fatalExit(messageAt(what, static_cast<int>(quote - buffer_.data())).c_str(), 1, -1);
}

bool XPrmIArchive::getString(std::string& out)
{
    if (getSimpleString(out))
        return true;
    const char* s = takeToken();
    xassert(s);
    s = tokenOrEmpty(s);
    const std::size_t length = static_cast<std::size_t>(tokenLength_);
    if (length > 0 && s[0] == '"') {
        releaseToken();
        if (length < 2 || s[length - 1] != '"')
            quotesNotClosed(s, length);
        out.assign(s + 1, length - 2);
        if (out.find('\\') != std::string::npos) {
            const std::size_t unescaped = unescape(out.data(), out.size());
            if (unescaped == std::string::npos)
                unknownEscape(s, length);
            out.resize(unescaped);
        }
        return true;
    }
    out.assign(s, length);
    releaseToken();
    return !(out.size() == 1 && out[0] == '0');
}

void XPrmIArchive::skipValue(int depth)
{
    if (depth != 0)
        popState();
    while (takeToken()) {
        if (depth == 0 && (tokenIs(",") || tokenIs(";") || tokenIs("}"))) {
            putBackToken();
            return;
        }
        if (tokenIs("{"))
            ++depth;
        else if (tokenIs("}"))
            --depth;
        releaseToken();
    }
}

void XPrmIArchive::skipToBlockEnd()
{
    for (;;) {
        if (passSingle('}'))
            return;
        const char* s = takeToken();
        xassert(s);
        const bool blockEnd = s && tokenIs("}");
        releaseToken();
        if (blockEnd)
            return;
        passToken("=");
        skipValue(0);
        passToken(";");
    }
}

bool XPrmIArchive::findName(const char* name)
{
    if (!name)
        return true;
    // One pass from here to the block's end, then one from its start back to
    // here: every field of the block is looked at once.
    const int origin = position();
    bool wrapped = false;
    for (;;) {
        if (wrapped && position() >= origin) {
            setPosition(origin);
            return false;
        }
        // Fields mostly come in the order they are asked for.
        if (passKey(name))
            return true;
        const char* s = takeToken();
        if (s && !tokenIs("}")) {
            const bool match = tokenIs(name);
            releaseToken();
            passToken("=");
            if (match)
                return true;
            skipValue(0);
            passToken(";");
            continue;
        }
        releaseToken();
        if (wrapped) {
            setPosition(origin);
            return false;
        }
        wrapped = true;
        setPosition(depth_ == 0 ? 0 : topState().start);
    }
}

bool XPrmIArchive::findField(const char* name)
{
    bool found;
    if (inContainer())
        found = elementThere();
    else if (!enclosingFound())
        found = false;
    else
        found = findName(name);
    notFound_ = !found;
    return found;
}

void XPrmIArchive::finishField(const char* name)
{
    if (isFound()) {
        if (inContainer())
            finishItem();
        else if (name)
            passToken(";");
    }
    notFound_ = false;
}

void XPrmIArchive::finishItem()
{
    if (inContainer()) {
        passSingle(',');
    } else {
        passToken(";");
    }
}

bool XPrmIArchive::string(std::string& value, const char* name)
{
    if (const char* text = valueInPlace(name)) {
        if (const char* end = *text == '"' ? unquote(text, value) : nullptr) {
            endField(end);
            return true;
        }
        getString(value);
        endField(at());
        return true;
    }
    const bool found = findField(name);
    if (isFound())
        getString(value);
    finishField(name);
    return found;
}

bool XPrmIArchive::processValue(ComboListString& value, const char* name, const char*)
{
    return string(value.value(), name);
}

bool XPrmIArchive::processValue(PrmString& value, const char* name, const char*)
{
    const bool found = findField(name);
    if (isFound()) {
        const bool notNull = getString(scratch_);
        value.set(notNull ? scratch_.c_str() : nullptr);
    }
    finishField(name);
    return found;
}

bool XPrmIArchive::processValue(std::string& value, const char* name, const char*) { return string(value, name); }

bool XPrmIArchive::processValue(bool& value, const char* name, const char*)
{
    if (const char* const text = valueInPlace(name)) {
        const char* const word = xprm::skipBlanks(text);
        const char* const end = xprm::nameEnd(word);
        const std::string_view flag(word, static_cast<std::size_t>(end - word));
        if (flag == "true" || flag == "false") {
            value = flag == "true";
            endField(end);
            return true;
        }
    } else if (!findField(name)) {
        finishField(name);
        return false;
    }
    if (isFound()) {
        getString(scratch_);
        value = scratch_ == "true" ? true : scratch_ == "false" ? false : leadingDecimal(scratch_.c_str()) != 0;
    }
    finishField(name);
    return true;
}

int XPrmIArchive::identifierAt(const char* word, const std::string& list)
{
    if (list != identifierList_) {
        identifierList_ = list;
        identifiers_.clear();
        for (std::size_t begin = 0;;) {
            const std::size_t end = std::min(identifierList_.find('|', begin), identifierList_.size());
            const char* const entry = identifierList_.data() + begin;
            // An entry that is not a name never equals a name token.
            const bool isName = end > begin && xprm::nameEnd(entry) == entry + (end - begin);
            identifiers_.emplace_back(entry, isName ? end - begin : 0);
            if (end == identifierList_.size())
                break;
            begin = end + 1;
        }
    }
    const std::size_t left = static_cast<std::size_t>(buffer_.data() + textSize_ - word);
    for (std::size_t index = 0; index < identifiers_.size(); ++index) {
        const std::string_view identifier = identifiers_[index];
        if (!identifier.empty() && identifier.size() < left && sameBytes(word, identifier.data(), identifier.size()) &&
            !xprm::is(word[identifier.size()], xprm::NAME))
            return static_cast<int>(index);
    }
    return -1;
}

int XPrmIArchive::processEnum(const ComboListString& value, const char* name, const char*)
{
    if (const char* const text = valueInPlace(name)) {
        // An identifier of the list, as the writer writes it.
        const char* const word = xprm::skipBlanks(text);
        if (const int index = identifierAt(word, value.comboList()); index >= 0) {
            endField(word + identifiers_[static_cast<std::size_t>(index)].size());
            return index;
        }
    } else {
        findField(name);
        if (!isFound()) {
            finishField(name);
            return -1;
        }
    }
    getString(scratch_);
    finishField(name);
    const int index = indexInList(value.comboList(), scratch_);
    xassertText(index >= 0, "0 && \"Unregistered Enum value:\"\n" + scratch_ + "\nfile: \"" + fileName_ +
                                "\", line: " + std::to_string(lineNumber()));
    return index;
}

std::vector<int> XPrmIArchive::processBitFlags(const std::vector<int>&, const std::vector<std::string>& names,
                                               const std::vector<std::string>&, const char* name, const char*)
{
    findField(name);
    if (!isFound()) {
        finishField(name);
        return {-1};
    }
    std::vector<int> result;
    // The flags end at the field's ";", and, in a container, at the element's
    // "," or the closing "}"; the end of the text ends them too.
    while (takeToken()) {
        if (tokenIs(";") || tokenIs(",") || tokenIs("}")) {
            putBackToken();
            break;
        }
        if (!tokenIs("|")) {
            const std::string_view flag(buffer_.data() + tokenEnd_ - tokenLength_, static_cast<std::size_t>(tokenLength_));
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == flag) {
                    result.push_back(static_cast<int>(i));
                    break;
                }
        }
        releaseToken();
    }
    finishField(name);
    return result;
}

bool XPrmIArchive::openBlock(const char* name, const char*, const char*)
{
    const char* value = nullptr;
    const bool result =
        isFound() && (inContainer() ? elementThere() : (value = valueInPlace(name)) != nullptr || findName(name));
    if (result)
        passOpeningBrace(value);
    pushState(result, false);
    return result;
}

void XPrmIArchive::passOpeningBrace(const char* value)
{
    if (value && *value == '{')
        setPosition(static_cast<int>(value + 1 - buffer_.data()));
    else
        passToken("{");
}

void XPrmIArchive::closeBlock(const char*)
{
    const bool was = isFound();
    popState();
    if (!enclosingFound() || !was)
        return;
    if (const char* next = nextToken(); *next == '}') {
        passBlockEnd(next);
        return;
    }
    skipToBlockEnd();
    finishItem();
}

void XPrmIArchive::passBlockEnd(const char* brace)
{
    if (replaced_symbol_)
        xassert(!replaced_symbol_ && "Unreleased token");
    releaseToken();
    // The writer puts the item's "," or ";" right after the "}".
    if (!moveAfter(brace + 1, inContainer() ? ',' : ';'))
        finishItem();
}

bool XPrmIArchive::openContainer(const char* name, const char*, const char*, int& size, bool)
{
    const char* value = nullptr;
    if (!isFound() ||
        (inContainer() ? !elementThere() : !(value = valueInPlace(name)) && !findName(name))) {
        pushState(false, true);
        size = -1;
        return false;
    }
    passOpeningBrace(value);
    pushState(true, true);
    long count;
    long long plain;
    const char* const countEnd = shortDecimalAt(afterLineBreak(), plain);
    if (countEnd && *countEnd == ';') {
        count = static_cast<long>(plain);
        setPosition(static_cast<int>(countEnd + 1 - buffer_.data()));
    } else {
        getString(scratch_);
        passToken(";");
        count = leadingDecimal(scratch_.c_str());
    }
    // Every element takes at least one byte of the text.
    size = static_cast<int>(std::clamp(count, 0L, static_cast<long>(remainingBytes())));
    return true;
}

void XPrmIArchive::closeContainer(const char* name)
{
    const bool was = isFound();
    popState();
    if (!enclosingFound() || !was)
        return;
    if (const char* next = nextToken(); *next == '}') {
        passBlockEnd(next);
        return;
    }
    if (name) {
        // Elements nobody read are skipped up to the closing "}".
        const char* s = takeToken();
        while (s && !tokenIs("}")) {
            if (tokenIs(",") || tokenIs(";")) {
                releaseToken();
            } else {
                putBackToken();
                skipValue(0);
            }
            s = takeToken();
        }
        putBackToken();
    }
    skipToBlockEnd();
    finishItem();
}

int XPrmIArchive::openPointer(const char* name, const char*, const char*, const char*, const char* classNames,
                              const char*)
{
    if (!isFound()) {
        pointerEntries_.push_back(POINTER_NOTHING);
        return -1;
    }
    if (inContainer() ? !elementThere() : !findName(name)) {
        pushState(false, false);
        pointerEntries_.push_back(POINTER_MISSING_KEY);
        return -1;
    }
    if (!getString(scratch_)) {
        pointerEntries_.push_back(POINTER_NOTHING);
        return -1;
    }
    passToken("{");
    pushState(true, false);
    pointerEntries_.push_back(POINTER_OBJECT);
    const int index = indexInList(classNames ? classNames : "", scratch_);
    xassertText(index >= 0, "0\nERROR! no such class registered: " + scratch_);
    return index >= 0 ? index : -2;
}

void XPrmIArchive::closePointer(const char*, int, int)
{
    const PointerEntry entry = pointerEntries_.empty() ? POINTER_NOTHING : pointerEntries_.back();
    if (!pointerEntries_.empty())
        pointerEntries_.pop_back();
    if (entry == POINTER_MISSING_KEY) {
        popState();
        return;
    }
    if (!isFound())
        return;
    // The object's fields are skipped whether or not the caller made an
    // object: an unknown class leaves its block behind otherwise.
    if (entry == POINTER_OBJECT) {
        popState();
        skipToBlockEnd();
    }
    finishItem();
}

template class NumberArchive<XPrmIArchive>;
