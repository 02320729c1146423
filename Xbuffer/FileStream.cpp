// FileStream over POSIX files: opening by the game's paths, reading, writing,
// seeking, and the two ways of reporting failures.
#include "Xbuffer/FileStream.h"

#include "Diagnostics/ErrorHandler.h"
#include "Platform/System/FileSystem.h"
#include "Platform/System/Process.h"

FileStream::FileStream(bool reportErrors) : reportErrors_(reportErrors) {}

FileStream::FileStream(const char* name, Mode mode, bool reportErrors) : reportErrors_(reportErrors)
{
    open(name, mode);
}

FileStream::~FileStream() { close(); }

void FileStream::failure(const char* message)
{
    if (reportErrors_)
        diagnostics::fatalExit(message, 1, platform::lastError(), fileName_);
}

bool FileStream::open(const char* name, Mode mode)
{
    close();
    handle_ = platform::openFile(name, mode == MODE_READ ? platform::FileAccess::read : platform::FileAccess::write);
    if (handle_ == platform::invalidFile) {
        const char* kept = fileName_;
        fileName_ = name;
        failure("CREATE/OPEN FAILURE");
        fileName_ = kept;
        return false;
    }
    fileName_ = name;
    position_ = platform::seekFile(handle_, 0, platform::SeekFrom::current);
    atEnd_ = false;
    ioError_ = false;
    return true;
}

int FileStream::read(void* bytes, int n)
{
    const long count = platform::readFile(handle_, bytes, n);
    if (count < 0) {
        failure("WRONG READING");
        ioError_ = true;
        return 0;
    }
    position_ += count;
    if (count < n)
        atEnd_ = true;
    return static_cast<int>(count);
}

int FileStream::write(const void* bytes, int n)
{
    const long count = platform::writeFile(handle_, bytes, n);
    if (count < 0) {
        failure("WRONG WRITING");
        ioError_ = true;
        return 0;
    }
    position_ += count;
    return static_cast<int>(count);
}

int FileStream::write(const char* text)
{
    int length = 0;
    while (text[length])
        ++length;
    return write(text, length);
}

std::int64_t FileStream::size()
{
    const long long bytes = platform::fileSize(handle_);
    if (bytes < 0) {
        failure("FILE SIZE CALCULATION ERROR");
        return -1;
    }
    return bytes;
}

std::int64_t FileStream::seek(std::int64_t offset, Origin origin)
{
    const platform::SeekFrom from = origin == FROM_START     ? platform::SeekFrom::start
                                    : origin == FROM_CURRENT ? platform::SeekFrom::current
                                                             : platform::SeekFrom::end;
    const long long moved = platform::seekFile(handle_, offset, from);
    if (moved < 0) {
        failure("BAD SEEK");
        return -1;
    }
    position_ = moved;
    atEnd_ = position_ >= platform::fileSize(handle_) - 1;
    return position_;
}

void FileStream::close()
{
    if (handle_ >= 0 && !platform::closeFile(handle_)) {
        handle_ = -1;
        failure("CLOSE FAILURE");
    }
    handle_ = -1;
    fileName_ = nullptr;
    position_ = 0;
    ioError_ = false;
    atEnd_ = true;
}
