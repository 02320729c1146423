#pragma once
// Appends to a buffer that must not grow (the error handler's own buffers):
// what does not fit is cut, and nothing here allocates, so it is safe inside
// the crash handler.

#include "Xbuffer/Xbcore.h"

#include <cstdint>

namespace diagnostics {

class BoundedText {
public:
    explicit BoundedText(XBuffer& buffer) : buffer_(buffer) {}

    BoundedText& add(const char* text);
    BoundedText& add(const char* bytes, int length);
    // Hexadecimal, padded with zeros to width digits (0: no padding).
    BoundedText& hex(std::uint64_t value, int width, bool upperCase);
    BoundedText& decimal(long value);

private:
    XBuffer& buffer_;
};

}  // namespace diagnostics
