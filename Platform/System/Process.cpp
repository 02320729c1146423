// The program's arguments and path, the debugger output channel and the last-
// error value.
#include "Platform/System/Process.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace platform {
namespace {

std::vector<std::string> readCommandLine()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> result;
    for (std::size_t begin = 0; begin < all.size();) {
        const std::size_t end = all.find('\0', begin);
        result.emplace_back(all.substr(begin, end - begin));
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    return result;
}

std::vector<std::string>& argumentStore()
{
    static std::vector<std::string> store = readCommandLine();
    return store;
}

}  // namespace

const std::vector<std::string>& arguments() { return argumentStore(); }

void setArguments(std::vector<std::string> arguments) { argumentStore() = std::move(arguments); }

const char* programPath()
{
    static char path[PATH_MAX];
    static const bool known = [] {
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
        if (length <= 0)
            return false;
        path[length] = '\0';
        return true;
    }();
    return known ? path : nullptr;
}

std::string programDirectory()
{
    const char* path = programPath();
    if (!path)
        return {};
    const std::string full(path);
    return full.substr(0, full.rfind('/') + 1);
}

namespace {

std::function<void(const char*)>& debugOutputSink()
{
    static std::function<void(const char*)> sink;
    return sink;
}

}  // namespace

void setDebugOutputSink(std::function<void(const char* text)> sink) { debugOutputSink() = std::move(sink); }

void debugOutput(const char* text)
{
    const int saved = errno;
    if (debugOutputSink()) {
        debugOutputSink()(text);
        errno = saved;
        return;
    }
    for (std::size_t left = std::strlen(text); left > 0;) {
        const ssize_t written = write(STDERR_FILENO, text, left);
        if (written <= 0 && errno != EINTR)
            break;
        if (written > 0) {
            text += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    errno = saved;
}

int lastError() { return errno; }

void setLastError(int value) { errno = value; }

}  // namespace platform
