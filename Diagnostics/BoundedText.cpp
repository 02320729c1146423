// Appending texts and numbers to a fixed buffer without allocating, for the
// error handler's reports.
#include "Diagnostics/BoundedText.h"

namespace diagnostics {

BoundedText& BoundedText::add(const char* bytes, int length)
{
    const int room = buffer_.capacity() - buffer_.position() - 1;
    if (room > 0)
        buffer_.write(bytes, length < room ? length : room);
    return *this;
}

BoundedText& BoundedText::add(const char* text)
{
    int length = 0;
    while (text && text[length])
        ++length;
    return add(text, length);
}

BoundedText& BoundedText::hex(std::uint64_t value, int width, bool upperCase)
{
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    char text[17];
    int n = 0;
    do {
        text[n++] = digits[value & 15];
        value >>= 4;
    } while (value && n < 16);
    while (n < width && n < 16)
        text[n++] = '0';
    char ordered[17];
    for (int i = 0; i < n; ++i)
        ordered[i] = text[n - 1 - i];
    return add(ordered, n);
}

BoundedText& BoundedText::decimal(long value)
{
    char text[24];
    int n = 0;
    unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        text[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        text[n++] = '-';
    char ordered[24];
    for (int i = 0; i < n; ++i)
        ordered[i] = text[n - 1 - i];
    return add(ordered, n);
}

}  // namespace diagnostics
