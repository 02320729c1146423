#pragma once
// Helpers of the text archive tests: the text a writer makes of some calls,
// and a reader over a text held in memory.

#include "Util/Serialization/XPrmArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testing_support {

inline std::string writtenText(const std::function<void(XPrmOArchive&)>& write)
{
    XPrmOArchive ar;
    write(ar);
    return std::string(ar.buffer().view());
}

inline void readText(const std::string& text, const std::function<void(XPrmIArchive&)>& read, bool fastPath = true)
{
    XPrmIArchive ar;
    ar.setFastPath(fastPath);
    ar.openText("test", text);
    read(ar);
}

// The reader's two ways: with its fast path, and the plain reader alone.
inline constexpr bool readerPaths[] = {true, false};
inline const char* readerPathName(bool fastPath) { return fastPath ? "fast path" : "plain reader"; }

// readText once each way; read makes its own checks each time.
inline void readTextBothWays(const std::string& text, const std::function<void(XPrmIArchive&)>& read)
{
    for (const bool fastPath : readerPaths) {
        SCOPED_TRACE(readerPathName(fastPath));
        readText(text, read, fastPath);
    }
}

// What the writer writes for value under name, read back into a fresh copy
// with the fast path; the plain reader must read what writes the same text.
template <class T>
T roundTrip(const T& value, const char* name = "value")
{
    T written = value;
    const std::string text = writtenText([&](XPrmOArchive& ar) { ar.serialize(written, name, nullptr); });
    T read{};
    readText(text, [&](XPrmIArchive& ar) { ar.serialize(read, name, nullptr); });
    T readPlainly{};
    readText(text, [&](XPrmIArchive& ar) { ar.serialize(readPlainly, name, nullptr); }, false);
    EXPECT_EQ(writtenText([&](XPrmOArchive& ar) { ar.serialize(readPlainly, name, nullptr); }),
              writtenText([&](XPrmOArchive& ar) { ar.serialize(read, name, nullptr); }))
        << "the plain reader reads another value from\n" << text;
    return read;
}

}  // namespace testing_support
