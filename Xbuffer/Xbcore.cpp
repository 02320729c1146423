// XBuffer's memory, position and raw reads and writes; its number texts are in
// NumberText.cpp.
#include "Xbuffer/Xbcore.h"

#include "Diagnostics/Assert.h"
#include "Diagnostics/ErrorHandler.h"
#include "Platform/System/Memory.h"
#include "Xbuffer/NumberText.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int scratchSize = 64;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

XBuffer::XBuffer(int capacity, bool autoGrow) : autoGrow_(autoGrow) { allocate(capacity); }

XBuffer::XBuffer(void* memory, int capacity) { wrap(memory, capacity); }

XBuffer::~XBuffer() { release(); }

void XBuffer::release()
{
    if (!ownsMemory_)
        return;
    if (mapped_)
        platform::unmapLargeBlock(data_, static_cast<std::size_t>(capacity_));
    else
        std::free(data_);
    mapped_ = false;
}

void XBuffer::allocate(int capacity)
{
    release();
    data_ = static_cast<char*>(std::malloc(capacity > 0 ? static_cast<std::size_t>(capacity) : 1));
    if (!data_) {
        xassert(0 && "Out of XBuffer (low of system memory)");
        diagnostics::fatalExit("Out of XBuffer (low of system memory)", 1, -1);
    }
    capacity_ = capacity > 0 ? capacity : 0;
    adviseLarge();
    position_ = 0;
    radix_ = 10;
    digits_ = 8;
    ownsMemory_ = true;
    if (capacity_ != 0)
        data_[0] = '\0';
}

void XBuffer::wrap(void* memory, int capacity)
{
    release();
    data_ = static_cast<char*>(memory);
    capacity_ = capacity;
    position_ = 0;
    radix_ = 10;
    digits_ = 8;
    ownsMemory_ = false;
    autoGrow_ = false;
}

void XBuffer::grow()
{
    if (!autoGrow_) {
        xassert(0 && "Out of XBuffer");
        diagnostics::fatalExit("Out of XBuffer", 1, -1);
    }
    // An empty buffer starts somewhere, and a doubling past the int range
    // counts as running out of memory.
    const long long wanted = capacity_ ? 2LL * capacity_ : 16;
    char* grown = wanted <= INT_MAX ? resized(static_cast<std::size_t>(wanted)) : nullptr;
    if (!grown) {
        xassert(0 && "Out of XBuffer (low of system memory)");
        diagnostics::fatalExit("Out of XBuffer (low of system memory)", 1, -1);
    }
    data_ = grown;
    capacity_ = static_cast<int>(wanted);
}

// A text that grows by doubling moves, once it is large, to a block of its
// own on large pages: filling it faults in a large page at a time, and the
// system moves it whole when it grows again. A block of the heap grown with
// large pages would be split back into small ones by every such move.
char* XBuffer::resized(std::size_t capacity)
{
    const std::size_t old = static_cast<std::size_t>(capacity_);
    if (mapped_)
        return static_cast<char*>(platform::growLargeBlock(data_, old, capacity));
    if (capacity < platform::largeBufferSize)
        return static_cast<char*>(std::realloc(data_, capacity));
    char* block = static_cast<char*>(platform::mapLargeBlock(capacity));
    if (!block)
        return nullptr;
    std::memcpy(block, data_, old);
    std::free(data_);
    mapped_ = true;
    return block;
}

// A large block allocated at once (a text read in whole) is filled from end
// to end: large pages spare the system most of its page faults.
void XBuffer::adviseLarge()
{
    platform::adviseLargeBuffer(data_, static_cast<std::size_t>(capacity_));
}

void XBuffer::growFor(int n)
{
    while (static_cast<long long>(position_) + n >= capacity_)
        grow();
}

XBuffer& XBuffer::append(const char* text)
{
    if (text)
        write(text, static_cast<int>(std::strlen(text)));
    return *this;
}


XBuffer& XBuffer::appendUnsigned(unsigned long long value)
{
    if (radix_ == 10) {  // the common case, without a division by a variable
        char text[scratchSize];
        const std::to_chars_result result = std::to_chars(text, text + scratchSize, value);
        write(text, static_cast<int>(result.ptr - text));
        return *this;
    }
    const int radix = radix_ >= 2 && radix_ <= 36 ? radix_ : 10;
    char text[scratchSize];
    int n = scratchSize;
    text[--n] = '\0';
    do {
        text[--n] = "0123456789abcdefghijklmnopqrstuvwxyz"[value % static_cast<unsigned>(radix)];
        value /= static_cast<unsigned>(radix);
    } while (value);
    return append(text + n);
}

XBuffer& XBuffer::appendSigned(long long value)
{
    if (value >= 0)
        return appendUnsigned(static_cast<unsigned long long>(value));
    append("-");
    return appendUnsigned(0ULL - static_cast<unsigned long long>(value));
}

