// Byte blocks of the text archives: the writer keeps them out of the text in
// a side file and leaves where they are; the reader also takes them inline
// as hexadecimal.
#include "Util/Serialization/XPrmArchive.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Where a byte block lies in the side file.
struct BinaryLink {
    long offset = 0;
    long length = 0;
};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

}  // namespace

bool XPrmOArchive::processBinary(XBuffer& buffer, const char* name, const char* nameAlt)
{
    hasBinary_ = true;
    BinaryLink link;
    link.offset = binaryBytes_.position();
    link.length = buffer.position();
    binaryBytes_.write(buffer.data(), buffer.position(), true);
    openBlock(name, nameAlt, "struct BinaryLink");
    processValue(link.offset, "offset", nullptr);
    processValue(link.length, "length", nullptr);
    closeBlock(name);
    return true;
}

std::int64_t XPrmIArchive::leadingNumberOfToken()
{
    takeString(valueText_);
    return std::strtoll(valueText_.c_str(), nullptr, 10);
}

void XPrmIArchive::openSideFile()
{
    if (!binaryStream_.isOpen())
        binaryStream_.open(binaryName_.c_str(), FileStream::MODE_READ);
}

void XPrmIArchive::readSideFileBlock(XBuffer& buffer, std::int64_t offset, std::int64_t length)
{
    openSideFile();
    // A damaged link may point past the side file: only what is there is read.
    const std::int64_t size = std::max<std::int64_t>(binaryStream_.size(), 0);
    const std::int64_t available = offset >= 0 && offset <= size ? size - offset : 0;
    binaryStream_.seek(std::clamp<std::int64_t>(offset, 0, size), FileStream::FROM_START);
    if (buffer.autoGrow()) {
        const std::int64_t wanted = std::clamp<std::int64_t>(length, 0, available);
        // A buffer holds less than INT_MAX bytes.
        if (wanted >= INT_MAX)
            tooLarge(binaryName_.c_str());
        buffer.allocate(static_cast<int>(wanted));
        const int readLength = binaryStream_.read(buffer.data(), static_cast<int>(wanted));
        buffer.setPosition(readLength);
        xassert(readLength == length);
        return;
    }
    if (length != buffer.capacity()) {
        xassert(0 && "Wrong binary block length");
        return;
    }
    const int readLength = binaryStream_.read(buffer.data(), static_cast<int>(std::min(length, available)));
    xassert(readLength == length);
}

void XPrmIArchive::readInlineBlock(XBuffer& buffer, const char* countToken)
{
    const long count = std::strtol(countToken, nullptr, 10);
    releaseToken();
    passToken(";");
    for (long i = 0; i < count; ++i) {
        if (i > 0)
            passToken(",");
        const char* str = tokenOrEmpty(takeToken());
        xassert(strlen(str) == 2);
        const char high = str[0];
        const char low = high ? str[1] : '\0';
        releaseToken();
        const char byte = static_cast<char>(hexDigit(high) * 16 + hexDigit(low));
        buffer.write(&byte, 1, true);
    }
}

bool XPrmIArchive::processBinary(XBuffer& buffer, const char* name, const char*)
{
    if (!locate(name))
        return false;
    passToken("{");
    const char* token = tokenOrEmpty(takeToken());
    if (std::strcmp(token, "offset") == 0) {
        releaseToken();
        passToken("=");
        const std::int64_t offset = leadingNumberOfToken();
        passToken(";");
        passToken("length");
        passToken("=");
        const std::int64_t length = leadingNumberOfToken();
        passToken(";");
        readSideFileBlock(buffer, offset, length);
    } else {
        readInlineBlock(buffer, token);
    }
    passToken("}");
    finishValue(name);
    return true;
}
