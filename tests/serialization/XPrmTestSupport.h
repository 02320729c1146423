#pragma once
// Helpers of the text archive tests: the text a writer makes of some calls,
// written both ways, and a reader over a text held in memory.

#include "Util/Serialization/XPrmArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testing_support {

// The writer's two ways: with its fast path, and the plain writer alone.
inline constexpr bool writerPaths[] = {true, false};
inline const char* writerPathName(bool fastPath) { return fastPath ? "fast writer" : "plain writer"; }

// The text the writer makes of write, with its fast path; the plain writer
// must make the same bytes, in a text grown to the same capacity.
inline std::string writtenText(const std::function<void(XPrmOArchive&)>& write)
{
    XPrmOArchive fast;
    write(fast);
    XPrmOArchive plain;
    plain.setFastPath(false);
    write(plain);
    EXPECT_EQ(plain.buffer().view(), fast.buffer().view()) << "the plain writer writes other bytes";
    EXPECT_EQ(plain.buffer().capacity(), fast.buffer().capacity()) << "the plain writer grows the text otherwise";
    return std::string(fast.buffer().view());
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

// What the writer writes of written under name, read back into read, a
// fresh object, with the fast path; the plain reader must read what writes
// the same text.
template <class T>
void readBack(T& written, T& read, const char* name = "value")
{
    const std::string text = writtenText([&](XPrmOArchive& ar) { ar.serialize(written, name, nullptr); });
    readText(text, [&](XPrmIArchive& ar) { ar.serialize(read, name, nullptr); });
    T readPlainly{};
    readText(text, [&](XPrmIArchive& ar) { ar.serialize(readPlainly, name, nullptr); }, false);
    EXPECT_EQ(writtenText([&](XPrmOArchive& ar) { ar.serialize(readPlainly, name, nullptr); }),
              writtenText([&](XPrmOArchive& ar) { ar.serialize(read, name, nullptr); }))
        << "the plain reader reads another value from\n" << text;
}

// readBack of a copy of value into a fresh object.
template <class T>
T roundTrip(const T& value, const char* name = "value")
{
    T written = value;
    T read{};
    readBack(written, read, name);
    return read;
}

}  // namespace testing_support