XBuffer& XBuffer::appendNumber(char value) { return appendSigned(static_cast<signed char>(value)); }
XBuffer& XBuffer::appendNumber(signed char value) { return appendSigned(value); }
XBuffer& XBuffer::appendNumber(unsigned char value) { return appendUnsigned(value); }
XBuffer& XBuffer::appendNumber(short value) { return appendSigned(value); }
XBuffer& XBuffer::appendNumber(unsigned short value) { return appendUnsigned(value); }
XBuffer& XBuffer::appendNumber(int value) { return appendSigned(value); }
XBuffer& XBuffer::appendNumber(unsigned int value) { return appendUnsigned(value); }
XBuffer& XBuffer::appendNumber(long value) { return appendSigned(value); }
XBuffer& XBuffer::appendNumber(unsigned long value) { return appendUnsigned(value); }
XBuffer& XBuffer::appendNumber(long long value) { return appendSigned(value); }
XBuffer& XBuffer::appendNumber(unsigned long long value) { return appendUnsigned(value); }
XBuffer& XBuffer::appendNumber(float value) { return appendNumber(static_cast<double>(value)); }

XBuffer& XBuffer::appendNumber(double value)
{
    char text[scratchSize];
    xbuffer::formatSignificant(value, digits_, text);
    return append(text);
}

int XBuffer::numberText(char* out, int size) const
{
    int at = position_ < 0 ? capacity_ : position_;
    while (at < capacity_ && isBlank(data_[at]))
        ++at;
    int n = 0;
    while (n + 1 < size && at + n < capacity_ && data_[at + n] != '\0') {
        out[n] = data_[at + n];
        ++n;
    }
    out[n] = '\0';
    return at - position_;
}

// Plain decimals, the usual case, without copying the text out: blanks, an
// optional '-', then 0 alone or a digit from 1 to 9 with at most 18 digits
// in all, and no more digits or a hexadecimal mark after them. Anything else
// goes the general way.
bool XBuffer::readPlainDecimal(long long& value)
{
    if (position_ < 0 || position_ >= capacity_)
        return false;
    const char* p = data_ + position_;
    const char* const end = data_ + capacity_;
    while (p < end && isBlank(*p))
        ++p;
    const bool negative = p < end && *p == '-';
    const char* const digits = negative ? p + 1 : p;
    if (digits >= end || *digits < '0' || *digits > '9' || (*digits == '0' && digits + 1 < end && digits[1] != '\0' &&
                                                              (digits[1] == 'x' || digits[1] == 'X' ||
                                                               (digits[1] >= '0' && digits[1] <= '9'))))
        return false;
    long long number = 0;
    const char* q = digits;
    for (; q < end && q - digits < 18 && *q >= '0' && *q <= '9'; ++q)
        number = number * 10 + (*q - '0');
    if (q < end && *q >= '0' && *q <= '9')
        return false;
    value = negative ? -number : number;
    position_ = static_cast<int>(q - data_);
    return true;
}

long long XBuffer::readSigned()
{
    long long plain;
    if (readPlainDecimal(plain))
        return plain;
    char text[scratchSize];
    const int skipped = numberText(text, scratchSize);
    char* end = text;
    const long long value = std::strtoll(text, &end, 0);
    if (end != text)
        position_ += skipped + static_cast<int>(end - text);
    return value;
}

unsigned long long XBuffer::readUnsigned()
{
    long long plain;
    // strtoull takes "-5" as the negation of 5, as the cast does.
    if (readPlainDecimal(plain))
        return static_cast<unsigned long long>(plain);
    char text[scratchSize];
    const int skipped = numberText(text, scratchSize);
    char* end = text;
    const unsigned long long value = std::strtoull(text, &end, 0);
    if (end != text)
        position_ += skipped + static_cast<int>(end - text);
    return value;
}

double XBuffer::readFloating()
{
    std::size_t used = 0;
    if (position_ < 0 || position_ >= capacity_)
        return 0;
    const double value = xbuffer::readDecimal(data_ + position_, static_cast<std::size_t>(capacity_ - position_), used);
    position_ += static_cast<int>(used);
    return value;
}

XBuffer& XBuffer::readNumber(char& value) { value = static_cast<char>(readSigned()); return *this; }
XBuffer& XBuffer::readNumber(signed char& value) { value = static_cast<signed char>(readSigned()); return *this; }
XBuffer& XBuffer::readNumber(unsigned char& value) { value = static_cast<unsigned char>(readUnsigned()); return *this; }
XBuffer& XBuffer::readNumber(short& value) { value = static_cast<short>(readSigned()); return *this; }
XBuffer& XBuffer::readNumber(unsigned short& value) { value = static_cast<unsigned short>(readUnsigned()); return *this; }
XBuffer& XBuffer::readNumber(int& value) { value = static_cast<int>(readSigned()); return *this; }
XBuffer& XBuffer::readNumber(unsigned int& value) { value = static_cast<unsigned int>(readUnsigned()); return *this; }
XBuffer& XBuffer::readNumber(long& value) { value = static_cast<long>(readSigned()); return *this; }
XBuffer& XBuffer::readNumber(unsigned long& value) { value = static_cast<unsigned long>(readUnsigned()); return *this; }
XBuffer& XBuffer::readNumber(long long& value) { value = readSigned(); return *this; }
XBuffer& XBuffer::readNumber(unsigned long long& value) { value = readUnsigned(); return *this; }
XBuffer& XBuffer::readNumber(float& value) { value = static_cast<float>(readFloating()); return *this; }
XBuffer& XBuffer::readNumber(double& value) { value = readFloating(); return *this; }
