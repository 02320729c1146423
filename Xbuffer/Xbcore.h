#pragma once
// XBuffer: the system's byte buffer with a read/write position and number
// texts. It owns heap memory that can double on demand, or wraps memory it
// does not own. A text write keeps a zero byte after the text, so the text is
// always a valid zero-ended string.

#include <cstddef>
#include <cstring>
#include <string_view>

class XBuffer {
public:
    explicit XBuffer(int capacity = 128, bool autoGrow = false);
    // Wraps memory it does not own: no growth, never freed.
    XBuffer(void* memory, int capacity);
    ~XBuffer();
    XBuffer(const XBuffer&) = delete;
    XBuffer& operator=(const XBuffer&) = delete;

    // Frees owned data and allocates capacity bytes; position 0, radix 10, digits 8.
    void allocate(int capacity);
    // Frees owned data and wraps memory it does not own, as the wrapping
    // constructor does (through this); position 0, radix 10, digits 8.
    void wrap(void* memory, int capacity);

    // mode 0: position = n; 1: position += n; 2: position = capacity - n.
    // Returns the new position; any other mode changes nothing and returns mode - 2.
    int setPosition(int n, int mode = 0)
    {
        switch (mode) {
        case 0: position_ = n; break;
        case 1: position_ += n; break;
        case 2: position_ = capacity_ - n; break;
        default: return mode - 2;
        }
        return position_;
    }
    int position() const { return position_; }
    int capacity() const { return capacity_; }
    bool autoGrow() const { return autoGrow_; }
    bool ownsMemory() const { return ownsMemory_; }

    char* data() { return data_; }
    const char* data() const { return data_; }
    // The text written so far (zero-ended after any text write).
    const char* c_str() const { return data_; }
    std::string_view view() const { return {data_, static_cast<std::size_t>(position_)}; }

    int radix() const { return radix_; }
    void setRadix(int radix) { radix_ = radix; }
    int digits() const { return digits_; }
    void setDigits(int digits) { digits_ = digits; }

    // Copies n bytes at the position and moves past them; unless raw, a zero
    // byte follows them (not counted). Grows, or fails, while position + n
    // reaches the capacity. Returns n.
    // Inline: the text archives write a few bytes at a time.
    int write(const void* bytes, int n, bool raw = false)
    {
        if (static_cast<long long>(position_) + n >= capacity_)
            growFor(n);
        std::memcpy(data_ + position_, bytes, static_cast<std::size_t>(n));
        position_ += n;
        if (!raw)
            data_[position_] = '\0';
        return n;
    }

    // Room for n more bytes and the closing zero, grown as write grows it;
    // returns where they go. A writer that knows a bound of what it writes
    // fills the room itself and ends with endText.
    char* room(int n)
    {
        if (static_cast<long long>(position_) + n >= capacity_)
            growFor(n);
        return data_ + position_;
    }
    // Whether n more bytes and the closing zero fit without growing.
    bool hasRoom(int n) const { return static_cast<long long>(position_) + n < capacity_; }
    // Ends text written into room(): the position moves to end, a zero follows.
    void endText(char* end)
    {
        position_ = static_cast<int>(end - data_);
        *end = '\0';
    }

    // Text; a null text appends nothing.
    XBuffer& append(const char* text);
    XBuffer& append(std::string_view text)
    {
        write(text.data(), static_cast<int>(text.size()));
        return *this;
    }

    // Numbers as text: integers in radix, floating point with digits
    // significant digits. Characters count as numbers.
    XBuffer& appendNumber(char value);
    XBuffer& appendNumber(signed char value);
    XBuffer& appendNumber(unsigned char value);
    XBuffer& appendNumber(short value);
    XBuffer& appendNumber(unsigned short value);
    XBuffer& appendNumber(int value);
    XBuffer& appendNumber(unsigned int value);
    XBuffer& appendNumber(long value);
    XBuffer& appendNumber(unsigned long value);
    XBuffer& appendNumber(long long value);
    XBuffer& appendNumber(unsigned long long value);
    XBuffer& appendNumber(float value);
    XBuffer& appendNumber(double value);

    // Reads the number at the position (leading blanks skipped) and moves
    // past it. Integers take their base from a prefix (0x hexadecimal, 0
    // octal, else decimal) and are cut to the target's width.
    XBuffer& readNumber(char& value);
    XBuffer& readNumber(signed char& value);
    XBuffer& readNumber(unsigned char& value);
    XBuffer& readNumber(short& value);
    XBuffer& readNumber(unsigned short& value);
    XBuffer& readNumber(int& value);
    XBuffer& readNumber(unsigned int& value);
    XBuffer& readNumber(long& value);
    XBuffer& readNumber(unsigned long& value);
    XBuffer& readNumber(long long& value);
    XBuffer& readNumber(unsigned long long& value);
    XBuffer& readNumber(float& value);
    XBuffer& readNumber(double& value);

    // Text and the wider numbers by stream syntax; characters are left to
    // append/appendNumber so that it is always clear which is meant.
    XBuffer& operator<<(const char* text) { return append(text); }
    XBuffer& operator<<(std::string_view text) { return append(text); }
    XBuffer& operator<<(int value) { return appendNumber(value); }
    XBuffer& operator<<(unsigned int value) { return appendNumber(value); }
    XBuffer& operator<<(long value) { return appendNumber(value); }
    XBuffer& operator<<(unsigned long value) { return appendNumber(value); }
    XBuffer& operator<<(double value) { return appendNumber(value); }

    // Doubles the capacity when it may grow; otherwise, or when memory runs
    // out, reports and ends the program.
    void grow();

private:
    // Grows until n more bytes and the closing zero fit.
    void growFor(int n);
    // The owned block grown to capacity bytes, contents kept; null when
    // memory runs out, the block then untouched.
    char* resized(std::size_t capacity);
    void adviseLarge();
    void release();
    XBuffer& appendSigned(long long value);
    XBuffer& appendUnsigned(unsigned long long value);
    bool readPlainDecimal(long long& value);
    long long readSigned();
    unsigned long long readUnsigned();
    double readFloating();
    // Copies the number text at the position into out (blanks skipped);
    // returns its offset from the position.
    int numberText(char* out, int size) const;

    char* data_ = nullptr;
    int capacity_ = 0;
    int position_ = 0;
    int radix_ = 10;
    int digits_ = 8;
    bool ownsMemory_ = false;
    bool autoGrow_ = false;
    bool mapped_ = false;  // data_ is a large block of its own, not of the heap
};
