// Tests that XBuffer reads integers as the C library reads them.
#include "Xbuffer/Xbcore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Integers read as strtoll and strtoull with base 0 read them: value and
// characters taken, whichever way the buffer reads them.
TEST(XBufferReadNumber, IntegersReadAsTheCLibraryReadsThem)
{
    // The list holds the edges of base 0. "08" takes only the "0", since 8 is no octal digit, and
    // "-", "" and "x" take no characters. 9223372036854775808 is one above the signed maximum, so
    // strtoll gives 9223372036854775807 while strtoull gives it whole.
    const char* texts[] = {"42;",      " \t-7,",  "0",     "0;",      "-0",     "010",   "0x1F",  "0X1f}", "08",
                           "5abc",     "0x",      "+5",    "-",       "",       "x",     "123456789012345678",
                           "1234567890123456789", "9223372036854775807", "9223372036854775808", "99999999999999999999",
                           "-9223372036854775808", "18446744073709551615", "5.5"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::size_t length = std::strlen(text);
        char* end = nullptr;
        const long long expectedSigned = std::strtoll(text, &end, 0);
        // The count must be taken here, because the strtoull call below overwrites end.
        const int expectedSignedUsed = static_cast<int>(end - text);
        const unsigned long long expectedUnsigned = std::strtoull(text, &end, 0);
        const int expectedUnsignedUsed = static_cast<int>(end - text);

        // The extra byte leaves room for a closing zero and gives even the empty text a buffer of
        // one byte.
        XBuffer buffer(static_cast<int>(length) + 1);
        buffer.write(text, static_cast<int>(length));
        buffer.setPosition(0);
        long long signedValue = 0;
        buffer.readNumber(signedValue);
        EXPECT_EQ(signedValue, expectedSigned);
        EXPECT_EQ(buffer.position(), expectedSignedUsed);

        // The signed read moved the position, so it is set back for the unsigned read to start on
        // the same text.
        buffer.setPosition(0);
        unsigned long long unsignedValue = 0;
        buffer.readNumber(unsignedValue);
        EXPECT_EQ(unsignedValue, expectedUnsigned);
        EXPECT_EQ(buffer.position(), expectedUnsignedUsed);
    }
}

}  // namespace
