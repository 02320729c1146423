#pragma once
// FileStream: the thin wrapper over a file through which every file of the
// system is read and written. With error reporting on, any failure ends the
// program through the fatal exit, naming the file and the system's code; with
// it off, failures come back as results. Sizes and offsets in the file are
// 64-bit: a file of any size is measured and moved in whole; a read or write
// moves at most an int's worth of bytes at a time.

#include <cstdint>

class FileStream {
public:
    enum Mode { MODE_READ, MODE_WRITE };
    enum Origin { FROM_START, FROM_CURRENT, FROM_END };

    explicit FileStream(bool reportErrors = true);
    FileStream(const char* name, Mode mode, bool reportErrors = true);
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // read: an existing file; write: created or truncated. The name is kept,
    // not copied: it must outlive the open file.
    bool open(const char* name, Mode mode);
    // Reads up to n bytes; fewer than n sets atEnd.
    int read(void* bytes, int n);
    int write(const void* bytes, int n);
    int write(const char* text);
    // The file's size in bytes, or -1.
    std::int64_t size();
    // Returns the new position, or -1; atEnd when it is on the last byte or beyond.
    std::int64_t seek(std::int64_t offset, Origin origin);
    void close();

    bool isOpen() const { return handle_ >= 0; }
    std::int64_t position() const { return position_; }
    bool atEnd() const { return atEnd_; }
    bool ioError() const { return ioError_; }
    const char* fileName() const { return fileName_; }

private:
    // Ends the program with message when reporting is on.
    void failure(const char* message);

    int handle_ = -1;
    std::int64_t position_ = 0;
    bool atEnd_ = true;
    bool reportErrors_;
    bool ioError_ = false;
    const char* fileName_ = nullptr;
};
